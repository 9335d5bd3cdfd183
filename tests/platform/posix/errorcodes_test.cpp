// The system's errors as the Win32 codes the program tells its reasons by: a code of the
// wrong kind would show "error 31" where the user should read "disk full" or "in use".
#include "platform/posix/errorcodes.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vantelo::platform::posix {
namespace {

TEST(ErrorCodes, EachErrnoHasTheCodeOfItsReason) {
    const struct {
        int err;
        int code;
    } rows[] = {
        {ENOSPC, error_disk_full},
        {EDQUOT, error_disk_full},
        {EACCES, error_access_denied},
        {EROFS, error_write_protect},  // read as "read-only file system"
        {ETXTBSY, error_sharing_violation},
        {EBUSY, error_sharing_violation},
        {ENOENT, error_file_not_found},
        {ENOTDIR, error_path_not_found},
        {ENAMETOOLONG, error_filename_exced_range},
    };
    for (const auto& r : rows) EXPECT_EQ(win32error(r.err).code(), r.code) << "errno " << r.err;
    EXPECT_TRUE(win32error(0).ok());
}

}  // namespace
}  // namespace vantelo::platform::posix
