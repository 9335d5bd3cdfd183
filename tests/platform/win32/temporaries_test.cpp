// The temporaries' names and their sweep, and the identity a folder's lock is keyed by.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/platform.h"
#include "platform/win32/temporaries.h"
#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

using Owner = platform::win32::Run;
using platform::win32::temporaryname;
using platform::win32::temporaryowner;

// Pads with zeros to sixteen lowercase digits, so 0xab becomes 00000000000000ab; the seventeenth
// byte of the buffer holds the closing NUL.
std::string hex(std::uint64_t value) {
    char text[17];
    snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Spells a temporary's name by hand for any run, where temporaryname() only speaks for this
// process. The tail is fixed at twelve lowercase letters and digits, so the same run gives the
// same name twice and two names differ only by process id or start. The run {12, 0xab} gives
// .vantelo-tmp-12-00000000000000ab-x1y2z3a4b5c6.
std::string nameof(const Owner& run) {
    return ".vantelo-tmp-" + std::to_string(run.pid) + "-" + hex(run.start) + "-x1y2z3a4b5c6";
}

// The start time arrives as two 32-bit halves. The high one is widened before the shift, since
// shifting a 32-bit value by 32 is undefined.
Owner ownrun() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return {GetCurrentProcessId(),
            (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime};
}

TEST(Temporaries, ANameCarriesItsRunAndOnlyOursAreRead) {
    const Owner own = ownrun();
    Owner read = temporaryowner(temporaryname());
    EXPECT_EQ(read.pid, own.pid);
    EXPECT_EQ(read.start, own.start);
    // Both names come from the same run, so whatever follows the run has to differ between calls.
    EXPECT_NE(temporaryname(), temporaryname());
    // Only the exact shape: a player's file that begins like one, a name of the Linux
    // build's shape (whose run this system cannot ask after), the switch's other names.
    const std::string tail = "-abcdefghij12";
    // Each row spoils the shape in some way: an empty start, an id of zero or with a leading zero,
    // fifteen or seventeen digits, capitals, an id too large for 32 bits, a tail of eleven or
    // thirteen characters. A process id of 0 is how the reader says the name is none of ours.
    for (const std::string& other :
         std::vector<std::string>{std::string(),
                                  std::string(".vantelo-tmp-"),
                                  ".vantelo-tmp-12-" + tail,
                                  ".vantelo-tmp-12-00000000000000ab",
                                  ".vantelo-tmp-12-00000000000000ab-",
                                  ".vantelo-tmp-x-00000000000000ab" + tail,
                                  ".vantelo-tmp-0-00000000000000ab" + tail,
                                  ".vantelo-tmp-012-00000000000000ab" + tail,
                                  ".vantelo-tmp-12-0000000000000xab" + tail,
                                  ".vantelo-tmp-12-00000000000000AB" + tail,
                                  ".vantelo-tmp-12-0000000000000ab" + tail,
                                  ".vantelo-tmp-12-000000000000000ab" + tail,
                                  "vantelo-tmp-12-00000000000000ab" + tail,
                                  ".vantelo-12-00000000000000ab" + tail,
                                  ".vantelo-tmp-99999999999-00000000000000ab" + tail,
                                  ".vantelo-tmp-12-00000000000000ab-abcdefghij1",
                                  ".vantelo-tmp-12-00000000000000ab-abcdefghij12x",
                                  ".vantelo-tmp-12-00000000000000ab-abcdefghiJ12",
                                  ".vantelo-tmp-999999-notes.txt",
                                  ".vantelo-tmp-999999-0-notes.txt",
                                  ".vantelo-tmp-12.4567" + tail,
                                  ".vantelo-aside-12-00000000000000ab" + tail})
        EXPECT_EQ(temporaryowner(other).pid, 0u) << other;
    // The counterpart to the rows above: with every part right the same tail is accepted, so the
    // refusals are not the tail's doing.
    EXPECT_EQ(temporaryowner(".vantelo-tmp-12-00000000000000ff" + tail).start, 0xffu);
}

TEST(Temporaries, TheSweepTakesOnlyDeadRunsPlainFiles) {
    TempDir d;
    const Owner own = ownrun();
    // A process that has ended, asked while its handle is still open: its id is not reused
    // yet, and it must still count as gone.
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = "cmd.exe /c exit 0";
    // The command line is passed as a writable buffer, hence a std::string and not a literal.
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &si, &pi));
    // Without the wait the child could still be running during the sweep, and its temporary would
    // rightly stay.
    WaitForSingleObject(pi.hProcess, INFINITE);
    FILETIME created, exited, kernel, user;
    ASSERT_TRUE(GetProcessTimes(pi.hProcess, &created, &exited, &kernel, &user));
    const Owner ended{pi.dwProcessId, (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) |
                                          created.dwLowDateTime};

    const std::string mine = temporaryname();
    // The id belongs to a live process, so only the start, one tick of 100 nanoseconds later,
    // tells that the run is another one.
    const std::string reused = nameof({own.pid, own.start + 1});  // our id, another start
    const std::string gone = nameof(ended);
    // The id fits in 32 bits, so the name is well formed and is judged by its run, which is not to
    // be found.
    const std::string nosuch = nameof({0xfffffff0u, 1});
    for (const std::string& n : {mine, reused, gone, nosuch}) d.file(n, "t");
    // Names the same absent process, but the rest has the wrong shape; it stays because of its
    // name, not because of a live owner.
    const std::string notes = ".vantelo-tmp-" + std::to_string(0xfffffff0u) + "-0-notes.txt";
    for (const std::string& keep :
         {std::string(".vantelo-tmp-x-1"), std::string("vantelo-tmp-1-1-a"),
          std::string("other.dat"), notes})
        d.file(keep);
    // A well-formed name of an absent run, but on a folder. Its start is 2 because the file above
    // already took the name with 1.
    d.folder(nameof({0xfffffff0u, 2}));
    // Has to come before the handles are closed, as the open process handle is what keeps the
    // ended child's id from being reused.
    platform::win32::sweeptemporaries(d.str());
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_EQ(listing(d.path()),
              (std::set<std::string>{mine, ".vantelo-tmp-x-1", "vantelo-tmp-1-1-a", "other.dat",
                                     notes, nameof({0xfffffff0u, 2})}));
}

