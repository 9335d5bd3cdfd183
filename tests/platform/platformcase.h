// The platform case table: each case sets up a fresh temporary folder and checks the
// platform only through its interface, so the same table runs against every backend.
// Set-up that only a POSIX file system can do sits behind #ifndef _WIN32.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/printers.h"
#include "tests/support/tempdir.h"

namespace vantelo::testing {

using platform::FindEntry;
using platform::Platform;

struct PlatformCase {
    const char* name;
    std::function<void(const TempDir&, Platform&)> run;
};

// Shown by name, not as bytes, when a case fails.
inline void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

class PlatformTable : public ::testing::TestWithParam<PlatformCase> {};

inline std::string casename(const ::testing::TestParamInfo<PlatformCase>& info) {
    return info.param.name;
}

// Every entry a search reports, in its order; `code` gets findfirst's result.
inline std::vector<FindEntry> search(Platform& fs, const std::string& mask,
                                     std::uint32_t wanted = platform::attr_anyfile,
                                     int* code = nullptr) {
    std::vector<FindEntry> out;
    platform::SearchHandle h;
    FindEntry e;
    platform::Status first = fs.findfirst(mask, wanted, h, e);
    if (code) *code = first.code();
    if (!first.ok()) return out;
    do out.push_back(e);
    while (fs.findnext(h, e).ok() && out.size() < 100000);
    fs.findclose(h);
    return out;
}

inline std::set<std::string> names(const std::vector<FindEntry>& entries) {
    std::set<std::string> s;
    for (const auto& e : entries) s.insert(e.name);
    return s;
}

// The attribute word the search reports for one entry, 0 when it reports none.
inline std::uint32_t wordof(Platform& fs, const std::string& path) {
    auto found = search(fs, path);
    return found.size() == 1 ? found.front().attributes : 0;
}

// What a folder holds, read without the platform: names with their bytes ("<folder>" or
// "<other>" for what is not a plain file). Used to prove that nothing was touched.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        auto st = it->symlink_status(ec);
        std::string rel = fsname(fs::relative(it->path(), root, ec));
        std::replace(rel.begin(), rel.end(), '\\', '/');
        if (fs::is_regular_file(st)) {
            std::ifstream in(it->path(), std::ios::binary);
            out[rel] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        } else {
            out[rel] = fs::is_directory(st) ? "<folder>" : "<other>";
        }
    }
    return out;
}

inline std::set<std::string> listing(const std::filesystem::path& folder) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out.insert(fsname(e.path().filename()));
    return out;
}

inline void makereadonly(const TempDir& d, const std::string& rel) {
    namespace fs = std::filesystem;
    fs::permissions(d.path() / rel,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// Runs the body with the current folder set to `folder`, restoring it afterwards.
inline void incurrent(const std::filesystem::path& folder, const std::function<void()>& body) {
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    struct Back {
        std::filesystem::path p;
        ~Back() { std::filesystem::current_path(p); }
    } back{old};
    body();
}

#ifdef _WIN32
// Windows-only set-up (win32/setup.cpp).
void setattributes(const std::string& path, std::uint32_t word);
// Wine, unlike Windows, reports the archive bit on every file and lets a copy replace a
// hidden target; cases where it differs say so and check Windows only on Windows.
bool underwine();
// False where the read-only attribute stops no write (Wine run as root), so that cases
// needing it skip rather than pass for the wrong reason.
bool readonlyholds();
#endif

#ifndef _WIN32
// POSIX-only set-up (posix/setup.cpp).
void makefifo(const std::string& path);
void makesocket(const std::string& path);
void makesymlink(const std::string& target, const std::string& link);
void setmode(const std::string& path, unsigned mode);
unsigned modeof(const std::string& path);
// False when the file system keeps no user extended attributes.
bool setdosattrib(const std::string& path, const std::string& text);
bool privileged();
// While alive, the process acts as an unprivileged user (when it runs as root), so that
// permission bits hold; `d` is opened to that user.
class Unprivileged {
public:
    explicit Unprivileged(const TempDir& d);
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool dropped_ = false;
};
// While alive, every new file descriptor fails with EMFILE.
class DescriptorsExhausted {
public:
    DescriptorsExhausted();
    ~DescriptorsExhausted();
    DescriptorsExhausted(const DescriptorsExhausted&) = delete;
    DescriptorsExhausted& operator=(const DescriptorsExhausted&) = delete;

private:
    unsigned long long soft_, hard_;
};
// While alive, a write past `bytes` into any file fails with EFBIG, as a full disk would
// cut a copy short.
class FileSizeLimited {
public:
    explicit FileSizeLimited(unsigned long long bytes);
    ~FileSizeLimited();
    FileSizeLimited(const FileSizeLimited&) = delete;
    FileSizeLimited& operator=(const FileSizeLimited&) = delete;

private:
    unsigned long long soft_, hard_;
    void (*signal_)(int);
};
#endif

}  // namespace vantelo::testing
