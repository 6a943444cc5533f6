// Links and notes of a page: the four commands with their dialogs, their undo
// steps and the modified flag, and the two dialogs themselves.
#include <gtest/gtest.h>

#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>

#include "DialogExpect.h"
#include "PageBuilder.h"
#include "canvas/CommandIds.h"
#include "canvas/LinkDlg.h"
#include "canvas/NoteDlg.h"

namespace
{

// The %s receives the link that the confirmation box names; when a shape has both a file and a web
// address, the file name is the one shown, as CommandsWorkOnTheLastSelectedObject expects.
const wxString kBreakQuestion =
    "Do you really want to delete the following link of the selected shape?\n\n %s";
// Unlike the link question, no text of the note is inserted: the box text must match this string
// exactly, including the two trailing line breaks.
const wxString kEraseQuestion =
    "Do you really want to delete the note or the commentary of the selected shape?\n\n";

// Adds to the page fixture a count of undo steps, a way to make an object current again, and a
// temporary folder for files that the link dialog accepts.
class LinksNotesTest : public PageTest
{
protected:
    // Each command is expected to record either no step or exactly one, so comparing this count
    // with 0 or 1 tells which happened.
    size_t UndoSteps() const { return m_canvas->m_history.UndoCount(); }
    // obj becomes the current object of the commands.
    void MakeCurrent(Shape* obj) { m_canvas->m_selection.push_back(obj); }
    // A file to link to: the dialog takes only one that exists.
    wxString ExistingFile(const wxString& name)
    {
        // The file must exist, because the dialog's file picker refuses a missing one when OK is
        // pressed.
        const wxString path = m_dir.File(name);
        // EXPECT rather than ASSERT: a gtest ASSERT can only be used in a function that returns
        // void, and this one returns the path.
        EXPECT_TRUE(WriteFileBytes(path, "linked"));
        return path;
    }

    // Owns the files made by ExistingFile for the length of one test.
    TempDir m_dir;
};

// A click on the dialog's OK button, handled as the toolkit handles it.
void ClickOK(wxDialog* dlg)
{
    // ASSERT_NE is allowed here because this helper returns void.
    wxWindow* pOK = dlg->FindWindow(wxID_OK);
    ASSERT_NE(pOK, nullptr);
    // The event is sent from the OK button itself, so it rises to the dialog's handlers and the
    // dialog's own validation runs, as it does for a real click; a missing file then keeps the
    // dialog open.
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(pOK);
    pOK->ProcessWindowEvent(click);
}

// Plays the user on the link dialog: it is shown (its fields are filled),
// then the type is chosen and the fields typed in, then OK.
ExpectDialog<LinkDlg> AnswerLink(int type, const wxString& file, const wxString& url,
                                 std::function<void(LinkDlg*)> check = {})
{
    // The lambda is captured by value because it runs later, when the command shows the dialog,
    // and what it returns becomes the dialog's modal result.
    return ExpectDialog<LinkDlg>(
        [=](LinkDlg* dlg)
        {
            // Fills the fields from the dialog's members as showing it would, so the check sees
            // the state the dialog opens in.
            dlg->TransferDataToWindow();
            if (check)
                check(dlg);
            (type == 2 ? dlg->m_webSiteRadio : dlg->m_localFileRadio)->SetValue(true);
            dlg->m_filePicker->SetPath(file);
            dlg->m_urlText->ChangeValue(url);
            // With type 1 and a file that does not exist this would fail and show an error box, so
            // callers pass an existing file, an empty one, or type 2.
            EXPECT_TRUE(dlg->TransferDataFromWindow());
            return wxID_OK;
        });
}

// For any answer other than OK the typed text is not transferred, so the dialog's note keeps its
// old value, as a Cancel drops what was typed.
ExpectDialog<NoteDlg> AnswerNote(const wxString& note, int id = wxID_OK)
{
    return ExpectDialog<NoteDlg>(
        [=](NoteDlg* dlg)
        {
            dlg->TransferDataToWindow();
            dlg->m_noteText->ChangeValue(note);
            if (id == wxID_OK)
                dlg->TransferDataFromWindow();
            return id;
        });
}

} // namespace

