// Model documents of the main window: new pages, opening models and
// templates through the file dialog, saving and saving as; and closing pages
// and the window, which never throws away changes the user did not give up.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <string>
#include <unistd.h>

#include "DialogExpect.h"
#include "FrameTestUtil.h"
#include "app/HexlumeApp.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/Shape.h"

namespace
{

const char kModelWildcard[] = "Hexlume Model (*.hxm)|*.hxm";
const char kTemplateWildcard[] = "Hexlume Template(*.hxt)|*.hxt";

ExpectFileDialog ExpectOpenDialog(const wxString& path, const wxString& folder)
{
    return ExpectFileDialog("Open a Hexlume Model", kModelWildcard,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST, path, folder);
}

ExpectFileDialog ExpectTemplateDialog(const wxString& path, const wxString& folder)
{
    return ExpectFileDialog("Open a Hexlume Template", kTemplateWildcard,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST, path, folder);
}

// The box of a save to a folder that does not exist.
wxString NoFolderError(const wxString& path)
{
    return "Error writing : " + path +
           "\nCannot create a file in the folder: " + wxSysErrorMsgStr(ENOENT);
}

std::string SmallModel(const std::string& text)
{
    return "<HexlumeModel zoom=\"1.000000\"><Shape ObjName=\"RECTANGLE\" x=\"10\" y=\"10\" "
           "width=\"100\" height=\"80\" IsVisible=\"1\" text=\"" +
           text + "\"/></HexlumeModel>";
}

class DocumentsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HexlumeApp& app = wxGetApp();
        ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("models")));
        ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("templates")));
        app.m_modelsDir = m_dir.File("models");
        app.m_templatesDir = m_dir.File("templates");
    }
    void TearDown() override
    {
        wxGetApp().m_modelsDir.clear();
        wxGetApp().m_templatesDir.clear();
    }

    void Send(int id) { SendCommand(m_frame.get(), id); }
    HexlumeCanvas* Page() { return m_frame->GetCurrentCanvas(); }
    HexlumeCanvas* PageAt(size_t i)
    {
        return static_cast<HexlumeCanvas*>(m_frame->m_notebook->GetPage(i));
    }
    size_t PageCount() { return m_frame->m_notebook->GetPageCount(); }
    wxString Title(size_t i) { return m_frame->m_notebook->GetPageText(i); }
    void Modify(HexlumeCanvas* page, const wxString& text)
    {
        auto* pShape = new Shape(wxPoint(0, 0), 0, page);
        pShape->m_rect = wxRect(20, 20, 100, 80);
        pShape->m_text = text;
        page->m_shapes.push_back(pShape);
        page->m_modified = true;
    }
    // What the tab's close button does: ask, and close unless vetoed.
    bool ClosePage(size_t index)
    {
        wxAuiNotebook* nb = m_frame->m_notebook;
        wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, nb->GetId());
        close.SetSelection(static_cast<int>(index));
        close.SetEventObject(nb);
        nb->GetEventHandler()->ProcessEvent(close);
        if (!close.IsAllowed())
            return false;
        nb->DeletePage(index);
        return true;
    }

    TempDir m_dir;
    FrameGuard m_frame;
};

} // namespace

TEST_F(DocumentsTest, NewPagesAreNumberedFromTwoAndStartWithTheSelectionTool)
{
    Page()->SetTool(ID_HEXAGON);
    Send(ID_NEW);
    Send(ID_NEW);
    ASSERT_EQ(PageCount(), 3u);
    EXPECT_EQ(Title(1), "Hexlume Model  2");
    EXPECT_EQ(Title(2), "Hexlume Model  3");
    EXPECT_EQ(m_frame->m_notebook->GetSelection(), 2);
    EXPECT_EQ(Page()->m_tool, ID_SELECTION);
    EXPECT_EQ(m_frame->m_tool, ID_SELECTION);
    EXPECT_TRUE(Page()->m_fileName.empty());
    EXPECT_EQ(Page()->m_frame, m_frame.get());

    // Closing pages gives no number back.
    ASSERT_TRUE(ClosePage(2));
    Send(ID_NEW);
    EXPECT_EQ(Title(2), "Hexlume Model  4");
}

