// The launcher: the recording double that the other tests install, and the
// desktop's own launcher started for real against a logging "xdg-open" put
// first on PATH.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "LoggingOpener.h"
#include "RecordingLauncher.h"
#include "TestUtil.h"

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

// The desktop's launcher hands a linked file to the opener as its one
// argument, unchanged whatever its name holds, and never runs the file.
TEST(DesktopLauncher, StartsTheOpenerWithTheFileAsItsOneArgument)
{
    LoggingOpener opener;
    const TempDir files;
    // Each file is a script, which a launch gone wrong could run: it would
    // leave a mark. The odd name would split, or run its commands (which
    // leave a mark in the current folder), if it went through a command line.
    const wxString ran = files.File("the file ran");
    const wxString injected = wxFileName::GetCwd() + "/injected";
    const wxString names[] = {
        "notes.txt",
        wxString::FromUTF8("r\xC3\xA9sum\xC3\xA9 \"draft\" 'v2' $(touch injected) "
                           "`touch injected`; x \\ y.sh"),
    };
    for (const wxString& name : names)
    {
        SCOPED_TRACE(name);
        const wxString path = files.File(name);
        ASSERT_TRUE(WriteFileBytes(path, "#!/bin/sh\ntouch '" + std::string(ran.fn_str()) + "'\n"));
        ::chmod(path.fn_str(), 0755);
        const size_t before = opener.Calls().size();

        ASSERT_TRUE(Launcher::Get().OpenFile(path));
        // The opener runs on its own; waiting for its log is no timing.
        ASSERT_TRUE(PumpUntil([&] { return opener.Calls().size() > before; }))
            << "the opener was not started";
        bool found = false;
        for (const std::vector<std::string>& args : opener.Calls())
            found = found || args == std::vector<std::string>{std::string(path.fn_str())};
        EXPECT_TRUE(found) << "the opener did not get the path as its one argument";
    }
    EXPECT_EQ(opener.Calls().size(), 2u);
    EXPECT_FALSE(wxFileExists(ran));
    EXPECT_FALSE(wxFileExists(injected));
}

// Without an opener the launch fails, so that the user is told.
TEST(DesktopLauncher, NoOpenerIsAFailure)
{
    LoggingOpener opener;
    opener.RemoveOpener();
    const TempDir files;
    ASSERT_TRUE(WriteFileBytes(files.File("notes.txt"), "text"));
    EXPECT_FALSE(Launcher::Get().OpenFile(files.File("notes.txt")));
    EXPECT_FALSE(Launcher::Get().OpenFile(""));
    EXPECT_FALSE(Launcher::Get().OpenUrl("https://example.org/"));
}

// The opener starts at once and says later whether it could open what it got
// (status 4 on a desktop without a browser): the launcher tells its caller
// once it has ended, for a file and for a web address alike, and hands the
// address over as the opener's one argument.
TEST(DesktopLauncher, TellsWhetherTheOpenerCouldOpenWhatItGot)
{
    LoggingOpener opener;
    const TempDir files;
    const wxString file = files.File("notes \"v2\".txt");
    ASSERT_TRUE(WriteFileBytes(file, "text"));
    const wxString url = "https://example.org/a?q=x&y=%20z";
    const struct
    {
        const char* what;
        int status;
        bool file;
    } cases[] = {
        {"a file opened", 0, true},
        {"a file the opener could not open", 4, true},
        {"an address opened", 0, false},
        {"an address no browser could open", 4, false},
        {"an address, no opener tool found", 3, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        opener.SetStatus(c.status);
        const size_t before = opener.Calls().size();
        std::optional<bool> opened;
        const Launcher::Ended ended = [&](bool result)
        {
            EXPECT_FALSE(opened) << "told twice";
            opened = result;
        };
        ASSERT_TRUE(c.file ? Launcher::Get().OpenFile(file, ended)
                           : Launcher::Get().OpenUrl(url, ended));
        // Told later, by the event loop: the call waits for nothing.
        EXPECT_FALSE(opened);
        ASSERT_TRUE(PumpUntil([&] { return opened.has_value(); })) << "never told";
        EXPECT_EQ(*opened, c.status == 0);
        const auto calls = opener.Calls();
        ASSERT_EQ(calls.size(), before + 1);
        bool found = false;
        for (const auto& args : calls)
            found = found || args == std::vector<std::string>{c.file ? std::string(file.fn_str())
                                                                     : url.utf8_string()};
        EXPECT_TRUE(found);
    }
}
