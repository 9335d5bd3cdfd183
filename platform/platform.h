// The operating system as the program sees it: Windows semantics (backslash paths,
// case-insensitive names, a 32-bit attribute word) whatever the host. One backend per
// system lives in posix/ or win32/; tests wrap an instance to inject faults.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/status.h"
#include "platform/steps.h"

namespace vantelo::platform {

// Bits of the attribute word, as Win32 defines them.
enum : std::uint32_t {
    attr_readonly = 1,
    attr_hidden = 2,
    attr_system = 4,
    attr_volume = 8,
    attr_directory = 16,
    attr_archive = 32,
    attr_normal = 128,
    attr_reparse = 1024,
    // The six bits a search filters by, all wanted: a search that passes nothing over.
    attr_anyfile =
        attr_readonly | attr_hidden | attr_system | attr_volume | attr_directory | attr_archive,
};

// The bits of hidden, system, volume and folder that a search for `wanted` passes over.
constexpr std::uint32_t passedover(std::uint32_t wanted) {
    return (attr_hidden | attr_system | attr_volume | attr_directory) & ~wanted;
}

// Whether a copy or a write may put its file in place of an entry with this attribute
// word: never a folder, nor a read-only, hidden or system file (Windows creates over none
// of them; root would write through the permission bits). A link in the name's place is
// replaced by a write (`links`), never written through; a copy refuses it.
constexpr bool replaceable(std::uint32_t word, bool links) {
    if (links && (word & attr_reparse)) return true;
    return !(word & (attr_readonly | attr_hidden | attr_system | attr_directory | attr_reparse));
}

// How long holdfolder waits for another run before it says so: a brief wait says nothing.
inline constexpr std::chrono::milliseconds holdpatience{1000};

// The empty file in a folder whose first byte every run of either build locks while it
// switches there, so that the Linux build and the Windows build under Wine take turns too
// (Wine keeps a Windows byte-range lock as a POSIX record lock of the file). Its holder
// deletes it when it lets go; one that finds, once it holds the lock, that the name no
// longer leads to the file it locked starts again, so that two never hold at once.
inline constexpr std::string_view holdfilename = ".vantelo.lock";

struct FindEntry {
    std::string name;  // full name, never a short alias
    std::uint32_t attributes = 0;
};

// Opaque state of one folder search; only the backend that opened it reads it.
struct SearchHandle {
    void* state = nullptr;
};

// What kind of entry a path names; a link is told apart from what it points to.
enum class FileKind { none, file, folder, link, device };

// One entry as the disk has it. Size and time are those of what a link points to.
struct FileFacts {
    FileKind kind = FileKind::none;
    std::string name;              // the entry's real spelling, found whatever the case asked
    std::uint32_t attributes = 0;  // the attribute word
    std::uint64_t size = 0;
    std::int64_t writetime = 0;  // last write, in nanoseconds since 1970 (UTC)
};

// Held while a switch writes into one folder; let go when destroyed.
class FolderHold {
public:
    virtual ~FolderHold() = default;
};

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // True only for an existing file (any attributes); false for a folder or nothing.
    virtual bool fileexists(const std::string& path) = 0;
    // True only for an existing folder (any attributes).
    virtual bool folderexists(const std::string& path) = 0;

    // Folder search over the mask's folder, entries matching its last component.
    // Done with the first entry, or failed when there is none; a failed one leaves no
    // search open. Entries carrying a bit of hidden, system, volume or folder that is not
    // in `wanted` are passed over (passedover).
    virtual Status findfirst(const std::string& mask, std::uint32_t wanted, SearchHandle& search,
                             FindEntry& entry) = 0;
    // Done with the next entry, or failed when there is none.
    virtual Status findnext(SearchHandle search, FindEntry& entry) = 0;
    // Ends a search that findfirst opened; exactly once per opened search.
    virtual void findclose(SearchHandle search) = 0;
    // Entries of the mask's folder matching its last component that the search passes
    // over because no path could name them (a backslash in the name, a trailing dot or
    // space, a device's name: devicename.h), so that a caller can say they were not
    // handled.
    virtual std::vector<FindEntry> unreachable(const std::string& mask) {
        (void)mask;
        return {};
    }

    // Copies content and attributes, replacing an existing target where it is replaceable();
    // a failure leaves the target as it was.
    virtual Status copyfile(const std::string& source, const std::string& target) = 0;
    // Removes one file; no wildcards. Fails for folders, missing and read-only files.
    virtual Status deletefile(const std::string& path) = 0;

