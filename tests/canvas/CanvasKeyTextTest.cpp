// The page's keys and its in-place text control: nudging, select all, copy,
// paste, delete and zoom keys, which keys are consumed, and typing a new free
// title or the text of an object.
#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <vector>

#include "shapes/Arrow.h"
#include "CanvasInput.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/ShapeClipboard.h"
#include "shapes/Title.h"

namespace
{

class KeyTest : public InputCanvasTest
{
protected:
    void TearDown() override
    {
        g_shapeClipboard.Clear();
        InputCanvasTest::TearDown();
    }
};

class TextEditTest : public InputCanvasTest
{
protected:
    wxTextCtrl* Ctrl() const { return m_canvas->m_textCtrl; }
    // Replaces what the control holds as typing would (the text event runs).
    void Type(const wxString& text) { Ctrl()->SetValue(text); }
};

} // namespace

// Arrow keys move every selected object 2 pixels and mark the model
// modified; with nothing selected they move nothing and go on to the window.
TEST_F(KeyTest, ArrowKeysNudgeTheSelection)
{
    Shape* pA = AddRect(200, 200);
    Shape* pB = AddRect(600, 200);
    Shape* pOther = AddRect(1000, 200);
    const wxRect otherRect = pOther->m_rect;
    struct Case
    {
        int key;
        int modifiers;
        wxPoint step;
    };
    const Case cases[] = {
        {WXK_LEFT, wxMOD_NONE, {-2, 0}},    {WXK_RIGHT, wxMOD_NONE, {2, 0}},
        {WXK_UP, wxMOD_NONE, {0, -2}},      {WXK_DOWN, wxMOD_NONE, {0, 2}},
        {WXK_LEFT, wxMOD_CONTROL, {-2, 0}}, // Ctrl too
    };
    m_canvas->Select(pA);
    m_canvas->Select(pB);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        const wxPoint a = pA->m_rect.GetTopLeft();
        const wxPoint b = pB->m_rect.GetTopLeft();
        m_canvas->m_modified = false;
        EXPECT_TRUE(Key(c.key, c.modifiers));
        EXPECT_EQ(pA->m_rect.GetTopLeft(), a + c.step);
        EXPECT_EQ(pB->m_rect.GetTopLeft(), b + c.step);
        EXPECT_TRUE(m_canvas->m_modified);
    }
    EXPECT_EQ(pOther->m_rect, otherRect);

    m_canvas->Unselect(nullptr);
    m_canvas->m_modified = false;
    const wxRect aRect = pA->m_rect;
    EXPECT_FALSE(Key(WXK_LEFT));
    EXPECT_EQ(pA->m_rect, aRect);
    EXPECT_FALSE(m_canvas->m_modified);
}

// Ctrl+A in either case selects the free shapes only.
TEST_F(KeyTest, CtrlASelectsEveryFreeShape)
{
    Shape* pA = AddRect(200, 200);
    Shape* pB = AddRect(600, 200);
    Shape* pMember = AddRect(1000, 200);
    auto* pCluster = new Cluster(wxPoint(850, 100), 2, m_canvas);
    pCluster->SetRect(850, 100, 300, 250);
    pCluster->AddMember(pMember);
    m_canvas->m_clusters.push_back(pCluster);
    auto* pArrow = new Arrow(pA, pB, 1);
    pArrow->m_canvas = m_canvas;
    m_canvas->m_arrows.push_back(pArrow);

    for (int key : {'A', 'a'})
    {
        SCOPED_TRACE(key);
        m_canvas->Unselect(nullptr);
        EXPECT_TRUE(Key(key, wxMOD_CONTROL));
        EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pA, pB}));
        EXPECT_FALSE(pCluster->m_selected);
        EXPECT_FALSE(pMember->m_selected);
        EXPECT_FALSE(pArrow->m_selected);
        // Pressed again: nothing twice.
        EXPECT_TRUE(Key(key, wxMOD_CONTROL));
        EXPECT_EQ(m_canvas->m_selection.size(), 2u);
    }
    // Without Ctrl the letter is not the page's.
    EXPECT_FALSE(Key('A'));
}

