// A main window for one test, destroyed (through the toolkit, as the user's
// close would) when the test ends unless the test closed it already.
#pragma once

#include <wx/weakref.h>

#include "app/HexlumeMain.h"
#include "TestUtil.h"

class FrameGuard
{
public:
    FrameGuard() : m_frame(new HexlumeFrame(nullptr, wxID_ANY)) {}
    ~FrameGuard() { Close(); }

    HexlumeFrame* operator->() const { return m_frame.get(); }
    HexlumeFrame* get() const { return m_frame.get(); }
    bool Alive() const { return m_frame.get() != nullptr; }

    // Destroys the frame and waits until it is gone; true when it went.
    bool Close()
    {
        if (m_frame)
            m_frame->Destroy();
        return PumpUntil([this] { return !m_frame; }, 3000);
    }

private:
    wxWeakRef<HexlumeFrame> m_frame;
};

inline wxString PreferencesPath()
{
    return wxString(wxGetenv("HOME")) + "/.HexlumePro";
}
