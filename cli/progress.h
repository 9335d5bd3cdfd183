// How far a switch is ("deciding 120 of 5000 names", the windows' words) on one line of a
// terminal, rewritten in place, for switches that take a while; shown only once the work
// has run for half a second, and cleared at the end.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "store/switching.h"

namespace vantelo::cli {

class Progress {
public:
    using Clock = std::function<double()>;                // seconds, never going back
    using Write = std::function<void(std::string_view)>;  // the terminal

    static constexpr double delay = 0.5, interval = 0.1;

    // Starts timing now. A Progress that is not enabled never writes anything.
    Progress(bool enabled, Write write, Clock clock);

    void update(store::Phase phase, std::size_t done, std::size_t total);
    // Takes the line away, before a message or at the end; the next update draws it again.
    void clear();

private:
    bool enabled_;
    Write write_;
    Clock clock_;
    double start_, last_ = -1;
    std::size_t shown_ = 0;  // length of the line on the terminal, 0 when none
    store::Phase phase_ = store::Phase::deciding;  // of the line shown
};

// Writes to standard error at once.
void writestderr(std::string_view text);
double steadyseconds();

}  // namespace vantelo::cli