// Ctrl+C records an undo step and puts copies of the selection, arrows left
// out, on the shape clipboard.
TEST_F(KeyTest, CtrlCCopiesTheSelection)
{
    Shape* pA = AddRect(200, 200);
    pA->m_text = "copied";
    Shape* pB = AddRect(600, 200);
    auto* pArrow = new Arrow(pA, pB, 1);
    pArrow->m_canvas = m_canvas;
    m_canvas->m_arrows.push_back(pArrow);
    m_canvas->Select(pA);
    m_canvas->Select(pArrow);
    const size_t undo = m_canvas->m_history.UndoCount();
    EXPECT_TRUE(Key('c', wxMOD_CONTROL));
    EXPECT_EQ(m_canvas->m_history.UndoCount(), undo + 1);
    ASSERT_EQ(g_shapeClipboard.Held().size(), 1u);
    EXPECT_EQ(g_shapeClipboard.Held()[0]->m_text, "copied");
    EXPECT_NE(g_shapeClipboard.Held()[0], pA);
}

// The keys the page acts on are consumed, so that the menu's accelerator of
// the same key does not act again; the others go on to the main window.
TEST_F(KeyTest, ConsumesOnlyTheKeysItActsOn)
{
    struct Case
    {
        int key;
        int modifiers;
        bool consumed;
    };
    const Case cases[] = {
        {'C', wxMOD_CONTROL, true},         {'V', wxMOD_CONTROL, true},
        {'v', wxMOD_CONTROL, true},         {WXK_DELETE, wxMOD_NONE, true},
        {WXK_NUMPAD_ADD, wxMOD_NONE, true}, {WXK_NUMPAD_SUBTRACT, wxMOD_NONE, true},
        {'Z', wxMOD_CONTROL, false},        {'Z', wxMOD_CONTROL | wxMOD_SHIFT, false},
        {'S', wxMOD_CONTROL, false},        {'X', wxMOD_CONTROL, true},
        {WXK_TAB, wxMOD_NONE, false},       {WXK_RETURN, wxMOD_NONE, false},
        {'+', wxMOD_SHIFT, false},          {WXK_BACK, wxMOD_NONE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.modifiers);
        EXPECT_EQ(Key(c.key, c.modifiers), c.consumed);
    }
}

// Delete marks the model modified even with nothing selected.
TEST_F(KeyTest, DeleteMarksTheModelModified)
{
    m_canvas->m_modified = false;
    EXPECT_TRUE(Key(WXK_DELETE));
    EXPECT_TRUE(m_canvas->m_modified);
}

TEST_F(KeyTest, DeleteRemovesTheSelection)
{
    Shape* pA = AddRect(200, 200);
    Shape* pKept = AddRect(600, 200);
    m_canvas->Select(pA);
    EXPECT_TRUE(Key(WXK_DELETE));
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pKept}));
    EXPECT_TRUE(m_canvas->m_selection.empty());
}

TEST_F(KeyTest, CtrlVPastesTheClipboard)
{
    Shape* pA = AddRect(200, 200);
    m_canvas->Select(pA);
    EXPECT_TRUE(Key('C', wxMOD_CONTROL));
    EXPECT_TRUE(Key('V', wxMOD_CONTROL));
    EXPECT_EQ(m_canvas->m_shapes.size(), 2u);
}

