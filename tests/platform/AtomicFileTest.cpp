// The one file writer: a failed write never damages the file it was to
// replace and leaves no temporary file behind; a successful one keeps the
// file's permissions and follows symbolic links.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "FileSizeLimit.h"
#include "TestUtil.h"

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

} // namespace

TEST(AtomicFile, WritesANewFileWithTheUsualPermissions)
{
    TempDir dir;
    const wxString path = dir.File("new model.hxm");
    wxString error;
    ASSERT_TRUE(AtomicFile::Write(path, std::string("hello"), &error)) << error;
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

    // The disk fills up in the middle of the write.
    {
        wxString error;
        bool written;
        {
            FileSizeLimit limit(4096);
            written = AtomicFile::Write(path, big, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(Entries(dir.Path()), std::set<wxString>{"plan.hxm"});
    }

    // Targets that cannot be written at all.
    const wxString folder = dir.File("a folder");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    ASSERT_TRUE(WriteFileBytes(folder + "/inside", "kept"));
    for (const wxString& target : {dir.File("missing/plan.hxm"), folder, wxString()})
    {
        SCOPED_TRACE(target.utf8_string());
        wxString error;
        EXPECT_FALSE(AtomicFile::Write(target, big, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(Entries(dir.Path()), (std::set<wxString>{"plan.hxm", "a folder"}));
    EXPECT_EQ(Entries(folder), std::set<wxString>{"inside"});
    EXPECT_EQ(ReadFileBytes(folder + "/inside"), "kept");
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
            wxString error;
            EXPECT_FALSE(AtomicFile::Write(target, std::string("an empty model"), &error));
            EXPECT_FALSE(error.empty());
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
        wxString error;
        ASSERT_TRUE(AtomicFile::Write(path, std::string("content"), &error))
            << name.size() << " bytes: " << error;
        EXPECT_EQ(ReadFileBytes(path), "content");
        ASSERT_TRUE(AtomicFile::Write(path, std::string("again"), &error)) << error;
        EXPECT_EQ(ReadFileBytes(path), "again");
        EXPECT_EQ(Entries(dir.Path()), std::set<wxString>{wxString::FromUTF8(name)});
        ASSERT_EQ(::unlink(path.fn_str()), 0);
    }
}