// ---------------------------------------------------------------- the commands

TEST_F(LinksNotesTest, AddLinkOpensOnItsFieldsAndChangesOnlyTheChosenKindOfLink)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    pRect->m_fileName = "/models/plan.hxm";
    pRect->m_url = "https://old.example";
    SelectAll({pRect});

    // The shape holds both a file and a web address, and the dialog opens on the file choice with
    // both fields filled.
    auto opensOnTheFile = [](LinkDlg* dlg)
    {
        EXPECT_TRUE(dlg->m_localFileRadio->GetValue());
        EXPECT_TRUE(dlg->m_filePicker->IsShown());
        EXPECT_FALSE(dlg->m_urlText->IsShown());
        EXPECT_EQ(dlg->m_filePicker->GetPath(), "/models/plan.hxm");
        EXPECT_EQ(dlg->m_urlText->GetValue(), "https://old.example");
    };
    wxTEST_DIALOG(m_canvas->AddLink(),
                  AnswerLink(2, "/elsewhere/other.txt", "https://new.example", opensOnTheFile));

    // Only the web address changes, though a file path was typed as well; that path does not exist
    // and is not checked, because the web choice was made.
    EXPECT_EQ(pRect->m_url, "https://new.example");
    EXPECT_EQ(pRect->m_fileName, "/models/plan.hxm");
    // The command deselects its object when it ends, whatever the answer.
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_FALSE(pRect->m_selected);

    // The selection was emptied by the first AddLink, so the shape is made current again.
    MakeCurrent(pRect);
    const wxString other = ExistingFile("other.txt");
    // The URL "x" is ignored because type 1 changes only the file link.
    wxTEST_DIALOG(m_canvas->AddLink(), AnswerLink(1, other, "x"));
    EXPECT_EQ(pRect->m_fileName, other);
    EXPECT_EQ(pRect->m_url, "https://new.example");
}

TEST_F(LinksNotesTest, UndoStepsAndModifiedFlagOfTheFourCommands)
{
    // What each command leaves: one undo step or none, the page modified or
    // not, and the object's link and note afterwards.
    struct Case
    {
        const char* what;
        std::function<void()> run;
        size_t steps;
        bool modified;
        wxString file, url, note;
    };
    // Every case starts from a rectangle holding this file, address and note, so each row lists
    // what the command leaves of the three.
    const wxString file = "/models/plan.hxm";
    const wxString url = "https://example.org";
    const wxString note = "an old note";
    const wxString newFile = ExistingFile("new.txt");
    const Case cases[] = {
        {"add link, OK",
         [this, newFile] { wxTEST_DIALOG(m_canvas->AddLink(), AnswerLink(1, newFile, "")); }, 1,
         true, newFile, url, note},
        {"add link, Cancel",
         [this]
         {
             // A cancelled AddLink still counts one undo step and changes nothing, unlike a No or
             // a Cancel on the three other commands.
             wxTEST_DIALOG(m_canvas->AddLink(),
                           ExpectDialog<LinkDlg>([](LinkDlg*) { return wxID_CANCEL; }));
         },
         1, true, file, url, note},
        {"break link, Yes",
         [this]
         {
             // ExpectBox takes title, message, answer and icon; the No rows leave the icon out.
             wxTEST_DIALOG(m_canvas->BreakLink(),
                           ExpectBox("Delete Link",
                                     wxString::Format(kBreakQuestion, "/models/plan.hxm"), wxID_YES,
                                     wxICON_QUESTION));
         },
         1, true, "", "", note},
        {"break link, No",
         [this]
         {
             wxTEST_DIALOG(m_canvas->BreakLink(),
                           ExpectBox("Delete Link",
                                     wxString::Format(kBreakQuestion, "/models/plan.hxm"),
                                     wxID_NO));
         },
         0, true, file, url, note},
        {"edit note, OK", [this] { wxTEST_DIALOG(m_canvas->EditNote(), AnswerNote("a new note")); },
         1, true, file, url, "a new note"},
        {"edit note, OK with nothing",
         [this] { wxTEST_DIALOG(m_canvas->EditNote(), AnswerNote("")); }, 1, true, file, url, ""},
        {"edit note, Cancel",
         [this]
         { wxTEST_DIALOG(m_canvas->EditNote(), AnswerNote("typed and dropped", wxID_CANCEL)); },
         0, true, file, url, note},
        {"erase note, Yes",
         [this]
         {
             wxTEST_DIALOG(m_canvas->EraseNote(),
                           ExpectBox("Delete Note", kEraseQuestion, wxID_YES, wxICON_QUESTION));
         },
         1, true, file, url, ""},
        {"erase note, No",
         [this] {
             wxTEST_DIALOG(m_canvas->EraseNote(),
                           ExpectBox("Delete Note", kEraseQuestion, wxID_NO));
         },
         0, true, file, url, note},
    };
    // Every row expects the page to be modified, even those that record no step.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // ClearModel empties the page but keeps the modified flag, so the flag and the history are
        // reset by hand; a fresh rectangle is needed because the old one is gone.
        m_canvas->ClearModel();
        m_canvas->m_history.Clear();
        m_canvas->m_modified = false;
        Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
        pRect->m_fileName = file;
        pRect->m_url = url;
        pRect->m_note = note;
        SelectAll({pRect});

        c.run();

        EXPECT_EQ(UndoSteps(), c.steps);
        EXPECT_EQ(m_canvas->m_modified, c.modified);
        EXPECT_EQ(pRect->m_fileName, c.file);
        EXPECT_EQ(pRect->m_url, c.url);
        EXPECT_EQ(pRect->m_note, c.note);
        // Whatever the answer, the object ends unselected and the selection empty.
        EXPECT_FALSE(pRect->m_selected);
        EXPECT_TRUE(m_canvas->m_selection.empty());
    }
}

