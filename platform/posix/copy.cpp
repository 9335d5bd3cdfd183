// Copy and whole-file write through a temporary in the target's own folder, in the steps
// the Win32 backend takes too: the temporary made, filled, closed and put in place, each
// step told to the hook of steps.h. After a kill at any point the target holds its old
// bytes, its new bytes, or is absent, and what a dead run left is a temporary that the
// next switch sweeps.
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/devicename.h"
#include "platform/paths.h"
#include "platform/posix/attributes.h"
#include "platform/posix/errorcodes.h"
#include "platform/posix/platform.h"
#include "platform/posix/temporaries.h"
#include "platform/temporaries.h"

namespace vantelo::platform::posix {

namespace {

constexpr std::size_t chunk = std::size_t{1} << 30;

// Errors that mean "this way is not available here", not "the copy failed".
bool unsupported(int err) {
    return err == ENOSYS || err == EXDEV || err == EINVAL || err == EOPNOTSUPP || err == ENOTSUP ||
           err == EBADF;
}

// Done or failed, or nothing where this way is unavailable here (nothing written by it).
// `more` is asked after each call that moved bytes and left some to move; a failure it
// gives ends the copy.
template <class Call, class More>
std::optional<Status> loop(Call call, long long& left, More more) {
    bool moved = false;
    for (;;) {
        ssize_t n = call();
        if (n > 0) {
            moved = true;
            left -= n;
            if (left == 0) return Status();
            if (Status told = more(); !told.ok()) return told;
            continue;
        }
        if (n == 0) return Status();
        if (errno == EINTR) continue;
        if (!moved && unsupported(errno)) return std::nullopt;
        return win32error(errno);
    }
}

// Copies from the current offset of `in` to its end, inside the kernel where it can;
// `size` (the length found by fstat, 0 when unknown) lets the copy end without a last call
// that only finds the end. The filling step is told once, after the first call that moved
// bytes and left more: the kernel copies most files whole in one.
Status copycontent(int in, int out, long long size, const StepHook& hook, std::string_view target) {
    if (size <= 0) size = -1;  // unknown: copy until the end is found
    bool told = false;
    auto more = [&] {
        if (told) return Status();
        told = true;
        return atstep(hook, Step::filling, target);
    };
    // Offsets are the descriptors' own, so a fallback carries on where the last stopped.
    std::optional<Status> copied =
        loop([&] { return copy_file_range(in, nullptr, out, nullptr, chunk, 0); }, size, more);
    if (!copied) copied = loop([&] { return sendfile(out, in, nullptr, chunk); }, size, more);
    if (copied) return *copied;
    std::vector<char> buf(std::size_t{1} << 20);
    for (;;) {
        ssize_t n = read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return win32error(errno);
        if (n == 0) return {};
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return win32error(errno);
            done += w;
        }
        if (static_cast<std::size_t>(n) == buf.size()) {
            if (Status told = more(); !told.ok()) return told;
        }
    }
}

// A regular file, or a link to one; the lookup's lstat answers for all but links.
bool regular(const Located& loc) {
    if (loc.entryknown && !S_ISLNK(loc.entry.st_mode)) return S_ISREG(loc.entry.st_mode);
    struct stat st;
    return stat(loc.path().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whole, however long: a file server may keep a binary record after the text.
void copydosattrib(int in, int out) {
    std::string value(256, '\0');
    ssize_t n = fgetxattr(in, "user.DOSATTRIB", value.data(), value.size());
    if (n < 0 && errno == ERANGE) {
        ssize_t need = fgetxattr(in, "user.DOSATTRIB", nullptr, 0);
        if (need <= 0) return;
        value.assign(static_cast<std::size_t>(need), '\0');
        n = fgetxattr(in, "user.DOSATTRIB", value.data(), value.size());
    }
    if (n > 0) fsetxattr(out, "user.DOSATTRIB", value.data(), static_cast<std::size_t>(n), 0);
}

mode_t copymode(const struct stat& st) { return (st.st_mode & 0777) | S_IWUSR; }

// The process's umask, read once: it never changes while the program runs.
mode_t processumask() {
    static const mode_t mask = [] {
        mode_t m = umask(022);
        umask(m);
        return m;
    }();
    return mask;
}

// A new, empty temporary in `folder`, open for writing with `mode`; its path in `path`.
Status maketemporary(const std::string& folder, mode_t mode, Fd& out, std::string& path) {
    return freshtemporary(temporaryname, [&](const std::string& name) -> Status {
        path = childtext(folder, name);
        out = Fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        return out.get() < 0 ? win32error(errno) : Status();
    });
}

// Content, mode bits, times and DOS attributes of `in` (whose fstat is `st`) into `out`;
// `modeset`: `out` was made with its mode already. The copy is the game's file, not the
// medium's: it stays writable for its owner even where the source was read-only, so that
// it can be replaced and deleted again.
Status fill(int in, const struct stat& st, int out, bool modeset, const StepHook& hook,
            std::string_view target) {
    const timespec times[2] = {st.st_atim, st.st_mtim};
    Status code = copycontent(in, out, static_cast<long long>(st.st_size), hook, target);
    if (!code.ok()) return code;
    if ((!modeset && fchmod(out, copymode(st)) != 0) || futimens(out, times) != 0)
        return win32error(errno);
    copydosattrib(in, out);
    return {};
}

Status writeall(int fd, std::string_view content) {
    for (std::size_t done = 0; done < content.size();) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return win32error(errno);
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// Closes the temporary once every byte is written: a close that fails (a file server's
// deferred write error, a quota met at last) means the bytes are not all there. One whose
// writing failed (`written`) is only closed.
Status finish(Fd& out, Status written, const StepHook& hook, std::string_view target) {
    if (!written.ok()) {
        out = Fd();
        return written;
    }
    Status code = atstep(hook, Step::closing, target);
    if (::close(out.take()) != 0 && code.ok()) code = win32error(errno);
    return code;
}

// Puts the closed temporary in place of `path`, by a rename over whatever is there, or
// removes it where it was not written whole (`written`) or cannot be put there.
Status place(Status written, const std::string& temp, const std::string& path, const StepHook& hook,
             std::string_view target) {
    Status code = written.ok() ? atstep(hook, Step::placing, target) : written;
    // A rename, not an exchange and an unlink: renamed over a file, ext4 allocates the new
    // data at once, so that a power cut leaves the old bytes or the new, never a hole.
    if (code.ok() && rename(temp.c_str(), path.c_str()) != 0) code = win32error(errno);
    if (!code.ok()) {
        unlink(temp.c_str());
        return code;
    }
    (void)atstep(hook, Step::placed, target);
    return code;
}

// Puts a complete new file at `path` replacing nothing: the unnamed file (`temp` empty)
// linked in from its descriptor `fd`, a named temporary renamed. Fails with
// error_file_exists where the name is there after all.
Status placenew(int fd, const std::string& temp, const std::string& path, const StepHook& hook,
                std::string_view target) {
    if (Status told = atstep(hook, Step::placing, target); !told.ok()) return told;
    int placed;
    if (temp.empty()) {
        // Straight from the descriptor where the kernel allows it (it spares a walk
        // through /proc), else through /proc.
        placed = linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
        if (placed != 0 && errno != EEXIST) {
            std::string self = "/proc/self/fd/" + std::to_string(fd);
            placed = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
        }
    } else {
        placed = renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        if (placed != 0 && errno == EINVAL) {  // no RENAME_NOREPLACE here: a link will do
            placed = link(temp.c_str(), path.c_str());
            if (placed == 0) unlink(temp.c_str());
        }
    }
    return placed == 0 ? Status() : win32error(errno);
}

}  // namespace

// A new target is filled as a file without a name and linked in when complete, so that
// its name never shows a part of it: a run killed half-way leaves nothing behind, and the
// folder changes once. It is closed once it has its name, and loses the name again where
// the close fails. Where the file system has no unnamed files, a named temporary is filled
// and renamed into place without replacing (the sweep takes it if we die first).
std::optional<Status> PosixPlatform::copynew(int in, const struct stat& st, const Located& dst,
                                             bool wasfresh, bool modeset, std::string_view target) {
    const std::string path = dst.path();
    // It has no name to be opened by until it is complete.
    const mode_t mode = modeset ? copymode(st) : 0600;
    Fd out(open(dst.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    std::string temp;
    if (out.get() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return win32error(errno);
        if (Status made = maketemporary(dst.folder, mode, out, temp); !made.ok()) return made;
        index_.changed(dst.folder, wasfresh);
    }
    Status code = fill(in, st, out.get(), modeset, stephook_, target);
    bool fresh = index_.fresh(dst.folder);
    bool placed = false, appeared = false;
    if (code.ok()) {
        code = placenew(out.get(), temp, path, stephook_, target);
        placed = code.ok();
        appeared = code == error_file_exists;
    }
    if (placed) {
        code = finish(out, code, stephook_, target);
        if (!code.ok()) unlink(path.c_str());
    }
    if (!placed && !temp.empty()) unlink(temp.c_str());
    if (code.ok() && temp.empty())
        index_.added(dst.folder, dst.name, fresh);
    else
        index_.changed(dst.folder, appeared ? false : fresh);
    if (appeared) {
        if (lseek(in, 0, SEEK_SET) != 0) return win32error(errno);
        return std::nullopt;
    }
    if (code.ok()) (void)atstep(stephook_, Step::placed, target);
    return code;
}

Status PosixPlatform::opencopy(const std::string& source, const std::string& target, Fd& in,
                               struct stat& st, Located& dst) {
    if (namesdevice(source) || namesdevice(target)) return error_invalid_name;
    PathText s = resolvepath(source), t = resolvepath(target);
    if (!namesfile(s) || !namesfile(t)) return error_path_not_found;
    Located src = index_.locate(s);
    if (src.error) return locatecode(src.error);
    // Checked before opening: a FIFO or a device is never opened, not even to look.
    if (!regular(src)) return error_access_denied;
    dst = index_.locate(t);
    if (dst.error && dst.error != ENOENT) return locatecode(dst.error);
    if (dst.error == 0 && !replaceable(attributeword(dst.path(), dst.name, known(dst)), false))
        return error_access_denied;
    in = Fd(open(src.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.get() < 0) return win32error(errno);
    if (fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return error_access_denied;
    return {};
}

// Made without a name, the copy changes no folder until it is placed: copies made side by
// side wait on nothing of ours, and a run killed first leaves nothing to sweep. Placing it
// is then one change of the folder, where a named temporary takes two.
std::optional<Status> PosixPlatform::prepareunnamed(int in, const struct stat& st,
                                                    const Located& dst, bool modeset,
                                                    std::string_view target,
                                                    std::string& temporary) {
    if (unnamedcount_.fetch_add(1) >= unnamedbudget_) {
        --unnamedcount_;
        return std::nullopt;
    }
    Fd out(open(dst.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                modeset ? copymode(st) : 0600));
    if (out.get() < 0) {
        // No such files here, or no descriptor left: a named temporary tells its own error.
        --unnamedcount_;
        return std::nullopt;
    }
    if (Status code = fill(in, st, out.get(), modeset, stephook_, target); !code.ok()) {
        --unnamedcount_;
        return code;
    }
    // Never a name on the disk: a text of the temporaries' prefix that only this run knows.
    std::string token = std::string(temporaryprefix) + "fd" + std::to_string(out.get());
    temporary = childtext(dst.folder, token);
    std::lock_guard guard(unnamedlock_);
    unnamed_[std::move(token)] = out.take();
    return Status();
}

Status PosixPlatform::preparecopy(const std::string& source, const std::string& target,
                                  std::string& temporary) {
    temporary.clear();
    Fd in;
    struct stat st;
    Located dst;
    if (Status opened = opencopy(source, target, in, st, dst); !opened.ok()) return opened;
    const mode_t mode = copymode(st);
    const bool modeset = (mode & ~processumask()) == mode;
    if (std::optional<Status> held = prepareunnamed(in.get(), st, dst, modeset, target, temporary))
        return *held;
    std::string temp;
    Fd out;
    {
        const auto guard = index_.guard();
        bool wasfresh = index_.fresh(dst.folder);
        if (Status made = maketemporary(dst.folder, modeset ? mode : 0600, out, temp); !made.ok())
            return made;
        index_.changed(dst.folder, wasfresh);
    }
    Status code = fill(in.get(), st, out.get(), modeset, stephook_, target);
    code = finish(out, code, stephook_, target);
    if (!code.ok()) {
        const auto guard = index_.guard();
        bool wasfresh = index_.fresh(dst.folder);
        unlink(temp.c_str());
        index_.changed(dst.folder, wasfresh);
        return code;
    }
    temporary = std::move(temp);
    return {};
}

Status PosixPlatform::placecopy(const std::string& temporary, const std::string& target) {
    const std::string token(lastpart(temporary));
    int fd;
    {
        std::lock_guard guard(unnamedlock_);
        auto it = unnamed_.find(token);
        if (it == unnamed_.end()) return movefile(temporary, target, false);
        fd = it->second;
    }
    // Looked up as any name is, so that one written meanwhile in another case is found.
    if (namesdevice(target)) return error_invalid_name;
    const PathText t = resolvepath(target);
    if (!namesfile(t)) return error_path_not_found;
    const Located dst = index_.locate(t);
    if (dst.error == 0) return error_already_exists;
    if (dst.error != ENOENT) return locatecode(dst.error);
    if (Status told = atstep(stephook_, Step::placing, target); !told.ok()) return told;
    const std::string path = dst.path();
    int placed, err = 0;
    {
        const auto guard = index_.guard();
        const bool wasfresh = index_.fresh(dst.folder);
        placed = linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
        if (placed != 0 && errno != EEXIST) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            placed = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
        }
        err = errno;
        if (placed == 0)
            index_.added(dst.folder, dst.name, wasfresh);
        else
            index_.changed(dst.folder, err == EEXIST ? false : wasfresh);
    }
    if (placed != 0) return err == EEXIST ? Status(error_already_exists) : win32error(err);
    {
        std::lock_guard guard(unnamedlock_);
        unnamed_.erase(token);
    }
    --unnamedcount_;
    // Closed once it has its name; a close that fails takes the name back.
    Fd out(fd);
    Status code = finish(out, Status(), stephook_, target);
    if (!code.ok()) {
        const auto guard = index_.guard();
        const bool wasfresh = index_.fresh(dst.folder);
        if (unlink(path.c_str()) == 0) index_.removed(dst.folder, dst.name, wasfresh);
        return code;
    }
    (void)atstep(stephook_, Step::placed, target);
    return code;
}

std::size_t PosixPlatform::unnamedroom() {
    // Without a budget every copy is named: holding fewer at once would gain nothing.
    if (unnamedbudget_ == 0) return static_cast<std::size_t>(-1);
    const std::size_t held = unnamedcount_.load();
    return held < unnamedbudget_ ? unnamedbudget_ - held : 1;
}

void PosixPlatform::dropcopy(const std::string& temporary) {
    const std::string token(lastpart(temporary));
    {
        std::lock_guard guard(unnamedlock_);
        if (auto it = unnamed_.find(token); it != unnamed_.end()) {
            close(it->second);
            unnamed_.erase(it);
            --unnamedcount_;
            return;
        }
    }
    (void)deletefile(temporary);
}

Status PosixPlatform::copyfile(const std::string& source, const std::string& target) {
    Fd in;
    struct stat st;
    Located dst;
    if (Status opened = opencopy(source, target, in, st, dst); !opened.ok()) return opened;
    const bool replacing = dst.error == 0;

    // The folder's index is checked right before each change of ours and its stamps taken
    // right after, never across a fill, so that a change from outside during a long copy
    // is not taken for one of ours.
    bool wasfresh = index_.fresh(dst.folder);
    // Made with its final mode where the umask lets it through, sparing a chmod per file.
    const mode_t mode = copymode(st);
    const bool modeset = (mode & ~processumask()) == mode;
    if (!replacing) {
        // Nothing: the name appeared since the lookup, to be replaced as any existing
        // target (nothing written, `in` back at its start).
        if (std::optional<Status> made = copynew(in.get(), st, dst, wasfresh, modeset, target))
            return *made;
        if (!replaceable(attributeword(dst.path(), dst.name), false)) return error_access_denied;
    }
    std::string temp;
    Fd out;
    if (Status made = maketemporary(dst.folder, modeset ? mode : 0600, out, temp); !made.ok())
        return made;
    index_.changed(dst.folder, wasfresh);
    Status code = fill(in.get(), st, out.get(), modeset, stephook_, target);
    code = finish(out, code, stephook_, target);
    // The replaced file held open over the rename, so that freeing it is the releaser's
    // work and not this copy's.
    const bool hold = code.ok() && dst.entryknown && replaced_.suits(dst.entry.st_dev, dst.folder);
    Fd old(hold ? open(dst.path().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1);
    wasfresh = index_.fresh(dst.folder);
    code = place(code, temp, dst.path(), stephook_, target);
    if (code.ok() && old.get() >= 0) replaced_.release(old.take());
    index_.changed(dst.folder, wasfresh);
    return code;
}

// Written apart under a temporary name and renamed into place: the file holds its old
// bytes or the new ones, never a part, and a link in its place is replaced by the file,
// never written through to what it points at.
Status PosixPlatform::writefile(const std::string& path, std::string_view content) {
    return writetext(path, content, false);
}

Status PosixPlatform::writedurable(const std::string& path, std::string_view content) {
    return writetext(path, content, true);
}

Status PosixPlatform::writetext(const std::string& path, std::string_view content, bool durable) {
    if (namesdevice(path)) return error_invalid_name;
    PathText p = resolvepath(path);
    if (!p.valid) return error_path_not_found;
    Located loc = index_.locate(p);
    if (loc.error && loc.error != ENOENT) return locatecode(loc.error);
    const bool creating = loc.error == ENOENT;
    if (!creating && (!namesfile(p) || loc.name.empty())) return error_access_denied;
    if (creating && p.trailing) return error_path_not_found;
    mode_t mode = 0666 & ~processumask();
    if (!creating) {
        struct stat own;
        if (Status seen = ownstat(loc, own); !seen.ok()) return seen;
        if (!S_ISLNK(own.st_mode)) {
            // Special files are never replaced.
            // The program's own records are hidden by their dot, as the POSIX side
            // reads a dot: a durable write replaces them all the same.
            const std::uint32_t word = attributeword(loc.path(), loc.name, &own);
            if (!replaceable(durable ? word & ~attr_hidden : word, true) || !S_ISREG(own.st_mode))
                return error_access_denied;
            mode = own.st_mode & 07777;
        }
    }
    bool wasfresh = index_.fresh(loc.folder);
    std::string temp;
    Fd fd;
    if (Status made = maketemporary(loc.folder, 0600, fd, temp); !made.ok()) return made;
    index_.changed(loc.folder, wasfresh);
    Status code = writeall(fd.get(), content);
    if (code.ok() && fchmod(fd.get(), mode) != 0) code = win32error(errno);
    if (code.ok() && durable && fdatasync(fd.get()) != 0) code = win32error(errno);
    code = finish(fd, code, stephook_, path);
    wasfresh = index_.fresh(loc.folder);
    // The existing entry's own spelling: the file keeps its name.
    code = place(code, temp, loc.path(), stephook_, path);
    // The rename itself is the folder's: flushed with it.
    if (code.ok() && durable) {
        Fd dir(open(loc.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0 || fsync(dir.get()) != 0) code = win32error(errno);
    }
    if (!code.ok())
        index_.changed(loc.folder, wasfresh);
    else if (creating)
        index_.added(loc.folder, loc.name, wasfresh);
    else
        index_.changed(loc.folder, wasfresh);
    return code;
}

}  // namespace vantelo::platform::posix
