// Each system error a copy or a deletion can meet is told in words: no failure line ends
// in a bare number, and a code the program has no reason for shows the system's own text.
#include <gtest/gtest.h>

#include <string>

#include "platform/status.h"
#include "store/texts.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

TEST(FailureReasons, EachSystemErrorIsToldInWords) {
    struct {
        int code;
        const char* reason;
    } rows[] = {
        {2, "no such file"},
        {3, "target folder missing"},
        {5, "access denied"},
        {19, "read-only file system"},  // a medium that takes no writes
        {6009, "read-only"},
        {32, "in use"},  // sharing violation
        {33, "in use"},  // lock violation
        {39, "disk full"},
        {112, "disk full"},
        {223, "too large"},
        {267, "not a file: folder"},
        {1920, "not a file: link"},
        {1921, "not a file: link"},
        {123, "name not allowed on Windows"},
        {161, "name not allowed on Windows"},
    };
    for (const auto& r : rows) {
        for (Direction d : {Direction::on, Direction::off}) {
            GameFolder g;
            g.patchfile("a.dat");
            if (d == Direction::off) g.run(Direction::on);
            // Off moves the name aside first: that move is where a deletion meets the system.
            g.p.fail(d == Direction::on ? Op::copyfile : Op::movefile, r.code, 1, -1,
                     [](const std::string& path) { return path.ends_with("a.dat"); });
            auto report = g.run(d);
            ASSERT_EQ(report.fails.size(), 1u) << r.code;
            EXPECT_EQ(report.fails[0] + " (" + store::words(report.reasons[0]) + ")",
                      std::string("a.dat (") + r.reason + ")")
                << r.code;
        }
    }
}

TEST(FailureReasons, AnUnknownCodeShowsItsNumberAndTheSystemsText) {
    // 31: a device attached to the system is not functioning; 87: a parameter is wrong.
    for (int code : {31, 87, 987654}) {
        const std::string reason = store::words(store::Reason::of(code));
        const std::string head = "error " + std::to_string(code) + ": ";
        EXPECT_EQ(reason.rfind(head, 0), 0u) << reason;
        EXPECT_GT(reason.size(), head.size() + 3) << reason;
        EXPECT_FALSE(reason.back() >= '0' && reason.back() <= '9') << reason;
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
    }
    EXPECT_NE(store::words(store::Reason::of(31)), store::words(store::Reason::of(87)));
}

// Every code the program names (those the POSIX backend maps its errors onto among them),
// in the line a failure is told in: the system's words come without their own full stop or
// line end, so that no line reads "(... functioning. )".
TEST(FailureReasons, NoReasonEndsInTheSystemsFullStop) {
    using namespace platform;
    for (int code : {error_file_not_found,
                     error_path_not_found,
                     error_too_many_open_files,
                     error_access_denied,
                     error_invalid_handle,
                     error_not_enough_memory,
                     error_not_same_device,
                     error_no_more_files,
                     error_write_protect,
                     error_gen_failure,
                     error_sharing_violation,
                     error_lock_violation,
                     error_handle_disk_full,
                     error_file_exists,
                     error_invalid_parameter,
                     error_disk_full,
                     error_invalid_name,
                     error_dir_not_empty,
                     error_bad_pathname,
                     error_already_exists,
                     error_filename_exced_range,
                     error_file_too_large,
                     error_directory,
                     error_io_device,
                     error_cant_access_file,
                     error_cant_resolve_filename,
                     error_file_read_only}) {
        const std::string line = "a.dat (" + store::words(store::Reason::of(code)) + ")";
        const char last = line[line.size() - 2];
        EXPECT_TRUE(last != '.' && last != ' ' && last != '(') << code << ": " << line;
        EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << code << ": " << line;
    }
}

}  // namespace
}  // namespace vantelo::testing
