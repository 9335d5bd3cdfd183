// Words for the codes the POSIX backend gives beyond those the program has reasons for
// (errorcodes.cpp), as the system would say them on Windows.
#include "platform/errortext.h"

namespace vantelo::platform {

std::string systemerrortext(int code) {
    switch (code) {
    case 4: return "The system cannot open the file";
    case 8: return "Not enough memory resources are available to process this command";
    case 17: return "The system cannot move the file to a different disk drive";
    case 31: return "A device attached to the system is not functioning";
    case 80: return "The file exists";
    case 87: return "The parameter is incorrect";
    case 145: return "The directory is not empty";
    case 206: return "The filename or extension is too long";
    case 1117: return "The request could not be performed because of an I/O device error";
    case 1921: return "The name of the file cannot be resolved by the system";
    default: return {};
    }
}

}  // namespace vantelo::platform
