#include "windows/progress.h"

#include <chrono>

#include "store/texts.h"

namespace vantelo::windows {

std::optional<Shown> Pace::update(store::Phase phase, std::size_t done, std::size_t total) {
    const double now = clock_();
    // A switch over at once would only make the caption flicker.
    if (now - start_ < delay) return std::nullopt;
    // A caption redrawn for every name would cost the window more than the work; a new
    // phase is news, however soon it comes.
    if (last_ && phase_ == phase && now - *last_ < interval) return std::nullopt;
    last_ = now;
    phase_ = phase;
    return Shown{store::progresstext(phase, done, total), done, total};
}

double steadyseconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace vantelo::windows
