// Which activation of the main window runs its refresh: one that takes the focus from
// another of the program's own windows, or the very first. Front ends report each
// activation of the two windows and never a message box's, so that a box closing, or a
// return from another application, finds the main window still the last one.
#pragma once

namespace vantelo::windows {

enum class Window { none, main, editor };

class ActivationRule {
public:
    // True when the refresh runs for this activation.
    bool activated(Window window) {
        bool comingback = window == Window::main && last_ != Window::main;
        last_ = window;
        return comingback;
    }
    Window last() const { return last_; }

private:
    Window last_ = Window::none;
};

}  // namespace vantelo::windows
