// The POSIX folder index's table of names, on its own.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vantelo::platform::posix
