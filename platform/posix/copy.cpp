// Copy and whole-file write, each through a temporary in the target's own folder.
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/devicename.h"
#include "platform/posix/attributes.h"
#include "platform/posix/closing.h"
#include "platform/posix/errorcodes.h"
#include "platform/posix/platform.h"
#include "platform/posix/temporaries.h"

namespace vantelo::platform::posix {

int (*closewritten)(int fd) = ::close;

namespace {

constexpr std::size_t chunk = std::size_t{1} << 30;

// Errors that mean "this way is not available here", not "the copy failed".
bool unsupported(int err) {
    return err == ENOSYS || err == EXDEV || err == EINVAL || err == EOPNOTSUPP || err == ENOTSUP ||
           err == EBADF;
}

// 1: done, 0: this method is unavailable (nothing written by it), -1: failed.
template <class Step>
int loop(Step step, long long& left) {
    bool moved = false;
    for (;;) {
        ssize_t n = step();
        if (n > 0) {
            moved = true;
            left -= n;
            if (left == 0) return 1;
            continue;
        }
        if (n == 0) return 1;
        if (errno == EINTR) continue;
        if (!moved && unsupported(errno)) return 0;
        return -1;
    }
}

// Copies from the current offset of `in` to its end; `size` (the length found by fstat,
// 0 when unknown) lets the copy end without a last call that only finds the end. Inside
// the kernel where it can.
bool copycontent(int in, int out, long long size) {
    if (size <= 0) size = -1;  // unknown: copy until the end is found
    // Offsets are the descriptors' own, so a fallback carries on where the last stopped.
    int r = loop([&] { return copy_file_range(in, nullptr, out, nullptr, chunk, 0); }, size);
    if (r == 0) r = loop([&] { return sendfile(out, in, nullptr, chunk); }, size);
    if (r != 0) return r > 0;
    std::vector<char> buf(std::size_t{1} << 20);
    for (;;) {
        ssize_t n = read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return false;
            done += w;
        }
    }
}

// A regular file, or a link to one; the lookup's lstat answers for all but links.
bool regular(const Located& loc) {
    if (loc.entryknown && !S_ISLNK(loc.entry.st_mode)) return S_ISREG(loc.entry.st_mode);
    struct stat st;
    return stat(loc.path().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Targets never replaced. Explicit, because root writes through permission bits; links and
// special files are refused rather than replaced or written through.
bool refused(std::uint32_t targetword) {
    return targetword & (attr_readonly | attr_hidden | attr_system | attr_directory | attr_reparse);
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

// Content, mode bits, times and DOS attributes of `in` (whose fstat is `st`) into `out`;
// 0 or the Win32 code of what failed. The copy is the game's file, not the medium's: it
// stays writable for its owner even where the source was read-only, so that it can be
// replaced and deleted again.
int fill(int in, const struct stat& st, int out, bool modeset = false) {
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (!copycontent(in, out, static_cast<long long>(st.st_size)) ||
        (!modeset && fchmod(out, copymode(st)) != 0) || futimens(out, times) != 0)
        return win32error(errno);
    copydosattrib(in, out);
    return 0;
}

// The process's umask, read once: it never changes while the program runs.
mode_t processumask() {
    static const mode_t mask = [] {
        mode_t m = umask(022);
        umask(m);
        return m;
    }();
    return mask;
}

}  // namespace

// A new target is filled as a file without a name and linked in when complete, so that
// its name never shows a part of it: a run killed half-way leaves nothing behind, and the
// folder changes once. Where the file system has no unnamed files, a named temporary is
// filled and renamed into place without replacing (the sweep takes it if we die first).
// -1: the name appeared since the lookup, to be replaced as any existing target (nothing
// written, `in` back at its start).
int PosixPlatform::copynew(int in, const struct stat& st, const Located& dst, bool wasfresh) {
    const std::string path = dst.path();
    // Made with its final mode where the umask lets it through, sparing a chmod per file;
    // it has no name to be opened by until it is complete.
    const mode_t mode = copymode(st);
    const bool modeset = (mode & ~processumask()) == mode;
    Fd out(open(dst.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, modeset ? mode : 0600));
    std::string temp;
    if (out.get() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return win32error(errno);
        for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
            temp = childtext(dst.folder, temporaryname());
            out = Fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          modeset ? mode : 0600));
            if (out.get() < 0 && errno != EEXIST) return win32error(errno);
        }
        if (out.get() < 0) return win32error(EEXIST);
        index_.changed(dst.folder, wasfresh);
    }
    int code = fill(in, st, out.get(), modeset);
    bool fresh = index_.fresh(dst.folder);
    int placed = -1;
    if (!code && temp.empty()) {
        // Straight from the descriptor where the kernel allows it (it spares a walk
        // through /proc), else through /proc.
        placed = linkat(out.get(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
        if (placed != 0 && errno != EEXIST) {
            std::string self = "/proc/self/fd/" + std::to_string(out.get());
            placed = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
        }
    } else if (!code) {
        placed = renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        if (placed != 0 && errno == EINVAL) {  // no RENAME_NOREPLACE here: a link will do
            placed = link(temp.c_str(), path.c_str());
            if (placed == 0) unlink(temp.c_str());
        }
    }
    int err = errno;
    if (placed == 0 && !out.finish()) {
        code = win32error(errno);
        unlink(path.c_str());
    } else if (placed != 0 && !code) {
        code = err == EEXIST ? -1 : win32error(err);
    }
    if (placed != 0 && !temp.empty()) unlink(temp.c_str());
    if (placed == 0 && !code && temp.empty())
        index_.added(dst.folder, dst.name, fresh);
    else
        index_.changed(dst.folder, code == -1 ? false : fresh);
    if (code == -1 && lseek(in, 0, SEEK_SET) != 0) return win32error(errno);
    return code;
}

Status PosixPlatform::copyfile(const std::string& source, const std::string& target) {
    if (namesdevice(source) || namesdevice(target)) return error_invalid_name;
    PathText s = resolvepath(source), t = resolvepath(target);
    if (!namesfile(s) || !namesfile(t)) return error_path_not_found;
    Located src = index_.locate(s);
    if (src.error) return locatecode(src.error);
    // Checked before opening: a FIFO or a device is never opened, not even to look.
    if (!regular(src)) return error_access_denied;
    Located dst = index_.locate(t);
    if (dst.error && dst.error != ENOENT) return locatecode(dst.error);
    bool replacing = dst.error == 0;
    if (replacing && refused(attributeword(dst.path(), dst.name, known(dst))))
        return error_access_denied;
    Fd in(open(src.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.get() < 0) return win32error(errno);
    struct stat st;
    if (fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return error_access_denied;

    // The folder's index is checked right before each change of ours and its stamps taken
    // right after, never across a fill, so that a change from outside during a long copy
    // is not taken for one of ours.
    bool wasfresh = index_.fresh(dst.folder);
    if (!replacing) {
        int r = copynew(in.get(), st, dst, wasfresh);
        if (r >= 0) return r;
        if (refused(attributeword(dst.path(), dst.name))) return error_access_denied;
    }
    const mode_t mode = copymode(st);
    const bool modeset = (mode & ~processumask()) == mode;
    std::string temp;
    Fd out;
    for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
        temp = childtext(dst.folder, temporaryname());
        out =
            Fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modeset ? mode : 0600));
        if (out.get() < 0 && errno != EEXIST) return win32error(errno);
    }
    if (out.get() < 0) return win32error(EEXIST);
    index_.changed(dst.folder, wasfresh);
    int code = fill(in.get(), st, out.get(), modeset);
    if (!out.finish() && !code) code = win32error(errno);
    // The replaced file held open over the rename, so that freeing it is the releaser's
    // work and not this copy's.
    const bool hold = !code && dst.entryknown && replaced_.suits(dst.entry.st_dev, dst.folder);
    Fd old(hold ? open(dst.path().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1);
    wasfresh = index_.fresh(dst.folder);
    // A rename, not an exchange and an unlink: renamed over a file, ext4 allocates the new
    // data at once, so that a power cut leaves the old bytes or the new, never a hole.
    if (!code && rename(temp.c_str(), dst.path().c_str()) != 0) code = win32error(errno);
    if (code) unlink(temp.c_str());
    if (!code && old.get() >= 0) replaced_.release(old.take());
    index_.changed(dst.folder, wasfresh);
    return code;
}

// Written apart under a temporary name and renamed into place: the file holds its old
// bytes or the new ones, never a part, and a link in its place is replaced by the file,
// never written through to what it points at.
Status PosixPlatform::writefile(const std::string& path, std::string_view content) {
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
        if (loc.entryknown)
            own = loc.entry;
        else if (lstat(loc.path().c_str(), &own) != 0)
            return win32error(errno);
        if (!S_ISLNK(own.st_mode)) {
            // Explicit, because root writes through permission bits; Windows creates over
            // no hidden or system file; special files are never replaced.
            std::uint32_t word = attributeword(loc.path(), loc.name, &own);
            if ((word & (attr_readonly | attr_hidden | attr_system | attr_directory)) ||
                !S_ISREG(own.st_mode))
                return error_access_denied;
            mode = own.st_mode & 07777;
        }
    }
    bool wasfresh = index_.fresh(loc.folder);
    std::string temp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temp = childtext(loc.folder, temporaryname());
        fd = Fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.get() < 0 && errno != EEXIST) return win32error(errno);
    }
    if (fd.get() < 0) return win32error(EEXIST);
    index_.changed(loc.folder, wasfresh);
    int code = 0;
    for (std::size_t done = 0; done < content.size() && !code;) {
        ssize_t n = write(fd.get(), content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            code = win32error(errno);
        else
            done += static_cast<std::size_t>(n);
    }
    if (!code && fchmod(fd.get(), mode) != 0) code = win32error(errno);
    if (!fd.finish() && !code) code = win32error(errno);
    wasfresh = index_.fresh(loc.folder);
    // The existing entry's own spelling: the file keeps its name.
    if (!code && rename(temp.c_str(), loc.path().c_str()) != 0) code = win32error(errno);
    if (code) {
        unlink(temp.c_str());
        index_.changed(loc.folder, wasfresh);
    } else if (creating) {
        index_.added(loc.folder, loc.name, wasfresh);
    } else {
        index_.changed(loc.folder, wasfresh);
    }
    return code;
}

}  // namespace vantelo::platform::posix
