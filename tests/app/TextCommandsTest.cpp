// The main window's text commands: importing a text file into a new page with
// the kind chosen in the shape chooser, and saving a page's texts as a text
// file; and the shape chooser itself.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>

#include <cerrno>
#include <sys/stat.h>

#include "DialogExpect.h"
#include "FileSizeLimit.h"
#include "FrameTestUtil.h"
#include "app/ChooseShapeDlg.h"
#include "app/TextCommands.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace
{

// Both file dialogs must offer only this filter; an export name typed without an extension gets
// its .txt, as the first export test checks.
const char kTextWildcard[] = "Text files (*.txt)|*.txt";

// Expects the import dialog, which requires an existing file, and answers it with path; an empty
// path is the cancelled answer used at the end of the import test.
ExpectFileDialog ExpectImportDialog(const wxString& path)
{
    return ExpectFileDialog("Open a text file", kTextWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                            path);
}

// The overwrite prompt belongs to the dialog, so an existing file it returns counts as already
// confirmed and the export replaces it without asking again.
ExpectFileDialog ExpectExportDialog(const wxString& path)
{
    return ExpectFileDialog("Save the current model as a text file", kTextWildcard,
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT, path);
}

// The shape chooser, answered as its user would: with kind 1 to 5 chosen and
// "Ok" pressed, with "Ok" alone (kind -1), or with Cancel (kind 0).
class ExpectShapeChooser : public wxExpectModalBase<ChooseShapeDlg, ExpectShapeChooser>
{
public:
    explicit ExpectShapeChooser(int kind) : m_kind(kind) {}

protected:
    // Before answering, checks that the chooser opens fresh: no kind stored yet, and the first
    // button, the hexagon's, selected.
    int OnInvoked(ChooseShapeDlg* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Choose a shapes :");
        EXPECT_EQ(dlg->m_shapeKind, 0);
        EXPECT_TRUE(dlg->m_shapeRadios[0]->GetValue()) << "opens on the hexagon";
        if (m_kind == 0)
            return wxID_CANCEL;
        // For -1 nothing is selected here, so Ok confirms the default hexagon, which the chooser
        // test expects as kind 1.
        if (m_kind > 0)
            dlg->m_shapeRadios[m_kind - 1]->SetValue(true);
        auto* pOk = dynamic_cast<wxButton*>(dlg->FindWindow(wxID_OK));
        EXPECT_NE(pOk, nullptr);
        if (!pOk)
            return wxID_CANCEL;
        EXPECT_EQ(pOk->GetLabel(), "Ok");
        // Ok is pressed through the button's own event handling, so the dialog's handler stores
        // the kind and ends the dialog; the code it set is returned, not a forged wxID_OK.
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(pOk);
        pOk->ProcessWindowEvent(click);
        return dlg->GetReturnCode();
    }

private:
    int m_kind;
};

// Each test gets a temporary folder and a main window; the window opens with one page, so an
// imported page becomes page 1.
class TextCommandsTest : public testing::Test
{
protected:
    void Send(int id) { SendCommand(m_frame.get(), id); }
    HexlumeCanvas* Page() { return m_frame->GetCurrentCanvas(); }
    size_t PageCount() { return m_frame->m_notebook->GetPageCount(); }
    wxString Title(size_t i) { return m_frame->m_notebook->GetPageText(i); }
    Shape* AddText(HexlumeCanvas* page, const wxString& text)
    {
        auto* pShape = new Shape(wxPoint(0, 0), 0, page);
        // Each new shape goes 100 pixels below the last, by the page's current shape count: the
        // first at y 20, the third at y 220, so none overlap.
        pShape->m_rect = wxRect(20, 20 + 100 * int(page->m_shapes.size()), 100, 80);
        pShape->m_text = text;
        page->m_shapes.push_back(pShape);
        return pShape;
    }

    // Declared before m_frame so that it is destroyed after it: members are destroyed in reverse
    // order, so the window is gone before its folder is removed.
    TempDir m_dir;
    FrameGuard m_frame;
};

} // namespace

