#include "windows/worker.h"

#include <memory>
#include <utility>

namespace vantelo::windows {

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        going_ = true;
    }
    answered_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Worker::start(std::function<void()> work, std::function<void(std::exception_ptr)> done) {
    running_ = true;
    thread_ = std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        post_([this, done = std::move(done), error] {
            // The work has returned: the join is at once.
            thread_.join();
            running_ = false;
            done(error);
        });
    });
}

void Worker::onwindow(const std::function<void()>& call) {
    if (std::this_thread::get_id() == window_) return call();
    // Shared with the posted call, which may outlive this frame when the window goes.
    struct Pending {
        std::function<void()> call;
        bool answered = false;
        std::exception_ptr error;
    };
    auto pending = std::make_shared<Pending>();
    pending->call = call;
    std::unique_lock lock(mutex_);
    if (going_) return;
    post_([this, pending] {
        std::exception_ptr error;
        try {
            pending->call();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard answer(mutex_);
            pending->answered = true;
            pending->error = std::move(error);
        }
        answered_.notify_all();
    });
    answered_.wait(lock, [&] { return pending->answered || going_; });
    // Taken under the lock: what was raised is then the work's alone, released on its thread
    // and never by the window's after the work has read it.
    std::exception_ptr error = std::move(pending->error);
    lock.unlock();
    if (error) std::rethrow_exception(error);
}

}  // namespace vantelo::windows