// A dead run's process number that a live process has taken since: that process started
// after the temporary's run, so the temporary is swept; the live one's own stays.
TEST(Temporaries, AReusedProcessNumberIsNoLiveRun) {
    TempDir d;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = "cmd.exe /c exit 0";
    // Held before its first step: alive until the test ends it.
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE,
                               CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &si, &pi));
    FILETIME created, exited, kernel, user;
    // Kept in a variable and asserted only after the clean-up, because an ASSERT that returned
    // here would leave the suspended child behind.
    const bool timed = GetProcessTimes(pi.hProcess, &created, &exited, &kernel, &user);
    const Owner live{pi.dwProcessId, (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) |
                                         created.dwLowDateTime};
    // Process times count in units of 100 nanoseconds, so 10000000 of them make one second.
    const std::string dead = nameof({live.pid, live.start - 10000000});  // a second before
    const std::string its = nameof(live);
    if (timed) {
        for (const std::string& n : {dead, its}) d.file(n, "t");
        platform::win32::sweeptemporaries(d.str());
    }
    // The child never runs by itself, so it has to be ended here, before any assertion can leave
    // the test.
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    ASSERT_TRUE(timed);
    EXPECT_EQ(listing(d.path()), std::set<std::string>{its});
}

TEST(FolderLock, KeyedByTheFolderNotItsSpelling) {
    TempDir d;
    d.folder("Game/X");
    d.folder("Game/Y");
    std::string base = d.path().string() + "\\";
    const std::wstring x = platform::win32::folderlockname(base + "Game\\X");
    // An empty name would make the comparisons below meaningless, since empty is also the answer
    // for a folder that is not there.
    ASSERT_FALSE(x.empty());
    std::string upper = base;
    // The inner cast matters for bytes above 0x7f: toupper is undefined for a negative char.
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // The spellings vary letter case, a closing separator, a detour through a sibling folder and
    // forward slashes.
    for (const std::string& spelled :
         {base + "game\\x\\", upper + "GAME\\X", base + "Game\\Y\\..\\X", base + "Game/x/"})
        EXPECT_EQ(platform::win32::folderlockname(spelled), x) << spelled;
    EXPECT_NE(platform::win32::folderlockname(base + "Game\\Y"), x);
    // Z was never created, so there is no folder to take an identity from and the name comes back
    // empty.
    EXPECT_TRUE(platform::win32::folderlockname(base + "Game\\Z").empty());
}

}  // namespace
}  // namespace vantelo::testing
