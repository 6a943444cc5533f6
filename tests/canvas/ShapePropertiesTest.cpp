// The properties dialog of one object and what OK does with it: the object
// edited as one undo step that marks the page modified, nothing at all when
// nothing was changed, and the two "apply to all" boxes.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

#include "DialogExpect.h"
#include "PageBuilder.h"
#include "RecordingLauncher.h"
#include "RouteCheck.h"
#include "canvas/LinkOpener.h"
#include "canvas/PropertyDlg.h"
#include "shapes/ModelNumbers.h"

namespace
{

// Fixture whose UndoSteps reads the undo count of the page's history, so a test can tell how many
// steps one OK added.
class ShapePropertiesTest : public PageTest
{
protected:
    size_t UndoSteps() const { return m_canvas->m_history.UndoCount(); }
};

// The values the played user enters. A test changes only the fields it needs, as ApplyToAllBoxes
// does with the two ticks.
struct Answer
{
    wxColour fill = wxColour(10, 20, 30);
    wxColour text = wxColour(200, 100, 0);
    wxString idea = "new idea";
    wxString link = "/new/link.txt";
    wxString note = "new note";
    int fontSize = 20;
    int numberFontSize = 9;
    bool colourToAll = false;
    bool fontToAll = false;
};

// Plays the user: the controls are changed, then OK.
ExpectDialog<PropertyDlg> AnswerProperties(const Answer& a)
{
    // The Answer is captured by copy into the handler that ExpectDialog runs when the dialog
    // opens.
    return ExpectDialog<PropertyDlg>(
        [a](PropertyDlg* dlg)
        {
            dlg->m_shapeColourPicker->SetColour(a.fill);
            dlg->m_textColourPicker->SetColour(a.text);
            dlg->m_ideaCtrl->ChangeValue(a.idea);
            dlg->m_linkCtrl->ChangeValue(a.link);
            dlg->m_noteCtrl->ChangeValue(a.note);
            dlg->m_fontSizeSpin->SetValue(a.fontSize);
            dlg->m_numberFontSizeSpin->SetValue(a.numberFontSize);
            dlg->m_applyColourCheck->SetValue(a.colourToAll);
            dlg->m_applyFontSizeCheck->SetValue(a.fontToAll);
            // ChangeValue and SetValue send no change events, so ReadControls takes the controls'
            // values into the dialog before OK is returned. Every handler in this file follows
            // this order.
            dlg->ReadControls();
            return wxID_OK;
        });
}

} // namespace

// A title given a new text and size fits its box to them at once, and the
// arrows that end on it follow, before any paint measures it.
TEST_F(ShapePropertiesTest, ATitleEditedFitsItsBoxAndItsArrowsAtOnce)
{
    Title* pTitle = AddTitleAt(wxPoint(100, 400), "Old");
    // Fitted once first, so the title's box matches "Old" before the edit.
    pTitle->CalcTextRect();
    Shape* pOther = AddRect(wxRect(900, 100, 180, 135));
    Arrow* pArrow = Connect(pTitle, pOther, 2);
    SelectAll({pTitle});
    // A copy taken before the edit is given the same text and size and then fitted. It yields the
    // box the edited title must already have.
    const std::unique_ptr<Shape> fitted(pTitle->Clone());
    Answer answer;
    answer.idea = "A much longer title";
    answer.fontSize = 30;
    wxTEST_DIALOG(m_canvas->EditProperties(), AnswerProperties(answer));

    fitted->m_text = answer.idea;
    fitted->m_fontSize = 30;
    fitted->CalcTextRect();
    // Compared right after the dialog returns, with no paint in between.
    EXPECT_EQ(pTitle->m_rect, fitted->m_rect);
    // The arrow from the title must have been routed again to the title's new box.
    EXPECT_TRUE(RouteCheck::RoutedAnew(*pArrow));
}

