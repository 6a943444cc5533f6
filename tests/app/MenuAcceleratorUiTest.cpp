// Real key presses on the main window. The zoom items answer the keypad keys,
// once each, and no typed character reaches a menu item: checked with the
// focus on a native button (as the ribbon's controls are), where the menu
// accelerators see every key the button does not use, and in a text field,
// which keeps what is typed. Every key the menus show runs its item.
#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "FrameTestUtil.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"

namespace
{

struct KeyRun
{
    explicit KeyRun(HexlumeFrame* frame) : m_frame(frame)
    {
        frame->Bind(wxEVT_MENU, &KeyRun::OnMenu, this);
    }
    ~KeyRun() { m_frame->Unbind(wxEVT_MENU, &KeyRun::OnMenu, this); }

    // The menu commands that one key press caused.
    std::vector<int> Press(int key, int modifiers)
    {
        m_commands.clear();
        m_sim.Char(key, modifiers);
        PumpEvents(150);
        return m_commands;
    }

private:
    void OnMenu(wxCommandEvent& event)
    {
        m_commands.push_back(event.GetId());
        event.Skip();
    }

    HexlumeFrame* m_frame;
    wxUIActionSimulator m_sim;
    std::vector<int> m_commands;
};

using Ids = std::vector<int>;

void ShowAndFocus(HexlumeFrame* frame, wxWindow* target)
{
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    PumpEvents(200);
    target->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == target; }));
}

} // namespace

TEST(MenuAccelerators, KeypadKeysZoomAndTypedCharactersReachNoItem)
{
    FrameGuard frame;
    auto* button = new wxButton(frame.get(), wxID_ANY, "button", wxPoint(0, 0));
    ShowAndFocus(frame.get(), button);
    KeyRun keys(frame.get());

    // The keys do arrive: an ordinary accelerator works.
    ASSERT_EQ(keys.Press('N', wxMOD_CONTROL), Ids{ID_NEW});
    // The new page took the focus: give it back to the button.
    button->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == button; }));

    EXPECT_EQ(keys.Press('\'', wxMOD_SHIFT), Ids{}) << "double quote";
    EXPECT_EQ(keys.Press('=', wxMOD_SHIFT), Ids{}) << "plus";
    EXPECT_EQ(keys.Press('-', wxMOD_NONE), Ids{}) << "minus";
    EXPECT_EQ(keys.Press(WXK_NUMPAD_ADD, wxMOD_NONE), Ids{ID_ZOOM_IN});
    EXPECT_EQ(keys.Press(WXK_NUMPAD_SUBTRACT, wxMOD_NONE), Ids{ID_ZOOM_OUT});
    EXPECT_EQ(frame->m_lastCommand, ID_ZOOM_OUT);
}

TEST(MenuAccelerators, ATextFieldKeepsTheKeysTypedIntoIt)
{
    FrameGuard frame;
    auto* text = new wxTextCtrl(frame.get(), wxID_ANY, "", wxPoint(0, 0), wxSize(200, -1));
    ShowAndFocus(frame.get(), text);
    KeyRun keys(frame.get());

    EXPECT_EQ(keys.Press('\'', wxMOD_SHIFT), Ids{});
    EXPECT_EQ(keys.Press(WXK_NUMPAD_ADD, wxMOD_NONE), Ids{});
    EXPECT_EQ(keys.Press(WXK_NUMPAD_SUBTRACT, wxMOD_NONE), Ids{});
    EXPECT_EQ(text->GetValue(), "\"+-");
}

