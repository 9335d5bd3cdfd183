// The steps of a write through a temporary, heard and failed through the fault injector:
// each is told once with the target as it was asked for, and a step that fails (a close
// whose failure means the bytes may not all be there, a move refused) fails the copy or
// write with its code, and no such file is put in place under the real name.
#include "tests/platform/platformcase.h"
#include "tests/support/faultyplatform.h"

namespace vantelo::testing {
namespace {

using platform::Step;

const char* stepname(Step step) {
    switch (step) {
    case Step::filling: return "filling";
    case Step::closing: return "closing";
    case Step::placing: return "placing";
    case Step::placed: return "placed";
    }
    return "?";
}

const PlatformCase cases[] = {
    {"AFailedCloseOrMoveIsAFailureAndLeavesTheOldState",
     [](const TempDir& d, Platform& fs) {
         const struct {
             Step step;
             int code;
         } faults[] = {
             {Step::closing, platform::error_io_device},
             {Step::placing, platform::error_sharing_violation},
         };
         for (const auto& f : faults) {
             SCOPED_TRACE(stepname(f.step));
             const std::string at = d.str() + stepname(f.step) + "/";
             d.file(stepname(f.step) + std::string("/patch/new.dat"), "new bytes");
             d.file(stepname(f.step) + std::string("/patch/old.dat"), "new bytes");
             d.file(stepname(f.step) + std::string("/game/OLD.DAT"), "old");
             d.file(stepname(f.step) + std::string("/game/marker.act"), "old line");
             FaultyPlatform faulty(fs);
             faulty.failstep(f.step, f.code);
             EXPECT_EQ(faulty.copyfile(at + "patch/new.dat", at + "game/new.dat"), f.code);
             EXPECT_EQ(faulty.copyfile(at + "patch/old.dat", at + "game/old.dat"), f.code);
             EXPECT_EQ(faulty.writefile(at + "game/marker.act", "new line"), f.code);
             EXPECT_EQ(faulty.writefile(at + "game/made.act", "new line"), f.code);
             EXPECT_EQ(snapshot(d.path() / stepname(f.step) / "game"),
                       (std::map<std::string, std::string>{{"OLD.DAT", "old"},
                                                           {"marker.act", "old line"}}))
                 << "nothing new in place, and no temporary left behind";
             // And once the step goes through again, so does all of it.
             faulty.heal(f.step);
             EXPECT_TRUE(faulty.copyfile(at + "patch/new.dat", at + "game/new.dat").ok());
             EXPECT_TRUE(faulty.copyfile(at + "patch/old.dat", at + "game/old.dat").ok());
             EXPECT_TRUE(faulty.writefile(at + "game/marker.act", "new line").ok());
             EXPECT_EQ(snapshot(d.path() / stepname(f.step) / "game"),
                       (std::map<std::string, std::string>{{"OLD.DAT", "new bytes"},
                                                           {"marker.act", "new line"},
                                                           {"new.dat", "new bytes"}}));
         }
     }},
    {"AFaultFromTheNthTimeOnForTheTargetsAsked",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/a.dat", "a");
         d.folder("game");
         FaultyPlatform faulty(fs);
         // The second and third close into a name ending in ".act" fail, and no other.
         faulty.failstep(Step::closing, platform::error_disk_full, 2, 2,
                         [](const std::string& target) { return target.ends_with(".act"); });
         const std::string game = d.str() + "game\\";
         EXPECT_TRUE(faulty.copyfile(d.str() + "patch\\a.dat", game + "a.dat").ok());
         EXPECT_TRUE(faulty.writefile(game + "one.act", "1").ok());
         EXPECT_EQ(faulty.writefile(game + "two.act", "2"), platform::error_disk_full);
         EXPECT_TRUE(faulty.writefile(game + "b.dat", "b").ok());
         EXPECT_EQ(faulty.writefile(game + "three.act", "3"), platform::error_disk_full);
         EXPECT_TRUE(faulty.writefile(game + "four.act", "4").ok());
         EXPECT_EQ(listing(d.path() / "game"),
                   (std::set<std::string>{"a.dat", "b.dat", "four.act", "one.act"}));
     }},
    {"EachStepIsToldOnceWithTheTargetAsAsked",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/a.dat", "a");
         d.file("patch/big.bin", std::string(3 << 20, 'b'));
         d.file("game/Old.Dat", "old");
         d.file("game/Marker.Act", "old line");
         std::vector<std::pair<Step, std::string>> told;
         FaultyPlatform faulty(fs);
         faulty.setstephook([&told](Step step, std::string_view target) {
             told.emplace_back(step, target);
             return platform::Status();
         });
         auto steps = [&told](const std::function<platform::Status()>& write) {
             told.clear();
             EXPECT_TRUE(write().ok());
             return told;
         };
         using Told = std::vector<std::pair<Step, std::string>>;
         const std::string newcopy = d.str() + "game\\New.dat", oldcopy = d.str() + "GAME\\old.dat";
         const std::string marker = d.str() + "game/marker.act", made = d.str() + "game/Made.Act";
    // A new copy is linked in before the POSIX backend closes it: an unnamed file
    // would be gone with its descriptor.
#ifdef _WIN32
         const Told fornew = {
             {Step::closing, newcopy}, {Step::placing, newcopy}, {Step::placed, newcopy}};
#else
         const Told fornew = {
             {Step::placing, newcopy}, {Step::closing, newcopy}, {Step::placed, newcopy}};
#endif
         EXPECT_EQ(steps([&] { return faulty.copyfile(d.str() + "patch\\a.dat", newcopy); }),
                   fornew);
         EXPECT_EQ(
             steps([&] { return faulty.copyfile(d.str() + "patch\\a.dat", oldcopy); }),
             (Told{{Step::closing, oldcopy}, {Step::placing, oldcopy}, {Step::placed, oldcopy}}));
         for (const std::string& path : {marker, made})
             EXPECT_EQ(steps([&] { return faulty.writefile(path, "new line"); }),
                       (Told{{Step::closing, path}, {Step::placing, path}, {Step::placed, path}}))
                 << path;
#ifdef _WIN32
         // The copy moves a MiB at a time: a big file is told half-way through.
         const std::string big = d.str() + "game\\big.bin";
         EXPECT_EQ(steps([&] { return faulty.copyfile(d.str() + "patch\\big.bin", big); }),
                   (Told{{Step::filling, big},
                         {Step::closing, big},
                         {Step::placing, big},
                         {Step::placed, big}}));
#endif
         // A hook set to nothing hears nothing more.
         faulty.setstephook({});
         told.clear();
         EXPECT_TRUE(faulty.writefile(marker, "newer line").ok());
         EXPECT_TRUE(told.empty());
         EXPECT_EQ(d.read("game/Marker.Act"), "newer line");
     }},
#ifdef _WIN32
    {"AFailedFillIsAFailureAndLeavesTheOldState",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/big.bin", std::string(3 << 20, 'n'));
         d.file("game/old.bin", "old");
         FaultyPlatform faulty(fs);
         faulty.failstep(Step::filling, platform::error_handle_disk_full);
         for (const char* name : {"old.bin", "new.bin"})
             EXPECT_EQ(faulty.copyfile(d.str() + "patch\\big.bin", d.str() + "game\\" + name),
                       platform::error_handle_disk_full)
                 << name;
         EXPECT_EQ(snapshot(d.path() / "game"),
                   (std::map<std::string, std::string>{{"old.bin", "old"}}));
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Steps, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
