/*
 * Runs each table's rows, every one with its own temporary folder and backend.
 */
#include "tests/platform/platformcase.h"

namespace vantelo::testing {

TEST_P(PlatformTable, Holds) {
    TempDir dir;
    auto fs = platform::makeplatform(0, nullptr);
    GetParam().run(dir, *fs);
}

}  // namespace vantelo::testing
