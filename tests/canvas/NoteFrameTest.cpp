// The note pop-up: its size and place, the width its text wraps at, its two
// seconds (driven through its own timer, never waited for), and a click on
// it, which closes it and edits the note once the click has been handled.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>
#include <wx/weakref.h>

#include <string>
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
    static wxStaticText* TextOf(NoteFrame* popup)
    {
        for (wxWindow* pChild : popup->GetChildren())
            if (auto* pLabel = dynamic_cast<wxStaticText*>(pChild))
                return pLabel;
        return nullptr;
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

TEST_F(NoteFrameTest, TheNoteWrapsAt130PixelsWhateverTheShapesWidth)
{
    Shape* pRect = AddRect(wxRect(0, 0, 600, 135));
    pRect->m_note = "A note wraps at a width of its own, narrower than the pop-up and than "
                    "the shape it belongs to, one short word after another";
    auto* pPopup = new NoteFrame(m_canvas, pRect, wxPoint(100, 100));
    wxStaticText* pText = TextOf(pPopup);
    ASSERT_NE(pText, nullptr);
    const wxArrayString lines = wxSplit(pText->GetLabel(), '\n', '\0');
    ASSERT_GT(lines.size(), 3u) << pText->GetLabel();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_LE(pText->GetTextExtent(lines[i]).x, 130) << lines[i];
        // Each line takes as many words as fit.
        if (i + 1 < lines.size())
        {
            EXPECT_GT(pText->GetTextExtent(lines[i] + " " + lines[i + 1].BeforeFirst(' ')).x, 130)
                << lines[i];
        }
    }
    pPopup->Dismiss();
}

// A note is shown as typed: an ampersand is no mnemonic marker.
TEST_F(NoteFrameTest, TheNoteShowsEveryCharacterAsTyped)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    for (const char* note : {"Line two & <tag>", "R&&D", "&Save", "a & b && c &",
                             "Research & development && tests, wrapped over & over again"})
    {
        SCOPED_TRACE(note);
        pRect->m_note = wxString::FromUTF8(note);
        auto* pPopup = new NoteFrame(m_canvas, pRect, wxPoint(100, 100));
        wxStaticText* pText = TextOf(pPopup);
        ASSERT_NE(pText, nullptr);
        // Wrapping breaks lines at blanks.
        wxString shown = pText->GetLabelText();
        shown.Replace("\n", " ");
        EXPECT_EQ(shown, pRect->m_note);
        pPopup->Dismiss();
    }
}

// A line or an arrow is as wide as the box of its path, a pixel when it is
// upright: its pop-up is sized as that of a shape whose width is the note's
// own wrap width, never a tall strip of one word a line, nor wider than the
// text it shows.
TEST_F(NoteFrameTest, ALineOrArrowNoteIsSizedAsTheNarrowestShapes)
{
    const wxString note = "A note of a few words on a connector, long enough to take "
                          "several lines of the pop-up at its own wrap width";
    Shape* pReference = AddRect(wxRect(0, 0, 130, 135));
    pReference->m_note = note;
    auto* pShapePopup = new NoteFrame(m_canvas, pReference, wxPoint(100, 100));
    const wxSize expected = pShapePopup->GetSize();
    pShapePopup->Dismiss();
    ASSERT_GT(expected.y, 100) << "several lines";

    Shape* pTop = AddRect(wxRect(500, 0, 180, 135));
    Shape* pBottom = AddRect(wxRect(500, 900, 180, 135));
    Arrow* pUpright = Connect(pTop, pBottom);
    ASSERT_LE(pUpright->m_rect.width, 2);
    const std::vector<Shape*> connectors = {AddLineFrom(wxPoint(100, 300), wxPoint(100, 900)),
                                            AddLineFrom(wxPoint(100, 300), wxPoint(1300, 300)),
                                            pUpright};
    for (Shape* pConnector : connectors)
    {
        SCOPED_TRACE(pConnector->m_objName.utf8_string() + " " +
                     std::to_string(pConnector->m_rect.width));
        pConnector->m_note = note;
        pConnector->m_fontSize = pReference->m_fontSize;
        auto* pPopup = new NoteFrame(m_canvas, pConnector, wxPoint(100, 100));
        EXPECT_EQ(pPopup->GetSize(), expected);
        pPopup->Dismiss();
    }
}

TEST_F(NoteFrameTest, ItsOneShotTimerOfTwoSecondsClosesAndDestroysThePopUp)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    pRect->m_note = "Note";
    pRect->m_noteShown = true;
    auto* pPopup = new NoteFrame(m_canvas, pRect, wxPoint(100, 100));
    pPopup->Show();
    EXPECT_TRUE(pPopup->m_timer.IsRunning());
    EXPECT_TRUE(pPopup->m_timer.IsOneShot());
    EXPECT_EQ(pPopup->m_timer.GetInterval(), 2000);
    const wxWeakRef<NoteFrame> popup(pPopup);
    // What the timer does when it fires, without waiting for it.
    pPopup->m_timer.Notify();
    EXPECT_FALSE(pRect->m_noteShown);
    EXPECT_EQ(NoteFrame::FindFor(m_canvas, pRect), nullptr);
    EXPECT_TRUE(PumpUntil([&popup] { return !popup; })) << "closed but never destroyed";
}

TEST_F(NoteFrameTest, ThePopUpGoesWithItsPage)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    pRect->m_note = "Note";
    pRect->m_noteShown = true;
    auto* pPopup = new NoteFrame(m_canvas, pRect, wxPoint(100, 100));
    pPopup->Show();
    const wxWeakRef<NoteFrame> popup(pPopup);
    m_canvas->Destroy();
    m_canvas = nullptr;
    // Its shape is gone with the page: the pop-up must be too, before its
    // timer could reach the shape.
    EXPECT_TRUE(PumpUntil([&popup] { return !popup; }));
    if (popup)
        popup->m_timer.Notify();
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