TEST_F(DocumentsTest, OpenReadsTheChosenModelIntoANewPage)
{
    const wxString path = m_dir.File("models/plan.final.hxm");
    ASSERT_TRUE(WriteFileBytes(path, SmallModel("opened")));

    wxTEST_DIALOG(Send(ID_OPEN), ExpectOpenDialog(path, m_dir.File("models")));
    ASSERT_EQ(PageCount(), 2u);
    EXPECT_EQ(Title(1), "plan.final");
    EXPECT_EQ(Page()->m_fileName, path);
    ASSERT_EQ(Page()->m_shapes.size(), 1u);
    EXPECT_EQ(Page()->m_shapes[0]->m_text, "opened");
    EXPECT_FALSE(Page()->m_modified);
    EXPECT_EQ(m_frame->m_modelCounter, 2) << "an opened page takes no number";

    // The same file again shows its page instead of a second one, which
    // would save over the first one's work.
    Send(ID_NEW);
    ASSERT_EQ(PageCount(), 3u);
    wxTEST_DIALOG(Send(ID_OPEN), ExpectOpenDialog(path, m_dir.File("models")));
    EXPECT_EQ(PageCount(), 3u);
    EXPECT_EQ(Page(), PageAt(1));

    // Cancelled: nothing happens.
    wxTEST_DIALOG(Send(ID_OPEN), ExpectOpenDialog("", m_dir.File("models")));
    EXPECT_EQ(PageCount(), 3u);

    // The file went away after it was chosen: only the logged error.
    LogCapture log;
    const wxString gone = m_dir.File("models/gone.hxm");
    wxTEST_DIALOG(Send(ID_OPEN), ExpectOpenDialog(gone, m_dir.File("models")));
    EXPECT_EQ(PageCount(), 3u);
    EXPECT_EQ(log.Count(wxLOG_Error), 1);
    EXPECT_TRUE(log.Contains("Fichier introuvable : " + gone));
}

TEST_F(DocumentsTest, AFileThatAPageHoldsIsShownThereHoweverItIsSpelt)
{
    const wxString path = m_dir.File("models/plan.hxm");
    ASSERT_TRUE(WriteFileBytes(path, SmallModel("on disk")));
    ASSERT_EQ(::symlink(m_dir.File("models").fn_str(), m_dir.File("shortcut").fn_str()), 0);
    // As the file argument of the command line opens it.
    m_frame->OpenModelInNewPage(path);
    ASSERT_EQ(PageCount(), 2u);
    HexlumeCanvas* holder = PageAt(1);
    Modify(holder, "not saved yet");

    const wxString spellings[] = {path, m_dir.File("models/../models/plan.hxm"),
                                  m_dir.File("shortcut/plan.hxm"), m_dir.File("models//plan.hxm")};
    for (const wxString& spelling : spellings)
    {
        m_frame->m_notebook->SetSelection(0);
        wxTEST_DIALOG(Send(ID_OPEN), ExpectOpenDialog(spelling, m_dir.File("models")));
        EXPECT_EQ(PageCount(), 2u) << spelling;
        EXPECT_EQ(Page(), holder) << spelling;
        m_frame->m_notebook->SetSelection(0);
        m_frame->OpenModelInNewPage(spelling);
        EXPECT_EQ(PageCount(), 2u) << spelling;
        EXPECT_EQ(Page(), holder) << spelling;
    }
    // The page was shown as it was, not read again.
    EXPECT_TRUE(holder->m_modified);
    EXPECT_EQ(holder->m_shapes.size(), 2u);

    // Another file of the same name elsewhere is another file; a template
    // gives a page without a file, which holds none.
    const wxString twin = m_dir.File("templates/plan.hxm");
    ASSERT_TRUE(WriteFileBytes(twin, SmallModel("the twin")));
    wxTEST_DIALOG(Send(ID_OPEN), ExpectOpenDialog(twin, m_dir.File("models")));
    EXPECT_EQ(PageCount(), 3u);
    const wxString sample = m_dir.File("templates/sample.hxt");
    ASSERT_TRUE(WriteFileBytes(sample, SmallModel("sample")));
    for (int i = 0; i < 2; ++i)
        wxTEST_DIALOG(Send(ID_OPEN_TEMPLATE),
                      ExpectTemplateDialog(sample, m_dir.File("templates")));
    EXPECT_EQ(PageCount(), 5u);
}

