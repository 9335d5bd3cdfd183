/*
 * Turns errno values into Win32 codes through one switch. The code of a failed lookup takes two
 * values out first and leaves the others to that switch.
 */
#include "platform/posix/errorcodes.h"

#include <cerrno>

#include "platform/posix/folderindex.h"
#include "platform/status.h"

namespace vantelo::platform::posix {

Status win32error(int err) {
    switch (err) {
    case 0: return {};
    case ENOENT: return error_file_not_found;
    case ENOTDIR: return error_path_not_found;
    case EMFILE:
    case ENFILE: return error_too_many_open_files;
    case EACCES:
    case EPERM:
    case EISDIR: return error_access_denied;
    case EROFS: return error_write_protect;
    case ENOMEM: return error_not_enough_memory;
    case EXDEV: return error_not_same_device;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN: return error_sharing_violation;
    case EEXIST: return error_file_exists;
    case EINVAL: return error_invalid_parameter;
    case ENOSPC:
    case EDQUOT: return error_disk_full;
    case ENOTEMPTY: return error_dir_not_empty;
    case ENAMETOOLONG: return error_filename_exced_range;
    case EFBIG: return error_file_too_large;
    case EIO: return error_io_device;
    case ELOOP: return error_cant_resolve_filename;
    // An errno without a case still comes out as a failure, never as success.
    default: return error_gen_failure;
    }
}

Status locatecode(int error) {
    // ENOENT is not taken here: it goes on to error_file_not_found, which keeps a missing file
    // apart from a missing folder.
    if (error == pathmissing || error == EINVAL) return error_path_not_found;
    return win32error(error);
}

}  // namespace vantelo::platform::posix
