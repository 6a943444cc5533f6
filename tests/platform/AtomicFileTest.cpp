// The one file writer: a failed write never damages the file it was to
// replace, leaves no temporary file behind and says why in the system's
// words; a successful one keeps the file's permissions, follows symbolic
// links and removes what killed writes of the same file left behind, and no
// file that only looks like it.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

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

// The names of the user's extended attributes of a file (none where the file
// system keeps none).
std::vector<std::string> UserAttributes(const wxString& path)
{
    std::vector<std::string> names;
    char list[4096];
    const ssize_t length = ::listxattr(path.fn_str(), list, sizeof list);
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(list + at)) + 1)
        if (std::strncmp(list + at, "user.", 5) == 0)
            names.emplace_back(list + at);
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

// A write of the program's writer in a process of its own, stopped half-way
// through writing the file's temporary file, as a crash or a kill -9 can
// catch it. Killed, and waited for, when it goes.
class PausedSave
{
public:
    explicit PausedSave(const wxString& path)
    {
        const std::string file = path.utf8_string();
        const std::string size = std::to_string(1024 * 1024);
        char* const argv[] = {const_cast<char*>(HEXLUME_PAUSED_SAVE),
                              const_cast<char*>(file.c_str()), const_cast<char*>(size.c_str()),
                              nullptr};
        if (::posix_spawn(&m_pid, HEXLUME_PAUSED_SAVE, nullptr, nullptr, argv, environ) != 0)
        {
            m_pid = 0;
            return;
        }
        if (WIFSTOPPED(Wait(WUNTRACED)))
            m_stopped = true;
        else
            m_pid = 0; // it ended without stopping: nothing to wait for
    }
    ~PausedSave() { Kill(); }
    PausedSave(const PausedSave&) = delete;
    PausedSave& operator=(const PausedSave&) = delete;

    bool Stopped() const { return m_stopped; }

    // As kill -9 does: the writer gets no chance to clean up.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        Wait(0);
        m_pid = 0;
    }

private:
    int Wait(int options) const
    {
        int status = 0;
        while (::waitpid(m_pid, &status, options) < 0 && errno == EINTR)
        {
        }
        return status;
    }

    pid_t m_pid = 0;
    bool m_stopped = false;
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

    // A shortened name shares its temporary names with every name that
    // begins alike: what another such file's write left is not taken for
    // this one's.
    const wxString name = wxString(251, 'n') + ".hxm";
    const wxString another = "." + wxString(247, 'n') + ".Ab12Cd";
    ASSERT_TRUE(WriteFileBytes(dir.File(another), "another file's leftover"));
    ASSERT_TRUE(AtomicFile::Write(dir.File(name), std::string("content")));
    EXPECT_EQ(Entries(dir.Path()), (std::set<wxString>{name, another}));
}

// A save killed half-way (a crash, kill -9) leaves its temporary file: the
// next save of the same file removes it, but not while that save still runs.
TEST(AtomicFile, TheNextWriteRemovesWhatAKilledWriteLeftButNotARunningOnes)
{
    TempDir dir;
    const wxString path = dir.File("plan.hxm");
    ASSERT_TRUE(WriteFileBytes(path, "the saved model"));

    PausedSave running(path);
    ASSERT_TRUE(running.Stopped());
    const std::set<wxString> during = Entries(dir.Path());
    ASSERT_EQ(during.size(), 2u);
    wxString temporary;
    for (const wxString& name : during)
        if (name != "plan.hxm")
            temporary = name;
    EXPECT_TRUE(temporary.StartsWith(".plan.hxm.")) << temporary;

    // Still being written: left alone.
    ASSERT_TRUE(AtomicFile::Write(path, std::string("saved while the other runs")));
    EXPECT_EQ(Entries(dir.Path()), during);

    running.Kill();
    EXPECT_EQ(Entries(dir.Path()), during) << "a killed write cannot clean up";
    EXPECT_EQ(ReadFileBytes(path), "saved while the other runs");

    ASSERT_TRUE(AtomicFile::Write(path, std::string("saved again")));
    EXPECT_EQ(Entries(dir.Path()), std::set<wxString>{"plan.hxm"});
    EXPECT_EQ(ReadFileBytes(path), "saved again");
}

