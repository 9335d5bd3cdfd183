// A written file whose close fails holds bytes that may not all be there: the copy or
// write is a failure, and no such file is put in place under the real name.
#include <unistd.h>

#include <gtest/gtest.h>
#include <cerrno>

#include "platform/platform.h"
#include "platform/posix/closing.h"
#include "tests/platform/platformcase.h"
#include "tests/support/tempdir.h"

namespace vantelo::testing {
namespace {

int failingclose(int fd) {
    ::close(fd);
    errno = EIO;
    return -1;
}

class CloseFails {
public:
    CloseFails() { platform::posix::closewritten = failingclose; }
    ~CloseFails() { platform::posix::closewritten = ::close; }
};

TEST(CloseFailureTest, AFailedCloseIsAFailureAndLeavesTheOldState) {
    TempDir d;
    d.file("patch/new.dat", "new bytes");
    d.file("patch/old.dat", "new bytes");
    d.file("game/OLD.DAT", "old");
    d.file("game/marker.act", "old line");
    static char name[] = "vantelo";
    static char* argv[] = {name, nullptr};
    auto fs = platform::makeplatform(1, argv);
    {
        CloseFails fails;
        EXPECT_FALSE(fs->copyfile(d.str() + "patch/new.dat", d.str() + "game/new.dat").ok());
        EXPECT_FALSE(fs->copyfile(d.str() + "patch/old.dat", d.str() + "game/old.dat").ok());
        EXPECT_NE(fs->writefile(d.str() + "game/marker.act", "new line"), 0);
        EXPECT_NE(fs->writefile(d.str() + "game/made.act", "new line"), 0);
    }
    EXPECT_FALSE(d.exists("game/new.dat"));
    EXPECT_EQ(d.read("game/OLD.DAT"), "old");
    EXPECT_EQ(d.read("game/marker.act"), "old line");
    EXPECT_FALSE(d.exists("game/made.act"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(d.path() / "game"))
        ++entries;
    EXPECT_EQ(entries, 2u) << "no temporary left behind";
    // And once closing works again, so does all of it.
    EXPECT_TRUE(fs->copyfile(d.str() + "patch/new.dat", d.str() + "game/new.dat").ok());
    EXPECT_EQ(fs->writefile(d.str() + "game/marker.act", "new line"), 0);
    EXPECT_EQ(d.read("game/marker.act"), "new line");
}

// A write cut short (a full disk) leaves the file as it was and no temporary; a link in
// the file's place is replaced by the file, and what it pointed at keeps its bytes.
TEST(WriteFileTest, WrittenApartAndPutInPlaceWhole) {
    TempDir d;
    d.file("Marker.Act", "old line");
    d.file("outside.txt", "outside");
    makesymlink(d.str() + "outside.txt", d.str() + "linked.act");
    static char name[] = "vantelo";
    static char* argv[] = {name, nullptr};
    auto fs = platform::makeplatform(1, argv);
    {
        FileSizeLimited limit(4);
        EXPECT_NE(fs->writefile(d.str() + "marker.act", "a new line, longer"), 0);
    }
    EXPECT_EQ(d.read("Marker.Act"), "old line");
    EXPECT_EQ(fs->writefile(d.str() + "linked.act", "marker"), 0);
    EXPECT_EQ(d.read("outside.txt"), "outside");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(d.path() / "linked.act")));
    EXPECT_EQ(d.read("linked.act"), "marker");
    EXPECT_EQ(fs->writefile(d.str() + "marker.act", "new"), 0);
    EXPECT_EQ(d.read("Marker.Act"), "new");  // its own spelling kept
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(d.path()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Marker.Act", "linked.act", "outside.txt"}));
}

}  // namespace
}  // namespace vantelo::testing