TEST_F(DocumentsTest, SavingAsAFileThatAnotherPageHoldsIsRefused)
{
    const wxString path = m_dir.File("models/plan.hxm");
    ASSERT_TRUE(WriteFileBytes(path, SmallModel("first page")));
    ASSERT_EQ(::symlink(m_dir.File("models").fn_str(), m_dir.File("shortcut").fn_str()), 0);
    m_frame->OpenModelInNewPage(path);
    HexlumeCanvas* holder = Page();
    Send(ID_NEW);
    HexlumeCanvas* other = Page();
    Modify(other, "second page");

    const wxString spelling = m_dir.File("shortcut/plan.hxm");
    const ExpectBox refusal("Model already open",
                            wxString::Format("The file %s is open in another page.\nSave this "
                                             "model under another name, or close that page first.",
                                             spelling),
                            wxID_OK, wxICON_EXCLAMATION);
    for (int command : {ID_SAVE_AS, ID_SAVE})
    {
        wxTEST_DIALOG(Send(command), ExpectSaveDialog(spelling), refusal);
        EXPECT_EQ(ReadFileBytes(path), SmallModel("first page")) << command;
        EXPECT_TRUE(other->m_fileName.empty()) << command;
        EXPECT_TRUE(other->m_modified) << command;
    }
    // Closing the page with Yes and that file: refused, and the page stays.
    wxTEST_DIALOG(EXPECT_FALSE(ClosePage(2)), ExpectSaveQuestion(wxID_YES),
                  ExpectSaveDialog(spelling), refusal);
    ASSERT_EQ(PageCount(), 3u);
    EXPECT_EQ(ReadFileBytes(path), SmallModel("first page"));

    // The page that holds the file saves as it; the other takes a file of
    // its own.
    m_frame->m_notebook->SetSelection(1);
    Modify(holder, "more");
    wxTEST_DIALOG(Send(ID_SAVE_AS), ExpectSaveDialog(spelling));
    EXPECT_FALSE(holder->m_modified);
    m_frame->m_notebook->SetSelection(2);
    const wxString own = m_dir.File("models/own.hxm");
    wxTEST_DIALOG(Send(ID_SAVE_AS), ExpectSaveDialog(own));
    EXPECT_EQ(other->m_fileName, own);
    EXPECT_NE(ReadFileBytes(own).find("second page"), std::string::npos);
}

TEST_F(DocumentsTest, ATemplateOpensWithoutAFileAndSavingItAsksForOne)
{
    const wxString path = m_dir.File("templates/weekly review.hxt");
    ASSERT_TRUE(WriteFileBytes(path, SmallModel("from the template")));

    wxTEST_DIALOG(Send(ID_OPEN_TEMPLATE), ExpectTemplateDialog(path, m_dir.File("templates")));
    ASSERT_EQ(PageCount(), 2u);
    EXPECT_EQ(Title(1), "weekly review");
    EXPECT_TRUE(Page()->m_fileName.empty());
    ASSERT_EQ(Page()->m_shapes.size(), 1u);

    const wxString saved = m_dir.File("models/review.hxm");
    wxTEST_DIALOG(Send(ID_SAVE), ExpectSaveDialog(saved));
    EXPECT_EQ(Page()->m_fileName, saved);
    EXPECT_NE(ReadFileBytes(saved).find("from the template"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path), SmallModel("from the template")) << "the template stays";

    // A template that went away: the page's own error, and an empty page.
    const wxString gone = m_dir.File("templates/gone.hxt");
    wxTEST_DIALOG(Send(ID_OPEN_TEMPLATE), ExpectTemplateDialog(gone, m_dir.File("templates")),
                  ExpectErrorBox("Error opening : " + gone));
    ASSERT_EQ(PageCount(), 3u);
    EXPECT_EQ(Title(2), "gone");
    EXPECT_TRUE(Page()->m_shapes.empty());
    EXPECT_TRUE(Page()->m_fileName.empty());
    EXPECT_EQ(Page()->m_tool, ID_SELECTION) << "a page without a tool ignores clicks";
}

