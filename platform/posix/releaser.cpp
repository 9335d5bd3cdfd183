#include "platform/posix/releaser.h"

#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <vector>

namespace vantelo::platform::posix {

namespace {

// Enough to keep the worker busy; few enough that neither descriptors nor the page cache
// of files already replaced pile up.
constexpr std::size_t maxpending = 64;

// Closed in place before the workers start: a run that lets go of few files (a settle, a
// small switch) starts no threads, and one that lets go of many starts them soon.
constexpr std::size_t inplacefirst = 64;

// Freeing is mostly the disk's own work (on one that discards, waiting for the device):
// a few at once overlap their waits.
constexpr unsigned workercount = 3;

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
    if (workers_.empty()) return;
    if (owner_ != getpid()) {
        // Their threads are not in this process: the objects are let go, never joined.
        (void)new std::vector<std::thread>(std::move(workers_));
        (void)queue_.release();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->stopping = true;
    }
    queue_->wake.notify_all();
    for (std::thread& t : workers_) t.join();
}

void Releaser::release(int fd) {
    const pid_t self = getpid();
    bool running;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (workers_.empty() && !unavailable_ && ++released_ > inplacefirst) {
            try {
                queue_ = std::make_unique<Queue>();
                for (unsigned k = 0; k < workercount; ++k)
                    workers_.emplace_back(work, std::ref(*queue_));
                owner_ = self;
            } catch (const std::system_error&) {
                unavailable_ = true;  // no threads to be had: close in place from now on
                if (!workers_.empty()) {
                    {
                        std::lock_guard<std::mutex> lock(queue_->mutex);
                        queue_->stopping = true;
                    }
                    queue_->wake.notify_all();
                    for (std::thread& t : workers_) t.join();
                    workers_.clear();
                }
                queue_.reset();
            }
        }
        running = !workers_.empty() && owner_ == self;
    }
    if (!running) {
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
        close(fd);  // the workers are behind: share the work
    else
        queue_->wake.notify_one();
}

bool Releaser::suits(dev_t dev, const std::string& folder) {
    std::lock_guard<std::mutex> guard(lock_);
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
        // A share, so that the other workers have some too.
        const std::size_t take = std::max<std::size_t>(1, q.pending.size() / workercount);
        batch.assign(q.pending.end() - static_cast<std::ptrdiff_t>(take), q.pending.end());
        q.pending.resize(q.pending.size() - take);
        if (!q.pending.empty()) q.wake.notify_one();
        lock.unlock();
        for (int fd : batch) close(fd);
        batch.clear();
        lock.lock();
    }
}

}  // namespace vantelo::platform::posix
