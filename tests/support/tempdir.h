// A real temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace vantelo::testing {

// A name of the program's text (UTF-8) as a path of this system, and back. The C++
// library of Windows takes and gives plain strings in the ANSI code page, which cannot
// spell every name; bytes that are not UTF-8 stay code page text there.
inline std::filesystem::path fspath(const std::string& name) {
#ifdef _WIN32
    std::u8string text(name.begin(), name.end());
    try {
        return std::filesystem::path(text);
    } catch (const std::exception&) {
        return std::filesystem::path(name);
    }
#else
    return std::filesystem::path(name);
#endif
}
inline std::string fsname(const std::filesystem::path& path) {
#ifdef _WIN32
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path() / "vantelo-test-XXXXXX";
        std::string pattern = base.string();
        path_ = make(pattern);
    }
    ~TempDir() {
        std::error_code ec;
        // Give write permission back where a test took it away, so everything goes.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_symlink(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder's path with a trailing separator, ready for concatenation.
    std::string str() const { return fsname(path_) + "/"; }

    void file(const std::string& relative, const std::string& content = "x") const {
        auto p = path_ / fspath(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void folder(const std::string& relative) const {
        std::filesystem::create_directories(path_ / fspath(relative));
    }
    bool exists(const std::string& relative) const {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(path_ / fspath(relative),
                                                                       ec));
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(path_ / fspath(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The last-write time in whole seconds since 1970, set and read with the system's own
    // calls (MinGW's library does not read back a time it set).
    void stamp(const std::string& relative, std::int64_t seconds) const;
    std::int64_t stampof(const std::string& relative) const;
    // Sets the Win32 attribute word (hidden 2, system 4, ...): on Windows itself, elsewhere
    // in the extended attribute a Windows file server keeps. False where the file system
    // keeps no such attribute.
    bool attributes(const std::string& relative, std::uint32_t word) const;

private:
    static std::filesystem::path make(std::string pattern);

    std::filesystem::path path_;
};

}  // namespace vantelo::testing