TEST_F(ShapePropertiesTest, TheDialogShowsTheObjectSelectedFirst)
{
    Shape* pFirst = AddRect(wxRect(0, 0, 180, 135), 0, "first idea");
    Shape* pSecond = AddRect(wxRect(400, 0, 180, 135), 0, "second idea");
    pFirst->m_fillColour = wxColour(1, 2, 3);
    pFirst->m_textColour = wxColour(4, 5, 6);
    pFirst->m_url = "https://example.org";
    pFirst->m_note = "the note";
    pFirst->m_fontSize = 14;
    pFirst->m_numberFontSize = 11;
    // Two objects are selected, and only the first is edited.
    SelectAll({pFirst, pSecond});

    wxTEST_DIALOG(m_canvas->EditProperties(),
                  ExpectDialog<PropertyDlg>(
                      [pFirst](PropertyDlg* dlg)
                      {
                          EXPECT_EQ(dlg->GetTitle(), "Edit shapes properties");
                          // The dialog edits pFirst, the first selected, and each control shows
                          // that object's values.
                          EXPECT_EQ(dlg->m_shape, pFirst);
                          EXPECT_EQ(dlg->m_shapeColourPicker->GetColour(), wxColour(1, 2, 3));
                          EXPECT_EQ(dlg->m_textColourPicker->GetColour(), wxColour(4, 5, 6));
                          EXPECT_EQ(dlg->m_ideaCtrl->GetValue(), "first idea");
                          // No file: the web address is shown.
                          EXPECT_EQ(dlg->m_linkCtrl->GetValue(), "https://example.org");
                          EXPECT_EQ(dlg->m_noteCtrl->GetValue(), "the note");
                          EXPECT_EQ(dlg->GetFontSize(), 14);
                          EXPECT_EQ(dlg->GetNumberFontSize(), 11);
                          EXPECT_FALSE(dlg->ApplyColourToAll());
                          EXPECT_FALSE(dlg->ApplyFontSizeToAll());
                          // Cancel is returned without touching any control.
                          return wxID_CANCEL;
                      }));
    // Cancel changes nothing.
    EXPECT_EQ(pFirst->m_text, "first idea");
    EXPECT_FALSE(m_canvas->m_modified);
    EXPECT_EQ(UndoSteps(), 0u);

    // With nothing selected there is no dialog.
    m_canvas->m_selection.clear();
    // Called without wxTEST_DIALOG: an empty selection must open no dialog at all.
    m_canvas->EditProperties();
}

TEST_F(ShapePropertiesTest, OkEditsTheObjectAsOneUndoStepAndMarksThePageModified)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135), 0, "old idea");
    pRect->m_url = "https://example.org";
    SelectAll({pRect});
    const Answer answer;
    wxTEST_DIALOG(m_canvas->EditProperties(), AnswerProperties(answer));

    EXPECT_EQ(pRect->m_fillColour, answer.fill);
    EXPECT_EQ(pRect->m_textColour, answer.text);
    EXPECT_EQ(pRect->m_text, "new idea");
    // The file typed replaces the web address the field showed.
    EXPECT_EQ(pRect->m_fileName, "/new/link.txt");
    EXPECT_TRUE(pRect->m_url.empty());
    EXPECT_EQ(pRect->m_note, "new note");
    EXPECT_EQ(pRect->m_fontSize, 20);
    EXPECT_EQ(pRect->m_numberFontSize, 9);
    EXPECT_TRUE(m_canvas->m_modified);
    // Every field changed, yet all of them form exactly one undo step.
    ASSERT_EQ(UndoSteps(), 1u);

    // One Undo brings back the old text, the empty file name and the URL together.
    m_canvas->Undo();
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_EQ(m_canvas->m_shapes[0]->m_text, "old idea");
    EXPECT_TRUE(m_canvas->m_shapes[0]->m_fileName.empty());
    EXPECT_EQ(m_canvas->m_shapes[0]->m_url, "https://example.org");
}