// What a user or another tool keeps beside a file under names like those of
// the writer's temporary files is theirs: a save of the model, a text export,
// a picture or the preferences file leaves it as it was.
TEST(AtomicFile, FilesThatOnlyLookLikeLeftoversSurviveASave)
{
    TempDir dir;
    for (const char* target : {"plan.hxm", "plan.txt", "plan.png", ".HexlumePro"})
    {
        SCOPED_TRACE(target);
        const wxString path = dir.File(target);
        ASSERT_TRUE(WriteFileBytes(path, "the saved file"));
        const wxString theirs[] = {"backup", "copy01", "Ab12Cd", "000000"};
        for (const wxString& suffix : theirs)
            ASSERT_TRUE(
                WriteFileBytes(dir.File(wxString(".") + target + "." + suffix), "the user's text"));

        ASSERT_TRUE(AtomicFile::Write(path, std::string("saved")));
        EXPECT_EQ(ReadFileBytes(path), "saved");
        for (const wxString& suffix : theirs)
            EXPECT_EQ(ReadFileBytes(dir.File(wxString(".") + target + "." + suffix)),
                      "the user's text")
                << suffix;
    }
    EXPECT_EQ(Entries(dir.Path()).size(), 4u * 5u);
}

// Only what the writer can prove its own goes: a killed write's file, in the
// file's own folder, under that file's temporary name, marked for that file
// and owned by the user, that no write holds. Whatever merely looks alike
// stays: the names of the writer's temporary files without their mark or
// with another file's, another user's file, folders, links and pipes.
TEST(AtomicFile, OnlyLeftoversProvablyTheWritersOwnAreRemoved)
{
    TempDir dir;
    const wxString path = dir.File("plan.hxm");
    ASSERT_TRUE(WriteFileBytes(path, "the saved model"));
    const wxString other = dir.File("other.hxm");
    ASSERT_TRUE(WriteFileBytes(other, "another model"));

    // Real leftovers, as killed writes leave them. The writes run side by
    // side, so that none takes another's file for a leftover.
    auto killedWrites = [&](const wxString& target, size_t count)
    {
        const std::set<wxString> before = Entries(dir.Path());
        {
            std::vector<std::unique_ptr<PausedSave>> writes;
            for (size_t i = 0; i < count; ++i)
            {
                writes.push_back(std::make_unique<PausedSave>(target));
                EXPECT_TRUE(writes.back()->Stopped());
            }
        }
        std::vector<wxString> left;
        for (const wxString& name : Entries(dir.Path()))
            if (!before.count(name))
                left.push_back(name);
        EXPECT_EQ(left.size(), count);
        return left;
    };
    const std::vector<wxString> killed = killedWrites(path, 4);
    ASSERT_EQ(killed.size(), 4u);
    const wxString ours = killed[0];
    // The writer's temporary names for plan.hxm, less their six characters.
    const wxString prefix = ours.Left(ours.length() - 6);
    ASSERT_TRUE(prefix.StartsWith(".plan.hxm.")) << ours;
    for (const wxString& name : killed)
        EXPECT_TRUE(name.StartsWith(prefix)) << name;
    const bool marksKept = !UserAttributes(dir.File(ours)).empty();
    const std::set<wxString> leftovers{killed[0], killed[1]};
    // One that another user owns (only root can give a file away), and one
    // in another folder.
    if (::geteuid() == 0)
    {
        ASSERT_EQ(::rename(dir.File(killed[2]).fn_str(), dir.File(prefix + "usr123").fn_str()), 0);
        ASSERT_EQ(::chown(dir.File(prefix + "usr123").fn_str(), 12345, 12345), 0);
    }
    else
    {
        ASSERT_EQ(::unlink(dir.File(killed[2]).fn_str()), 0);
    }
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("sub")));
    ASSERT_EQ(::rename(dir.File(killed[3]).fn_str(), dir.File("sub/" + killed[3]).fn_str()), 0);
    // A leftover of another file, renamed to look like one of plan.hxm's.
    const std::vector<wxString> foreign = killedWrites(other, 1);
    ASSERT_EQ(foreign.size(), 1u);
    ASSERT_EQ(::rename(dir.File(foreign[0]).fn_str(), dir.File(prefix + "frn123").fn_str()), 0);

    // Under the writer's names but made by someone else.
    for (const char* unique : {"abc123", "ZZZZZZ", "000000"})
        ASSERT_TRUE(WriteFileBytes(dir.File(prefix + unique), "the user's"));
    // The old names of temporary files, and names near the writer's.
    const char* const lookAlikes[] = {
        ".plan.hxm.abc123", ".plan.hxm.Ab12Cd", ".plan.hxm.backup", "plan.hxm.abc123",
        ".Plan.hxm.abc123", ".plan.txt.abc123", ".link.hxm.abc123", ".plan.hxm.abc1234",
    };
    for (const char* name : lookAlikes)
        ASSERT_TRUE(WriteFileBytes(dir.File(name), "the user's"));
    ASSERT_TRUE(WriteFileBytes(dir.File(prefix + "abc12"), "the user's"));
    ASSERT_TRUE(WriteFileBytes(dir.File(prefix + "abc1234"), "the user's"));
    ASSERT_TRUE(WriteFileBytes(dir.File(prefix + "abc-12"), "the user's"));
    // A folder, links and a pipe of such names.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File(prefix + "dir123")));
    ASSERT_TRUE(WriteFileBytes(dir.File(prefix + "dir123/inside"), "kept"));
    ASSERT_TRUE(WriteFileBytes(dir.File("linked.txt"), "kept"));
    ASSERT_EQ(::symlink(dir.File("linked.txt").fn_str(), dir.File(prefix + "lnk123").fn_str()), 0);
    ASSERT_EQ(::symlink(dir.File(ours).fn_str(), dir.File(prefix + "lno123").fn_str()), 0);
    ASSERT_EQ(::mkfifo(dir.File(prefix + "fif123").fn_str(), 0644), 0);
    ASSERT_EQ(::symlink(path.fn_str(), dir.File("link.hxm").fn_str()), 0);

    std::set<wxString> staying = Entries(dir.Path());
    for (const wxString& name : leftovers)
        staying.erase(name);
    // Where the file system keeps no marks, the name is all there is to go by.
    const char* const unmarked[] = {"abc123", "ZZZZZZ", "000000", "frn123"};
    if (!marksKept)
    {
        for (const char* unique : unmarked)
            staying.erase(prefix + unique);
    }

    // Through the link: the file it names is the one written.
    ASSERT_TRUE(AtomicFile::Write(dir.File("link.hxm"), std::string("saved")));
    EXPECT_EQ(ReadFileBytes(path), "saved");
    EXPECT_EQ(Entries(dir.Path()), staying);
    for (const char* name : lookAlikes)
        EXPECT_EQ(ReadFileBytes(dir.File(name)), "the user's") << name;
    for (const char* unique : {"abc12", "abc1234", "abc-12"})
        EXPECT_EQ(ReadFileBytes(dir.File(prefix + unique)), "the user's") << unique;
    if (marksKept)
    {
        for (const char* unique : {"abc123", "ZZZZZZ", "000000"})
            EXPECT_EQ(ReadFileBytes(dir.File(prefix + unique)), "the user's") << unique;
    }
    EXPECT_EQ(ReadFileBytes(dir.File("linked.txt")), "kept");
    EXPECT_EQ(ReadFileBytes(dir.File(prefix + "dir123/inside")), "kept");
    EXPECT_EQ(Entries(dir.File("sub")).size(), 1u);

    // The saved file does not carry the mark of a file being written.
    EXPECT_TRUE(UserAttributes(path).empty());
}
