// File-system failures told apart by kind, as the report and the conversion
// dialog name them to the user.
#pragma once

namespace kalvenrum {

enum class FileErrorKind {
    None,
    PathNotFound,       // a folder on the way does not exist
    DeviceUnavailable,  // no such device, or it does not answer
    DiskFull,
    BadName,        // a name the system cannot use, a read-only file or folder, a link not followed
    DeviceIoError,  // the device failed while reading or writing
    Other,
    Busy,  // another writer holds the file
};

// The kind of an errno value; 0 gives None.
FileErrorKind FileErrorKindOf(int errnoValue);

}  // namespace kalvenrum
