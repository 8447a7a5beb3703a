#include "export/file_error.h"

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
    case EROFS: return FileErrorKind::BadName;
    case EIO: return FileErrorKind::DeviceIoError;
    default: return FileErrorKind::Other;
    }
}

}  // namespace kalvenrum