    // Writes the copy that copyfile() would put at `target` (content, attributes, times) as
    // a new temporary in the target's folder, leaving the target alone; in `temporary` what
    // placecopy() and dropcopy() take: a path in that folder, which names no entry where the
    // system holds the copy without a name until it is placed. Not flushed: a switch makes its
    // journal, not each file, reach the disk. A failure leaves nothing.
    virtual Status preparecopy(const std::string& source, const std::string& target,
                               std::string& temporary) = 0;
    // Renames the file at `from` to `to`, in one folder's volume, keeping its bytes, times
    // and attributes. An entry at `to` fails the move with error_already_exists, unless
    // `replace` and it is a file replaceable() lets a copy replace; `to` keeps the spelling
    // of an entry it replaces. Fails for a folder at `from`.
    virtual Status movefile(const std::string& from, const std::string& to, bool replace) = 0;
    // Sets or clears a file's hidden attribute, leaving its others. POSIX hides a name by
    // its first ".", so there it does nothing.
    virtual Status hidefile(const std::string& path, bool hidden) {
        (void)path;
        (void)hidden;
        return {};
    }
    // Puts a copy that preparecopy() made for `target` there, replacing nothing: fails with
    // error_already_exists where the name has been taken since, the name left as it was;
    // dropcopy() then lets go of the copy.
    virtual Status placecopy(const std::string& temporary, const std::string& target) {
        return movefile(temporary, target, false);
    }
    // Lets go of a copy that preparecopy() made and that was not placed: nothing of it stays.
    virtual void dropcopy(const std::string& temporary) { (void)deletefile(temporary); }
    // How many more copies preparecopy() can hold now without a name in their folder (a
    // system's limit of open files bounds them); a switch prepares no more at once, so that
    // no folder it places into changes before its commit. No limit where every copy has a
    // name anyway.
    virtual std::size_t unnamedroom() { return static_cast<std::size_t>(-1); }
    // Whether deleteunchanged() is had here: a file held against every other open while it
    // is looked at and deleted, so that a switch may delete a name where it stands instead
    // of moving it aside first. A POSIX file cannot be held so.
    virtual bool holdsfiles() { return false; }
    // Deletes the file at `path` where it still has this size and last write time, looked at
    // while no other open of it is let in: an edit made by name before the look shows in it,
    // one after makes a new file. Done with `same` where the system took the deletion (a
    // folder that takes no writes may keep the name even so: a caller deleting many looks
    // once, in a listing); done without where it differs, left as it is. Fails, leaving it,
    // where another program has it open, for a folder or a link, and with
    // error_not_supported where holdsfiles() is false.
    virtual Status deleteunchanged(const std::string& path, std::uint64_t size,
                                   std::int64_t writetime, bool& same) {
        (void)path;
        (void)size;
        (void)writetime;
        same = false;
        return error_not_supported;
    }
    // How many copies the machine makes well at once; a switch prepares that many side by
    // side. 1 for a platform whose calls must come one at a time.
    virtual unsigned parallelism() { return 1; }

    // The entry at `path`: done with its facts, error_file_not_found when only its last
    // part is missing, error_path_not_found when a folder on the way is missing.
    virtual Status filefacts(const std::string& path, FileFacts& facts) = 0;

    // Serialises the switches of every run of the program into one folder: waits while
    // another run holds it, calling `waiting` once when it has waited holdpatience. Then
    // removes the temporary files that runs no longer alive left in that folder. A
    // folder that cannot be held (missing, or no such lock here) is switched unheld: the
    // result may be empty.
    virtual std::unique_ptr<FolderHold> holdfolder(const std::string& folder,
                                                   const std::function<void()>& waiting) = 0;
    // Removes the temporary files that runs no longer alive left in `folder`, that folder
    // alone. holdfolder sweeps the folder it holds; a switch sweeps with this every other
    // folder it writes into (the target's subfolders).
    virtual void sweepfolder(const std::string& folder) { (void)folder; }

    // The folder lies on a volume that takes no writes at all (mounted read-only). False
    // where that cannot be told.
    virtual bool readonlyvolume(const std::string& folder) {
        (void)folder;
        return false;
    }
    // The folder's one text once links and "." and ".." are followed, so that two paths
    // to one folder give one text; empty where it cannot be told (missing, or no such
    // lookup here).
    virtual std::string realfolder(const std::string& folder) {
        (void)folder;
        return {};
    }

    // Reads the whole file.
    virtual Status readfile(const std::string& path, std::string& content) = 0;
    // Writes the bytes under a temporary name in the file's own folder and puts them in
    // place in one step, so that the file holds its old bytes or the new ones, never a part.
    // An existing file keeps its spelling; a link in its place is replaced, never written
    // through.
    virtual Status writefile(const std::string& path, std::string_view content) = 0;
    // writefile(), and the bytes and the name on the disk when it is done, as a journal
    // must be before anything it tells of is changed. Replaces a hidden file too: the
    // program's own records are hidden.
    virtual Status writedurable(const std::string& path, std::string_view content) {
        return writefile(path, content);
    }

    // Tells `hook` each step (steps.h) of every copy and whole-file write from now on; an
    // empty one tells none. For tests: the program sets no hook.
    virtual void setstephook(StepHook hook) = 0;

    // Full path of the running executable, as the system reports it.
    virtual std::string programpath() = 0;
    // Makes `folder` the process's current folder, which relative paths resolve against
    // from then on.
    virtual Status enterfolder(const std::string& folder) = 0;
    // Number of command-line arguments after the program's name.
    virtual int argcount() = 0;
    // Argument 0 is the program's own path; 1..argcount() the words after it.
    virtual std::string argument(int index) = 0;
    // Standard error is a terminal (a console on Windows), where a person reads it.
    virtual bool stderristerminal() { return isconsole(stderr); }
    // The columns of the console or terminal standard output goes to; 0 for a file or a
    // pipe (consolecolumns()).
    virtual int stdoutcolumns() { return consolecolumns(stdout); }

    // The user's collation with case ignored: <0, 0 or >0.
    virtual int compare(std::string_view a, std::string_view b) = 0;
    // Bytes whose plain byte order is the order of compare(), equal exactly when
    // compare() says equal; lets lists sort many names without a collator call per pair.
    virtual std::string collationkey(std::string_view name) = 0;

    virtual LocalTime now() = 0;
};

// The real platform of this system. `argv` is what main() received, before any toolkit
// took its own options out of it (the Win32 backend reads the process command line).
std::unique_ptr<Platform> makeplatform(int argc, char** argv);

}  // namespace vantelo::platform
