// Names Windows keeps for its devices: the one rule both backends read them by, judged on
// Windows by the system's own path handling, and what every file operation makes of them.
#include "platform/devicename.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include "tests/platform/platformcase.h"
#include "tests/support/literal.h"

namespace vantelo::testing {
namespace {

// `device` is the expected answer, held against the shared rule and, on Windows, against the
// system as well.
struct Name {
    const char* name;
    bool device;
};

// The rows bear out this rule: cut the name at its first dot or colon, drop trailing spaces, and
// compare the rest with case ignored. So "nul.tar.gz" gives nul and "con .txt" gives con. com and
// lpt need exactly one digit from 1 to 9, which rules out com0, com10 and the superscript digits.
// A leading space or a tab makes it another name.
const Name names_[] = {
    {"CON", true},      {"con", true},        {"Prn", true},       {"aux", true},
    {"NUL", true},      {"com1", true},       {"COM9", true},      {"lpt1", true},
    {"LpT9", true},     {"aux.dat", true},    {"con.txt", true},   {"nul.tar.gz", true},
    {"CON.", true},     {"con. ", true},      {"con  ", true},     {"com1 ", true},
    {"nul:.txt", true}, {"com0", false},      {"lpt0", false},     {"com10", false},
    {"con1", false},    {"cons", false},      {"aux_.dat", false}, {" con", false},
    {"con .txt", true}, {"xcon", false},      {"co", false},       {"", false},
    {".con", false},    {"conin$", true},     {"lpt", false},      {"c\xF6n", false},
    {"CONOUT$", true},  {"conin$.txt", true}, {"conin", false},    {"conout$ ", true},
    {"com\xB9", false}, {"lpt\xB2", false},   {"nul ..", true},    {"aux\t", false},
    {"aux :.x", true},
};

#ifdef _WIN32
// The system's own answer: whether its path handling takes the name for a device.
bool systemdevice(const char* name) {
    using Probe = ULONG(WINAPI*)(PCWSTR);
    // Looked up by name on the first call and kept for the later ones.
    static const auto probe = reinterpret_cast<Probe>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlIsDosDeviceName_U")));
    // Returning false instead would pass for a true answer in the rows that expect no device.
    if (!probe) throw std::runtime_error("no RtlIsDosDeviceName_U");
    std::wstring wide;
    // Going through unsigned char keeps bytes above 7F positive: \xB9 becomes U+00B9, where a
    // signed char would be extended to FFB9.
    for (const char* c = name; *c; ++c)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return probe((L"C:\\game\\" + wide).c_str()) != 0;
}

#endif

const PlatformCase cases[] = {
    {"DeviceNamesAreReadAsWindowsReadsThem",
     [](const TempDir&, Platform&) {
         for (const Name& n : names_) {
             EXPECT_EQ(platform::isdevicename(n.name), n.device) << '"' << n.name << '"';
             // The path mixes both separators, so the last part must be found after a slash as
             // well as after a backslash.
             EXPECT_EQ(platform::namesdevice(std::string("C:\\game\\sub/") + n.name), n.device)
                 << '"' << n.name << '"';
#ifdef _WIN32
             EXPECT_EQ(systemdevice(n.name), n.device) << "the system reads \"" << n.name << '"';
#endif
         }
         // Only the last part of a path counts; a drive's colon ends the text before it.
         EXPECT_FALSE(platform::namesdevice("con\\a.txt"));
         // Nothing follows the last separator, so the last part is empty and aux is only a folder
         // on the way.
         EXPECT_FALSE(platform::namesdevice("game\\aux\\"));
         EXPECT_TRUE(platform::namesdevice("C:con"));
         // These colons follow the device name rather than a drive letter, so the text before them
         // still counts.
         EXPECT_TRUE(platform::namesdevice("game\\nul::"));
     }},
    {"AFileNamedForADeviceIsPassedOverToldAndNeverOpened",
     [](const TempDir& d, Platform& fs) {
         for (const char* n : {"aux.dat", "CON", "Com1.txt"}) makeliteral(d, n, "dev");
         d.file("plain.dat", "p");
         d.folder("game");
         // Read without opening a device: a plain read of these names would open one.
         auto untouched = [&d] {
             EXPECT_EQ(listing(d.path()),
                       (std::set<std::string>{"aux.dat", "CON", "Com1.txt", "plain.dat", "game"}));
             for (const char* n : {"aux.dat", "CON", "Com1.txt"})
                 EXPECT_EQ(readliteral(d, n), "dev");
             // Stays empty only if no copy arrived, whether the device name was the source or the
             // target.
             EXPECT_TRUE(std::filesystem::is_empty(d.path() / "game"));
         };
         // Run once before the operations as well, to show that the files were really made under
         // these names.
         untouched();
         EXPECT_EQ(names(search(fs, d.str() + "*")),
                   (std::set<std::string>{".", "..", "plain.dat", "game"}));
         // The counterpart of search(): what that passes over because of its name is reported
         // here, so the files do not vanish without a word. The mask applies here as well.
         EXPECT_EQ(names(fs.unreachable(d.str() + "*")),
                   (std::set<std::string>{"aux.dat", "CON", "Com1.txt"}));
         EXPECT_EQ(names(fs.unreachable(d.str() + "a*")), (std::set<std::string>{"aux.dat"}));
         // The first three match files that exist, in part by another spelling, and the last two
         // match none. The answer must be the same, since the name alone decides it.
         for (const std::string n : {"aux.dat", "con", "COM1.TXT", "nul", "lpt3.log"}) {
             const std::string path = d.str() + n;
             // Filled beforehand to show that a refused read empties the text instead of leaving
             // the old content to be taken for the file's.
             std::string text = "stale";
             platform::FileFacts facts;
             EXPECT_FALSE(fs.fileexists(path)) << n;
             EXPECT_FALSE(fs.folderexists(path)) << n;
             EXPECT_EQ(fs.filefacts(path, facts), platform::error_invalid_name) << n;
             EXPECT_EQ(fs.readfile(path, text), platform::error_invalid_name) << n;
             EXPECT_EQ(text, "") << n;
             EXPECT_EQ(fs.writefile(path, "x"), platform::error_invalid_name) << n;
             EXPECT_EQ(fs.deletefile(path), platform::error_invalid_name) << n;
             EXPECT_EQ(fs.copyfile(path, d.str() + "game\\copy.dat"), platform::error_invalid_name)
                 << n;
             EXPECT_EQ(fs.copyfile(d.str() + "plain.dat", d.str() + "game\\" + n),
                       platform::error_invalid_name)
                 << n;
         }
         untouched();
         // deletefile() refuses these names, as checked above, so they need the helper that takes
         // them literally.
         for (const char* n : {"aux.dat", "CON", "Com1.txt"}) removeliteral(d, n);
     }},
};

INSTANTIATE_TEST_SUITE_P(DeviceNames, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
