/*
 * Implements the shared test helpers. TestHome makes a private folder and points HOME and the XDG
 * folders into it; TempDir then makes its folder under whatever HOME is at that moment. PumpEvents
 * runs a nested event loop that a one-shot timer ends. LogCapture makes itself the active log
 * target and keeps every record until it is destroyed.
 */
#include "TestUtil.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

TestHome::TestHome()
{
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array, and dir
    // points into it.
    char pattern[] = "/tmp/hexlume-test-home-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir)
        std::abort();
    m_path = dir;
    setenv("HOME", m_path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_path + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_path + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (m_path + "/.cache").c_str(), 1);
}

TestHome::~TestHome()
{
    wxFileName::Rmdir(wxString::FromUTF8(m_path), wxPATH_RMDIR_RECURSIVE);
}

TempDir::TempDir()
{
    // While a TestHome is alive, HOME is the throw-away home, so each TempDir lands inside it.
    wxString base = wxGetenv("HOME") ? wxString(wxGetenv("HOME")) : wxString("/tmp");
    char pattern[4096];
    snprintf(pattern, sizeof pattern, "%s/tmpdir-XXXXXX", base.utf8_str().data());
    const char* dir = mkdtemp(pattern);
    if (!dir)
        std::abort();
    m_path = wxString::FromUTF8(dir);
}

TempDir::~TempDir()
{
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

void PumpEvents(int ms)
{
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
    // A zero or negative ms still gets a 1 ms timer, so the loop always ends.
    timer.StartOnce(ms > 0 ? ms : 1);
    loop.Run();
}

LogCapture::LogCapture()
{
    m_previous = wxLog::SetActiveTarget(this);
}

LogCapture::~LogCapture()
{
    wxLog::SetActiveTarget(m_previous);
}

bool LogCapture::Contains(const wxString& part) const
{
    for (const auto& r : m_records)
        if (r.text.Contains(part))
            return true;
    return false;
}

int LogCapture::Count(wxLogLevel level) const
{
    int n = 0;
    for (const auto& r : m_records)
        if (r.level == level)
            ++n;
    return n;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    m_records.push_back({level, msg});
}

std::string ReadFileBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream out;
    // If the file could not be opened, nothing is copied and the result is empty.
    out << in.rdbuf();
    return out.str();
}

bool WriteFileBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
    // Reads the stream state, so a failed open or write returns false.
    return static_cast<bool>(out);
}
