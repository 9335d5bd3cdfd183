// The errors the program raises, with the texts the platform gives them.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/status.h"

namespace vantelo::platform {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that exists could not be opened for reading.
class FileOpenError : public Error {
public:
    explicit FileOpenError(const std::string& path) : Error("Cannot open file " + path) {}
};

// A file could not be created or replaced.
class FileCreateError : public Error {
public:
    explicit FileCreateError(const std::string& path) : Error("Cannot create file " + path) {}
};

// A write failed with a Win32 error code.
class InOutError : public Error {
public:
    explicit InOutError(int code) : Error(text(code)), code_(code) {}
    // The code's text and why, where the program knows more than the code says.
    InOutError(int code, const std::string& why)
        : Error(text(code) + " (" + why + ")"), code_(code) {}
    int code() const { return code_; }

    static std::string text(int code) {
        switch (code) {
        case error_file_not_found: return "File not found";
        case error_path_not_found: return "Invalid filename";
        case error_too_many_open_files: return "Too many open files";
        case error_access_denied: return "File access denied";
        default: return "I/O error " + std::to_string(code);
        }
    }

private:
    int code_;
};

class ListIndexError : public Error {
public:
    explicit ListIndexError(int index)
        : Error("List index out of bounds (" + std::to_string(index) + ")") {}
};

}  // namespace vantelo::platform
