// The one file writer: a failed write never damages the file it was to
// replace, leaves no temporary file behind and says why in the system's
// words; a successful one keeps the file's permissions and follows symbolic
// links.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "TestUtil.h"
#include "platform/AtomicFile.h"

namespace
{

std::set<wxString> Entries(const wxString& folder)
{
    std::set<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.insert(name);
    return names;
}

mode_t ModeOf(const wxString& path)
{
    struct stat st;
    EXPECT_EQ(::stat(path.fn_str(), &st), 0);
    return st.st_mode & 07777;
}

wxString Because(const char* what, int code)
{
    return wxString::Format("%s: %s", what, wxSysErrorMsgStr(code));
}

// A folder in which no file can be made while it lives. Taking its write
// permission away is enough for a user; root ignores permissions, so for root
// it is made immutable, where the file system and root's capabilities allow.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const wxString& path) : m_path(path.utf8_string())
    {
        if (::geteuid() != 0)
        {
            if (::chmod(m_path.c_str(), 0555) == 0)
                m_refusal = EACCES;
            return;
        }
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0)
        {
            flags |= FS_IMMUTABLE_FL;
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                m_refusal = EPERM;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~ReadOnlyFolder()
    {
        if (m_refusal == EACCES)
            ::chmod(m_path.c_str(), 0755);
        if (m_refusal != EPERM)
            return;
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0)
        {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // The errno of a file made in it; 0 when it could not be made read-only.
    int Refusal() const { return m_refusal; }

private:
    std::string m_path;
    int m_refusal = 0;
};

} // namespace

TEST(AtomicFile, WritesANewFileWithTheUsualPermissions)
{
    TempDir dir;
    const wxString path = dir.File("new model.hxm");
    AtomicFile::Failure failure;
    ASSERT_TRUE(AtomicFile::Write(path, std::string("hello"), &failure)) << failure.reason;
    EXPECT_EQ(ReadFileBytes(path), "hello");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(path), 0666 & ~mask);
    EXPECT_EQ(Entries(dir.Path()), std::set<wxString>{"new model.hxm"});
}