// Ctrl+X, which the shape menu shows beside "Cut", cuts the selection: it
// goes to the clipboard and off the page, and Ctrl+V brings it back.
TEST_F(KeyTest, CtrlXCutsTheSelection)
{
    Shape* pA = AddRect(200, 200);
    pA->m_text = "cut";
    Shape* pKept = AddRect(600, 200);
    m_canvas->Select(pA);
    for (int key : {'X', 'x'})
    {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Key(key, wxMOD_CONTROL));
        EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pKept}));
        EXPECT_TRUE(m_canvas->m_selection.empty());
        ASSERT_EQ(g_shapeClipboard.Held().size(), 1u);
        EXPECT_EQ(g_shapeClipboard.Held()[0]->m_text, "cut");
        EXPECT_TRUE(Key('V', wxMOD_CONTROL));
        ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
        EXPECT_EQ(m_canvas->m_shapes[1]->m_text, "cut");
        pA = m_canvas->m_shapes[1];
        m_canvas->Select(pA);
    }
}

// The keypad's add and subtract keys zoom by 1.2 at once.
TEST_F(KeyTest, KeypadKeysZoom)
{
    EXPECT_TRUE(Key(WXK_NUMPAD_ADD));
    EXPECT_NEAR(m_canvas->m_zoom, 1.2, 1e-12);
    EXPECT_TRUE(Key(WXK_NUMPAD_ADD));
    EXPECT_NEAR(m_canvas->m_zoom, 1.44, 1e-12);
    EXPECT_TRUE(Key(WXK_NUMPAD_SUBTRACT));
    EXPECT_NEAR(m_canvas->m_zoom, 1.2, 1e-12);
}

