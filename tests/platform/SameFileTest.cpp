// Two paths name one file however they are spelt: through "." and "..",
// symbolic and hard links, relative to the working folder; files that do not
// exist yet compare by their resolved folder.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <unistd.h>

#include "TestUtil.h"
#include "platform/SameFile.h"

namespace
{

class SameFileTest : public testing::Test
{
protected:
    // Builds the layout every test reads: models/plan.hxm and models/copy.hxm with identical
    // bytes, an empty folder other, a symbolic link shortcut to models, a symbolic link
    // other/link.hxm to plan.hxm and a hard link other/hard.hxm to it.
    void SetUp() override
    {
        ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("models")));
        ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("other")));
        ASSERT_TRUE(WriteFileBytes(m_dir.File("models/plan.hxm"), "plan"));
        ASSERT_TRUE(WriteFileBytes(m_dir.File("models/copy.hxm"), "plan"));
        // The link's target "models" is relative, so it resolves against the folder that holds the
        // link, not against the working folder.
        ASSERT_EQ(::symlink("models", m_dir.File("shortcut").fn_str()), 0);
        ASSERT_EQ(::symlink(m_dir.File("models/plan.hxm").fn_str(),
                            m_dir.File("other/link.hxm").fn_str()),
                  0);
        // A hard link is a second name for the same file, so no path through models leads to
        // other/hard.hxm, yet it must still count as plan.hxm.
        ASSERT_EQ(
            ::link(m_dir.File("models/plan.hxm").fn_str(), m_dir.File("other/hard.hxm").fn_str()),
            0);
    }

    TempDir m_dir;
};

} // namespace

TEST_F(SameFileTest, EverySpellingOfOneFileIsThatFile)
{
    const wxString plan = m_dir.File("models/plan.hxm");
    // Kept so the working folder can be put back at the end; the relative cases below resolve
    // against other.
    const wxString working = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_dir.File("other")));
    const struct
    {
        const char* path;
        bool same;
    } cases[] = {
        {"/models/plan.hxm", true},
        {"/models/./plan.hxm", true},
        {"/other/../models/plan.hxm", true},
        {"//models//plan.hxm", true},
        {"/shortcut/plan.hxm", true},
        {"/other/link.hxm", true},
        {"/other/hard.hxm", true},
        // The same bytes in another file are another file.
        {"/models/copy.hxm", false},
        {"/models/Plan.hxm", false},
        {"/models", false},
        {"/models/missing.hxm", false},
    };
    for (const auto& c : cases)
    {
        // Each case's leading slash joins it to the temporary folder, so "//models//plan.hxm"
        // yields doubled separators.
        const wxString path = m_dir.Path() + c.path;
        // Both argument orders are checked, so the comparison must give the same answer either way
        // round.
        EXPECT_EQ(IsSameFile(plan, path), c.same) << c.path;
        EXPECT_EQ(IsSameFile(path, plan), c.same) << c.path;
    }
    // Relative to the working folder.
    EXPECT_TRUE(IsSameFile("../models/plan.hxm", plan));
    EXPECT_TRUE(IsSameFile("hard.hxm", plan));
    // An empty path never names a file, not even when both sides are empty.
    EXPECT_FALSE(IsSameFile("", plan));
    EXPECT_FALSE(IsSameFile("", ""));
    ASSERT_TRUE(wxSetWorkingDirectory(working));
}

TEST_F(SameFileTest, FilesNotYetWrittenCompareByTheirResolvedFolder)
{
    // new.hxm is never written, so only its folder can be resolved, and the name is compared as
    // spelt.
    const wxString future = m_dir.File("models/new.hxm");
    EXPECT_TRUE(IsSameFile(future, m_dir.File("shortcut/new.hxm")));
    EXPECT_TRUE(IsSameFile(future, m_dir.File("other/../models/./new.hxm")));
    // Neither gone nor x exists; shortcut/.. leads back to the temporary folder and x/.. cancels
    // out, so both sides spell gone/deeper/new.hxm.
    EXPECT_TRUE(IsSameFile(m_dir.File("gone/deeper/new.hxm"),
                           m_dir.File("shortcut/../gone/x/../deeper/new.hxm")));
    // The same name in another folder, and another extension in the same folder, are different
    // files.
    EXPECT_FALSE(IsSameFile(future, m_dir.File("other/new.hxm")));
    EXPECT_FALSE(IsSameFile(future, m_dir.File("models/new.hxt")));

    // The link is resolved even though the file it leads to is missing, so shortcut does not
    // appear in the result.
    const wxString canonical = CanonicalPath(m_dir.File("shortcut/new.hxm"));
    EXPECT_TRUE(wxFileName(canonical).IsAbsolute()) << canonical;
    EXPECT_TRUE(canonical.EndsWith("/models/new.hxm")) << canonical;
    EXPECT_EQ(canonical.Find("shortcut"), wxNOT_FOUND) << canonical;
}
