// Names of any script, beyond every single code page: searched, tested, copied, deleted,
// read and written as UTF-8, and found whatever their case, on every backend.
#include "platform/utf8.h"
#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

using S = std::set<std::string>;

// Each with its spelling in the other case: Polish, Czech, Cyrillic, Greek, German, and
// Japanese and a character beyond the 16-bit range, which have no case.
struct Name {
    const char* name;
    const char* othercase;
};
const Name names_[] = {
    {"\xC5\x82\x61tka", "\xC5\x81\x41TKA"},                                      // łatka ŁATKA
    {"\xC5\x99\x65\xC5\xA1\x65n\xC3\xAD", "\xC5\x98\x45\xC5\xA0\x45N\xC3\x8D"},  // řešení
    {"\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB", "\xD0\xA4\xD0\x90\xD0\x99\xD0\x9B"},  // файл ФАЙЛ
    {"\xCE\xBD\xCE\xAD\xCE\xBF", "\xCE\x9D\xCE\x88\xCE\x9F"},                  // νέο ΝΈΟ
    {"gr\xC3\xBC\xC3\x9F\x65", "GR\xC3\x9C\xC3\x9F\x45"},                      // grüße GRÜßE
    {"\xE3\x83\x91\xE3\x83\x83\xE3\x83\x81", "\xE3\x83\x91\xE3\x83\x83\xE3\x83\x81"},  // パッチ
    {"\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},                                          // 🎮
};

const PlatformCase cases[] = {
    {"SearchAndTestsSeeEveryNameAsItIs",
     [](const TempDir& d, Platform& fs) {
         S all;
         for (const Name& n : names_) {
             d.file(std::string("p/") + n.name + ".txt", n.name);
             d.folder(std::string("p/") + n.name + " dir");
             all.insert(std::string(n.name) + ".txt");
             all.insert(std::string(n.name) + " dir");
         }
         S dotted = all;
         dotted.insert(".");
         dotted.insert("..");
         EXPECT_EQ(names(search(fs, d.str() + "p\\*")), dotted);
         for (const Name& n : names_) {
             std::string p = d.str() + "p\\";
             EXPECT_TRUE(fs.fileexists(p + n.othercase + ".TXT")) << n.name;
             EXPECT_TRUE(fs.folderexists(p + n.othercase + " DIR")) << n.name;
             EXPECT_FALSE(fs.fileexists(p + n.othercase + " DIR")) << n.name;
             // A mask of the name's first letter finds its file and its folder.
             std::size_t firstend = 0;
             platform::nextcodepoint(n.name, firstend);
             std::string first(n.name, firstend);
             EXPECT_EQ(names(search(fs, p + first + "*")),
                       (S{std::string(n.name) + ".txt", std::string(n.name) + " dir"}))
                 << n.name;
             platform::FileFacts facts;
             ASSERT_EQ(fs.filefacts(p + n.othercase + ".txt", facts), 0) << n.name;
             EXPECT_EQ(facts.name, std::string(n.name) + ".txt");
             EXPECT_EQ(facts.kind, platform::FileKind::file);
             EXPECT_EQ(facts.size, std::string(n.name).size());
             EXPECT_EQ(wordof(fs, p + n.name + " dir") & platform::attr_directory,
                       platform::attr_directory);
         }
         // The same letters without their marks name nothing.
         EXPECT_FALSE(fs.fileexists(d.str() + "p\\latka.txt"));
         EXPECT_FALSE(fs.fileexists(d.str() + "p\\resen\xC3\xAD.txt"));
     }},
    {"CopyDeleteReadWriteReachEveryName",
     [](const TempDir& d, Platform& fs) {
         for (const Name& n : names_) {
             std::string folder = std::string(n.name) + " \xE3\x83\x91";  // a folder of its own
             d.file(folder + "/patch/" + n.name, std::string("bytes of ") + n.name);
             d.folder(folder + "/game");
             std::string p = d.str() + folder + "\\";
             ASSERT_TRUE(fs.copyfile(p + "patch\\" + n.name, p + "game\\" + n.name).ok()) << n.name;
             EXPECT_EQ(d.read(folder + "/game/" + n.name), std::string("bytes of ") + n.name);
             std::string content;
             EXPECT_EQ(fs.readfile(p + "game\\" + n.othercase, content), 0) << n.name;
             EXPECT_EQ(content, std::string("bytes of ") + n.name);
             // Written under the other case: the file keeps its spelling.
             EXPECT_EQ(fs.writefile(p + "game\\" + n.othercase, "new"), 0) << n.name;
             EXPECT_EQ(listing(d.path() / fspath(folder) / "game"), (S{n.name}));
             EXPECT_EQ(d.read(folder + "/game/" + n.name), "new");
             EXPECT_TRUE(fs.deletefile(p + "game\\" + n.othercase).ok()) << n.name;
             EXPECT_TRUE(listing(d.path() / fspath(folder) / "game").empty()) << n.name;
             EXPECT_FALSE(fs.deletefile(p + "game\\" + n.name).ok()) << n.name;
         }
     }},
    // Letters are one name with their other case where each is the other's case; the
    // variants that only map one way (final sigma, micro sign, long s, the Kelvin sign,
    // a digraph's title case, capital sharp s) are names of their own.
    {"CaseAsTheSystemPairsLetters",
     [](const TempDir& d, Platform& fs) {
         struct {
             const char* file;
             const char* asked;
             bool found;
         } rows[] = {
             {"\xCF\x83", "\xCE\xA3", true},   // σ Σ
             {"\xCF\x83", "\xCF\x82", false},  // σ ς
             {"k", "K", true},
             {"k", "\xE2\x84\xAA", false},            // the Kelvin sign
             {"\xC7\x86", "\xC7\x84", true},          // ǆ Ǆ
             {"\xC7\x86", "\xC7\x85", false},         // ǆ ǅ
             {"\xC2\xB5", "\xCE\xBC", false},         // µ μ
             {"\xC2\xB5", "\xCE\x9C", false},         // µ Μ
             {"\xC3\x9F", "\xE1\xBA\x9E", false},     // ß ẞ
             {"s", "\xC5\xBF", false},                // s ſ
             {"\xC4\xB1", "I", false},                // ı I
             {"i", "\xC4\xB0", false},                // i İ
             {"\xCF\x89", "\xE2\x84\xA6", false},     // ω and the ohm sign
             {"\xE1\xBE\x80", "\xE1\xBE\x88", true},  // ᾀ ᾈ
         };
         int n = 0;
         for (const auto& r : rows) {
             std::string folder = "f" + std::to_string(n++);
             d.file(folder + "/" + r.file + ".txt");
             EXPECT_EQ(fs.fileexists(d.str() + folder + "\\" + r.asked + ".txt"), r.found)
                 << r.file << " / " << r.asked;
         }
     }},
    // Past the 260 characters of the old path limit, where the system allows it (Windows
    // with long paths switched on for the program, which its manifest asks for).
    {"LongPaths",
     [](const TempDir& d, Platform& fs) {
         std::string folder;
         for (int i = 0; i < 8; ++i) folder += std::string(40, static_cast<char>('a' + i)) + "/";
         folder += "\xC5\x82\x61tka";
         d.file(folder + "/patch/file.dat", "long");
         d.folder(folder + "/game");
         std::string p = d.str() + folder + "\\";
         ASSERT_GT(p.size(), 300u);
         EXPECT_TRUE(fs.folderexists(p + "GAME"));
         EXPECT_EQ(names(search(fs, p + "patch\\*.dat")), (S{"file.dat"}));
         ASSERT_TRUE(fs.copyfile(p + "patch\\file.dat", p + "game\\file.dat").ok());
         std::string content;
         EXPECT_EQ(fs.readfile(p + "game\\FILE.DAT", content), 0);
         EXPECT_EQ(content, "long");
         platform::FileFacts facts;
         EXPECT_EQ(fs.filefacts(p + "game\\file.dat", facts), 0);
         EXPECT_EQ(fs.writefile(p + "game\\new.txt", "x"), 0);
         EXPECT_TRUE(fs.deletefile(p + "game\\file.dat").ok());
         // (The C++ library of Windows lists no folder this deep; the search does.)
         EXPECT_EQ(names(search(fs, p + "game\\*")), (S{".", "..", "new.txt"}));
     }},
    {"AttributesOfEveryName",
     [](const TempDir& d, Platform& fs) {
         for (const Name& n : names_) {
             d.file(n.name);
#ifdef _WIN32
             setattributes(d.str() + n.name, platform::attr_readonly);
#else
             makereadonly(d, n.name);
#endif
             EXPECT_EQ(wordof(fs, d.str() + n.othercase) & platform::attr_readonly,
                       platform::attr_readonly)
                 << n.name;
             platform::FileFacts facts;
             ASSERT_EQ(fs.filefacts(d.str() + n.name, facts), 0);
             EXPECT_EQ(facts.attributes & platform::attr_readonly, platform::attr_readonly);
#ifdef _WIN32
             setattributes(d.str() + n.name, platform::attr_normal);
#endif
         }
     }},
};

INSTANTIATE_TEST_SUITE_P(AnyName, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
