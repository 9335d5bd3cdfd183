#include "windows/progress.h"

#include <chrono>

namespace vantelo::windows {

std::optional<std::string> Pace::update(std::size_t done, std::size_t total) {
    const double now = clock_();
    if (now - start_ < delay) return std::nullopt;
    // A caption redrawn for every name would cost the window more than the work.
    if (last_ && now - *last_ < interval) return std::nullopt;
    last_ = now;
    return std::to_string(done) + " of " + std::to_string(total) + " names";
}

double steadyseconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace vantelo::windows
