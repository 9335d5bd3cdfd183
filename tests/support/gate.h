// A door that one thread waits at until another opens it: holds the work beside a window at
// a chosen point until the test has seen what it looks for.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vantelo::testing {

class Gate {
public:
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    // Waits until it is open, at most `seconds`; true when it was opened.
    bool wait(int seconds) {
        std::unique_lock lock(mutex_);
        return opened_.wait_for(lock, std::chrono::seconds(seconds), [this] { return open_; });
    }
    bool isopen() {
        std::lock_guard lock(mutex_);
        return open_;
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

}  // namespace vantelo::testing
