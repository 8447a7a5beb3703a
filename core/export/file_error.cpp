#include "core/export/file_error.h"

#include <cerrno>

namespace kalvenrum {

FileErrorKind FileErrorKindOf(int errnoValue) {
    switch (errnoValue) {
    case 0: return FileErrorKind::None;
    case ENOENT:
    case ENOTDIR: return FileErrorKind::PathNotFound;
    case ENXIO:
    case ENODEV: return FileErrorKind::DeviceUnavailable;
    case ENOSPC:
    case EDQUOT: return FileErrorKind::DiskFull;
    case EINVAL:
    case ENAMETOOLONG:
    case EISDIR:
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP: return FileErrorKind::BadName;  // a link that is not followed
    case EIO:
    case EPIPE: return FileErrorKind::DeviceIoError;  // a FIFO whose reader has gone
    default: return FileErrorKind::Other;
    }
}

}  // namespace kalvenrum
