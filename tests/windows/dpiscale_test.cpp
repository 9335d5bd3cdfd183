// The layout's scaling at the DPIs between the usual steps (108, 132, 156, 168, 180 dots
// per inch), where 96 does not divide the product of every measure: each rounds as the
// system's MulDiv rounds, the nearest pixel, a half away from zero.
#include <gtest/gtest.h>

#include <cmath>

#include "windows/layout.h"

namespace vantelo::windows {
namespace {

TEST(LayoutScaleBetweenSteps, EveryMeasureRoundsToTheNearestPixel) {
    for (int dpi : {108, 132, 156, 168, 180, 120, 144}) {
        for (int pixels = -400; pixels <= 400; ++pixels) {
            const long want = std::lround(static_cast<double>(pixels) * dpi / layout::basedpi);
            ASSERT_EQ(layout::scaled(pixels, dpi), want) << pixels << " at " << dpi;
        }
    }
}

}  // namespace
}  // namespace vantelo::windows
