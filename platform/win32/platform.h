// The Win32 backend: the interface on the wide calls of the system, names held as UTF-8
// inside (platform/win32/wide.h converts).
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace vantelo::platform::win32 {

class Win32Platform : public Platform {
public:
    bool fileexists(const std::string& path) override;
    bool folderexists(const std::string& path) override;
    Status findfirst(const std::string& mask, std::uint32_t wanted, SearchHandle& search,
                     FindEntry& entry) override;
    Status findnext(SearchHandle search, FindEntry& entry) override;
    void findclose(SearchHandle search) override;
    std::vector<FindEntry> unreachable(const std::string& mask) override;
    Status copyfile(const std::string& source, const std::string& target) override;
    Status deletefile(const std::string& path) override;
    Status preparecopy(const std::string& source, const std::string& target,
                       std::string& temporary) override;
    Status movefile(const std::string& from, const std::string& to, bool replace) override;
    bool holdsfiles() override { return true; }
    Status deleteunchanged(const std::string& path, std::uint64_t size, std::int64_t writetime,
                           bool& same) override;
    Status hidefile(const std::string& path, bool hidden) override;
    unsigned parallelism() override;
    Status filefacts(const std::string& path, FileFacts& facts) override;
    std::unique_ptr<FolderHold> holdfolder(const std::string& folder,
                                           const std::function<void()>& waiting) override;
    void sweepfolder(const std::string& folder) override;
    Status readfile(const std::string& path, std::string& content) override;
    Status writefile(const std::string& path, std::string_view content) override;
    Status writedurable(const std::string& path, std::string_view content) override;
    void setstephook(StepHook hook) override;
    std::string programpath() override;
    Status enterfolder(const std::string& folder) override;
    bool readonlyvolume(const std::string& folder) override;
    std::string realfolder(const std::string& folder) override;
    int argcount() override;
    std::string argument(int index) override;
    int compare(std::string_view a, std::string_view b) override;
    std::string collationkey(std::string_view name) override;
    LocalTime now() override;

private:
    Status writetext(const std::string& path, std::string_view content, bool hidden);

    StepHook stephook_;
};

// The system's calls would stop at a NUL and so name another file than the one asked for;
// a device's name opens the device.
bool named(const std::string& path);

// The calling thread's last system error; one that left no code still ends a search, as
// callers take any non-zero code for its end.
Status systemerror();

// An open file's attribute word, size and last write time (in the system's 100 ns steps
// since 1601); false where the system cannot tell them.
struct HandleFacts {
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    std::uint64_t writeticks = 0;
};
// Asks only the file, not its volume as GetFileInformationByHandle() does too: under Wine
// that costs a millisecond a file.
bool handlefacts(void* file, HandleFacts& facts);

// The code of a move or copy onto `target` that the system just refused: "in use" where
// another program has the target open, not the bare "access denied" the system gives.
Status refusedmove(const std::wstring& target);

// The words of a command line: blanks (space, tab) separate words; a stretch in double
// quotes keeps its blanks and loses its quotes, also in the middle of a word; an
// unclosed quote runs to the end. Word 0 is the program.
std::vector<std::string> splitcommandline(std::string_view line);

// The name of the lock that serialises switches into `folder`, made from the folder's
// identity on its volume; empty when the folder cannot be opened.
std::wstring folderlockname(const std::string& folder);

}  // namespace vantelo::platform::win32
