// The launcher: the recording double that the other tests install, and the
// desktop's own launcher started for real against a logging "xdg-open" put
// first on PATH.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "RecordingLauncher.h"
#include "TestUtil.h"

namespace
{

// A logging "xdg-open" first on PATH while alive: each start writes its
// arguments, each ended by a NUL byte, into a file of its own in the log
// folder (renamed into place once complete).
class LoggingOpener
{
public:
    LoggingOpener()
    {
        wxFileName::Mkdir(m_dir.File("bin"));
        wxFileName::Mkdir(m_dir.File("calls"));
        const wxString script = m_dir.File("bin/xdg-open");
        WriteFileBytes(script,
                       "#!/bin/sh\n"
                       "log=\"" +
                           std::string(m_dir.File("calls").utf8_str()) +
                           "/call.$$\"\n"
                           "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$log.new\"\n"
                           "mv \"$log.new\" \"$log\"\n");
        ::chmod(script.fn_str(), 0755);
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        SetPath(std::string(m_dir.File("bin").fn_str()) + ":" + m_savedPath);
    }
    ~LoggingOpener() { SetPath(m_savedPath); }

    // Only the logging opener's folder on PATH: no opener at all when the
    // script is removed.
    void RemoveOpener()
    {
        wxRemoveFile(m_dir.File("bin/xdg-open"));
        SetPath(std::string(m_dir.File("bin").fn_str()));
    }

    // The arguments of every start so far.
    std::vector<std::vector<std::string>> Calls() const
    {
        std::vector<std::vector<std::string>> calls;
        wxDir dir(m_dir.File("calls"));
        wxString name;
        for (bool more = dir.GetFirst(&name, "call.*", wxDIR_FILES); more;
             more = dir.GetNext(&name))
        {
            if (name.EndsWith(".new"))
                continue;
            const std::string bytes = ReadFileBytes(m_dir.File("calls/" + name));
            std::vector<std::string> args;
            size_t start = 0;
            for (size_t end = bytes.find('\0'); end != std::string::npos;
                 start = end + 1, end = bytes.find('\0', start))
                args.push_back(bytes.substr(start, end - start));
            calls.push_back(args);
        }
        return calls;
    }

private:
    static void SetPath(const std::string& path) { setenv("PATH", path.c_str(), 1); }

    TempDir m_dir;
    std::string m_savedPath;
};

} // namespace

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
}
