// The boxes of the tools that draw the pictures: no one is there to close a box, so each
// says on standard error what it said, and the tool goes on.
#pragma once

#include <cstdio>
#include <string>

#include "windows/messages.h"

namespace vantelo::docs {

class PrintedBoxes : public windows::MessageBoxes {
public:
    void message(const std::string& text) override {
        std::fprintf(stderr, "box: %s\n", text.c_str());
    }
    void error(const std::string& text) override {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
    bool question(const std::string& text) override {
        std::fprintf(stderr, "question, answered no: %s\n", text.c_str());
        return false;
    }
    Keep savequestion(const std::string& text) override {
        std::fprintf(stderr, "question, answered cancel: %s\n", text.c_str());
        return Keep::cancel;
    }
};

}  // namespace vantelo::docs
