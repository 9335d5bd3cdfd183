// Fixture trees for the benchmark, made here because a shell loop would spend minutes on
// 200,000 files. Contents are pseudo-random so that nothing compresses or deduplicates;
// sizes follow from the file's number, so a lower-case and an upper-case tree match.
//
//   files DIR COUNT [--upper]        fileNNNNNNN.dat (or FILENNNNNNN.DAT), 1-16 KiB each
//   big DIR COUNT MIB                largeN.bin of MIB MiB each
//   folders DIR COUNT                subfolders PatchNNNNN
//   listed PATCH TARGET FOLDERS COUNT  COUNT files spread over PATCH/subNN, empty
//                                    TARGET/subNN, and PATCH/patchfilelist.txt naming them
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "store/patchfilelist.h"

namespace vantelo::bench {

namespace {

constexpr std::size_t kib = 1024, mib = 1024 * kib;

// A buffer of noise that files are cut from at different offsets.
const std::vector<char>& noise() {
    // Filled once, on the first call; later calls return the same 4 MiB, so making many files does
    // not generate noise again.
    static const std::vector<char> bytes = [] {
        std::vector<char> b(4 * mib);
        // The start value must not be zero, since the shifts and xors below would then yield zero
        // forever. As it is fixed, every run produces the same bytes.
        std::uint64_t x = 0x9e3779b97f4a7c15ull;
        for (char& c : b) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            c = static_cast<char>(x >> 56);
        }
        return b;
    }();
    return bytes;
}

// Scatters neighbouring numbers far apart with wrapping unsigned arithmetic. The same number
// always gives the same result, and 0 gives 0, so small file 0 is 1024 bytes cut from offset 0.
std::uint64_t mix(std::uint64_t n) {
    n = (n ^ (n >> 30)) * 0xbf58476d1ce4e5b9ull;
    n = (n ^ (n >> 27)) * 0x94d049bb133111ebull;
    return n ^ (n >> 31);
}

// Reads errno, so it must come before any call that could change it. It returns false so that
// callers can report and return in one expression.
bool fail(const std::string& what) {
    std::fprintf(stderr, "vantelo-bench: %s: %s\n", what.c_str(), std::strerror(errno));
    return false;
}

// Makes the folder and any missing parents.
bool makefolder(const std::string& path) {
    // Searching from 1 skips a leading slash. For "a/b/c" the parts are "a", "a/b" and "a/b/c";
    // the last comes when no slash is left and substr takes the whole path.
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        std::string part = path.substr(0, at);
        // A folder that is already there counts as made, which lets shared parents and repeated
        // runs through.
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return fail(part);
        if (at == std::string::npos) return true;
    }
}

bool writefile(const std::string& path, std::size_t size, std::uint64_t seed) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return fail(path);
    const std::vector<char>& src = noise();
    // The offset stays in the first half of the buffer, so at least 2 MiB follow it and a small
    // file of up to 16 KiB fits in one piece.
    std::size_t offset = mix(seed) % (src.size() / 2);
    while (size > 0) {
        std::size_t chunk = std::min(size, src.size() - offset);
        ssize_t written = write(fd, src.data() + offset, chunk);
        if (written <= 0) {
            // Reported before close, which could overwrite the errno of the failed write.
            fail(path);
            close(fd);
            return false;
        }
        size -= static_cast<std::size_t>(written);
        // Later pieces start at the buffer's beginning. With full writes, a 10 MiB file at offset
        // 1 MiB is written as 3, 4 and 3 MiB.
        offset = 0;
    }
    // An error that shows up only on closing also makes the file a failure.
    return close(fd) == 0 || fail(path);
}

std::string smallname(long n, bool upper) {
    char name[32];
    std::snprintf(name, sizeof name, upper ? "FILE%07ld.DAT" : "file%07ld.dat", n);
    return name;
}

// The remainder runs from 0 to 15 KiB, the + 1 making the upper end reachable, so sizes are 1024
// to 16384 bytes inclusive.
std::size_t smallsize(long n) { return kib + mix(static_cast<std::uint64_t>(n)) % (15 * kib + 1); }

// Writes the numbers from first up to, but not including, first + count, and stops at the first
// failure. The prefix goes into the list alone, not into the path; a null list means that no names
// are collected.
bool smallfiles(const std::string& dir, long first, long count, bool upper,
                const std::string& prefix, std::string* list) {
    for (long n = first; n < first + count; ++n) {
        std::string name = smallname(n, upper);
        if (!writefile(dir + "/" + name, smallsize(n), static_cast<std::uint64_t>(n))) return false;
        if (list) *list += prefix + name + "\r\n";
    }
    return true;
}

// Text left over after the digits, as in "12x", and negative numbers both give -1, so callers need
// just one sign check.
long number(const std::string& text) {
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' && n >= 0 ? n : -1;
}

}  // namespace

// Expects the verb in args[0]. A negative or unreadable number and a failed file operation both
// return 2; a wrong verb or word count returns 64.
int makefixture(const Args& args) {
    const std::string& kind = args[0];
    if (kind == "files" && (args.size() == 3 || (args.size() == 4 && args[3] == "--upper"))) {
        long count = number(args[2]);
        if (count < 0 || !makefolder(args[1])) return 2;
        return smallfiles(args[1], 0, count, args.size() == 4, "", nullptr) ? 0 : 2;
    }
    if (kind == "big" && args.size() == 4) {
        long count = number(args[2]), size = number(args[3]);
        if (count < 0 || size < 0 || !makefolder(args[1])) return 2;
        for (long n = 0; n < count; ++n)
            if (!writefile(args[1] + "/large" + std::to_string(n) + ".bin",
                           static_cast<std::size_t>(size) * mib, static_cast<std::uint64_t>(n)))
                return 2;
        return 0;
    }
    if (kind == "folders" && args.size() == 3) {
        long count = number(args[2]);
        if (count < 0 || !makefolder(args[1])) return 2;
        for (long n = 0; n < count; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "/Patch%05ld", n);
            if (!makefolder(args[1] + name)) return 2;
        }
        return 0;
    }
    if (kind == "listed" && args.size() == 5) {
        const std::string &patch = args[1], &target = args[2];
        long folders = number(args[3]), count = number(args[4]);
        // Zero folders are refused too, because the count is divided by that number below.
        if (folders <= 0 || count < 0 || !makefolder(patch) || !makefolder(target)) return 2;
        std::string list;
        for (long f = 0; f < folders; ++f) {
            char sub[32];
            std::snprintf(sub, sizeof sub, "sub%02ld", f);
            // Each range begins where the one before ended, so no file is lost or doubled. 10
            // files in 3 folders start at 0, 3 and 6, giving 3, 3 and 4 files, and the numbering
            // runs on across the folders.
            long first = count * f / folders, next = count * (f + 1) / folders;
            if (!makefolder(patch + "/" + sub) || !makefolder(target + "/" + sub) ||
                !smallfiles(patch + "/" + sub, first, next - first, false, std::string(sub) + "\\",
                            &list))
                return 2;
        }
        const std::string listpath = patch + "/" + store::patchfilelistname;
        int fd = open(listpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            fail(listpath);
            return 2;
        }
        // A short write counts as failure. An empty list passes, as 0 bytes written equals its
        // size.
        bool ok = write(fd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
        // close stands first in the condition so that it runs even when the write failed.
        return close(fd) == 0 && ok ? 0 : 2;
    }
    std::fputs("vantelo-bench: bad fixture arguments\n", stderr);
    return 64;
}

}  // namespace vantelo::bench
