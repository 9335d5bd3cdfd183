// What filefacts tells of an entry, and the code a failed copy or deletion leaves.
#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

using platform::FileFacts;
using platform::FileKind;

// Each row is a test name and a body, which gets a temporary folder to set up and inspect and the
// Platform under test.
const PlatformCase cases[] = {
    {"FactsGiveKindRealSpellingSizeAndTime",
     [](const TempDir& d, Platform& fs) {
         d.file("game/Textures.DAT", "12345");
         d.stamp("game/Textures.DAT", 1000000000);
         d.folder("game/Maps");
         FileFacts f;
         // Asked in another case, so the name in the facts must come from the disk and not from
         // the path.
         ASSERT_EQ(fs.filefacts(d.str() + "game\\textures.dat", f), 0);
         EXPECT_EQ(f.kind, FileKind::file);
         EXPECT_EQ(f.name, "Textures.DAT");
         EXPECT_EQ(f.size, 5u);
         // The stamp is in seconds and writetime in nanoseconds: 1000000000 s gives 10^18, which
         // needs the 64-bit product that LL forces.
         EXPECT_EQ(f.writetime, 1000000000LL * 1000000000);
         EXPECT_EQ(f.attributes & platform::attr_directory, 0u);
         ASSERT_EQ(fs.filefacts(d.str() + "GAME\\maps", f), 0);
         EXPECT_EQ(f.kind, FileKind::folder);
         EXPECT_EQ(f.name, "Maps");
         // The two misses tell a missing name from a missing folder.
         EXPECT_EQ(fs.filefacts(d.str() + "game\\none.dat", f), platform::error_file_not_found);
         // The facts still held the folder Maps from the call before, so this shows that a miss
         // resets the kind.
         EXPECT_EQ(f.kind, FileKind::none);
         EXPECT_EQ(fs.filefacts(d.str() + "none\\none.dat", f), platform::error_path_not_found);
     }},
    {"AFailedCopyOrDeletionTellsItsCode",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/a.dat");
         // The source is there, so the code can only tell of the target's missing folder.
         EXPECT_EQ(fs.copyfile(d.str() + "patch\\a.dat", d.str() + "none\\a.dat"),
                   platform::error_path_not_found);
         EXPECT_EQ(fs.deletefile(d.str() + "patch\\b.dat"), platform::error_file_not_found);
         EXPECT_TRUE(fs.copyfile(d.str() + "patch\\a.dat", d.str() + "a.dat").ok());
     }},
#ifndef _WIN32
    {"FactsTellLinksAndDevicesApart",
     [](const TempDir& d, Platform& fs) {
         d.file("game/real.dat", "abc");
         makesymlink("real.dat", d.str() + "game/link.dat");
         makefifo(d.str() + "game/pipe");
         FileFacts f;
         ASSERT_EQ(fs.filefacts(d.str() + "game\\link.dat", f), 0);
         EXPECT_EQ(f.kind, FileKind::link);
         // The link's own text, real.dat, is 8 bytes long, so 3 can only be the size of abc.
         EXPECT_EQ(f.size, 3u);  // what it points to
         ASSERT_EQ(fs.filefacts(d.str() + "game\\pipe", f), 0);
         EXPECT_EQ(f.kind, FileKind::device);
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Facts, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
