// How far long work is, as the main window shows it: "N of M names", once the work has run
// for half a second, at most ten times a second.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace vantelo::windows {

class Pace {
public:
    using Clock = std::function<double()>;  // seconds, never going back

    static constexpr double delay = 0.5, interval = 0.1;

    // Starts timing now.
    explicit Pace(Clock clock) : clock_(std::move(clock)), start_(clock_()) {}

    // The text to show now, or nothing when the last one shown should stay.
    std::optional<std::string> update(std::size_t done, std::size_t total);

private:
    Clock clock_;
    double start_;
    std::optional<double> last_;
};

double steadyseconds();

}  // namespace vantelo::windows