TEST_F(DocumentsTest, SaveAndSaveAs)
{
    // Save as: the chosen file becomes the page's, the tab keeps its title.
    Modify(Page(), "first");
    const wxString path = m_dir.File("models/mine.hxm");
    wxTEST_DIALOG(Send(ID_SAVE_AS),
                  ExpectFileDialog("Save the current model", kModelWildcard,
                                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT, path, m_dir.File("models")));
    EXPECT_EQ(Page()->m_fileName, path);
    EXPECT_FALSE(Page()->m_modified);
    EXPECT_EQ(Title(0), "Hexlume Model  1");
    EXPECT_NE(ReadFileBytes(path).find("first"), std::string::npos);

    // Save writes there again, even with nothing modified.
    ASSERT_TRUE(WriteFileBytes(path, "overwritten"));
    Send(ID_SAVE);
    EXPECT_NE(ReadFileBytes(path).find("first"), std::string::npos);

    // Save as cancelled writes nothing.
    ASSERT_TRUE(WriteFileBytes(path, "kept"));
    wxTEST_DIALOG(Send(ID_SAVE_AS), ExpectSaveDialog(""));
    EXPECT_EQ(ReadFileBytes(path), "kept");

    // A save that fails says so and leaves the page modified.
    Modify(Page(), "second");
    Page()->m_fileName = m_dir.File("missing/mine.hxm");
    wxTEST_DIALOG(Send(ID_SAVE), ExpectErrorBox(NoFolderError(m_dir.File("missing/mine.hxm"))));
    EXPECT_TRUE(Page()->m_modified);

    // Without a page Save does nothing and Save as writes nothing.
    m_frame->m_notebook->DeleteAllPages();
    Send(ID_SAVE);
    const wxString nowhere = m_dir.File("models/none.hxm");
    wxTEST_DIALOG(Send(ID_SAVE_AS), ExpectSaveDialog(nowhere));
    EXPECT_FALSE(wxFileExists(nowhere));
}

// GTK's dialog adds no extension: a model saved as "plan" is written as
// plan.hxm, where the open dialog shows it.
TEST_F(DocumentsTest, SaveAsGivesANameWithoutExtensionTheModelExtension)
{
    Modify(Page(), "typed without extension");
    wxTEST_DIALOG(Send(ID_SAVE_AS), ExpectSaveDialog(m_dir.File("models/plan")));
    const wxString path = m_dir.File("models/plan.hxm");
    EXPECT_EQ(Page()->m_fileName, path);
    EXPECT_NE(ReadFileBytes(path).find("typed without extension"), std::string::npos);
    EXPECT_FALSE(wxFileExists(m_dir.File("models/plan")));

    // The page's own question on closing saves the same way.
    Send(ID_NEW);
    Modify(Page(), "second");
    wxTEST_DIALOG(EXPECT_TRUE(ClosePage(1)), ExpectSaveQuestion(wxID_YES),
                  ExpectSaveDialog(m_dir.File("models/second")));
    EXPECT_NE(ReadFileBytes(m_dir.File("models/second.hxm")).find("second"), std::string::npos);
}

TEST_F(DocumentsTest, ClosingAPageKeepsItWhenItsSaveDidNotHappen)
{
    Send(ID_NEW);
    Modify(PageAt(1), "unsaved");

    // Yes, then the file dialog cancelled: the page stays, still modified.
    wxTEST_DIALOG(EXPECT_FALSE(ClosePage(1)), ExpectSaveQuestion(wxID_YES), ExpectSaveDialog(""));
    ASSERT_EQ(PageCount(), 2u);
    EXPECT_TRUE(PageAt(1)->m_modified);

    // Yes, and the save fails: the page stays.
    PageAt(1)->m_fileName = m_dir.File("missing/page.hxm");
    wxTEST_DIALOG(EXPECT_FALSE(ClosePage(1)), ExpectSaveQuestion(wxID_YES),
                  ExpectErrorBox(NoFolderError(m_dir.File("missing/page.hxm"))));
    ASSERT_EQ(PageCount(), 2u);

    // Yes and saved: it goes.
    const wxString path = m_dir.File("models/page.hxm");
    PageAt(1)->m_fileName = path;
    wxTEST_DIALOG(EXPECT_TRUE(ClosePage(1)), ExpectSaveQuestion(wxID_YES));
    EXPECT_EQ(PageCount(), 1u);
    EXPECT_NE(ReadFileBytes(path).find("unsaved"), std::string::npos);

    // No: it goes unsaved. Unmodified: it goes without a question.
    Modify(Page(), "given up");
    Send(ID_NEW);
    wxTEST_DIALOG(EXPECT_TRUE(ClosePage(0)), ExpectSaveQuestion(wxID_NO));
    EXPECT_TRUE(ClosePage(0));
    EXPECT_EQ(PageCount(), 0u);
}