TEST_F(LinksNotesTest, CommandsDoNothingForAnObjectThatDoesNotQualify)
{
    Cluster* pCluster = AddCluster(wxRect(0, 0, 400, 400));
    Title* pTitle = AddTitleAt(wxPoint(600, 0), "A title");
    Shape* pBare = AddRect(wxRect(0, 600, 180, 135));
    pTitle->m_note = "a title's note";
    // Links: not on clusters and titles; breaking needs a link, erasing a note.
    struct Case
    {
        const char* what;
        Shape* obj;
        // A pointer to a member function, called below with ->* on the page.
        void (HexlumeCanvas::*command)();
    };
    const Case cases[] = {
        {"link on a cluster", pCluster, &HexlumeCanvas::AddLink},
        {"link on a title", pTitle, &HexlumeCanvas::AddLink},
        {"note on a title", pTitle, &HexlumeCanvas::EditNote},
        {"break without link", pBare, &HexlumeCanvas::BreakLink},
        {"erase without note", pBare, &HexlumeCanvas::EraseNote},
        {"nothing selected", nullptr, &HexlumeCanvas::AddLink},
        {"nothing selected", nullptr, &HexlumeCanvas::EditNote},
        {"nothing selected", nullptr, &HexlumeCanvas::BreakLink},
        {"nothing selected", nullptr, &HexlumeCanvas::EraseNote},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared first so that no object from the previous row stays current; a null object
        // leaves nothing selected.
        m_canvas->m_selection.clear();
        if (c.obj)
            SelectAll({c.obj});
        (m_canvas->*c.command)(); // any dialog would fail the test
        // Any dialog, a change to the page or an undo step would show the command acted.
        EXPECT_FALSE(m_canvas->m_modified);
        EXPECT_EQ(UndoSteps(), 0u);
    }
}

