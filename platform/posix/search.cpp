// Folder search and the existence tests built on it.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/devicename.h"
#include "platform/posix/attributes.h"
#include "platform/posix/errorcodes.h"
#include "platform/posix/mask.h"
#include "platform/posix/platform.h"

namespace vantelo::platform::posix {

namespace {

struct Search {
    std::vector<FindEntry> entries;
    std::size_t next = 0;
};

// A backslash separates in our paths; a trailing dot or space is dropped from them; a
// device's name opens the device.
bool spellable(std::string_view n) {
    if (n == "." || n == "..") return true;
    return n.find('\\') == std::string_view::npos && !n.empty() && n.back() != '.' &&
           n.back() != ' ' && !isdevicename(n);
}

struct Named {
    std::string name;
    ino_t inode;
    unsigned char type;  // d_type
};

struct Read {
    Named entry;
    std::uint32_t word;
};

unsigned processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The attribute words of a folder's entries, read while the folder itself is still being
// read. Each entry costs the kernel a lookup or two, so once a folder turns out to be big
// (two batches are full) other threads read the words of the batches handed over so
// far, each taking the next one not yet taken (a thread that runs slower, the processor
// being shared, takes fewer), and the reading thread joins them at the end. Every word
// stays with its entry, so the result is in the order the entries were added.
class WordReader {
public:
    WordReader(int dirfd, const std::string& folder, std::uint32_t excluded)
        : dirfd_(dirfd), folder_(folder), excluded_(excluded) {}
    WordReader(const WordReader&) = delete;
    WordReader& operator=(const WordReader&) = delete;
    ~WordReader() { stop(); }

    void add(Named n) {
        current_.push_back(std::move(n));
        if (current_.size() == batchsize) handover();
    }

    static constexpr std::size_t batchsize = 256;
    struct Batch {
        std::vector<Named> names;
        std::vector<std::uint32_t> words;
    };

    // Every batch, in the order added, each word read.
    std::vector<std::unique_ptr<Batch>> finish() {
        if (!current_.empty()) handover(started_);
        stop();
        return std::move(all_);
    }

private:

    // `threads`: start the other threads if they are not running yet (a small folder,
    // read in full before its second batch was handed over, needs none).
    void handover(bool threads = true) {
        auto b = std::make_unique<Batch>();
        b->names = std::move(current_);
        current_ = {};
        current_.reserve(batchsize);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            all_.push_back(std::move(b));
        }
        if (!started_ && threads && all_.size() >= 2) start();
        wake_.notify_one();
    }

    void start() {
        started_ = true;
        std::size_t threads = std::min(processors(), 8u);
        for (std::size_t t = 1; t < threads; ++t) {
            try {
                pool_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;  // no more threads to be had: those there are do it all
            }
        }
    }

    // Reads the words of batches not yet taken until there are none and reading is over.
    void work() {
        bool xattrs = true;
        for (;;) {
            Batch* b;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return taken_ < all_.size() || done_; });
                if (taken_ == all_.size()) return;
                b = all_[taken_++].get();
            }
            b->words.resize(b->names.size());
            for (std::size_t i = 0; i < b->names.size(); ++i)
                b->words[i] = entryword(dirfd_, folder_, b->names[i].name, b->names[i].type,
                                        excluded_, xattrs);
        }
    }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (done_) return;
            done_ = true;
        }
        wake_.notify_all();
        work();
        for (auto& t : pool_) t.join();
        pool_.clear();
    }

    int dirfd_;
    const std::string& folder_;
    std::uint32_t excluded_;
    std::vector<Named> current_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::unique_ptr<Batch>> all_;  // every batch, in order
    std::size_t taken_ = 0;                    // all_[taken_..] wait for a thread
    bool done_ = false, started_ = false;
    std::vector<std::thread> pool_;
};

}  // namespace

