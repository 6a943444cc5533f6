// Real key presses on the main window. The zoom items answer the keypad keys,
// once each, and no typed character reaches a menu item: checked with the
// focus on a native button (as the ribbon's controls are), where the menu
// accelerators see every key the button does not use, and in a text field,
// which keeps what is typed.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

#include "canvas/CommandIds.h"
#include "FrameTestUtil.h"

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
