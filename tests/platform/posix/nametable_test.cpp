// The POSIX folder index's table of names, on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/casefold.h"
#include "platform/posix/nametable.h"

namespace vantelo::platform::posix {
namespace {

TEST(NameTable, NamesRemovedAndAddedAgainKeepTheBufferBounded) {
    // A patch of 1,000 files switched off and on 1,000 times over.
    NameTable t;
    auto name = [](int i) { return std::string("file").append(std::to_string(i)).append(".dat"); };
    for (int i = 0; i < 1000; ++i) t.add(name(i));
    const std::size_t once = t.bytes();
    for (int round = 0; round < 1000; ++round) {
        for (int i = 0; i < 1000; ++i) t.remove(name(i));
        for (int i = 0; i < 1000; ++i) t.add(name(i));
    }
    EXPECT_EQ(t.size(), 1000u);
    EXPECT_LE(t.bytes(), 2 * once + 8192);
    for (int i = 0; i < 1000; i += 97) EXPECT_EQ(t.first(name(i)), name(i));
}

// Lengths about the one a slot holds itself, where the longest names of a file system of
// UTF-16 names (765 bytes) and anything longer must still be found, removed and swept.
TEST(NameTable, NamesOfEveryLengthAreFoundRemovedAndSwept) {
    NameTable t;
    std::vector<std::string> names;
    for (std::size_t len : {1u, 255u, 765u, 1022u, 1023u, 1024u, 3000u})
        names.push_back(std::string(len - 1, 'a').append("B"));
    for (const std::string& n : names) t.add(n);
    for (const std::string& n : names) EXPECT_EQ(t.first(foldkey(n)), n) << n.size();
    // Removed, then many others come and go, so that the buffer is swept around them.
    t.remove(names[4]);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 5000; ++i) {
            const std::string other = "x" + std::to_string(i);
            t.add(other);
            t.remove(other);
        }
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(t.first(foldkey(names[i])), i == 4 ? "" : names[i]) << names[i].size();
    EXPECT_EQ(t.size(), names.size() - 1);
}

}  // namespace
}  // namespace vantelo::platform::posix
