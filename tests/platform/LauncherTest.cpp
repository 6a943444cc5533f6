#include <gtest/gtest.h>

#include <wx/filename.h>

#include "RecordingLauncher.h"

TEST(Launcher, InstalledDoubleReplacesTheDesktopAndIsRemovedAfter)
{
    Launcher* desktop = &Launcher::Get();
    {
        RecordingLauncher recorder;
        EXPECT_EQ(&Launcher::Get(), &recorder);
        EXPECT_TRUE(Launcher::Get().OpenUrl("https://example.org/"));
        EXPECT_TRUE(Launcher::Get().OpenFile("/tmp/a b.txt"));
        ASSERT_EQ(recorder.m_urls.size(), 1u);
        ASSERT_EQ(recorder.m_files.size(), 1u);
        EXPECT_EQ(recorder.m_files[0], "/tmp/a b.txt");
    }
    EXPECT_EQ(&Launcher::Get(), desktop);
}

TEST(Launcher, AbsolutePathKeepsOddNamesWhole)
{
    const wxString cwd = wxFileName::GetCwd();
    EXPECT_EQ(Launcher::AbsolutePath("-rf; \"x\".txt"), cwd + "/-rf; \"x\".txt");
    EXPECT_EQ(Launcher::AbsolutePath("/abs/pa th"), "/abs/pa th");
    EXPECT_EQ(Launcher::AbsolutePath(""), "");
}
