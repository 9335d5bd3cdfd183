// Every box the program shows goes through this interface, so that tests can record the
// texts in order instead of blocking on a modal box.
#pragma once

#include <string>

namespace vantelo::windows {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // The plain message box: returns when the user has closed it.
    virtual void message(const std::string& text) = 0;
    // The error box for an error raised inside a handler; `text` is the error's own text,
    // the box adds the full stop (store::errorboxtext).
    virtual void error(const std::string& text) = 0;
    // A question box with the buttons Yes and No, No the default (and Escape's answer):
    // true only for Yes.
    virtual bool question(const std::string& text) = 0;
    // Asked before unsaved work would be lost: the buttons Save, Discard and Cancel, Save
    // the default, Cancel Escape's answer.
    enum class Keep { save, discard, cancel };
    virtual Keep savequestion(const std::string& text) = 0;
};

}  // namespace vantelo::windows
