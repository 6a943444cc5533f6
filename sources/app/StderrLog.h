// While it lives, what the toolkit logs goes to the standard error output at
// once, and no message box shows it. For what runs while the main window is
// going away: a box would come after the window, with nothing left to answer
// it to, and the program would wait on it instead of ending.
#pragma once

#include <wx/log.h>

class StderrLog
{
public:
    StderrLog() : m_previous(wxLog::SetActiveTarget(&m_target)) {}
    ~StderrLog() { wxLog::SetActiveTarget(m_previous); }
    StderrLog(const StderrLog&) = delete;
    StderrLog& operator=(const StderrLog&) = delete;

private:
    wxLogStderr m_target;
    wxLog* m_previous;
};
