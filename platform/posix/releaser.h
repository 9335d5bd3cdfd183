// Letting go of replaced files away from the copy: the last close of a file whose name
// was renamed over frees its blocks (on a disk that discards, waiting for the device),
// which the next copy need not wait for.
#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantelo::platform::posix {

// Safe to use from several threads at once.
class Releaser {
public:
    Releaser();
    // Every descriptor handed over is closed before this returns.
    ~Releaser();
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;

    // Takes `fd` and closes it soon, on a worker; at once when the workers have enough to
    // do already, are not started yet (the first few), cannot be started, or are threads
    // of the process this one was forked from.
    void release(int fd);

    // Whether a target on device `dev`, in `folder`, may be held open across its
    // replacement: only on local disks. A network or FUSE file system keeps a file that is
    // open when renamed over under a visible stand-in name (.nfs..., .fuse_hidden...).
    bool suits(dev_t dev, const std::string& folder);

private:
    struct Queue;
    static void work(Queue& q);

    // Made with the workers. A forked copy leaves them alone: the workers do not run in
    // it, and the queue's lock may have been held at the fork.
    std::unique_ptr<Queue> queue_;
    std::vector<std::thread> workers_;
    std::mutex lock_;  // over the workers' start and the answer kept by suits()
    pid_t owner_ = 0;  // the process the worker runs in
    bool unavailable_ = false;
    std::size_t released_ = 0;  // let go of before the workers started
    dev_t askeddev_ = 0;        // the device last asked about, and its answer
    bool askedanswer_ = false, asked_ = false;
};

}  // namespace vantelo::platform::posix