TEST(AtomicFile, ReplacesAFileKeepingItsPermissionsAndFollowsLinks)
{
    TempDir dir;
    const wxString path = dir.File("plan.hxm");
    ASSERT_TRUE(WriteFileBytes(path, "old content, longer than the new one"));
    ASSERT_EQ(::chmod(path.fn_str(), 0640), 0);

    ASSERT_TRUE(AtomicFile::Write(path, std::string("new")));
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);

    // Through a link: the file it names gets the content, the link stays.
    const wxString link = dir.File("link.hxm");
    ASSERT_EQ(::symlink(path.fn_str(), link.fn_str()), 0);
    ASSERT_TRUE(AtomicFile::Write(link, std::string("via the link")));
    EXPECT_EQ(ReadFileBytes(path), "via the link");
    struct stat st;
    ASSERT_EQ(::lstat(link.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Entries(dir.Path()), (std::set<wxString>{"plan.hxm", "link.hxm"}));
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileByteForByteAndNoTemporaryFile)
{
    TempDir dir;
    const wxString path = dir.File("plan.hxm");
    const char raw[] = "<HexlumeModel>\r\n\0binary\xff tail";
    const std::string old(raw, sizeof raw); // with both zero bytes
    ASSERT_TRUE(WriteFileBytes(path, old));
    const std::string big(64 * 1024, 'x');

    // The disk fills up in the middle of the write (the limit stands in for a
    // full disk, and so gives its own reason).
    {
        AtomicFile::Failure failure;
        bool written;
        {
            FileSizeLimit limit(4096);
            written = AtomicFile::Write(path, big, &failure);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(failure.reason, Because("Cannot write the file", EFBIG));
        EXPECT_FALSE(failure.notCreated);
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(Entries(dir.Path()), std::set<wxString>{"plan.hxm"});
    }

    // Targets that cannot be written at all, each with its reason.
    const wxString folder = dir.File("a folder");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    ASSERT_TRUE(WriteFileBytes(folder + "/inside", "kept"));
    const wxString aFile = dir.File("a file");
    ASSERT_TRUE(WriteFileBytes(aFile, "kept too"));
    const struct
    {
        wxString target;
        wxString reason;
    } cases[] = {
        {dir.File("missing/plan.hxm"), Because("Cannot create a file in the folder", ENOENT)},
        {aFile + "/plan.hxm", Because("Cannot create a file in the folder", ENOTDIR)},
        {folder, Because("Cannot replace a folder", EISDIR)},
        {wxString(), "No file name was given"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target.utf8_string());
        AtomicFile::Failure failure;
        EXPECT_FALSE(AtomicFile::Write(c.target, big, &failure));
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_TRUE(failure.notCreated);
    }
    EXPECT_EQ(Entries(dir.Path()), (std::set<wxString>{"plan.hxm", "a folder", "a file"}));
    EXPECT_EQ(Entries(folder), std::set<wxString>{"inside"});
    EXPECT_EQ(ReadFileBytes(folder + "/inside"), "kept");
    EXPECT_EQ(ReadFileBytes(aFile), "kept too");
}

TEST(AtomicFile, AFolderThatTakesNoNewFileIsRefusedWithTheSystemsReason)
{
    TempDir dir;
    const wxString folder = dir.File("locked");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    ASSERT_TRUE(WriteFileBytes(folder + "/plan.hxm", "the user's model"));
    ReadOnlyFolder readOnly(folder);
    if (!readOnly.Refusal())
        GTEST_SKIP() << "root writes into any folder, and this file system or this root cannot "
                        "make one immutable";
    for (const char* name : {"plan.hxm", "new.hxm"})
    {
        AtomicFile::Failure failure;
        EXPECT_FALSE(AtomicFile::Write(folder + "/" + name, std::string("new"), &failure));
        EXPECT_EQ(failure.reason,
                  Because("Cannot create a file in the folder", readOnly.Refusal()));
        EXPECT_TRUE(failure.notCreated);
    }
    EXPECT_EQ(ReadFileBytes(folder + "/plan.hxm"), "the user's model");
    EXPECT_EQ(Entries(folder), std::set<wxString>{"plan.hxm"});
}

// A file marked read-only is the user's "do not change this": the rename that
// makes writing atomic would replace it all the same, so the writer refuses it
// and leaves it as it was. Writing through a link to such a file is refused
// too; a read-only file's writable neighbours are still written.
TEST(AtomicFile, RefusesATargetThatItsPermissionsKeepFromWriting)
{
    TempDir dir;
    const wxString path = dir.File("plan.hxm");
    ASSERT_TRUE(WriteFileBytes(path, "the user's model"));
    const wxString link = dir.File("link.hxm");
    ASSERT_EQ(::symlink(path.fn_str(), link.fn_str()), 0);

    for (mode_t mode : {0444, 0400, 0044, 0555})
    {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(path.fn_str(), mode), 0);
        for (const wxString& target : {path, link})
        {
            AtomicFile::Failure failure;
            EXPECT_FALSE(AtomicFile::Write(target, std::string("an empty model"), &failure));
            EXPECT_EQ(failure.reason, Because("Cannot replace a read-only file", EACCES));
            EXPECT_TRUE(failure.notCreated);
            EXPECT_EQ(ReadFileBytes(path), "the user's model");
            EXPECT_EQ(ModeOf(path), mode);
            EXPECT_EQ(Entries(dir.Path()), (std::set<wxString>{"plan.hxm", "link.hxm"}));
        }
    }

    // Write permission for the owner is all it takes.
    ASSERT_EQ(::chmod(path.fn_str(), 0644), 0);
    ASSERT_TRUE(AtomicFile::Write(path, std::string("saved")));
    EXPECT_EQ(ReadFileBytes(path), "saved");
    EXPECT_EQ(ModeOf(path), 0644u);
}

// A name as long as the folder allows (255 bytes here, accented letters
// included) can be saved: the temporary name beside it is shortened to fit.
TEST(AtomicFile, NamesAtTheLengthLimitAreWritten)
{
    TempDir dir;
    for (const std::string& name : {std::string(251, 'n') + ".hxm", std::string(247, 'a') + ".hxm",
                                    std::string(1, 'x') +
                                        []
                                        {
                                            std::string accents;
                                            for (int i = 0; i < 125; ++i)
                                                accents += "\xC3\xA9"; // é
                                            return accents;
                                        }() +
                                        ".hxm"})
    {
        ASSERT_LE(name.size(), 255u);
        const wxString path = dir.Path() + "/" + wxString::FromUTF8(name);
        AtomicFile::Failure failure;
        ASSERT_TRUE(AtomicFile::Write(path, std::string("content"), &failure))
            << name.size() << " bytes: " << failure.reason;
        EXPECT_EQ(ReadFileBytes(path), "content");
        ASSERT_TRUE(AtomicFile::Write(path, std::string("again"), &failure)) << failure.reason;
        EXPECT_EQ(ReadFileBytes(path), "again");
        EXPECT_EQ(Entries(dir.Path()), std::set<wxString>{wxString::FromUTF8(name)});
        ASSERT_EQ(::unlink(path.fn_str()), 0);
    }
}
