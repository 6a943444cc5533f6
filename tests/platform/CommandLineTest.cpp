// A file named on the command line is read from its bytes: whatever the
// locale, the path the program gets names the file itself.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "TestUtil.h"
#include "platform/CommandLine.h"

namespace
{

void RecordArguments(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    CommandLine::Record(static_cast<int>(arguments.size()), argv.data());
}

// Makes a file whose name is the given bytes, whatever they say.
bool MakeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

} // namespace

TEST(CommandLine, PositionalArgumentsAreCountedAsTheParserCountsThem)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* first; // null: none
    } cases[] = {
        {{"prog"}, nullptr},
        {{"prog", "model.hxm"}, "model.hxm"},
        {{"prog", "--verbose", "été.hxm"}, "été.hxm"},
        {{"prog", "-h"}, nullptr},
        {{"prog", "--", "-dash.hxm"}, "-dash.hxm"},
        {{"prog", "-", "--verbose"}, "-"},
    };
    for (const auto& c : cases)
    {
        RecordArguments(c.arguments);
        std::string bytes;
        EXPECT_EQ(CommandLine::Positional(0, &bytes), c.first != nullptr) << c.arguments.size();
        if (c.first)
        {
            EXPECT_EQ(bytes, c.first);
        }
    }
    CommandLine::Record(0, nullptr);
    std::string bytes;
    EXPECT_FALSE(CommandLine::Positional(0, &bytes));
}

// An argument that starts with '-' but names a file in the working folder is
// that file: it goes after a "--", where the toolkit's parser takes it as a
// file. Any other argument stays as it was given.
TEST(CommandLine, AFileWhoseNameStartsWithADashIsNoOption)
{
    TempDir dir;
    const struct Restore
    {
        wxString working = wxGetCwd();
        ~Restore() { wxSetWorkingDirectory(working); }
    } restore;
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
    ASSERT_TRUE(MakeFile("-dash.hxm"));
    ASSERT_TRUE(MakeFile("--verbose.hxm"));
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("-folder")));
    using Arguments = std::vector<std::string>;
    const struct
    {
        Arguments given;
        Arguments arranged;
    } cases[] = {
        {{"prog", "-dash.hxm"}, {"prog", "--", "-dash.hxm"}},
        {{"prog", "-dash.hxm", "--verbose"}, {"prog", "--verbose", "--", "-dash.hxm"}},
        {{"prog", "--verbose.hxm"}, {"prog", "--", "--verbose.hxm"}},
        {{"prog", "plain.hxm", "-dash.hxm"}, {"prog", "--", "plain.hxm", "-dash.hxm"}},
        {{"prog", "-dash.hxm", "--", "-x"}, {"prog", "--", "-dash.hxm", "-x"}},
        // Left alone: nothing of this kind, or already after "--".
        {{"prog", "-nothing.hxm"}, {"prog", "-nothing.hxm"}},
        {{"prog", "-folder"}, {"prog", "-folder"}},
        {{"prog", "--", "-dash.hxm"}, {"prog", "--", "-dash.hxm"}},
        {{"prog", "--verbose", "model.hxm"}, {"prog", "--verbose", "model.hxm"}},
        {{"prog"}, {"prog"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.given.back());
        RecordArguments(c.given);
        std::vector<char*> argv = CommandLine::Arguments();
        ASSERT_EQ(argv.size(), c.arranged.size() + 1);
        EXPECT_EQ(argv.back(), nullptr);
        for (size_t i = 0; i < c.arranged.size(); ++i)
            EXPECT_EQ(std::string(argv[i]), c.arranged[i]) << i;
    }
    // The file is the first positional argument, as the parser sees it.
    RecordArguments({"prog", "--verbose", "-dash.hxm"});
    std::string bytes;
    EXPECT_TRUE(CommandLine::Positional(0, &bytes));
    EXPECT_EQ(bytes, "-dash.hxm");
    EXPECT_FALSE(CommandLine::Positional(1, &bytes));
}

// Accented names in UTF-8, and a name whose bytes are no UTF-8 at all: each
// decodes to a path that names the file (the test runs under the C locale,
// where decoding byte by byte would name another file).
TEST(CommandLine, FileNamesDecodeToTheFileItself)
{
    TempDir dir;
    const std::string folder(dir.Path().fn_str());
    for (const std::string& name : {std::string("\xC3\xA9t\xC3\xA9.hxm"),        // été.hxm
                                    std::string("\xE6\x97\xA5\xE6\x9C\xAC.hxm"), // 日本.hxm
                                    std::string("caf\xE9.hxm"),                  // Latin-1
                                    std::string("plain.hxm")})
    {
        const std::string path = folder + "/" + name;
        ASSERT_TRUE(MakeFile(path)) << name;
        const wxString decoded = CommandLine::DecodeFileName(path);
        EXPECT_TRUE(wxFileName::FileExists(decoded)) << name;
        EXPECT_EQ(std::string(decoded.fn_str()), path);
    }
    EXPECT_EQ(CommandLine::DecodeFileName(folder + "/\xC3\xA9t\xC3\xA9.hxm"),
              dir.Path() + wxString::FromUTF8("/\xC3\xA9t\xC3\xA9.hxm"));
}
