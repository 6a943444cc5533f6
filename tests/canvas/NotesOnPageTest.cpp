// Links and notes as the page offers them: the double-click on a link icon,
// a note icon or elsewhere on an object, the tools that run the commands, and
// the note pop-up that hovering opens, which the page closes wherever it
// forgets the pop-up's shape.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

#include "CanvasInput.h"
#include "DialogExpect.h"
#include "RecordingLauncher.h"
#include "canvas/CommandIds.h"
#include "canvas/NoteDlg.h"
#include "canvas/NoteFrame.h"

namespace
{

class NotesOnPageTest : public InputCanvasTest
{
protected:
    void DoubleClick(const wxPoint& pt) { Mouse(wxEVT_LEFT_DCLICK, pt, true); }
    static wxPoint LinkIcon(const Shape* shape)
    {
        return wxPoint(shape->m_rect.x + shape->m_rect.width / 2, shape->m_rect.y + 15);
    }
    static wxPoint NoteIcon(const Shape* shape)
    {
        return wxPoint(shape->m_rect.x + shape->m_rect.width / 2,
                       shape->m_rect.y + shape->m_rect.height - 15);
    }
    static wxPoint Middle(const Shape* shape)
    {
        return wxPoint(shape->m_rect.x + shape->m_rect.width / 2,
                       shape->m_rect.y + shape->m_rect.height / 2);
    }
    // The middle of the area where obj's link (or note) icon is hit, found in
    // the area its paint reaches: lines and arrows place their icons
    // themselves.
    static wxPoint IconOf(Shape* obj, bool link)
    {
        const wxRect area = obj->GetPaintRect();
        wxRect found;
        for (int y = area.y; y < area.GetBottom(); ++y)
            for (int x = area.x; x < area.GetRight(); ++x)
                if (link ? obj->HitTestLinkIcon(wxPoint(x, y))
                         : obj->HitTestNoteIcon(wxPoint(x, y)))
                    found.Union(wxRect(x, y, 1, 1));
        EXPECT_FALSE(found.IsEmpty()) << obj->m_objName;
        return found.GetPosition() + found.GetSize() / 2;
    }
    size_t PopupCount() const
    {
        size_t n = 0;
        for (const wxWindow* pChild : m_canvas->GetChildren())
            if (auto* pPopup = dynamic_cast<const NoteFrame*>(pChild))
                if (!pPopup->IsDismissed())
                    ++n;
        return n;
    }
    static void Tick(NoteFrame* popup)
    {
        wxTimerEvent tick(popup->m_timer);
        popup->ProcessWindowEvent(tick);
    }
    // A shape with a note, and its pop-up opened by hovering over the icon.
    NoteFrame* OpenPopup(Shape*& shape)
    {
        shape = AddRect(400, 300);
        shape->m_note = "A note";
        Hover(NoteIcon(shape));
        return NoteFrame::FindFor(m_canvas, shape);
    }
};

ExpectDialog<NoteDlg> ExpectNoteOf(const wxString& note, int id = wxID_CANCEL)
{
    return ExpectDialog<NoteDlg>(
        [=](NoteDlg* dlg)
        {
            EXPECT_EQ(dlg->m_note, note);
            return id;
        });
}

} // namespace

// ---------------------------------------------------------------- double-click

TEST_F(NotesOnPageTest, DoubleClickOnTheLinkIconOpensTheAddressOrTheFile)
{
    RecordingLauncher launcher;
    Shape* pWeb = AddRect(200, 200);
    pWeb->m_fileName = "/tmp/notes.txt";
    pWeb->m_url = "example.org/page";
    Shape* pFile = AddRect(600, 200);
    pFile->m_fileName = "/tmp/some folder/notes.txt";

    DoubleClick(LinkIcon(pWeb));
    EXPECT_EQ(launcher.m_urls, std::vector<wxString>{"http://example.org/page"});
    DoubleClick(LinkIcon(pFile));
    EXPECT_EQ(launcher.m_files, std::vector<wxString>{"/tmp/some folder/notes.txt"});

    launcher.m_succeed = false;
    wxTEST_DIALOG(DoubleClick(LinkIcon(pFile)),
                  ExpectBox("Erreur", "Impossible d'ouvrir le fichier ", wxID_OK, wxICON_ERROR));
    EXPECT_FALSE(m_canvas->m_editingText);
}

