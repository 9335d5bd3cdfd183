// Work spread over threads: each index once, the caller told how far, a stop and an error
// ending the handing out.
#include "store/spread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vantelo::store {
namespace {

TEST(SpreadTest, EachIndexOnceTheCallerToldEveryStep) {
    for (unsigned threads : {1u, 4u}) {
        // Atomic, because with four threads several indexes can run at the same time.
        std::vector<std::atomic<int>> runs(500);
        std::vector<std::size_t> ticks;
        const auto caller = std::this_thread::get_id();
        bool elsewhere = false;
        const std::size_t ran = spread(
            runs.size(), threads, [&](std::size_t i) { ++runs[i]; }, [] { return false; },
            [&](std::size_t done) {
                // The flag and the list have no lock: they rely on progress being told on the
                // calling thread alone, which this comparison checks.
                elsewhere |= std::this_thread::get_id() != caller;
                ticks.push_back(done);
            });
        EXPECT_EQ(ran, runs.size());
        for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
        EXPECT_FALSE(elsewhere);
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.back(), runs.size());
        // Steps may be skipped, so fewer than 500 ticks pass, but the counts must rise strictly
        // and end at 500.
        for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_LT(ticks[i - 1], ticks[i]);
    }
}

TEST(SpreadTest, AStopOrAnErrorEndsTheHandingOut) {
    for (unsigned threads : {1u, 4u}) {
        std::atomic<bool> stop{false};
        std::atomic<int> ran{0};
        const std::size_t done = spread(
            1000, threads,
            [&](std::size_t i) {
                ++ran;
                if (i == 10) stop = true;
            },
            [&] { return stop.load(); }, [](std::size_t) {});
        // How many indexes run after index 10 sets the stop depends on timing, so the test asks
        // only that the returned count matches the calls made and falls short of 1000.
        EXPECT_EQ(done, static_cast<std::size_t>(ran.load()));
        EXPECT_LT(done, 1000u);
        // The error may arise on a worker thread, where leaving the thread's function would
        // terminate the process: it has to be carried over and thrown to the caller.
        EXPECT_THROW(spread(
                         1000, threads,
                         [](std::size_t i) {
                             if (i == 3) throw std::runtime_error("x");
                         },
                         [] { return false; }, [](std::size_t) {}),
                     std::runtime_error);
    }
}

}  // namespace
}  // namespace vantelo::store
