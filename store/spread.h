// Work over many names spread over a few threads, the caller's among them, so that a
// switch prepares as many copies at once as the machine makes well.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vantelo::store {

// Runs work(i) once for each i in [0, count) on `threads` threads, handing out no index once
// stopped() is true. tick(done) runs on the caller's thread alone, after each index it ran
// and at the end where that count is not told yet, with how many have run. The first exception a
// work throws stops the handing out and is thrown again here, once every thread is back. Returns
// how many ran.
template <class Work, class Stopped, class Tick>
std::size_t spread(std::size_t count, unsigned threads, Work work, Stopped stopped, Tick tick) {
    std::atomic<std::size_t> next{0}, done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorlock;
    std::size_t told = static_cast<std::size_t>(-1);
    auto loop = [&](bool caller) {
        for (;;) {
            if (failed.load() || stopped()) return;
            const std::size_t i = next.fetch_add(1);
            if (i >= count) return;
            try {
                work(i);
            } catch (...) {
                std::lock_guard guard(errorlock);
                if (!error) error = std::current_exception();
                failed = true;
            }
            const std::size_t now = done.fetch_add(1) + 1;
            if (caller) {
                tick(now);
                told = now;
            }
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t extra = threads > 1 && count > 1 ? std::min<std::size_t>(threads, count) - 1
                                                       : 0;
    helpers.reserve(extra);
    for (std::size_t t = 0; t < extra; ++t) {
        try {
            helpers.emplace_back(loop, false);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: fewer do the same work
        }
    }
    loop(true);
    for (std::thread& t : helpers) t.join();
    if (done.load() != told) tick(done.load());
    if (error) std::rethrow_exception(error);
    return done.load();
}

}  // namespace vantelo::store
