#include "platform/AtomicFile.h"

#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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

// The name under which the temporary file of name is made in its folder,
// with "." before it and "." and six unique characters after it. A long name
// is shortened (at a character boundary) so that the temporary name is no
// longer than the folder allows.
std::string KeptName(const std::string& folder, const std::string& name)
{
    constexpr long kAdded = 8;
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
    return "." + kept + ".";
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

    std::string temp = folder + "/" + TemporaryPrefix(KeptName(folder, name)) + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail("Cannot create a file in the folder", errno, true);

    // From here on every failure removes the temporary file.
    bool open = true;
    auto abandon = [&](const char* what, int code)
    {
        if (open)
            ::close(fd);
        ::unlink(temp.c_str());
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
    open = false;
    if (::close(fd) != 0)
        return abandon("Cannot close the file", errno);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return abandon("Cannot replace the file", errno);
    SyncFolder(folder);
    return true;
}