TEST_F(ShapePropertiesTest, TheLinkFieldShowsTheLinkThatOpensAndWhatIsTypedReplacesIt)
{
    // A shape may hold a file and a web address; the web address opens.
    const struct
    {
        const char* file;
        const char* url;
        const char* typed;
        const char* fileAfter;
        const char* urlAfter;
    } cases[] = {
        // Another web address for a web address; a file behind it stays.
        {"", "https://old.example.org", "https://new.example.org", "", "https://new.example.org"},
        {"/a/f.txt", "https://old.example.org", "https://new.example.org", "/a/f.txt",
         "https://new.example.org"},
        // A bare host name is of the kind it replaces.
        {"", "https://old.example.org", "new.example.org", "", "new.example.org"},
        {"/a/f.txt", "", "notes.txt", "notes.txt", ""},
        // Emptied, or only blanks: no link at all.
        {"", "https://old.example.org", "", "", ""},
        {"/a/f.txt", "https://old.example.org", "   ", "", ""},
        {"/a/f.txt", "", "", "", ""},
        // A file for a web address, a web address for a file.
        {"/a/f.txt", "https://old.example.org", " /b/g.hxm ", "/b/g.hxm", ""},
        {"", "https://old.example.org", "~/notes.txt", "~/notes.txt", ""},
        {"/a/f.txt", "", "https://new.example.org", "", "https://new.example.org"},
        {"/a/f.txt", "", "www.example.org", "", "www.example.org"},
        {"", "", "mailto:someone@example.org", "", "mailto:someone@example.org"},
        {"", "", "example.org:8080/x", "", "example.org:8080/x"},
        {"", "", "ftp://example.org/x", "", "ftp://example.org/x"},
        {"", "", "report.pdf", "report.pdf", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "file " << c.file << ", url " << c.url << ", typed '" << c.typed << "'");
        // Each row starts from an empty page with one fresh rectangle selected.
        m_canvas->ClearModel();
        Shape* pRect = AddRect(wxRect(0, 0, 180, 135), 0, "idea");
        pRect->m_fileName = c.file;
        pRect->m_url = c.url;
        SelectAll({pRect});
        // The field shows the URL when there is one, or else the file. For example, file
        // "/a/f.txt" with no URL shows "/a/f.txt".
        const wxString opens = *c.url ? c.url : c.file;
        wxTEST_DIALOG(m_canvas->EditProperties(), ExpectDialog<PropertyDlg>(
                                                      [&](PropertyDlg* dlg)
                                                      {
                                                          EXPECT_EQ(dlg->m_linkCtrl->GetValue(),
                                                                    opens);
                                                          dlg->m_linkCtrl->ChangeValue(c.typed);
                                                          dlg->ReadControls();
                                                          return wxID_OK;
                                                      }));
        // Traced for " /b/g.hxm " over a file and a URL: the text is trimmed to "/b/g.hxm" and
        // stored as the file, and the URL is emptied.
        EXPECT_EQ(pRect->m_fileName, c.fileAfter);
        EXPECT_EQ(pRect->m_url, c.urlAfter);
        // Every row types something other than what the field showed, so every row marks the page
        // modified.
        EXPECT_TRUE(m_canvas->m_modified);
    }

    // A change elsewhere leaves both parts of the link as they were.
    m_canvas->ClearModel();
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135), 0, "idea");
    pRect->m_url = "https://example.org";
    SelectAll({pRect});
    wxTEST_DIALOG(m_canvas->EditProperties(), ExpectDialog<PropertyDlg>(
                                                  [](PropertyDlg* dlg)
                                                  {
                                                      dlg->m_noteCtrl->ChangeValue("a note");
                                                      dlg->ReadControls();
                                                      return wxID_OK;
                                                  }));
    // Only the note changed. The link field's URL, shown but untouched, is not turned into a file
    // and stays the URL.
    EXPECT_EQ(pRect->m_note, "a note");
    EXPECT_TRUE(pRect->m_fileName.empty());
    EXPECT_EQ(pRect->m_url, "https://example.org");
}