Status PosixPlatform::gather(const std::string& mask, std::uint32_t wanted,
                             std::vector<FindEntry>& out, bool unreachable) {
    PathText p = resolvepath(mask);
    if (!p.valid) return error_path_not_found;
    if (p.parts.empty() || p.trailing) return error_file_not_found;
    Located dir = index_.locatefolder(p, p.parts.size() - 1);
    if (dir.error) return locatecode(dir.error);
    Mask pattern(p.parts.back());

    int fd = open(dir.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return win32error(errno);
    DIR* d = fdopendir(fd);
    if (!d) {
        close(fd);
        return win32error(errno);
    }
    // "." and ".." first, as Windows reports them, then in the order of the entries'
    // inodes: the callers that show names sort them themselves, and a switch that meets
    // the files in that order reads and writes the disk's tables in one sweep, where the
    // folder's own (hash) order jumps about them.
    const std::uint32_t excluded = passedover(wanted);
    std::vector<Read> dots;
    std::vector<std::unique_ptr<WordReader::Batch>> batches;
    {
        WordReader words(dirfd(d), dir.folder, excluded);
        while (dirent* e = readdir(d)) {
            std::string_view n = e->d_name;
            // A name no path of ours can spell is never reported: it would name another file.
            if (!spellable(n) != unreachable || !pattern.matches(n)) continue;
            Named entry{std::string(n), e->d_ino, e->d_type};
            if (n == "." || n == "..")
                dots.push_back(Read{std::move(entry), 0});
            else
                words.add(std::move(entry));
        }
        batches = words.finish();
    }
    bool xattrs = true;
    for (Read& r : dots)
        r.word = entryword(dirfd(d), dir.folder, r.entry.name, r.entry.type, excluded, xattrs);
    if (dots.size() == 2 && dots[0].entry.name == "..") std::swap(dots[0], dots[1]);
    auto reported = [excluded](std::uint32_t word) { return word != 0 && !(word & excluded); };
    // The order is found on small (inode, place) pairs: moving whole entries about costs
    // a big folder more than reading it took.
    constexpr std::size_t per = WordReader::batchsize;
    std::vector<std::pair<ino_t, std::size_t>> order;
    order.reserve(batches.size() * per);
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const WordReader::Batch& batch = *batches[b];
        for (std::size_t i = 0; i < batch.names.size(); ++i)
            if (reported(batch.words[i])) order.emplace_back(batch.names[i].inode, b * per + i);
    }
    std::sort(order.begin(), order.end());

    out.reserve(dots.size() + order.size());
    for (Read& r : dots)
        if (reported(r.word)) out.push_back(FindEntry{std::move(r.entry.name), r.word});
    for (const auto& [inode, at] : order) {
        WordReader::Batch& batch = *batches[at / per];
        out.push_back(FindEntry{std::move(batch.names[at % per].name), batch.words[at % per]});
    }
    closedir(d);
    return out.empty() ? error_file_not_found : 0;
}

Status PosixPlatform::findfirst(const std::string& mask, std::uint32_t wanted, SearchHandle& search,
                                FindEntry& entry) {
    search.state = nullptr;
    auto s = std::make_unique<Search>();
    if (Status found = gather(mask, wanted, s->entries); !found.ok()) return found;
    entry = std::move(s->entries[s->next++]);
    search.state = s.release();
    return {};
}

Status PosixPlatform::findnext(SearchHandle search, FindEntry& entry) {
    auto* s = static_cast<Search*>(search.state);
    if (!s || s->next >= s->entries.size()) return error_no_more_files;
    // Each entry is handed out once.
    entry = std::move(s->entries[s->next++]);
    return {};
}

void PosixPlatform::findclose(SearchHandle search) { delete static_cast<Search*>(search.state); }

std::vector<FindEntry> PosixPlatform::unreachable(const std::string& mask) {
    std::vector<FindEntry> out;
    (void)gather(mask, attr_anyfile, out, true);
    return out;
}

}  // namespace vantelo::platform::posix
