// Folder search and the existence tests built on it.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/posix/attributes.h"
#include "platform/posix/errorcodes.h"
#include "platform/posix/mask.h"
#include "platform/posix/posixplatform.h"

namespace vantelo::platform::posix {

namespace {

struct Search {
    std::vector<FindEntry> entries;
    std::size_t next = 0;
};

int locatecode(int error) {
    if (error == pathmissing || error == EINVAL) return error_path_not_found;
    return win32error(error);
}

// A backslash separates in our paths; a trailing dot or space is dropped from them.
bool spellable(std::string_view n) {
    if (n == "." || n == "..") return true;
    return n.find('\\') == std::string_view::npos && !n.empty() && n.back() != '.' &&
           n.back() != ' ';
}

struct Named {
    std::string name;
    ino_t inode;
    unsigned char type;  // d_type
};

// Below this many entries a thread costs more than it saves.
constexpr std::size_t perthread = 512;

unsigned processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The attribute words of the entries, in their order. Each entry costs the kernel a
// lookup or two; with many entries they are read on several processors at once, each
// thread taking the next stretch not yet taken, so that a thread that runs slower (the
// processor is shared) takes fewer; every word lands at its entry's place.
void readwords(int dirfd, const std::string& folder, const std::vector<Named>& names,
               std::uint32_t excluded, std::vector<std::uint32_t>& words) {
    constexpr std::size_t stretch = 256;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        bool xattrs = true;
        for (;;) {
            std::size_t from = next.fetch_add(stretch, std::memory_order_relaxed);
            if (from >= names.size()) return;
            std::size_t to = std::min(names.size(), from + stretch);
            for (std::size_t i = from; i < to; ++i)
                words[i] = entryword(dirfd, folder, names[i].name, names[i].type, excluded, xattrs);
        }
    };
    std::size_t threads = std::min<std::size_t>({processors(), 8, names.size() / perthread});
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: those there are do it all
        }
    }
    work();
    for (auto& t : pool) t.join();
}

}  // namespace

int PosixPlatform::gather(const std::string& mask, std::uint32_t wanted,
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
    std::vector<Named> names;
    std::size_t dots = 0;
    while (dirent* e = readdir(d)) {
        std::string_view n = e->d_name;
        // A name no path of ours can spell is never reported: it would name another file.
        if (!spellable(n) != unreachable || !pattern.matches(n)) continue;
        names.push_back(Named{std::string(n), e->d_ino, e->d_type});
        if (n == "." || n == "..") {
            std::swap(names[dots], names.back());
            ++dots;
        }
    }
    if (dots == 2 && names[0].name == "..") std::swap(names[0], names[1]);
    std::sort(names.begin() + static_cast<std::ptrdiff_t>(dots), names.end(),
              [](const Named& a, const Named& b) { return a.inode < b.inode; });

    const std::uint32_t excluded =
        (attr_hidden | attr_system | attr_volume | attr_directory) & ~wanted;
    std::vector<std::uint32_t> words(names.size());
    readwords(dirfd(d), dir.folder, names, excluded, words);
    out.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (words[i] == 0 || (words[i] & excluded)) continue;
        out.push_back(FindEntry{std::move(names[i].name), words[i]});
    }
    closedir(d);
    return out.empty() ? error_file_not_found : 0;
}

int PosixPlatform::findfirst(const std::string& mask, std::uint32_t wanted,
                             SearchHandle& search, FindEntry& entry) {
    search.state = nullptr;
    auto s = std::make_unique<Search>();
    if (int code = gather(mask, wanted, s->entries)) return code;
    entry = std::move(s->entries[s->next++]);
    search.state = s.release();
    return 0;
}

int PosixPlatform::findnext(SearchHandle search, FindEntry& entry) {
    auto* s = static_cast<Search*>(search.state);
    if (!s || s->next >= s->entries.size()) return error_no_more_files;
    // Each entry is handed out once.
    entry = std::move(s->entries[s->next++]);
    return 0;
}

void PosixPlatform::findclose(SearchHandle search) { delete static_cast<Search*>(search.state); }

std::vector<FindEntry> PosixPlatform::unreachable(const std::string& mask) {
    std::vector<FindEntry> out;
    gather(mask, 0xffffffffu, out, true);
    return out;
}

bool PosixPlatform::fileexists(const std::string& path) {
    PathText p = resolvepath(path);
    if (!p.valid || p.parts.empty() || p.trailing) return false;
    if (haswildcard(p.parts.back())) {
        // Asked through the search, the first entry it reports decides.
        std::vector<FindEntry> found;
        return gather(path, 0xffffffffu, found) == 0 && !(found.front().attributes & attr_directory);
    }
    Located loc = index_.locate(p);
    if (loc.error) return false;
    std::uint32_t word = attributeword(loc.path(), loc.name, loc.entryknown ? &loc.entry : nullptr);
    return word != 0 && !(word & attr_directory);
}

bool PosixPlatform::folderexists(const std::string& path) {
    PathText p = resolvepath(path);
    Located loc = index_.locate(p);
    if (loc.error) return false;
    return (attributeword(loc.path(), loc.name, loc.entryknown ? &loc.entry : nullptr) &
            attr_directory) != 0;
}

}  // namespace vantelo::platform::posix