TEST_F(ShapePropertiesTest, AnEditedWebAddressIsTheOneThatOpensAlsoAfterReopening)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135), 0, "idea");
    pRect->m_url = "https://old.example.org";
    SelectAll({pRect});
    wxTEST_DIALOG(m_canvas->EditProperties(),
                  ExpectDialog<PropertyDlg>(
                      [](PropertyDlg* dlg)
                      {
                          dlg->m_linkCtrl->ChangeValue("https://new.example.org");
                          dlg->ReadControls();
                          return wxID_OK;
                      }));
    // Saving and loading again proves the edited URL, not the old one, is what the file keeps.
    TempDir dir;
    wxString path = dir.File("link.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));
    ASSERT_TRUE(m_canvas->LoadModel(path, true));
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    const Shape* pRead = m_canvas->m_shapes[0];
    RecordingLauncher launcher;
    // Opened with the URL and file read back. The launcher's lists record exactly one URL, the new
    // one, and no file.
    LinkOpener::Open(pRead->m_url, pRead->m_fileName, nullptr);
    ASSERT_EQ(launcher.m_urls.size(), 1u);
    EXPECT_EQ(launcher.m_urls[0], "https://new.example.org");
    EXPECT_TRUE(launcher.m_files.empty());
}

TEST_F(ShapePropertiesTest, OkWithoutAChangeLeavesThePageAsItWas)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135), 0, "idea");
    // Shown in the link field, but not the object's file.
    pRect->m_url = "https://example.org";
    // More than a hundred, as a model file may hold.
    pRect->m_fontSize = 150;
    SelectAll({pRect});

    // Untouched, or changed and put back as it was.
    const std::function<void(PropertyDlg*)> plays[] = {
        [](PropertyDlg*) {},
        [pRect](PropertyDlg* dlg)
        {
            dlg->m_ideaCtrl->ChangeValue("another idea");
            dlg->m_ideaCtrl->ChangeValue("idea");
            dlg->m_numberFontSizeSpin->SetValue(30);
            // The number size is set back to the object's own value, so the dialog ends where it
            // began.
            dlg->m_numberFontSizeSpin->SetValue(pRect->m_numberFontSize);
        },
    };
    for (const auto& play : plays)
    {
        wxTEST_DIALOG(m_canvas->EditProperties(), ExpectDialog<PropertyDlg>(
                                                      [&](PropertyDlg* dlg)
                                                      {
                                                          play(dlg);
                                                          dlg->ReadControls();
                                                          return wxID_OK;
                                                      }));
        // Both plays count as no change: the page stays unmodified, no undo step is added, the
        // shown URL is not taken as a file, and 150 stays.
        EXPECT_FALSE(m_canvas->m_modified);
        EXPECT_EQ(UndoSteps(), 0u);
        EXPECT_TRUE(pRect->m_fileName.empty());
        EXPECT_EQ(pRect->m_fontSize, 150);
    }

    // A ticked box alone is a change.
    wxTEST_DIALOG(m_canvas->EditProperties(), ExpectDialog<PropertyDlg>(
                                                  [](PropertyDlg* dlg)
                                                  {
                                                      // Only the colour box is ticked; every other control
                                                      // is left as shown.
                                                      dlg->m_applyColourCheck->SetValue(true);
                                                      dlg->ReadControls();
                                                      return wxID_OK;
                                                  }));
    EXPECT_TRUE(m_canvas->m_modified);
    // At least one step is expected, because the tick alone adds a step.
    EXPECT_GE(UndoSteps(), 1u);
}