TEST_F(LinksNotesTest, ClustersLinesAndArrowsTakeNotesAndArrowsTakeLinks)
{
    Shape* pA = AddRect(wxRect(0, 0, 180, 135));
    Shape* pB = AddRect(wxRect(400, 0, 180, 135));
    Arrow* pArrow = Connect(pA, pB);
    Cluster* pCluster = AddCluster(wxRect(0, 600, 400, 400));
    Line* pLine = AddLineFrom(wxPoint(0, 300), wxPoint(300, 300));

    SelectAll({pArrow});
    wxTEST_DIALOG(m_canvas->AddLink(), AnswerLink(2, "", "https://arrow.example"));
    EXPECT_EQ(pArrow->m_url, "https://arrow.example");

    // The casts give the braced list a single element type, Shape*.
    for (Shape* pObj :
         {static_cast<Shape*>(pCluster), static_cast<Shape*>(pLine), static_cast<Shape*>(pArrow)})
    {
        SelectAll({pObj});
        // m_objName supplies a distinct note for each kind, so a note landing on the wrong object
        // shows.
        wxTEST_DIALOG(m_canvas->EditNote(), AnswerNote("note of " + pObj->m_objName));
        EXPECT_EQ(pObj->m_note, "note of " + pObj->m_objName);
    }
}

// Each change of an arrow's or a line's link or note is a step that undo
// takes back and redo brings again.
TEST_F(LinksNotesTest, UndoAndRedoTakeTheNotesAndLinksOfArrowsAndLinesBackAndForth)
{
    Shape* pA = AddRect(wxRect(0, 0, 180, 135));
    Shape* pB = AddRect(wxRect(400, 0, 180, 135));
    Connect(pA, pB);
    AddLineFrom(wxPoint(0, 300), wxPoint(300, 300));
    // Undo and redo put copies in place: the objects are found again each time.
    auto arrow = [this] { return m_canvas->m_arrows.at(0); };
    // Index 2 because the two rectangles come first; both accessors look the objects up again on
    // every call.
    auto line = [this] { return m_canvas->m_shapes.at(2); };
    auto state = [&]
    { return arrow()->m_url + "|" + arrow()->m_note + "|" + line()->m_url + "|" + line()->m_note; };
    // states[0] is the page before any change; each of the four commands adds one, five states in
    // all.
    std::vector<wxString> states{state()};
    const std::function<Shape*()> objects[] = {arrow, line};
    for (const auto& object : objects)
    {
        SelectAll({object()});
        wxTEST_DIALOG(m_canvas->AddLink(), AnswerLink(2, "", "https://example.org"));
        states.push_back(state());
        SelectAll({object()});
        wxTEST_DIALOG(m_canvas->EditNote(), AnswerNote("note of " + object()->m_objName));
        states.push_back(state());
    }
    // "ARROW" and "LINE" come from m_objName through the notes written above.
    ASSERT_EQ(states.back(), "https://example.org|note of ARROW|https://example.org|note of LINE");
    // Undo walks back from states[4] to states[0], i going from 4 down to 1, then redo walks
    // forward again.
    for (size_t i = states.size() - 1; i > 0; --i)
    {
        m_canvas->Undo();
        EXPECT_EQ(state(), states[i - 1]) << "undo to step " << i - 1;
    }
    for (size_t i = 1; i < states.size(); ++i)
    {
        m_canvas->Redo();
        EXPECT_EQ(state(), states[i]) << "redo to step " << i;
    }
}

TEST_F(LinksNotesTest, CommandsWorkOnTheLastSelectedObject)
{
    Shape* pFirst = AddRect(wxRect(0, 0, 180, 135));
    Shape* pLast = AddRect(wxRect(400, 0, 180, 135));
    pFirst->m_note = "first";
    pLast->m_note = "last";
    // pLast is selected last, so only its note changes.
    SelectAll({pFirst, pLast});
    wxTEST_DIALOG(m_canvas->EditNote(), AnswerNote("changed"));
    EXPECT_EQ(pFirst->m_note, "first");
    EXPECT_EQ(pLast->m_note, "changed");

    // Breaking shows the file name when there are both, and removes both.
    pFirst->m_fileName = "/a/b.txt";
    pFirst->m_url = "https://example.org";
    // The order is reversed, so pFirst is now the last selected and the one broken.
    SelectAll({pLast, pFirst});
    wxTEST_DIALOG(m_canvas->BreakLink(),
                  ExpectBox("Delete Link", wxString::Format(kBreakQuestion, "/a/b.txt"), wxID_YES));
    EXPECT_TRUE(pFirst->m_fileName.empty());
    EXPECT_TRUE(pFirst->m_url.empty());
    // Only the object broken is unselected.
    EXPECT_EQ(m_canvas->m_selection, std::vector<Shape*>{pLast});
}

