// What a platform call that can fail came to: done, or why not, as the Win32 error code
// the system gives (the POSIX backend maps its own errors onto those codes). Every such
// call returns one, as LLVM's calls return std::error_code: the reason travels with the
// result and is never left behind for a later call to ask.
#pragma once

namespace vantelo::platform {

// The Win32 codes the program names; any other passes through as it is.
enum : int {
    error_file_not_found = 2,
    error_path_not_found = 3,
    error_too_many_open_files = 4,
    error_access_denied = 5,
    error_invalid_handle = 6,
    error_not_enough_memory = 8,
    error_not_same_device = 17,
    error_no_more_files = 18,
    error_write_protect = 19,  // a medium that takes no writes
    error_gen_failure = 31,
    error_sharing_violation = 32,
    error_lock_violation = 33,
    error_handle_disk_full = 39,
    error_not_supported = 50,  // a call this system does not have
    error_file_exists = 80,
    error_invalid_parameter = 87,
    error_disk_full = 112,
    error_invalid_name = 123,  // also: a name Windows keeps for a device
    error_dir_not_empty = 145,
    error_bad_pathname = 161,
    error_already_exists = 183,  // a move onto a name that is there
    error_filename_exced_range = 206,
    error_file_too_large = 223,
    error_directory = 267,  // a folder where a file was asked for
    error_io_device = 1117,
    error_cant_access_file = 1920,       // a link that cannot be followed
    error_cant_resolve_filename = 1921,  // a link that leads nowhere, or round in a loop
    error_file_read_only = 6009,
};

class [[nodiscard]] Status {
public:
    constexpr Status() = default;
    // From a Win32 code, 0 meaning done: a backend returns its codes as they are.
    constexpr Status(int code) : code_(code) {}  // NOLINT(google-explicit-constructor)

    constexpr bool ok() const { return code_ == 0; }
    constexpr int code() const { return code_; }

    friend constexpr bool operator==(Status, Status) = default;

private:
    int code_ = 0;
};

}  // namespace vantelo::platform