// A press with the free-title tool opens a single-line bold entry; the next
// press places the title typed at the first press point and leaves the
// selection tool current. Nothing typed, no title: no invisible object to
// save, hit or place things around, and no change to the page.
TEST_F(TextEditTest, FreeTitleEntry)
{
    for (const wxString& typed : {wxString("A new title"), wxString()})
    {
        SCOPED_TRACE(typed.utf8_string());
        m_canvas->SetTool(ID_FREE_TITLE);
        const size_t count = m_canvas->m_shapes.size();
        const wxPoint at(300, 200 + 100 * int(count));
        Click(at);
        ASSERT_NE(Ctrl(), nullptr);
        EXPECT_TRUE(m_canvas->m_editingText);
        EXPECT_EQ(m_canvas->m_editedShape, nullptr);
        EXPECT_FALSE(Ctrl()->IsMultiLine());
        EXPECT_EQ(Ctrl()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(Ctrl()->GetFont().GetPointSize(), m_canvas->m_titleFontSize);
        EXPECT_EQ(Ctrl()->GetSize().x, 400);
        EXPECT_EQ(Ctrl()->GetValue(), "");
        Type(typed);

        m_canvas->m_modified = false;
        Click(wxPoint(1500, 1500));
        EXPECT_EQ(Ctrl(), nullptr);
        EXPECT_FALSE(m_canvas->m_editingText);
        EXPECT_EQ(m_canvas->m_tool, ID_SELECTION);
        if (typed.empty())
        {
            EXPECT_EQ(m_canvas->m_shapes.size(), count);
            EXPECT_EQ(m_canvas->HitTest(at + wxPoint(3, 3)), nullptr);
            EXPECT_FALSE(m_canvas->m_modified);
            continue;
        }
        ASSERT_EQ(m_canvas->m_shapes.size(), count + 1);
        Shape* pTitle = m_canvas->m_shapes.back();
        EXPECT_EQ(pTitle->m_objName, "TITLE");
        EXPECT_EQ(pTitle->m_text, typed);
        EXPECT_EQ(pTitle->m_rect.GetTopLeft(), at);
        EXPECT_EQ(pTitle->m_fontSize, m_canvas->m_titleFontSize);
        EXPECT_EQ(pTitle->m_number, 0);
        EXPECT_TRUE(m_canvas->m_modified);
    }
}

// An empty free title ended by a command (here Undo) leaves no step of its
// own: Undo takes back the change made before it.
TEST_F(TextEditTest, AnEmptyFreeTitleIsNoStepToUndo)
{
    m_canvas->SetTool(ID_RECTANGLE);
    Click(wxPoint(300, 300));
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    m_canvas->SetTool(ID_FREE_TITLE);
    Click(wxPoint(800, 300));
    ASSERT_NE(Ctrl(), nullptr);
    m_canvas->Undo();
    EXPECT_EQ(Ctrl(), nullptr);
    EXPECT_TRUE(m_canvas->m_shapes.empty());
}

// Editing an object shows its text in a control of its kind's form, laid
// over its text; the object shows no text meanwhile and is unselected.
TEST_F(TextEditTest, ControlFormByKind)
{
    Shape* pRect = AddRect(200, 200);
    m_canvas->m_clickPoint = wxPoint(500, 100);
    m_canvas->AddTitle("title");
    Shape* pTitle = m_canvas->m_shapes.back();
    auto* pLine = new Line(wxPoint(100, 600), wxPoint(500, 600), m_canvas);
    m_canvas->m_shapes.push_back(pLine);
    Shape* pA = AddRect(800, 200);
    auto* pArrow = new Arrow(pRect, pA, 1);
    pArrow->m_canvas = m_canvas;
    m_canvas->m_arrows.push_back(pArrow);
    Cluster* pCluster = AddCluster(wxRect(900, 500, 400, 300));
    pCluster->m_text = "cluster";

    // widthCut: a shape's control is 10 narrower than its text; a title's is
    // as wide as its box, which fits its text on one line, and widens by 50
    // once the text set in it nearly fills it.
    struct Case
    {
        Shape* obj;
        bool multiline;
        bool bold;
        int widthCut;
        bool whiteBackground;
    };
    const Case cases[] = {
        {pRect, true, false, 10, false},  {pTitle, false, true, 0, false},
        {pLine, true, false, 10, false},  {pArrow, true, false, 10, true},
        {pCluster, true, true, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.obj->m_objName.utf8_string());
        c.obj->m_text = "some text";
        c.obj->m_fillColour = *wxYELLOW;
        m_canvas->Select(c.obj);
        m_canvas->StartTextEdit(c.obj);
        ASSERT_NE(Ctrl(), nullptr);
        EXPECT_TRUE(m_canvas->m_editingText);
        EXPECT_EQ(m_canvas->m_editedShape, c.obj);
        EXPECT_EQ(Ctrl()->IsMultiLine(), c.multiline);
        EXPECT_EQ(Ctrl()->GetFont().GetWeight(), c.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(Ctrl()->GetFont().GetPointSize(), c.obj->m_fontSize);
        EXPECT_EQ(Ctrl()->GetValue(), "some text");
        EXPECT_EQ(Ctrl()->GetBackgroundColour(), c.whiteBackground ? *wxWHITE : *wxYELLOW);
        EXPECT_TRUE(c.obj->m_text.empty());
        EXPECT_FALSE(c.obj->m_selected);
        EXPECT_EQ(Ctrl()->GetPosition(),
                  c.obj->m_textRect.GetTopLeft() + wxPoint(0, c.obj == pCluster ? 20 : 0));
        int width = c.obj->m_textRect.width - c.widthCut;
        if (c.obj == pTitle &&
            m_canvas->GetTextSize("some text", m_canvas->m_titleFontSize).x + 20 >= width)
            width += 50;
        EXPECT_EQ(Ctrl()->GetSize().x, width);
        EXPECT_TRUE(Ctrl()->IsShown());

        m_canvas->EndTextEdit();
        EXPECT_EQ(c.obj->m_text, "some text");
        EXPECT_EQ(m_canvas->m_editedShape, nullptr);
        EXPECT_EQ(m_canvas->m_tool, ID_SELECTION);
    }
}

// A double-click on an object without text opens an editor one line high, as
// high as the text box of one line, so that what is typed shows at once.
TEST_F(TextEditTest, ADoubleClickOnAnObjectWithoutTextOpensAnEditorOneLineHigh)
{
    Shape* pRect = AddRect(200, 200);
    Hex* pHex = AddHex(wxPoint(500, 200));
    Circle* pCircle = AddCircleAt(wxPoint(800, 200));
    Line* pLine = AddLineFrom(wxPoint(100, 500), wxPoint(400, 500));
    Shape* pTail = AddRect(600, 600);
    Shape* pHead = AddRect(1000, 600);
    Arrow* pArrow = Connect(pTail, pHead);
    const struct
    {
        Shape* obj;
        wxPoint at;
        int fontSize;
    } cases[] = {
        {pRect, wxPoint(200, 200), pRect->m_fontSize},
        {pHex, wxPoint(500, 200), pHex->m_fontSize},
        {pCircle, wxPoint(800, 200), pCircle->m_fontSize},
        {pLine, wxPoint(250, 500), 12},
        {pArrow, wxPoint(800, 600), 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.obj->m_objName.utf8_string());
        ASSERT_TRUE(c.obj->m_text.empty());
        Mouse(wxEVT_LEFT_DCLICK, c.at, true);
        ASSERT_NE(Ctrl(), nullptr);
        ASSERT_EQ(m_canvas->m_editedShape, c.obj);
        const int oneLine = m_canvas->GetTextSize(wxEmptyString, c.fontSize).y;
        ASSERT_GT(oneLine, 1);
        EXPECT_EQ(Ctrl()->GetSize().y, oneLine);
        Type("typed");
        m_canvas->EndTextEdit();
        EXPECT_EQ(c.obj->m_text, "typed");
    }
}

// At zoom 2 the control's font is twice the object's and a shape's control
// is twice its text width less 20.
TEST_F(TextEditTest, ControlFollowsTheZoom)
{
    Shape* pRect = AddRect(200, 200);
    pRect->m_fontSize = 11;
    m_canvas->m_zoom = 2.0;
    m_canvas->SetScale(2.0, 2.0);
    m_canvas->StartTextEdit(pRect);
    ASSERT_NE(Ctrl(), nullptr);
    EXPECT_EQ(Ctrl()->GetFont().GetPointSize(), 22);
    EXPECT_EQ(Ctrl()->GetSize().x, 2 * pRect->m_textRect.width - 20);
    wxPoint corner = pRect->m_textRect.GetTopLeft();
    m_canvas->LogicalToDevice(corner);
    EXPECT_EQ(Ctrl()->GetPosition(), corner);
    m_canvas->EndTextEdit();
}

// Starting to edit an untitled cluster moves it up to make room for its
// title, by 30 model pixels times the zoom, each time it starts untitled.
TEST_F(TextEditTest, UntitledClusterMovesUp)
{
    for (double zoom : {1.0, 2.0})
    {
        SCOPED_TRACE(zoom);
        m_canvas->m_zoom = zoom;
        m_canvas->SetScale(zoom, zoom);
        Cluster* pCluster = AddCluster(wxRect(200, 300, 400, 300));
        const int step = int(30 * zoom);
        m_canvas->StartTextEdit(pCluster);
        EXPECT_EQ(pCluster->m_rect, wxRect(200, 300 - step, 400, 300));
        m_canvas->EndTextEdit(); // still untitled
        m_canvas->StartTextEdit(pCluster);
        EXPECT_EQ(pCluster->m_rect, wxRect(200, 300 - 2 * step, 400, 300));
        Type("Named");
        m_canvas->EndTextEdit();
        m_canvas->StartTextEdit(pCluster);
        EXPECT_EQ(pCluster->m_rect, wxRect(200, 300 - 2 * step, 400, 300));
        m_canvas->EndTextEdit();
    }
}

// One trailing line feed goes when the edit ends; nothing else is trimmed.
TEST_F(TextEditTest, OneTrailingLineFeedGoes)
{
    Shape* pRect = AddRect(200, 200);
    const std::pair<const char*, const char*> cases[] = {
        {"text\n", "text"},   {"text\n\n", "text\n"},
        {"text\r", "text\r"}, {"text", "text"},
        {"\n", ""},           {"", ""},
        {"a\nb", "a\nb"},
    };
    for (const auto& [typed, kept] : cases)
    {
        SCOPED_TRACE(typed);
        m_canvas->StartTextEdit(pRect);
        Type(typed);
        m_canvas->EndTextEdit();
        EXPECT_EQ(pRect->m_text, kept);
    }
}

// Return in the control ends the edit from inside the control's own key
// handler: the control is hidden at once, forgotten by the page, and
// destroyed only once that handler has returned.
TEST_F(TextEditTest, ReturnEndsTheEditWithoutDestroyingTheControlInItsHandler)
{
    Shape* pRect = AddRect(200, 200);
    for (int way = 0; way < 2; ++way)
    {
        SCOPED_TRACE(way);
        m_canvas->StartTextEdit(pRect);
        wxWeakRef<wxTextCtrl> ctrl(Ctrl());
        Type(way == 0 ? "by Return" : "by Enter");
        if (way == 0)
        {
            EXPECT_TRUE(Key(WXK_RETURN, wxMOD_NONE, ctrl.get()));
        }
        else
        {
            wxCommandEvent enter(wxEVT_TEXT_ENTER, ctrl->GetId());
            enter.SetEventObject(ctrl.get());
            ctrl->ProcessWindowEvent(enter); // reaches the page
        }
        EXPECT_EQ(pRect->m_text, way == 0 ? "by Return" : "by Enter");
        EXPECT_EQ(Ctrl(), nullptr);
        EXPECT_FALSE(m_canvas->m_editingText);
        ASSERT_TRUE(ctrl);
        EXPECT_FALSE(ctrl->IsShown());
        EXPECT_TRUE(PumpUntil([&] { return !ctrl; }));
    }
}

// Ctrl+Return breaks the line at the caret and keeps the edit open; other
// keys are the control's own typing.
TEST_F(TextEditTest, CtrlReturnBreaksTheLine)
{
    Shape* pRect = AddRect(200, 200);
    pRect->m_text = "first";
    m_canvas->StartTextEdit(pRect);
    EXPECT_TRUE(Key(WXK_RETURN, wxMOD_CONTROL, Ctrl()));
    ASSERT_NE(Ctrl(), nullptr);
    Ctrl()->AppendText("second");
    EXPECT_EQ(Ctrl()->GetValue(), "first\nsecond");
    EXPECT_FALSE(Key('x', wxMOD_NONE, Ctrl()));
    m_canvas->EndTextEdit();
    EXPECT_EQ(pRect->m_text, "first\nsecond");
}

// An object's control grows by whole lines, upward by half a line each time;
// a title's widens by 50 pixels once its text nearly fills it.
TEST_F(TextEditTest, ControlGrowsWhileTyping)
{
    // A line's text rectangle is one line high.
    auto* pLine = new Line(wxPoint(100, 300), wxPoint(500, 300), m_canvas);
    pLine->m_text = "x";
    m_canvas->m_shapes.push_back(pLine);
    m_canvas->StartTextEdit(pLine);
    const int charHeight = Ctrl()->GetCharHeight();
    const wxRect before = Ctrl()->GetRect();
    Type("one\ntwo\nthree");
    EXPECT_EQ(Ctrl()->GetSize().y, 3 * charHeight + 10);
    EXPECT_EQ(Ctrl()->GetPosition().y, before.y - charHeight / 2);
    EXPECT_EQ(Ctrl()->GetSize().x, before.width);
    m_canvas->EndTextEdit();

    m_canvas->SetTool(ID_FREE_TITLE);
    Click(wxPoint(600, 600));
    ASSERT_NE(Ctrl(), nullptr);
    EXPECT_EQ(Ctrl()->GetSize().x, 400);
    wxString text;
    while (m_canvas->GetTextSize(text, m_canvas->m_titleFontSize).x + 20 < 400)
        text += "m";
    Type(text.Mid(1));
    EXPECT_EQ(Ctrl()->GetSize().x, 400);
    Type(text);
    EXPECT_EQ(Ctrl()->GetSize().x, 450);
    m_canvas->EndTextEdit();
}

// A press with the free-title tool on an object edits its text; the next
// press ends that edit before it does anything else.
TEST_F(TextEditTest, PressesOpenAndEndEdits)
{
    Shape* pRect = AddRect(200, 200);
    pRect->m_text = "old";
    m_canvas->SetTool(ID_FREE_TITLE);
    Click(wxPoint(200, 200));
    ASSERT_NE(Ctrl(), nullptr);
    EXPECT_EQ(m_canvas->m_editedShape, pRect);
    Type("new");
    // Ends the edit, then (the selection tool being current) selects.
    Click(wxPoint(200, 200));
    EXPECT_EQ(pRect->m_text, "new");
    EXPECT_EQ(Ctrl(), nullptr);
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pRect}));
}

