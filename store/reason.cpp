#include "store/reason.h"

namespace vantelo::store {

Reason Reason::of(platform::Status failed) {
    using namespace platform;
    switch (failed.code()) {
    case 0: return none;
    case error_file_not_found: return nosuchfile;
    case error_path_not_found: return targetfolder;
    case error_access_denied: return accessdenied;
    // The medium takes no writes, also where the volume does not say so beforehand.
    case error_write_protect: return readonlyvolume;
    case error_file_read_only: return readonly;
    case error_sharing_violation:
    case error_lock_violation: return inuse;
    case error_handle_disk_full:
    case error_disk_full: return diskfull;
    case error_file_too_large: return toolarge;
    case error_directory: return folder;
    case error_cant_access_file:
    case error_cant_resolve_filename: return link;
    case error_invalid_name:  // a device's name, or no name at all
    case error_bad_pathname: return unspellable;
    default: return {system, failed.code()};
    }
}

}  // namespace vantelo::store