namespace
{

// Every key the menu bar shows, with the item that must run for it: the first
// item in the menu bar's order that shows the key.
struct ShownKey
{
    int flags; // wxACCEL_*
    int code;
    int item;
    wxString label;
};

std::vector<ShownKey> KeysTheMenusShow(wxMenuBar* bar)
{
    std::vector<ShownKey> keys;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
    {
        for (wxMenuItem* pItem : bar->GetMenu(m)->GetMenuItems())
        {
            std::unique_ptr<wxAcceleratorEntry> accel(pItem->GetAccel());
            if (!accel)
                continue;
            const bool shownBefore = std::any_of(keys.begin(), keys.end(),
                                                 [&](const ShownKey& k) {
                                                     return k.flags == accel->GetFlags() &&
                                                            k.code == accel->GetKeyCode();
                                                 });
            if (!shownBefore)
                keys.push_back({accel->GetFlags(), accel->GetKeyCode(), pItem->GetId(),
                                pItem->GetItemLabel()});
        }
    }
    return keys;
}

int Modifiers(int accelFlags)
{
    int mods = wxMOD_NONE;
    if (accelFlags & wxACCEL_CTRL)
        mods |= wxMOD_CONTROL;
    if (accelFlags & wxACCEL_ALT)
        mods |= wxMOD_ALT;
    if (accelFlags & wxACCEL_SHIFT)
        mods |= wxMOD_SHIFT;
    return mods;
}

// The commands a key press sends, none of them run; a menu that the key may
// have opened is closed again.
struct CommandRecorder
{
    explicit CommandRecorder(HexlumeFrame* frame) : m_frame(frame)
    {
        frame->Bind(wxEVT_MENU, &CommandRecorder::OnMenu, this);
    }
    ~CommandRecorder() { m_frame->Unbind(wxEVT_MENU, &CommandRecorder::OnMenu, this); }

    std::vector<int> Press(int key, int modifiers)
    {
        m_commands.clear();
        m_sim.Char(key, modifiers);
        PumpEvents(120);
        m_sim.Char(WXK_ESCAPE);
        PumpEvents(60);
        return m_commands;
    }

private:
    void OnMenu(wxCommandEvent& event) { m_commands.push_back(event.GetId()); }

    HexlumeFrame* m_frame;
    wxUIActionSimulator m_sim;
    std::vector<int> m_commands;
};

} // namespace

// Under GTK a menu title's mnemonic (Alt+F, Alt+E) opens its menu before any
// accelerator is looked at, and of two items showing one key the later one
// ran. Every key shown in the menus runs its item, the first one shown where
// two items show it, with the focus on a native control, on the page and on
// the notebook's tabs (where Ctrl+I, read as Ctrl+Tab, turned the page).
TEST(MenuAccelerators, EveryKeyShownInTheMenusRunsItsItem)
{
    FrameGuard frame;
    const std::vector<ShownKey> keys = KeysTheMenusShow(frame->GetMenuBar());
    ASSERT_GE(keys.size(), 40u);
    auto ranFor = [&](int code, int flags)
    {
        for (const ShownKey& k : keys)
            if (k.code == code && k.flags == flags)
                return k.item;
        return int(wxID_NONE);
    };
    EXPECT_EQ(ranFor('T', wxACCEL_CTRL), ID_OPEN_TEMPLATE);
    EXPECT_EQ(ranFor('C', wxACCEL_ALT | wxACCEL_SHIFT), ID_CURVED_ARROW);

    auto* button = new wxButton(frame.get(), wxID_ANY, "button", wxPoint(0, 0));
    HexlumeCanvas* page = frame->GetCurrentCanvas();
    ASSERT_NE(page, nullptr);
    // The keys the page acts on itself (Copy, Paste, Delete, the zoom keys).
    const std::set<int> pageKeys = {'C', 'V', WXK_DELETE, WXK_NUMPAD_ADD, WXK_NUMPAD_SUBTRACT};
    // The notebook's tabs take the focus when one is clicked.
    wxWindow* tabs = nullptr;
    for (wxWindow* pChild : frame->m_notebook->GetChildren())
        if (dynamic_cast<wxAuiTabCtrl*>(pChild))
            tabs = pChild;
    ASSERT_NE(tabs, nullptr);
    for (wxWindow* focus : {static_cast<wxWindow*>(button), static_cast<wxWindow*>(page), tabs})
    {
        ShowAndFocus(frame.get(), focus);
        CommandRecorder recorder(frame.get());
        for (const ShownKey& k : keys)
        {
            SCOPED_TRACE(k.label.utf8_string());
            const bool byPage = focus == page && pageKeys.count(k.code) &&
                                (k.flags == wxACCEL_NORMAL || k.flags == wxACCEL_CTRL);
            EXPECT_EQ(recorder.Press(k.code, Modifiers(k.flags)), byPage ? Ids{} : Ids{k.item});
            if (wxWindow::FindFocus() != focus)
            {
                focus->SetFocus();
                PumpEvents(30);
            }
        }
    }
}