// An object that goes away while its text is edited takes no text.
TEST_F(TextEditTest, EditedObjectGoneMeanwhile)
{
    Shape* pRect = AddRect(200, 200);
    m_canvas->StartTextEdit(pRect);
    Type("lost");
    auto& shapes = m_canvas->m_shapes;
    shapes.erase(std::find(shapes.begin(), shapes.end(), pRect));
    m_canvas->m_selection.clear();
    pRect->m_deleting = true;
    delete pRect;
    m_canvas->EndTextEdit();
    EXPECT_EQ(m_canvas->m_editedShape, nullptr);
    EXPECT_FALSE(m_canvas->m_editingText);
}

// Opening a second edit while one is open keeps what was typed in the first.
TEST_F(TextEditTest, ASecondEditKeepsTheFirst)
{
    Shape* pFirst = AddRect(200, 200);
    Shape* pSecond = AddRect(600, 200);
    m_canvas->StartTextEdit(pFirst);
    Type("typed first");
    m_canvas->StartTextEdit(pSecond);
    EXPECT_EQ(pFirst->m_text, "typed first");
    EXPECT_EQ(m_canvas->m_editedShape, pSecond);
    m_canvas->EndTextEdit();
}

// Editing empties the object's text while the control holds it. Whatever
// saves, undoes or redoes the page ends the edit first, keeping what was
// typed: "Budget" edited to "Budget 2025" is never saved empty.
TEST_F(TextEditTest, SavingUndoingAndRedoingEndTheEditKeepingTheText)
{
    TempDir dir;
    Shape* pRect = AddRect(200, 200);
    pRect->m_text = "Budget";

    m_canvas->StartTextEdit(pRect);
    Type("Budget 2025");
    wxString path = dir.File("budget.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));
    EXPECT_EQ(Ctrl(), nullptr);
    EXPECT_EQ(pRect->m_text, "Budget 2025");
    EXPECT_NE(ReadFileBytes(path).find("text=\"Budget 2025\""), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path).find("text=\"\""), std::string::npos);

    // Undo ends the edit as one more change, then takes it back.
    m_canvas->StartTextEdit(m_canvas->m_shapes[0]);
    Type("Budget 2026");
    m_canvas->Undo();
    EXPECT_EQ(Ctrl(), nullptr);
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_EQ(m_canvas->m_shapes[0]->m_text, "Budget 2025");
    m_canvas->Redo();
    EXPECT_EQ(m_canvas->m_shapes[0]->m_text, "Budget 2026");

    m_canvas->StartTextEdit(m_canvas->m_shapes[0]);
    Type("Budget 2027");
    m_canvas->Redo(); // nothing to redo: the text stays
    EXPECT_EQ(Ctrl(), nullptr);
    EXPECT_EQ(m_canvas->m_shapes[0]->m_text, "Budget 2027");

    // An edit ended as usual is taken back by one Undo to the text before it,
    // never to the object emptied while the control held its text.
    m_canvas->StartTextEdit(m_canvas->m_shapes[0]);
    Type("Budget 2028");
    m_canvas->EndTextEdit();
    m_canvas->Undo();
    EXPECT_EQ(m_canvas->m_shapes[0]->m_text, "Budget 2027");
}
