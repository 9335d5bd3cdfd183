// Words for the codes the POSIX backend gives beyond those the program has reasons for
// (errorcodes.cpp), as the system would say them on Windows.
#include "platform/errortext.h"

#include "platform/status.h"

namespace vantelo::platform {

std::string systemerrortext(int code) {
    switch (code) {
    case error_too_many_open_files: return "The system cannot open the file";
    case error_not_enough_memory:
        return "Not enough memory resources are available to process this command";
    case error_not_same_device: return "The system cannot move the file to a different disk drive";
    case error_gen_failure: return "A device attached to the system is not functioning";
    case error_file_exists: return "The file exists";
    case error_invalid_parameter: return "The parameter is incorrect";
    case error_dir_not_empty: return "The directory is not empty";
    case error_filename_exced_range: return "The filename or extension is too long";
    case error_io_device:
        return "The request could not be performed because of an I/O device error";
    case error_cant_resolve_filename:
        return "The name of the file cannot be resolved by the system";
    default: return {};
    }
}

}  // namespace vantelo::platform
