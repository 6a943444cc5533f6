// Chooses an item of the next menu that opens on a window, with the keyboard:
// once the menu is up, Down a given number of times and then Return. Escape
// follows a minute later, so that a menu that did not take the keys cannot
// keep the test waiting for ever. It notes what the menu offered.
//
// Binds to the window only while it lives; the window must outlive it.
#pragma once

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <utility>
#include <vector>

class MenuChooser
{
public:
    MenuChooser(wxWindow* window, int downs) : m_window(window), m_downs(downs)
    {
        m_window->Bind(wxEVT_MENU_OPEN, &MenuChooser::OnMenuOpen, this);
        m_choose.Bind(wxEVT_TIMER, &MenuChooser::OnChooseTick, this);
        m_giveUp.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
        m_choose.Start(100);
        m_giveUp.StartOnce(60000);
    }
    ~MenuChooser()
    {
        m_choose.Stop();
        m_giveUp.Stop();
        m_window->Unbind(wxEVT_MENU_OPEN, &MenuChooser::OnMenuOpen, this);
    }
    MenuChooser(const MenuChooser&) = delete;
    MenuChooser& operator=(const MenuChooser&) = delete;

    // Whether the keys were pressed.
    bool Chosen() const { return m_chosen; }
    // Whether a menu opened, and the ids and labels of the first one's items.
    bool Opened() const { return m_ticksOpen > 0; }
    const std::vector<std::pair<int, wxString>>& Items() const { return m_items; }

private:
    void OnMenuOpen(wxMenuEvent& event)
    {
        if (!Opened() && event.GetMenu())
            for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
                m_items.emplace_back(item->GetId(), item->GetItemLabelText());
        m_ticksOpen = std::max(m_ticksOpen, 1);
        event.Skip();
    }
    void OnChooseTick(wxTimerEvent&)
    {
        // One tick after the menu opened, so that it holds the keyboard.
        if (m_ticksOpen == 0 || ++m_ticksOpen < 3)
            return;
        m_choose.Stop();
        wxUIActionSimulator keys;
        for (int i = 0; i < m_downs; ++i)
            keys.Char(WXK_DOWN);
        keys.Char(WXK_RETURN);
        m_chosen = true;
    }

    wxWindow* m_window;
    int m_downs;
    int m_ticksOpen = 0;
    bool m_chosen = false;
    std::vector<std::pair<int, wxString>> m_items;
    wxTimer m_choose;
    wxTimer m_giveUp;
};
