// How far a switch is, as the main window shows it: the phase and its count ("deciding 120
// of 5000 names") from half a second after the start, which is the decision's, then at most
// ten times a second, and at once whenever a phase begins. The taskbar button gets the same
// counts.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "store/switching.h"

namespace vantelo::windows {

// What to show: the caption's words and the counts they tell.
struct Shown {
    std::string text;
    std::size_t done = 0, total = 0;
    bool operator==(const Shown&) const = default;
};

class Pace {
public:
    using Clock = std::function<double()>;  // seconds, never going back

    static constexpr double delay = 0.5, interval = 0.1;

    // Starts timing now.
    explicit Pace(Clock clock) : clock_(std::move(clock)), start_(clock_()) {}

    // What to show now, or nothing when the last one shown should stay.
    std::optional<Shown> update(store::Phase phase, std::size_t done, std::size_t total);

private:
    Clock clock_;
    double start_;
    std::optional<double> last_;
    std::optional<store::Phase> phase_;  // of the last one shown
};

double steadyseconds();

}  // namespace vantelo::windows
