// A logging "xdg-open" first on PATH while alive, for the tests that start
// the desktop's own launcher: each start writes its arguments, each ended by
// a NUL byte, into a file of its own in the log folder (renamed into place
// once complete), and then exits with the status given, as the real opener
// does on a desktop that cannot open what it got (4) or once it could (0).
#pragma once

#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "TestUtil.h"

class LoggingOpener
{
public:
    explicit LoggingOpener(int status = 0)
    {
        wxFileName::Mkdir(m_dir.File("bin"));
        wxFileName::Mkdir(m_dir.File("calls"));
        SetStatus(status);
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        SetPath(std::string(m_dir.File("bin").fn_str()) + ":" + m_savedPath);
    }
    ~LoggingOpener() { SetPath(m_savedPath); }
    LoggingOpener(const LoggingOpener&) = delete;
    LoggingOpener& operator=(const LoggingOpener&) = delete;

    // The status every later start exits with.
    void SetStatus(int status)
    {
        const wxString script = m_dir.File("bin/xdg-open");
        const wxString written = script + ".new";
        WriteFileBytes(written, "#!/bin/sh\n"
                                "log=\"" +
                                    std::string(m_dir.File("calls").utf8_str()) +
                                    "/call.$$\"\n"
                                    "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > "
                                    "\"$log.new\"\n"
                                    "mv \"$log.new\" \"$log\"\n"
                                    "exit " +
                                    std::to_string(status) + "\n");
        ::chmod(written.fn_str(), 0755);
        wxRenameFile(written, script);
    }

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
