// A main window for one test, destroyed (through the toolkit, as the user's
// close would) when the test ends unless the test closed it already.
#pragma once

#include <wx/ribbon/buttonbar.h>
#include <wx/weakref.h>

#include <map>

#include "TestUtil.h"
#include "app/HexlumeMain.h"
#include "canvas/HexlumeCanvas.h"

class FrameGuard
{
public:
    FrameGuard() : m_frame(new HexlumeFrame(nullptr, wxID_ANY)) {}
    ~FrameGuard() { Close(); }

    HexlumeFrame* operator->() const { return m_frame.get(); }
    HexlumeFrame* get() const { return m_frame.get(); }
    bool Alive() const { return m_frame.get() != nullptr; }

    // Shows the window at the screen's corner (at size, when given), for tests
    // that use the real pointer and keys or read the screen back; its current
    // page once that is on screen, else null.
    HexlumeCanvas* ShowAtCorner(const wxSize& size = wxDefaultSize)
    {
        m_frame->SetPosition(wxPoint(0, 0));
        if (size != wxDefaultSize)
            m_frame->SetSize(size);
        m_frame->Show();
        m_frame->Raise();
        HexlumeCanvas* pCanvas = m_frame->GetCurrentCanvas();
        if (!pCanvas || !PumpUntil([&] { return pCanvas->IsShownOnScreen(); }))
            return nullptr;
        return pCanvas;
    }

    // Destroys the frame and waits until it is gone; true when it went.
    bool Close()
    {
        if (m_frame)
            m_frame->Destroy();
        return PumpUntil([this] { return !m_frame; });
    }

private:
    wxWeakRef<HexlumeFrame> m_frame;
};

// A menu command as any menu sends it (a pop-up or drop-down menu too).
inline void SendCommand(HexlumeFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

inline wxString PreferencesPath()
{
    return wxString(wxGetenv("HOME")) + "/.HexlumePro";
}

// A ribbon bar that remembers what was enabled, disabled, pressed and
// released on it, how often, and how often it was asked to repaint.
class StateBar : public wxRibbonButtonBar
{
public:
    explicit StateBar(wxWindow* parent) : wxRibbonButtonBar(parent) {}
    void EnableButton(int id, bool enable) override
    {
        m_enabled[id] = enable;
        ++m_changes;
    }
    void ToggleButton(int id, bool checked) override
    {
        m_pressed[id] = checked;
        ++m_changes;
    }
    void Refresh(bool, const wxRect*) override { ++m_refreshes; }

    std::map<int, bool> m_enabled;
    std::map<int, bool> m_pressed;
    int m_changes = 0;
    int m_refreshes = 0;
};
