// Runs a handler body so that the program's errors end the handler and show the error box,
// and nothing is thrown through the toolkit's message loop.
#pragma once

#include <exception>
#include <utility>

#include "windows/messages.h"

namespace vantelo::windows {

template <class Body>
void guarded(MessageBoxes& boxes, Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& e) {  // platform::Error and the library's own
        boxes.error(e.what());
    }
}

}  // namespace vantelo::windows