TEST(ShapeChooser, GivesTheKindChosenWithOkAndNothingOtherwise)
{
    // Each answer, with the code ShowModal must return and the kind stored after it: Ok untouched
    // gives the hexagon, 1, and Cancel leaves the kind at 0.
    const struct
    {
        int answer;
        int result;
        int kind;
    } cases[] = {
        {-1, wxID_OK, 1}, // Ok untouched: the hexagon
        {5, wxID_OK, 5},
        {2, wxID_OK, 2},
        {0, wxID_CANCEL, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        ChooseShapeDlg chooser(nullptr);
        int result = 0;
        wxTEST_DIALOG(result = chooser.ShowModal(), ExpectShapeChooser(c.answer));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(chooser.m_shapeKind, c.kind);
    }
}

TEST(ShapeChooser, ShowsEachKindsPictureAboveItsButtonInOneGroup)
{
    ChooseShapeDlg chooser(nullptr);
    EXPECT_TRUE(chooser.HasFlag(wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER));
    EXPECT_FALSE(chooser.HasFlag(wxCLOSE_BOX));
    int pictures = 0;
    for (const wxWindow* pChild : chooser.GetChildren())
        if (const auto* pPicture = dynamic_cast<const wxStaticBitmap*>(pChild))
        {
            ++pictures;
            EXPECT_EQ(pPicture->GetBitmap().GetSize(), wxSize(32, 32));
        }
    EXPECT_EQ(pictures, 5);
    for (int kind = 1; kind <= 5; ++kind)
    {
        wxRadioButton* pRadio = chooser.m_shapeRadios[kind - 1];
        ASSERT_NE(pRadio, nullptr);
        EXPECT_TRUE(pRadio->GetLabel().empty());
        EXPECT_EQ(pRadio->GetValue(), kind == 1);
    }
    // One exclusive group: choosing one lets go of the others.
    chooser.m_shapeRadios[3]->SetValue(true);
    // Radio index 3 is kind 4, which the chooser stores once asked below.
    EXPECT_FALSE(chooser.m_shapeRadios[0]->GetValue());
    // The return value is ignored; the call is expected to store the selected kind in m_shapeKind,
    // which is checked next.
    chooser.GetSelectedShapeKind();
    EXPECT_EQ(chooser.m_shapeKind, 4);
    EXPECT_EQ(chooser.GetDefaultItem(), chooser.FindWindow(wxID_OK));
}

TEST_F(TextCommandsTest, ImportBuildsANewPageTitledWithTheFileName)
{
    // Only the last extension is dropped for the page title: plan.final.txt gives plan.final.
    const wxString path = m_dir.File("plan.final.txt");
    // Windows line ends and a blank line: four lines in and three shapes out, so the blank line is
    // skipped and no carriage return is kept in the texts.
    ASSERT_TRUE(WriteFileBytes(path, "One\r\nTwo\r\n\r\nThree\r\n"));
    const int counter = m_frame->m_modelCounter;

    wxTEST_DIALOG(Send(ID_IMPORT_TEXT), ExpectImportDialog(path), ExpectShapeChooser(3));
    ASSERT_EQ(PageCount(), 2u);
    EXPECT_EQ(m_frame->m_notebook->GetSelection(), 1);
    EXPECT_EQ(Title(1), "plan.final");
    EXPECT_TRUE(m_frame->m_notebook->GetPageToolTip(1).empty());
    EXPECT_EQ(m_frame->m_modelCounter, counter) << "an imported page takes no number";
    HexlumeCanvas* page = Page();
    ASSERT_EQ(page->m_shapes.size(), 3u);
    EXPECT_EQ(page->m_shapes[0]->m_text, "One");
    EXPECT_EQ(page->m_shapes[2]->m_text, "Three");
    for (const Shape* pShape : page->m_shapes)
    {
        EXPECT_EQ(pShape->m_objName, "RECTANGLE");
        EXPECT_EQ(pShape->m_style, 0);
    }
    EXPECT_TRUE(page->m_modified);
    EXPECT_TRUE(page->m_fileName.empty());
    EXPECT_EQ(page->m_tool, ID_SELECTION) << "its shapes can be picked at once";

    // No file of its own: Save asks for one.
    wxTEST_DIALOG(Send(ID_SAVE), ExpectSaveDialog(""));
}

TEST_F(TextCommandsTest, ImportWithTheChooserCancelledMakesHexagons)
{
    const wxString path = m_dir.File("ideas.txt");
    // The byte \xE9 alone is not valid UTF-8; the expected text shows that it is read as Latin-1,
    // giving café.
    ASSERT_TRUE(WriteFileBytes(path, "caf\xE9\n"));
    wxTEST_DIALOG(Send(ID_IMPORT_TEXT), ExpectImportDialog(path), ExpectShapeChooser(0));
    ASSERT_EQ(Page()->m_shapes.size(), 1u);
    EXPECT_EQ(Page()->m_shapes[0]->m_objName, "HEX");
    EXPECT_EQ(Page()->m_shapes[0]->m_text, wxString::FromUTF8("café"));
}

TEST_F(TextCommandsTest, ImportOfAnEmptyOrUnreadableFileLeavesAnEmptyPage)
{
    const wxString empty = m_dir.File("empty.txt");
    ASSERT_TRUE(WriteFileBytes(empty, ""));
    // An empty file still makes a titled page, but one with no shapes, not modified and with
    // nothing to undo.
    wxTEST_DIALOG(Send(ID_IMPORT_TEXT), ExpectImportDialog(empty), ExpectShapeChooser(-1));
    ASSERT_EQ(PageCount(), 2u);
    EXPECT_EQ(Title(1), "empty");
    EXPECT_TRUE(Page()->m_shapes.empty());
    EXPECT_FALSE(Page()->m_modified);
    EXPECT_FALSE(Page()->m_history.CanUndo());

    // Half a character of UTF-16, and a file gone after it was chosen.
    const wxString broken = m_dir.File("broken.txt");
    // The literal is split so that a is not read as part of the \xFE escape, and the length 3 is
    // given explicitly.
    ASSERT_TRUE(WriteFileBytes(broken, std::string("\xFF\xFE"
                                                   "a",
                                                   3)));
    // gone.txt is never written, so opening it fails like a file removed after the dialog returned
    // it.
    for (const wxString& path : {broken, m_dir.File("gone.txt")})
    {
        SCOPED_TRACE(path.utf8_string());
        const size_t before = PageCount();
        wxTEST_DIALOG(Send(ID_IMPORT_TEXT), ExpectImportDialog(path), ExpectShapeChooser(-1),
                      ExpectBox("Message", "Failed opening file"));
        ASSERT_EQ(PageCount(), before + 1) << "the new page stays";
        EXPECT_EQ(Title(before), wxFileName(path).GetName());
        EXPECT_TRUE(Page()->m_shapes.empty());
        EXPECT_FALSE(Page()->m_modified);
    }

    // Cancelled: no page.
    const size_t before = PageCount();
    wxTEST_DIALOG(Send(ID_IMPORT_TEXT), ExpectImportDialog(""));
    EXPECT_EQ(PageCount(), before);
}

TEST_F(TextCommandsTest, ExportWritesTheOutlineToTheChosenFile)
{
    HexlumeCanvas* page = Page();
    Shape* a = AddText(page, "A");
    Shape* b = AddText(page, "B");
    AddText(page, "C");
    auto* pCluster = new Cluster(wxPoint(0, 0), 2, page);
    pCluster->InitDefaults();
    pCluster->m_text = "Plan";
    page->m_clusters.push_back(pCluster);
    pCluster->AddMember(a);
    pCluster->AddMember(b);

    // A name typed without an extension gets the filter's.
    wxTEST_DIALOG(Send(ID_SAVE_TEXT), ExpectExportDialog(m_dir.File("plan")));
    // The outline puts the cluster at one tab, its members at two and the unclustered C back at
    // one, with each line ending in a single newline.
    EXPECT_EQ(ReadFileBytes(m_dir.File("plan.txt")), "\tPlan\n\t\tA\n\t\tB\n\tC\n");
    EXPECT_FALSE(wxFileExists(m_dir.File("plan")));

    // An existing file named in full was confirmed by the dialog: replaced.
    const wxString old = m_dir.File("old.txt");
    // Old content longer than the outline makes any leftover tail show if the file were not cut to
    // the new length.
    ASSERT_TRUE(WriteFileBytes(old, "old content that is longer than the outline\n"));
    wxTEST_DIALOG(Send(ID_SAVE_TEXT), ExpectExportDialog(old));
    EXPECT_EQ(ReadFileBytes(old), "\tPlan\n\t\tA\n\t\tB\n\tC\n");

    // Cancelled: nothing written.
    ASSERT_TRUE(WriteFileBytes(old, "kept"));
    wxTEST_DIALOG(Send(ID_SAVE_TEXT), ExpectExportDialog(""));
    EXPECT_EQ(ReadFileBytes(old), "kept");
}

TEST_F(TextCommandsTest, ExportOfNothingOrToNowhereSaysSo)
{
    // An empty page: the message, and no file dialog.
    wxTEST_DIALOG(Send(ID_SAVE_TEXT), ExpectErrorBox("Nothing to write"));

    // With one text there is something to write, so the file dialog is reached, and the missing
    // folder makes creation fail with ENOENT's message.
    AddText(Page(), "idea");
    wxTEST_DIALOG(Send(ID_SAVE_TEXT), ExpectExportDialog(m_dir.File("missing/ideas.txt")),
                  ExpectErrorBox("Failed to create the text file\n"
                                 "Cannot create a file in the folder: " +
                                 wxSysErrorMsgStr(ENOENT)));
    EXPECT_FALSE(wxDirExists(m_dir.File("missing")));

    // The disk fills up while writing: the old file stays byte for byte.
    for (int i = 0; i < 400; ++i)
        AddText(Page(), "a text long enough to fill up the little room that is left");
    const wxString path = m_dir.File("ideas.txt");
    ASSERT_TRUE(WriteFileBytes(path, "the old ideas\n"));
    {
        // The limit lasts only to the end of this block; the outline, 400 lines of 55 bytes or
        // some 22,000 bytes, is far over 4096, so the write fails with EFBIG.
        FileSizeLimit limit(4096);
        wxTEST_DIALOG(Send(ID_SAVE_TEXT), ExpectExportDialog(path),
                      ExpectErrorBox("Failed to write to the text file\nCannot write the file: " +
                                     wxSysErrorMsgStr(EFBIG)));
    }
    // The failed write must leave the earlier content intact, not a truncated or partial outline.
    EXPECT_EQ(ReadFileBytes(path), "the old ideas\n");

    // A file made read-only is not one that can be made anew.
    ASSERT_EQ(::chmod(path.fn_str(), 0444), 0);
    wxTEST_DIALOG(Send(ID_SAVE_TEXT), ExpectExportDialog(path),
                  ExpectErrorBox("Failed to create the text file\n"
                                 "Cannot replace a read-only file: " +
                                 wxSysErrorMsgStr(EACCES)));
    EXPECT_EQ(ReadFileBytes(path), "the old ideas\n");

    // Without a page: nothing at all.
    m_frame->m_notebook->DeleteAllPages();
    // With every page deleted there is no current page; the command must simply return, without a
    // box or a write.
    Send(ID_SAVE_TEXT);
}
