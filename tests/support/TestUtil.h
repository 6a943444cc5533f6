// Small helpers shared by the tests: a throw-away home, event pumping,
// log capture and temporary folders.
#pragma once

#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <ostream>
#include <string>
#include <vector>

// Lets test failures show texts as texts.
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.utf8_string() << '"';
}

// Creates a temporary folder, points HOME and the XDG folders into it and
// removes it again when destroyed.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A temporary folder for one test, removed with its content.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    wxString Path() const { return m_path; }
    wxString File(const wxString& name) const { return m_path + "/" + name; }

private:
    wxString m_path;
};

// Runs the event loop for about ms milliseconds (pending events, timers, paints).
void PumpEvents(int ms = 50);

// Runs the event loop until pred() holds or timeoutMs passes; returns pred().
// The limit is there for a test that fails, not to measure speed: it is far
// beyond what a loaded machine, or one many times slower, takes.
template <class Pred> bool PumpUntil(Pred pred, int timeoutMs = 60000)
{
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    while (!pred())
    {
        if (wxGetLocalTimeMillis() > end)
            return false;
        PumpEvents(10);
    }
    return true;
}

// Collects every log record while alive; the previous target is restored after.
class LogCapture : public wxLog
{
public:
    LogCapture();
    ~LogCapture() override;
    struct Record
    {
        wxLogLevel level;
        wxString text;
    };
    const std::vector<Record>& Records() const { return m_records; }
    bool Contains(const wxString& part) const;
    int Count(wxLogLevel level) const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous;
    std::vector<Record> m_records;
};

// While alive, modal dialogs are shown for real instead of failing the test:
// for tests that answer them with the real keyboard, and end them themselves
// if the keys go astray.
class RealModalDialogs
{
public:
    RealModalDialogs();
    ~RealModalDialogs();
    RealModalDialogs(const RealModalDialogs&) = delete;
    RealModalDialogs& operator=(const RealModalDialogs&) = delete;
};

// Reads a whole file as bytes (empty when it cannot be read).
std::string ReadFileBytes(const wxString& path);
// Writes bytes to a file; returns false on failure.
bool WriteFileBytes(const wxString& path, const std::string& bytes);
