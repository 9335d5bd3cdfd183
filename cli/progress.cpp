#include "cli/progress.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/console.h"
#include "store/texts.h"

namespace vantelo::cli {

Progress::Progress(bool enabled, Write write, Clock clock)
    : enabled_(enabled), write_(std::move(write)), clock_(std::move(clock)), start_(clock_()) {}

void Progress::update(store::Phase phase, std::size_t done, std::size_t total) {
    if (!enabled_) return;
    double now = clock_();
    if (now - start_ < delay) return;
    // A line each time would cost more than the work on a slow terminal; a phase's first
    // and last counts are drawn however soon they come.
    if (shown_ != 0 && phase == phase_ && done != total && now - last_ < interval) return;
    last_ = now;
    phase_ = phase;
    std::string line = store::progresstext(phase, done, total);
    std::string text = "\r" + line;
    if (line.size() < shown_) text += std::string(shown_ - line.size(), ' ');
    shown_ = std::max(shown_, line.size());
    write_(text);
}

void Progress::clear() {
    if (shown_ == 0) return;
    write_("\r" + std::string(shown_, ' ') + "\r");
    shown_ = 0;
}

void writestderr(std::string_view text) {
    platform::writetext(stderr, text);
    std::fflush(stderr);
}

double steadyseconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace vantelo::cli