TEST_F(NotesOnPageTest, DoubleClickOnTheNoteIconEditsThatNoteElsewhereTheText)
{
    Shape* pSelected = AddRect(200, 200);
    Shape* pNoted = AddRect(600, 200);
    pNoted->m_note = "Its note";
    pNoted->m_text = "Its text";
    SelectAll({pSelected});

    wxTEST_DIALOG(DoubleClick(NoteIcon(pNoted)), ExpectNoteOf("Its note", wxID_OK));
    EXPECT_FALSE(m_canvas->m_editingText);

    DoubleClick(Middle(pNoted));
    EXPECT_TRUE(m_canvas->m_editingText);
    EXPECT_EQ(m_canvas->m_editedShape, pNoted);
    m_canvas->EndTextEdit();
    EXPECT_EQ(pNoted->m_text, "Its text");

    // On the empty page nothing happens.
    DoubleClick(wxPoint(1200, 900));
    EXPECT_FALSE(m_canvas->m_editingText);
}

TEST_F(NotesOnPageTest, TheToolsRunTheCommandsOnTheObjectClicked)
{
    Shape* pFirst = AddRect(200, 200);
    Shape* pSecond = AddRect(600, 200);
    pSecond->m_note = "second";
    SelectAll({pFirst});
    m_canvas->SetTool(ID_ADD_NOTE);
    wxTEST_DIALOG(Click(Middle(pSecond)), ExpectNoteOf("second"));

    m_canvas->SetTool(ID_ERASE_NOTE);
    wxTEST_DIALOG(Click(Middle(pSecond)),
                  ExpectBox("Delete Note",
                            "Do you really want to delete the note or the commentary of the "
                            "selected shape?\n\n",
                            wxID_YES));
    EXPECT_TRUE(pSecond->m_note.empty());

    // A title takes no note: the tool does nothing on it.
    Title* pTitle = AddTitleAt(wxPoint(200, 600), "A title");
    m_canvas->SetTool(ID_ADD_NOTE);
    Click(Middle(pTitle));
}

// The link and note icons of lines and arrows answer as a shape's do, also
// where an arrow between two members lies over their cluster.
TEST_F(NotesOnPageTest, TheIconsOfLinesAndArrowsOpenTheLinkAndTheNote)
{
    RecordingLauncher launcher;
    Line* pLine = AddLineFrom(wxPoint(100, 700), wxPoint(500, 700));
    Shape* pA = AddRect(200, 200);
    Shape* pB = AddRect(700, 200);
    Arrow* pArrow = Connect(pA, pB);
    Shape* pMemberA = AddRect(300, 450);
    Shape* pMemberB = AddRect(800, 450);
    AddCluster(wxRect(150, 340, 850, 250), {pMemberA, pMemberB});
    Arrow* pInside = Connect(pMemberA, pMemberB, 2);
    struct Case
    {
        Shape* obj;
        const char* what;
    };
    const Case cases[] = {{pLine, "line"}, {pArrow, "arrow"}, {pInside, "arrow-in-a-cluster"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.obj->m_url = wxString("example.org/") + c.what;
        c.obj->m_note = wxString("note of the ") + c.what;
        launcher.m_urls.clear();
        DoubleClick(IconOf(c.obj, true));
        EXPECT_EQ(launcher.m_urls, std::vector<wxString>{"http://example.org/" + wxString(c.what)});

        SelectAll({pA});
        wxTEST_DIALOG(DoubleClick(IconOf(c.obj, false)), ExpectNoteOf(c.obj->m_note, wxID_OK));
        EXPECT_FALSE(m_canvas->m_editingText);

        Hover(IconOf(c.obj, false));
        NoteFrame* pPopup = NoteFrame::FindFor(m_canvas, c.obj);
        ASSERT_NE(pPopup, nullptr);
        Tick(pPopup);
    }
}

// ---------------------------------------------------------------- the pop-up

TEST_F(NotesOnPageTest, HoveringOverANoteIconOpensOnePopUpAtATime)
{
    Shape* pShape = nullptr;
    NoteFrame* pPopup = OpenPopup(pShape);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pShape->m_noteShown);
    Hover(NoteIcon(pShape) + wxPoint(1, 0));
    EXPECT_EQ(PopupCount(), 1u);

    // Once it has closed, the next movement on the icon opens a new one.
    Tick(pPopup);
    EXPECT_EQ(PopupCount(), 0u);
    Hover(NoteIcon(pShape));
    EXPECT_EQ(PopupCount(), 1u);

    // No note, or icons hidden: no pop-up.
    Shape* pBare = AddRect(900, 300);
    Hover(NoteIcon(pBare));
    EXPECT_EQ(NoteFrame::FindFor(m_canvas, pBare), nullptr);
    Shape* pHidden = AddRect(900, 700);
    pHidden->m_note = "hidden";
    m_canvas->SetShowIcons(false);
    Hover(NoteIcon(pHidden));
    EXPECT_EQ(NoteFrame::FindFor(m_canvas, pHidden), nullptr);
}

