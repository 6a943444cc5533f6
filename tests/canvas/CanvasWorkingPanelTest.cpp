// The "Working..." panel shown while an AI request runs, and the
// animation compiled into the program for it.
#include <gtest/gtest.h>

#include <wx/gifdecod.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "CanvasFixture.h"
#include "working_gif.h"

TEST(WorkingAnimation, IsALoopingGifOf150By150With92ShortFrames)
{
    wxMemoryInputStream stream(working_gif, working_gif_size);
    wxGIFDecoder decoder;
    ASSERT_EQ(decoder.LoadGIF(stream), wxGIF_OK);
    EXPECT_EQ(decoder.GetAnimationSize(), wxSize(150, 150));
    ASSERT_EQ(decoder.GetFrameCount(), 92u);
    for (unsigned int frame = 0; frame < decoder.GetFrameCount(); ++frame)
    {
        SCOPED_TRACE(frame);
        EXPECT_GE(decoder.GetDelay(frame), 30);
        EXPECT_LE(decoder.GetDelay(frame), 40);
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(working_gif), 6), "GIF89a");
    const std::string bytes(reinterpret_cast<const char*>(working_gif), working_gif_size);
    EXPECT_NE(bytes.find("NETSCAPE2.0"), std::string::npos) << "the animation loops";
}

// The panel is made when work starts and goes when it stops: no hidden child
// stays in the page, which every scroll would move (GTK reports that as
// critical).
TEST_F(LoneCanvasTest, WorkingPanelIsMadeWhenWorkStartsAndGoesWhenItStops)
{
    EXPECT_TRUE(m_canvas->m_animReady) << "the animation loads";
    EXPECT_EQ(m_canvas->m_animPanel, nullptr);
    EXPECT_FALSE(m_canvas->IsWorking());

    m_canvas->StartAnim();
    ASSERT_NE(m_canvas->m_animPanel, nullptr);
    ASSERT_NE(m_canvas->m_animCtrl, nullptr);
    ASSERT_NE(m_canvas->m_animText, nullptr);
    EXPECT_TRUE(m_canvas->IsWorking());
    EXPECT_EQ(m_canvas->m_animPanel->GetParent(), m_canvas);
    EXPECT_EQ(m_canvas->m_animPanel->GetName(), "panel");
    EXPECT_EQ(m_canvas->m_animCtrl->GetName(), "animationctrl");
    EXPECT_EQ(m_canvas->m_animText->GetName(), "staticText");
    EXPECT_EQ(m_canvas->m_animText->GetLabel(), "Working...");
    EXPECT_EQ(m_canvas->m_animPanel->GetBackgroundColour(), *wxWHITE);
    EXPECT_TRUE(m_canvas->m_animCtrl->GetAnimation().IsOk());
    // The animation sits above its label.
    EXPECT_LT(m_canvas->m_animCtrl->GetPosition().y, m_canvas->m_animText->GetPosition().y);

    // Starting again keeps the one panel.
    wxPanel* panel = m_canvas->m_animPanel;
    m_canvas->CreateAnim();
    m_canvas->StartAnim();
    EXPECT_EQ(m_canvas->m_animPanel, panel);

    m_canvas->StopAnim();
    EXPECT_EQ(m_canvas->m_animPanel, nullptr);
    EXPECT_EQ(m_canvas->m_animCtrl, nullptr);
    EXPECT_EQ(m_canvas->m_animText, nullptr);
    EXPECT_FALSE(m_canvas->IsWorking());
    m_canvas->StopAnim(); // nothing to stop
}

// The panel lands in the middle of what is visible, however far the page is
// scrolled, and goes away again.
TEST_F(LoneCanvasTest, WorkingPanelShowsInTheMiddleOfTheVisibleArea)
{
    m_window->Show();
    PumpEvents(50);
    m_canvas->Scroll(20, 30);
    int viewX = 0, viewY = 0;
    m_canvas->GetViewStart(&viewX, &viewY);
    ASSERT_GT(viewY, 0);

    m_canvas->StartAnim();
    const wxSize client = m_canvas->GetClientSize();
    const wxSize panel = m_canvas->m_animPanel->GetSize();
    EXPECT_TRUE(m_canvas->m_animPanel->IsShown());
    EXPECT_TRUE(m_canvas->m_animCtrl->IsPlaying());
    EXPECT_EQ(m_canvas->m_animPanel->GetPosition(),
              wxPoint((client.x - panel.x) / 2, (client.y - panel.y) / 2));
    const wxRect onScreen = m_canvas->m_animPanel->GetScreenRect();
    EXPECT_TRUE(m_canvas->GetScreenRect().Contains(onScreen));

    wxWeakRef<wxWindow> shown(m_canvas->m_animPanel);
    m_canvas->StopAnim();
    EXPECT_FALSE(shown) << "destroyed";
    EXPECT_FALSE(m_canvas->IsWorking());
}
