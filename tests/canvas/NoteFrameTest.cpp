// The note pop-up: its size and place, its two seconds, and a click on it,
// which closes it and edits the note once the click has been handled.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/stattext.h>

#include <vector>

#include "PageBuilder.h"
#include "canvas/NoteFrame.h"

namespace
{

class NoteFrameTest : public PageTest
{
protected:
    // Sends the pop-up's timer tick without waiting two seconds.
    static void Tick(NoteFrame* popup)
    {
        wxTimerEvent tick(popup->m_timer);
        popup->ProcessWindowEvent(tick);
    }
    static void ClickOn(wxWindow* target)
    {
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(target);
        target->ProcessWindowEvent(click);
    }
};

} // namespace

TEST_F(NoteFrameTest, AShortNoteGivesTheSmallestPopUpAtThePointer)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    pRect->m_note = "Short";
    auto* pPopup = new NoteFrame(m_canvas, pRect, wxPoint(200, 150));
    EXPECT_EQ(pPopup->GetSize(), wxSize(150, 100));
    EXPECT_EQ(pPopup->GetPosition(), wxPoint(200, 150));
    EXPECT_EQ(pPopup->GetBackgroundColour(), wxColour(241, 224, 139));
    EXPECT_TRUE(pPopup->m_timer.IsRunning());
    EXPECT_TRUE(pPopup->m_timer.IsOneShot());
    EXPECT_EQ(NoteFrame::FindFor(m_canvas, pRect), pPopup);
    pPopup->Dismiss();
    EXPECT_EQ(NoteFrame::FindFor(m_canvas, pRect), nullptr);
}

TEST_F(NoteFrameTest, ALongNoteWrapsAndStaysOnTheDisplay)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    wxString note;
    for (int i = 0; i < 40; ++i)
        note += "a rather long note that goes on ";
    pRect->m_note = note;
    const wxSize measured = pRect->MeasureText(note, pRect->m_fontSize);
    const wxRect display = wxDisplay(0u).GetClientArea();
    // Near the display's lower right corner.
    const wxPoint corner = display.GetBottomRight() - wxPoint(20, 20);
    auto* pPopup = new NoteFrame(m_canvas, pRect, corner);
    const wxRect placed = pPopup->GetRect();
    EXPECT_TRUE(display.Contains(placed))
        << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
    if (measured.y + 20 <= display.height)
    {
        EXPECT_GE(placed.width, measured.x + 20);
        EXPECT_GE(placed.height, measured.y + 20);
    }
    // The text is wrapped: many lines, none of them wider than the pop-up.
    wxStaticText* pText = nullptr;
    for (wxWindow* pChild : pPopup->GetChildren())
        if (auto* pLabel = dynamic_cast<wxStaticText*>(pChild))
            pText = pLabel;
    ASSERT_NE(pText, nullptr);
    EXPECT_GT(pText->GetLabel().Freq('\n'), 5);
    EXPECT_LE(pText->GetSize().x, placed.width);
    pPopup->Dismiss();
}

TEST_F(NoteFrameTest, TheTimerClosesThePopUpAndClearsTheShapesFlag)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    pRect->m_note = "Note";
    pRect->m_noteShown = true;
    auto* pPopup = new NoteFrame(m_canvas, pRect, wxPoint(100, 100));
    pPopup->Show();
    Tick(pPopup);
    EXPECT_FALSE(pRect->m_noteShown);
    EXPECT_EQ(NoteFrame::FindFor(m_canvas, pRect), nullptr);
    PumpEvents(1);
}

TEST_F(NoteFrameTest, AClickClosesThePopUpAndRunsItsActionAfterTheClick)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    pRect->m_note = "Note";
    pRect->m_noteShown = true;
    std::vector<Shape*> edited;
    auto* pPopup = new NoteFrame(m_canvas, pRect, wxPoint(100, 100),
                                 [&edited](Shape* shape) { edited.push_back(shape); });
    pPopup->Show();
    ClickOn(pPopup);
    // Not from inside the click's handler: the pop-up is gone first.
    EXPECT_TRUE(edited.empty());
    EXPECT_FALSE(pPopup->m_timer.IsRunning());
    EXPECT_FALSE(pRect->m_noteShown);
    EXPECT_EQ(NoteFrame::FindFor(m_canvas, pRect), nullptr);
    EXPECT_TRUE(PumpUntil([&edited] { return !edited.empty(); }));
    EXPECT_EQ(edited, std::vector<Shape*>{pRect});
}

TEST_F(NoteFrameTest, ADismissedPopUpNeverTouchesItsShapeAgain)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    pRect->m_note = "Note";
    pRect->m_noteShown = true;
    std::vector<Shape*> edited;
    auto* pPopup = new NoteFrame(m_canvas, pRect, wxPoint(100, 100),
                                 [&edited](Shape* shape) { edited.push_back(shape); });
    NoteFrame::DismissIf(m_canvas, [pRect](const Shape* shape) { return shape == pRect; });
    // A tick or a click that was already on its way finds no shape.
    Tick(pPopup);
    ClickOn(pPopup);
    PumpEvents(20);
    EXPECT_TRUE(pRect->m_noteShown);
    EXPECT_TRUE(edited.empty());
}
