// The names a target folder takes for one are found among a patch's entries, in their
// order, whatever the hash of their keys: names that share a hash but not a key stay apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/patchnames.h"
#include "tests/support/testplatform.h"

namespace vantelo::testing {
namespace {

using store::DecidedName;
using store::Fate;
using Groups = std::vector<std::vector<std::size_t>>;

TEST(PatchNamesTest, SameNamesAreGroupedInOrderWhateverTheirHashes) {
    TestPlatform p;
    std::vector<DecidedName> entries;
    for (const char* name : {"A.txt", "b.dat", "sub\\x.dat", "a.TXT", "B.dat", "sub/X.DAT", "c.dat",
                             "a.txt", "sub\\y\\..\\x.dat", "d.dat"}) {
        entries.emplace_back();
        entries.back().name = name;
    }
    entries[6].name = "A.txt";  // takes no part: not met with the others
    entries[6].fate = Fate::critical;
    const auto takespart = [](const DecidedName& e) { return e.fate != Fate::critical; };
    const Groups expected{{0, 3, 7}, {1, 4}, {2, 5, 8}};
    const struct {
        const char* what;
        store::KeyHash hash;
    } cases[] = {
        {"their own hashes", std::hash<std::string>{}},
        {"one hash for every key", [](const std::string&) { return std::size_t{7}; }},
        {"a hash by the key's length", [](const std::string& key) { return key.size(); }},
    };
    for (const auto& c : cases) {
        Groups groups = store::samenames(p, entries, takespart, c.hash);
        std::sort(groups.begin(), groups.end());
        EXPECT_EQ(groups, expected) << c.what;
    }
    EXPECT_TRUE(store::samenames(p, {}, takespart).empty());
}

}  // namespace
}  // namespace vantelo::testing