TEST_F(ShapePropertiesTest, AFontSizeIsOneAtLeastAndReadsBackAsSaved)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135), 0, "idea");
    SelectAll({pRect});
    // Typed, or set with the arrows: 0 is no size.
    wxTEST_DIALOG(m_canvas->EditProperties(), ExpectDialog<PropertyDlg>(
                                                  [](PropertyDlg* dlg)
                                                  {
                                                      dlg->m_fontSizeSpin->SetValue("0");
                                                      dlg->m_numberFontSizeSpin->SetValue(0);
                                                      dlg->ReadControls();
                                                      return wxID_OK;
                                                  }));
    // Both zeros are raised to 1: the typed text form and the numeric form alike.
    EXPECT_EQ(pRect->m_fontSize, 1);
    EXPECT_EQ(pRect->m_numberFontSize, 1);

    TempDir dir;
    wxString path = dir.File("sizes.hxm");
    // The size of 1 survives a save and a load unchanged.
    ASSERT_TRUE(m_canvas->SaveModel(path));
    ASSERT_TRUE(m_canvas->LoadModel(path, true));
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_EQ(m_canvas->m_shapes[0]->m_fontSize, 1);
    EXPECT_EQ(m_canvas->m_shapes[0]->m_numberFontSize, 1);
}

TEST_F(ShapePropertiesTest, ApplyToAllBoxes)
{
    // Each ticked box gives every shape (members included) the colour or the
    // size as one more undo step; the colour spares the clusters, the size
    // spares the free titles.
    struct Case
    {
        bool colour;
        bool font;
        size_t steps;
    };
    // Steps are one for the edit plus one for each ticked box. Both ticked gives 1 + 1 + 1 = 3.
    const Case cases[] = {{false, false, 1}, {true, false, 2}, {false, true, 2}, {true, true, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "colour " << c.colour << ", font " << c.font);
        m_canvas->ClearModel();
        // The history is cleared explicitly so that the exact step count below starts from zero in
        // every row.
        m_canvas->m_history.Clear();
        Shape* pEdited = AddRect(wxRect(0, 0, 180, 135));
        Hex* pHex = AddHex(wxPoint(600, 300));
        Title* pTitle = AddTitleAt(wxPoint(0, 600), "A title");
        Line* pLine = AddLineFrom(wxPoint(0, 900), wxPoint(300, 900));
        Shape* pMember = AddRect(wxRect(1000, 1000, 180, 135));
        Cluster* pCluster = AddCluster(wxRect(950, 950, 300, 300), {pMember});
        // The title and cluster get sizes of their own, 18 and 16, so that sparing them can be
        // seen.
        pTitle->m_fontSize = 18;
        pCluster->m_fontSize = 16;
        // The boxes give colours and sizes only: the others keep their links.
        pHex->m_url = "https://hex.example.org";
        pMember->m_fileName = "/member/file.txt";
        // The fills before the edit, kept to show that the cluster's never changes and the hex's
        // changes only when colour is ticked.
        const wxColour clusterFill = pCluster->m_fillColour;
        const wxColour hexFill = pHex->m_fillColour;
        SelectAll({pEdited});

        Answer answer;
        answer.colourToAll = c.colour;
        answer.fontToAll = c.font;
        wxTEST_DIALOG(m_canvas->EditProperties(), AnswerProperties(answer));

        EXPECT_EQ(UndoSteps(), c.steps);
        for (Shape* pShape : {pEdited, static_cast<Shape*>(pHex), static_cast<Shape*>(pTitle),
                              static_cast<Shape*>(pLine), pMember})
        {
            // The edited object always takes the new fill; the others take it only when the colour
            // box is ticked.
            if (pShape == pEdited || c.colour)
            {
                EXPECT_EQ(pShape->m_fillColour, answer.fill) << pShape->m_objName;
            }
        }
        if (!c.colour)
        {
            EXPECT_EQ(pHex->m_fillColour, hexFill);
        }
        EXPECT_EQ(pCluster->m_fillColour, clusterFill);
        for (Shape* pShape : {static_cast<Shape*>(pHex), static_cast<Shape*>(pLine), pMember})
        {
            if (c.font)
            {
                EXPECT_EQ(pShape->m_fontSize, answer.fontSize) << pShape->m_objName;
            }
            else
            {
                // This check relies on the hex, line and member not starting at size 20.
                EXPECT_NE(pShape->m_fontSize, answer.fontSize) << pShape->m_objName;
            }
        }
        EXPECT_EQ(pTitle->m_fontSize, 18);
        EXPECT_EQ(pCluster->m_fontSize, 16);
        EXPECT_EQ(pHex->m_url, "https://hex.example.org");
        EXPECT_TRUE(pHex->m_fileName.empty());
        EXPECT_EQ(pMember->m_fileName, "/member/file.txt");
        EXPECT_TRUE(pMember->m_url.empty());
        // The edited object's own link becomes the typed file, while the boxes leave the other
        // objects' links alone.
        EXPECT_EQ(pEdited->m_fileName, "/new/link.txt");
        EXPECT_TRUE(m_canvas->m_modified);
        // The boxes' steps hold the object as already edited.
        m_canvas->Undo();
        if (c.steps > 1)
        {
            // When a box step exists, the text undone to still reads "new idea", because that step
            // was recorded after the object was edited. With one step, Undo goes back to before
            // the edit.
            EXPECT_EQ(m_canvas->m_shapes[0]->m_text, "new idea");
        }
    }
}

