// A MessageBoxes that records every box in order instead of showing it, so that window
// tests read what the user would have seen and never block on a modal box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "windows/messages.h"

namespace vantelo::testing {

class Recorder : public windows::MessageBoxes {
public:
    enum class Kind { message, error, question, savequestion };
    struct Box {
        Kind kind;
        std::string text;
        bool operator==(const Box&) const = default;
    };

    // Runs while the box would be open (before message()/error() returns): lets a test
    // look at the windows at that moment, or act as the user would.
    std::function<void(const Box&)> whileopen;

    void message(const std::string& text) override { record({Kind::message, text}); }
    void error(const std::string& text) override { record({Kind::error, text}); }
    // Answered with `answer`: No unless a test says Yes.
    bool question(const std::string& text) override {
        record({Kind::question, text});
        return answer;
    }
    bool answer = false;
    // Answered with `keep`: Cancel unless a test says otherwise.
    Keep savequestion(const std::string& text) override {
        record({Kind::savequestion, text});
        return keep;
    }
    Keep keep = Keep::cancel;

    const std::vector<Box>& boxes() const { return boxes_; }
    // The texts of the plain boxes only / the error boxes only / the questions (of Yes and
    // No), in order.
    std::vector<std::string> messages() const { return texts(Kind::message); }
    std::vector<std::string> errors() const { return texts(Kind::error); }
    std::vector<std::string> questions() const { return texts(Kind::question); }
    void clear() { boxes_.clear(); }

private:
    void record(Box box) {
        boxes_.push_back(box);
        if (whileopen) whileopen(box);
    }
    std::vector<std::string> texts(Kind kind) const {
        std::vector<std::string> out;
        for (const Box& b : boxes_)
            if (b.kind == kind) out.push_back(b.text);
        return out;
    }

    std::vector<Box> boxes_;
};

}  // namespace vantelo::testing
