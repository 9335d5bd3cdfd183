// Long work on a thread of its own beside the window, so that the window's thread keeps
// serving its messages. The window's thread starts the work and hears of its end; the work
// reaches the window only through calls it hands to the window's thread, one at a time
// and in order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace vantelo::windows {

class Worker {
public:
    // Hands a call to the window's thread, to run there after what is queued already;
    // callable from any thread, returns at once.
    using Post = std::function<void(std::function<void()>)>;

    // Made on the window's thread.
    explicit Worker(Post post) : post_(std::move(post)), window_(std::this_thread::get_id()) {}
    // Waits for the work. Calls that the work hands over from then on return at once
    // without running: the window is going.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // True from start() until `done` has been called.
    bool running() const { return running_; }

    // On the window's thread, when not running: runs `work` on a thread of its own; when
    // it has returned, `done` runs on the window's thread with what the work raised, or
    // null.
    void start(std::function<void()> work, std::function<void(std::exception_ptr)> done);

    // From the work: runs `call` on the window's thread and returns when it has returned
    // (or rethrows what it raised there). Called on the window's thread, it runs at once.
    void onwindow(const std::function<void()>& call);
    // The same for a call that answers (a question box): its answer, or a default one when
    // the window went before it could ask.
    template <class Call>
    auto ask(Call call) -> decltype(call()) {
        decltype(call()) answer{};
        onwindow([&] { answer = call(); });
        return answer;
    }
    // From the work: runs `call` on the window's thread, without waiting for it.
    void post(std::function<void()> call) { post_(std::move(call)); }

private:
    Post post_;
    std::thread::id window_;
    std::thread thread_;
    std::atomic<bool> running_ = false;
    std::mutex mutex_;
    std::condition_variable answered_;
    bool going_ = false;  // the window is going: nothing more runs there
};

}  // namespace vantelo::windows
