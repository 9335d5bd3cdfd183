#include "platform/posix/releaser.h"

#include <sys/vfs.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <vector>

namespace vantelo::platform::posix {

namespace {

// Enough to keep the worker busy; few enough that neither descriptors nor the page cache
// of files already replaced pile up.
constexpr std::size_t maxpending = 64;

// ext2/3/4, XFS, Btrfs, F2FS, tmpfs.
bool localdisk(long type) {
    switch (static_cast<unsigned long>(type) & 0xffffffffUL) {
    case 0xEF53UL:
    case 0x58465342UL:
    case 0x9123683EUL:
    case 0xF2F52010UL:
    case 0x01021994UL: return true;
    default: return false;
    }
}

}  // namespace

struct Releaser::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<int> pending;
    bool stopping = false;
};

Releaser::Releaser() = default;

Releaser::~Releaser() {
    if (!worker_) return;
    if (owner_ != getpid()) {
        (void)worker_.release();
        (void)queue_.release();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->stopping = true;
    }
    queue_->wake.notify_one();
    worker_->join();
}

void Releaser::release(int fd) {
    const pid_t self = getpid();
    if (!worker_ && !unavailable_) {
        try {
            queue_ = std::make_unique<Queue>();
            worker_ = std::make_unique<std::thread>(work, std::ref(*queue_));
            owner_ = self;
        } catch (const std::system_error&) {
            unavailable_ = true;  // no threads to be had: close in place from now on
            queue_.reset();
        }
    }
    if (!worker_ || owner_ != self) {
        close(fd);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        if (queue_->pending.size() < maxpending) {
            queue_->pending.push_back(fd);
            fd = -1;
        }
    }
    if (fd >= 0)
        close(fd);  // the worker is behind: share the work
    else
        queue_->wake.notify_one();
}

bool Releaser::suits(dev_t dev, const std::string& folder) {
    if (!asked_ || dev != askeddev_) {
        struct statfs fs;
        askedanswer_ = statfs(folder.c_str(), &fs) == 0 && localdisk(static_cast<long>(fs.f_type));
        askeddev_ = dev;
        asked_ = true;
    }
    return askedanswer_;
}

void Releaser::work(Queue& q) {
    std::vector<int> batch;
    std::unique_lock<std::mutex> lock(q.mutex);
    for (;;) {
        q.wake.wait(lock, [&q] { return q.stopping || !q.pending.empty(); });
        if (q.pending.empty()) return;
        batch.swap(q.pending);
        lock.unlock();
        for (int fd : batch) close(fd);
        batch.clear();
        lock.lock();
    }
}

}  // namespace vantelo::platform::posix
