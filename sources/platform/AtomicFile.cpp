#include "platform/AtomicFile.h"

#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{

std::string ToNative(const wxString& path)
{
    const wxScopedCharBuffer buffer = path.fn_str();
    return buffer.data() ? std::string(buffer.data(), buffer.length()) : std::string();
}

// The file a path names, through any symbolic links; the path itself when it
// names nothing yet.
std::string ResolveTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a temporary name adds to the name of the file it is written for: "."
// before it, and kTag and six unique characters after it. The tag is the
// program's own, so that nobody else's file (a user's ".plan.hxm.backup",
// another tool's ".plan.hxm.Ab12Cd") is ever taken for one of ours.
constexpr char kTag[] = ".hexlume-save-";
constexpr long kUniqueLength = 6;

// The name under which the temporary file of name is made in its folder. A
// long name is shortened (at a character boundary) so that the temporary name
// is no longer than the folder allows.
std::string KeptName(const std::string& folder, const std::string& name)
{
    constexpr long kAdded = 1 + static_cast<long>(sizeof kTag - 1) + kUniqueLength;
    long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    const auto room = static_cast<std::string::size_type>(std::max(limit - kAdded, 1L));
    std::string kept = name;
    if (kept.size() > room)
    {
        kept.resize(room);
        // Not half a character: drop a UTF-8 sequence that the cut split.
        std::string::size_type start = kept.size();
        while (start > 0 && (static_cast<unsigned char>(kept[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0)
        {
            const auto lead = static_cast<unsigned char>(kept[start - 1]);
            const std::string::size_type length = lead >= 0xF0   ? 4
                                                  : lead >= 0xE0 ? 3
                                                  : lead >= 0xC0 ? 2
                                                                 : 1;
            if (start - 1 + length > kept.size())
                kept.resize(start - 1);
        }
    }
    return kept;
}

std::string TemporaryPrefix(const std::string& kept)
{
    return "." + kept + kTag;
}

// The mark a temporary file carries while it is written: the name of the
// file it is for, in an extended attribute that only this writer sets. It
// proves a leftover to be ours where the file system keeps such attributes,
// and is taken off again before the file takes the target's place.
constexpr char kMarkAttribute[] = "user.hexlume.save-of";

void Mark(int fd, const std::string& name)
{
    // Without the mark a killed write's file is merely left behind.
    ::fsetxattr(fd, kMarkAttribute, name.data(), name.size(), 0);
}

// Whether the file open at fd carries the mark of a temporary file of name.
// A file system that keeps no such attributes cannot tell: there the name,
// which nobody else writes, has to do.
bool MarkedFor(int fd, const std::string& name)
{
    std::string value(name.size() + 1, '\0');
    const ssize_t length = ::fgetxattr(fd, kMarkAttribute, value.data(), value.size());
    if (length < 0)
        return errno == ENOTSUP;
    return static_cast<size_t>(length) == name.size() && value.compare(0, name.size(), name) == 0;
}

// The characters that mkostemp puts in place of the six X.
bool IsUniqueCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsTemporaryName(const char* entry, const std::string& prefix)
{
    const std::string::size_type length = std::strlen(entry);
    return length == prefix.size() + kUniqueLength &&
           std::strncmp(entry, prefix.c_str(), prefix.size()) == 0 &&
           std::all_of(entry + prefix.size(), entry + length, IsUniqueCharacter);
}

// Whether name (in the folder open at dirFd, or a path) still names the file
// open at fd.
bool StillNamed(int dirFd, const char* name, int fd)
{
    struct stat byName;
    struct stat opened;
    return ::fstatat(dirFd, name, &byName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
           byName.st_dev == opened.st_dev && byName.st_ino == opened.st_ino;
}

// Removes the temporary files of earlier writes of one file that were killed
// before they could remove them (a crash, kill -9, a power cut), and only
// files this writer can prove it made: regular files in that file's folder,
// under that file's own temporary names (which carry the program's tag),
// owned by this user or by the file's owner (whom a write gives its file to),
// marked for that file where the file system keeps marks, and held by no
// running write. Every write keeps its temporary file locked (flock) until it
// is renamed, and the system drops the lock of a killed process, so one that
// can be locked is a leftover. The age of a file would not tell: a write to a
// slow share may pause for long, and a leftover may be a second old. The
// temporary files of earlier versions of the program had no tag: they are
// left alone, as a user's files of such names must be.
void RemoveLeftovers(const std::string& folder, const std::string& kept, const std::string& name,
                     uid_t fileOwner)
{
    DIR* pDir = ::opendir(folder.c_str());
    if (!pDir)
        return;
    const int dirFd = ::dirfd(pDir);
    const std::string prefix = TemporaryPrefix(kept);
    const uid_t user = ::geteuid();
    while (const dirent* pEntry = ::readdir(pDir))
    {
        const char* entry = pEntry->d_name;
        struct stat st;
        // Links, folders, pipes and devices are never what a write makes:
        // they are not even opened.
        if (!IsTemporaryName(entry, prefix) ||
            ::fstatat(dirFd, entry, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const int fd =
            ::openat(dirFd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Once locked, the name must still be that file: a write that has
        // just finished renamed its file away from it.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_uid == user || st.st_uid == fileOwner) && MarkedFor(fd, name) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(dirFd, entry, fd))
            ::unlinkat(dirFd, entry, 0);
        ::close(fd);
    }
    ::closedir(pDir);
}

// Makes the temporary file from pattern and locks it for as long as it is
// open, which tells the cleanup of another write of the same file that it is
// being written. That cleanup may have come between the making and the
// locking and removed it: then another is made.
int CreateTemporary(const std::string& pattern, std::string& temp)
{
    constexpr int kAttempts = 4;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        temp = pattern;
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        {
            if (StillNamed(AT_FDCWD, temp.c_str(), fd))
                return fd;
        }
        else if (errno != EWOULDBLOCK)
        {
            // A file system without locks: no cleanup can lock it either, so
            // none removes it.
            return fd;
        }
        // A cleanup holds it or has removed it: it goes either way.
        ::close(fd);
    }
    errno = EBUSY;
    return -1;
}

mode_t NewFileMode()
{
    // What an ordinary create would give: 0666 less the umask.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Whether the target's own permissions let this user change it: the rename
// that replaces it needs only the folder's, and would otherwise replace a
// file its owner made read-only. Root may write anything, so for root the
// permission bits alone say whether the file is meant to change. Gives 0, or
// why not as an errno.
int WritingRefused(const std::string& path, const struct stat& st)
{
    if (::geteuid() != 0)
        return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
    const mode_t writable = st.st_uid == 0 ? S_IWUSR : (S_IWUSR | S_IWGRP | S_IWOTH);
    return (st.st_mode & writable) != 0 ? 0 : EACCES;
}

// Makes the rename itself durable. A failure here changes nothing that the
// caller could act on: the new content is in place either way.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool AtomicFile::Write(const wxString& path, const void* data, size_t size, Failure* failure)
{
    // The reason is taken where the call failed, before anything else can
    // change errno.
    auto fail = [&](const char* what, int code, bool notCreated)
    {
        if (failure)
        {
            failure->reason =
                code ? wxString::Format("%s: %s", what, wxSysErrorMsgStr(code)) : wxString(what);
            failure->notCreated = notCreated;
        }
        return false;
    };

    const std::string native = ToNative(path);
    if (native.empty())
        return fail("No file name was given", 0, true);
    const std::string target = ResolveTarget(native);
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);

    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail("Cannot replace a folder", EISDIR, true);
    if (exists && S_ISREG(existing.st_mode))
    {
        if (const int refused = WritingRefused(target, existing))
            return fail("Cannot replace a read-only file", refused, true);
    }

    const std::string kept = KeptName(folder, name);
    // A shortened name may be another long name's too: whose leftovers those
    // are cannot be told.
    if (kept == name)
        RemoveLeftovers(folder, kept, name, exists ? existing.st_uid : ::geteuid());

    std::string temp;
    const int fd = CreateTemporary(folder + "/" + TemporaryPrefix(kept) + "XXXXXX", temp);
    if (fd < 0)
        return fail("Cannot create a file in the folder", errno, true);
    Mark(fd, name);

    // From here on every failure removes the temporary file. held is the
    // descriptor that keeps it locked.
    int held = fd;
    auto abandon = [&](const char* what, int code)
    {
        ::unlink(temp.c_str());
        if (held >= 0)
            ::close(held);
        return fail(what, code, false);
    };

    if (exists)
    {
        // The replacement keeps the permissions and, where allowed, the owner.
        if (::fchmod(fd, existing.st_mode & 07777) != 0)
            return abandon("Cannot set the file's permissions", errno);
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        {
            // Not ours to give away: the file becomes the writer's, as any
            // editor's save would make it.
        }
    }
    else if (::fchmod(fd, NewFileMode()) != 0)
    {
        return abandon("Cannot set the file's permissions", errno);
    }

    if (!WriteAll(fd, static_cast<const char*>(data), size))
        return abandon("Cannot write the file", errno);
    if (::fsync(fd) != 0)
        return abandon("Cannot flush the file to the disk", errno);
    // The saved file does not keep the mark of a file being written.
    ::fremovexattr(fd, kMarkAttribute);
    // The lock lasts until the last descriptor of the file closes: a copy
    // keeps it past the close that is checked, until the rename.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return abandon("Cannot close the file", errno);
    held = copy;
    if (::close(fd) != 0)
        return abandon("Cannot close the file", errno);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return abandon("Cannot replace the file", errno);
    ::close(held);
    SyncFolder(folder);
    return true;
}