TEST_F(NotesOnPageTest, AClickOnThePopUpEditsTheNoteAfterTheClick)
{
    Shape* pShape = nullptr;
    NoteFrame* pPopup = OpenPopup(pShape);
    ASSERT_NE(pPopup, nullptr);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(pPopup);
    wxTEST_DIALOG(
        {
            pPopup->ProcessWindowEvent(click);
            EXPECT_EQ(PopupCount(), 0u);
            PumpEvents(20);
        },
        ExpectNoteOf("A note", wxID_OK));
}

TEST_F(NotesOnPageTest, ThePageClosesThePopUpOfEveryObjectItForgets)
{
    // Deleted, replaced by undo, cleared with the page, or gone with its
    // cluster: the pop-up goes, and a tick already on its way touches nothing.
    struct Case
    {
        const char* what;
        bool member;
        std::function<void(Shape*)> forget;
    };
    const Case cases[] = {
        {"the Delete key", false,
         [this](Shape* s)
         {
             SelectAll({s});
             Key(WXK_DELETE);
         }},
        {"the delete tool", false,
         [this](Shape* s)
         {
             m_canvas->SetTool(ID_DELETE);
             Click(Middle(s));
         }},
        {"undo", false, [this](Shape*) { m_canvas->Undo(); }},
        {"redo", false,
         [this](Shape*)
         {
             m_canvas->Undo();
             m_canvas->Redo();
         }},
        {"a cleared page", false, [this](Shape*) { m_canvas->ClearModel(); }},
        {"its cluster deleted", true, [this](Shape* s) { m_canvas->DeleteCluster(s->m_cluster); }},
        {"a member deleted", true, [this](Shape* s) { m_canvas->DeleteShape(s); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_canvas->ClearModel();
        m_canvas->m_history.Clear();
        Shape* pShape = AddRect(400, 300);
        pShape->m_note = "A note";
        if (c.member)
            AddCluster(wxRect(250, 150, 600, 400), {pShape, AddRect(650, 300)});
        m_canvas->PushUndo();
        // A change after the step, for undo and redo to take back: a step
        // equal to the page is passed over.
        pShape->Move(wxPoint(0, 10));
        Hover(NoteIcon(pShape));
        NoteFrame* pPopup = NoteFrame::FindFor(m_canvas, pShape);
        ASSERT_NE(pPopup, nullptr);

        c.forget(pShape);

        EXPECT_EQ(PopupCount(), 0u);
        Tick(pPopup);
        PumpEvents(1);
    }
}