// ---------------------------------------------------------------- the dialogs

TEST_F(LinksNotesTest, LinkDialogShowsOneFieldForTheChosenKindAndReturnsBoth)
{
    // Built directly on the page, without a command, so its fields can be driven one by one.
    LinkDlg dlg(m_canvas);
    EXPECT_EQ(dlg.GetId(), ID_LINK_DLG);
    EXPECT_EQ(dlg.GetTitle(), "Link to a local file or an external web site");
    EXPECT_EQ(dlg.m_filePicker->GetId(), ID_LINK_FILE_PICKER);
    EXPECT_TRUE(dlg.m_filePicker->HasFlag(wxFLP_FILE_MUST_EXIST));
    // A new dialog starts on the local file choice.
    EXPECT_EQ(dlg.m_linkType, 1);

    dlg.SetURL("https://example.org");
    dlg.SetFileName("/tmp/some file.txt");
    dlg.m_linkType = 2; // even so, it opens on the file picker
    dlg.TransferDataToWindow();
    // The web button is checked from m_linkType, yet the file picker is the field shown.
    EXPECT_TRUE(dlg.m_webSiteRadio->GetValue());
    EXPECT_TRUE(dlg.m_filePicker->IsShown());
    EXPECT_FALSE(dlg.m_urlText->IsShown());

    // Switching the field must not resize the dialog, so its size is recorded before the switch.
    const wxSize fitted = dlg.GetSize();
    // Sent as a radio event from the button, because SetValue alone would not run the dialog's
    // handler that swaps the shown field.
    wxCommandEvent choose(wxEVT_RADIOBUTTON, dlg.m_webSiteRadio->GetId());
    choose.SetEventObject(dlg.m_webSiteRadio);
    dlg.m_webSiteRadio->ProcessWindowEvent(choose);
    EXPECT_TRUE(dlg.m_urlText->IsShown());
    EXPECT_FALSE(dlg.m_filePicker->IsShown());
    EXPECT_EQ(dlg.GetSize(), fitted);
    // The web field still holds what SetURL gave it before it was shown.
    EXPECT_EQ(dlg.m_urlText->GetValue(), "https://example.org");

    dlg.m_urlText->ChangeValue("https://typed.example");
    // Both values come back, the file from the hidden picker as well as the typed address.
    ASSERT_TRUE(dlg.TransferDataFromWindow());
    EXPECT_EQ(dlg.m_linkType, 2);
    EXPECT_EQ(dlg.m_url, "https://typed.example");
    EXPECT_EQ(dlg.m_fileName, "/tmp/some file.txt");

    wxCommandEvent back(wxEVT_RADIOBUTTON, dlg.m_localFileRadio->GetId());
    back.SetEventObject(dlg.m_localFileRadio);
    dlg.m_localFileRadio->ProcessWindowEvent(back);
    EXPECT_FALSE(dlg.m_urlText->IsShown());
    EXPECT_TRUE(dlg.m_filePicker->IsShown());
}