TEST_F(ShapePropertiesTest, TheDialogAnswersReturnAndEscape)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    // Built directly and never shown, so its controls and buttons can be inspected without a modal
    // loop.
    PropertyDlg dlg(m_canvas, pRect);
    auto* pDefault = dynamic_cast<wxWindow*>(dlg.GetDefaultItem());
    ASSERT_NE(pDefault, nullptr);
    // OK is the default item, so Return presses it. A wxID_CANCEL button exists, which the toolkit
    // ties to Escape.
    EXPECT_EQ(pDefault->GetId(), wxID_OK);
    EXPECT_NE(dlg.FindWindow(wxID_CANCEL), nullptr);
    // The idea and note fields take several lines; the link takes one.
    EXPECT_TRUE(dlg.m_ideaCtrl->IsMultiLine());
    EXPECT_TRUE(dlg.m_noteCtrl->IsMultiLine());
    EXPECT_FALSE(dlg.m_linkCtrl->IsMultiLine());
    for (const wxSpinCtrl* pSpin : {dlg.m_fontSizeSpin, dlg.m_numberFontSizeSpin})
    {
        EXPECT_EQ(pSpin->GetMin(), 1);
        // Both spin controls range from 1 to ModelNumbers::kMaxFontSize.
        EXPECT_EQ(pSpin->GetMax(), ModelNumbers::kMaxFontSize);
    }
}

TEST_F(ShapePropertiesTest, SizesAboveAHundredReadFromAFileAreKept)
{
    // The file may hold sizes up to 300: OK after another change keeps them.
    TempDir dir;
    const wxString path = dir.File("big.hxm");
    {
        Shape* pRect = AddRect(wxRect(0, 0, 180, 135), 0, "big");
        pRect->m_fontSize = 150;
        pRect->m_numberFontSize = 300;
        wxString target = path;
        ASSERT_TRUE(m_canvas->SaveModel(target));
    }
    // Loaded from the file written just above, so the sizes come from the file rather than from
    // the dialog.
    ASSERT_TRUE(m_canvas->LoadModel(path, true));
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    Shape* pRect = m_canvas->m_shapes[0];
    ASSERT_EQ(pRect->m_fontSize, 150);
    SelectAll({pRect});
    wxTEST_DIALOG(m_canvas->EditProperties(), ExpectDialog<PropertyDlg>(
                                                  [](PropertyDlg* dlg)
                                                  {
                                                      // The dialog shows 150 and 300 as read.
                                                      EXPECT_EQ(dlg->GetFontSize(), 150);
                                                      EXPECT_EQ(dlg->GetNumberFontSize(), 300);
                                                      dlg->m_ideaCtrl->ChangeValue("bigger");
                                                      dlg->ReadControls();
                                                      return wxID_OK;
                                                  }));
    EXPECT_EQ(pRect->m_text, "bigger");
    // Changing only the text keeps both large sizes as they were read.
    EXPECT_EQ(pRect->m_fontSize, 150);
    EXPECT_EQ(pRect->m_numberFontSize, 300);
}
