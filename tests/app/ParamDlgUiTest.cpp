// The preferences dialog under the real keyboard: Escape cancels it and
// Return confirms it, from a size field too, as in any GTK dialog.
#include <gtest/gtest.h>

#include <wx/spinctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "FrameTestUtil.h"
#include "app/ParamDlg.h"

namespace
{

// Runs the preferences command; once its dialog is up and holds the
// keyboard, does what the test asks to it. A dialog still open long after
// that is cancelled, so that the test cannot hang.
void WithDialog(HexlumeFrame* frame, std::function<void(ParamDlg*)> act)
{
    bool acted = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  ParamDlg* dlg = nullptr;
                  for (wxWindow* window : wxTopLevelWindows)
                      if (auto* shown = dynamic_cast<ParamDlg*>(window))
                          if (shown->IsModal() && shown->IsShownOnScreen())
                              dlg = shown;
                  wxWindow* focus = wxWindow::FindFocus();
                  if (acted || !dlg || !focus || wxGetTopLevelParent(focus) != dlg)
                      return;
                  acted = true;
                  act(dlg);
              });
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER,
                [](wxTimerEvent&)
                {
                    for (wxWindow* window : wxTopLevelWindows)
                        if (auto* dlg = dynamic_cast<ParamDlg*>(window))
                            if (dlg->IsModal())
                                dlg->EndModal(wxID_CANCEL);
                });
    poll.Start(150);
    giveUp.StartOnce(120000);
    RealModalDialogs shown;
    frame->OnPreferences();
    poll.Stop();
    giveUp.Stop();
    EXPECT_TRUE(acted) << "the dialog never held the keyboard";
}

class ParamDlgUiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame->Show();
        m_frame->Raise();
        PumpEvents(200);
    }
    FrameGuard m_frame;
};

TEST_F(ParamDlgUiTest, EscapeCancelsFromAnyControl)
{
    const int size = m_frame->m_shapeFontSize;
    for (bool fromField : {false, true})
    {
        WithDialog(m_frame.get(),
                   [fromField](ParamDlg* dlg)
                   {
                       if (fromField)
                           dlg->m_spinCtrls[0]->SetFocus();
                       dlg->m_spinCtrls[0]->SetValue(77);
                       wxUIActionSimulator().Char(WXK_ESCAPE);
                   });
        EXPECT_EQ(m_frame->m_shapeFontSize, size) << "from a field: " << fromField;
    }
}

TEST_F(ParamDlgUiTest, ReturnConfirmsFromTheButtonsAndFromAField)
{
    WithDialog(m_frame.get(),
               [](ParamDlg* dlg)
               {
                   dlg->m_spinCtrls[1]->SetValue(21);
                   wxUIActionSimulator().Char(WXK_RETURN);
               });
    EXPECT_EQ(m_frame->m_clusterFontSize, 21);

    // Typed into a size field and confirmed there; 0 is no size, and the
    // field's least one is taken.
    const struct
    {
        const char* typed;
        int size;
    } typings[] = {{"26", 26}, {"0", 1}};
    for (const auto& typing : typings)
    {
        WithDialog(m_frame.get(),
                   [&typing](ParamDlg* dlg)
                   {
                       dlg->m_spinCtrls[2]->SetFocus();
                       dlg->m_spinCtrls[2]->SetSelection(-1, -1);
                       wxUIActionSimulator keys;
                       keys.Text(typing.typed);
                       keys.Char(WXK_RETURN);
                   });
        EXPECT_EQ(m_frame->m_titleFontSize, typing.size) << typing.typed;
    }
}

} // namespace