TEST_F(LinksNotesTest, LinkDialogRefusesALocalFileThatDoesNotExistAndStaysOpen)
{
    const wxString missing = m_dir.File("missing.txt");
    const wxString existing = ExistingFile("notes.txt");
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    pRect->m_url = "https://example.org";
    SelectAll({pRect});

    // Typed into the picker's field: OK says so and the dialog stays, until
    // the field names a file.
    wxTEST_DIALOG(m_canvas->AddLink(),
                  ExpectDialog<LinkDlg>(
                      [&](LinkDlg* dlg)
                      {
                          dlg->TransferDataToWindow();
                          // Shown so that IsShown can tell whether OK closed the dialog.
                          dlg->Show();
                          // Typed into the picker's text field, as a user would, rather than set
                          // with SetPath.
                          dlg->m_filePicker->GetTextCtrl()->SetValue(missing);
                          // This click meets the missing file: the error box given below appears,
                          // the dialog stays shown and no file name is taken.
                          ClickOK(dlg);
                          EXPECT_TRUE(dlg->IsShown());
                          EXPECT_TRUE(dlg->m_fileName.empty());
                          dlg->m_filePicker->GetTextCtrl()->SetValue(existing);
                          // With an existing file, OK hides the dialog and stores the path.
                          ClickOK(dlg);
                          EXPECT_FALSE(dlg->IsShown());
                          return wxID_OK;
                      }),
                  ExpectBox("Erreur", "Fichier introuvable : " + missing, wxID_OK, wxICON_ERROR));
    EXPECT_EQ(pRect->m_fileName, existing);
    EXPECT_EQ(pRect->m_url, "https://example.org");

    // A web link does not look at the file field; an empty file field is no
    // file, and clears the file link.
    MakeCurrent(pRect);
    // A web link ignores the missing path in the file field and leaves the existing file link
    // alone.
    wxTEST_DIALOG(m_canvas->AddLink(), AnswerLink(2, missing, "https://other.example"));
    EXPECT_EQ(pRect->m_url, "https://other.example");
    EXPECT_EQ(pRect->m_fileName, existing);
    MakeCurrent(pRect);
    // An empty file field counts as no file and clears the file link, without any error box.
    wxTEST_DIALOG(m_canvas->AddLink(), AnswerLink(1, "", ""));
    EXPECT_TRUE(pRect->m_fileName.empty());
    EXPECT_EQ(pRect->m_url, "https://other.example");

    // A folder is no file to link.
    LinkDlg dlg(m_canvas);
    dlg.TransferDataToWindow();
    dlg.m_filePicker->SetPath(m_dir.Path());
    // A folder is refused like a missing file: the transfer fails and the box names the folder.
    wxTEST_DIALOG(
        EXPECT_FALSE(dlg.TransferDataFromWindow()),
        ExpectBox("Erreur", "Fichier introuvable : " + m_dir.Path(), wxID_OK, wxICON_ERROR));
}

TEST_F(LinksNotesTest, DialogsAnswerReturnAndEscape)
{
    // OK is the default button (Return in a one-line field presses it) and
    // Cancel answers Escape; Return in a note starts a new line.
    LinkDlg link(m_canvas);
    NoteDlg note(m_canvas);
    for (wxDialog* pDlg : {static_cast<wxDialog*>(&link), static_cast<wxDialog*>(&note)})
    {
        auto* pDefault = dynamic_cast<wxWindow*>(pDlg->GetDefaultItem());
        ASSERT_NE(pDefault, nullptr) << pDlg->GetTitle();
        EXPECT_EQ(pDefault->GetId(), wxID_OK);
        EXPECT_NE(pDlg->FindWindow(wxID_CANCEL), nullptr);
        // wxID_ANY is the toolkit's default escape rule: Escape goes to the wxID_CANCEL button
        // when there is one.
        EXPECT_EQ(pDlg->GetEscapeId(), wxID_ANY); // the Cancel button
    }
    EXPECT_TRUE(note.m_noteText->IsMultiLine());
    EXPECT_FALSE(link.m_urlText->IsMultiLine());
}

TEST_F(LinksNotesTest, NoteDialogKeepsItsFieldSizeWhenEnlarged)
{
    NoteDlg dlg(m_canvas);
    EXPECT_EQ(dlg.GetId(), ID_NOTE_DLG);
    EXPECT_EQ(dlg.GetTitle(), "Add an explanation note");
    const wxSize field = dlg.m_noteText->GetSize();
    // After the dialog grows by 300 by 200 and is laid out again, the note field must keep its
    // size.
    dlg.SetSize(dlg.GetSize() + wxSize(300, 200));
    dlg.Layout();
    EXPECT_EQ(dlg.m_noteText->GetSize(), field);

    // The note round-trips through the field unchanged, line break included.
    dlg.m_note = "line one\nline two";
    dlg.TransferDataToWindow();
    EXPECT_EQ(dlg.m_noteText->GetValue(), "line one\nline two");
    dlg.m_noteText->ChangeValue("changed");
    dlg.TransferDataFromWindow();
    EXPECT_EQ(dlg.m_note, "changed");
}