TEST_F(DocumentsTest, ClosingTheWindowAsksAboutEveryModifiedPage)
{
    const wxString path = m_dir.File("models/second.hxm");
    Send(ID_NEW);
    Send(ID_NEW);
    Modify(PageAt(0), "first");
    PageAt(1)->m_fileName = path;
    Modify(PageAt(1), "second");
    // Page 2 is not modified: no question for it.
    m_frame->m_notebook->SetSelection(2);

    // A Yes whose save dialog is cancelled keeps the window and stops there.
    wxTEST_DIALOG(m_frame->Close(), ExpectSaveQuestion(wxID_YES), ExpectSaveDialog(""));
    PumpEvents(20);
    ASSERT_TRUE(m_frame.Alive());
    EXPECT_TRUE(PageAt(0)->m_modified);
    EXPECT_EQ(m_frame->m_notebook->GetSelection(), 0) << "the page asked about is shown";

    // A Yes whose save fails keeps it too.
    PageAt(0)->m_fileName = m_dir.File("missing/first.hxm");
    wxTEST_DIALOG(m_frame->Close(), ExpectSaveQuestion(wxID_YES),
                  ExpectErrorBox(NoFolderError(m_dir.File("missing/first.hxm"))));
    PumpEvents(20);
    ASSERT_TRUE(m_frame.Alive());

    // No for the first, Yes for the second (saved to its file): it closes.
    wxTEST_DIALOG(m_frame->Close(), ExpectSaveQuestion(wxID_NO), ExpectSaveQuestion(wxID_YES));
    EXPECT_NE(ReadFileBytes(path).find("second"), std::string::npos);
    EXPECT_TRUE(PumpUntil([&] { return !m_frame.Alive(); }));
}

TEST_F(DocumentsTest, QuitAsksAboutEveryModifiedPageToo)
{
    Send(ID_NEW);
    Modify(PageAt(0), "first");
    Modify(PageAt(1), "second");
    m_frame->m_notebook->SetSelection(1);

    // A box closed without an answer is no No: nothing is given up.
    wxTEST_DIALOG(Send(wxID_EXIT), ExpectSaveQuestion(wxID_CANCEL));
    PumpEvents(20);
    ASSERT_TRUE(m_frame.Alive());

    wxTEST_DIALOG(Send(wxID_EXIT), ExpectSaveQuestion(wxID_NO), ExpectSaveQuestion(wxID_NO));
    EXPECT_TRUE(PumpUntil([&] { return !m_frame.Alive(); }));
}

// A text being typed when its page is closed, by the tab's button, the
// window's or Quit, is saved as typed, not emptied.
TEST_F(DocumentsTest, ClosingKeepsTheTextBeingTyped)
{
    auto startEdit = [&](HexlumeCanvas* page, const wxString& path)
    {
        Modify(page, "Budget");
        page->m_fileName = path;
        page->StartTextEdit(page->m_shapes.back());
        ASSERT_NE(page->m_textCtrl, nullptr);
        page->m_textCtrl->SetValue("Budget 2025");
    };
    auto savedText = [](const wxString& path) { return ReadFileBytes(path); };

    // The tab's close button.
    const wxString first = m_dir.File("models/first.hxm");
    startEdit(Page(), first);
    wxTEST_DIALOG(EXPECT_TRUE(ClosePage(0)), ExpectSaveQuestion(wxID_YES));
    EXPECT_NE(savedText(first).find("text=\"Budget 2025\""), std::string::npos);

    // The window's close button, for a page that is not the current one.
    const wxString second = m_dir.File("models/second.hxm");
    Send(ID_NEW);
    Send(ID_NEW);
    startEdit(PageAt(0), second);
    m_frame->m_notebook->SetSelection(1);
    wxTEST_DIALOG(m_frame->Close(), ExpectSaveQuestion(wxID_YES));
    EXPECT_NE(savedText(second).find("text=\"Budget 2025\""), std::string::npos);
    EXPECT_EQ(savedText(second).find("text=\"\""), std::string::npos);
}

TEST_F(DocumentsTest, QuitKeepsTheTextBeingTypedOnEveryPage)
{
    const wxString path = m_dir.File("models/other.hxm");
    Send(ID_NEW);
    Modify(PageAt(0), "Budget");
    PageAt(0)->m_fileName = path;
    PageAt(0)->StartTextEdit(PageAt(0)->m_shapes.back());
    PageAt(0)->m_textCtrl->SetValue("Budget 2025");
    m_frame->m_notebook->SetSelection(1);
    wxTEST_DIALOG(Send(wxID_EXIT), ExpectSaveQuestion(wxID_YES));
    EXPECT_NE(ReadFileBytes(path).find("text=\"Budget 2025\""), std::string::npos);
}
