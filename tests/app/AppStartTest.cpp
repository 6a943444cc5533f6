// The application's start-ups (normal and with a model file), its command
// line and its shut-down.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/cmdline.h>
#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/splash.h>
#include <wx/testing.h>

#include <string>
#include <vector>

#include "FrameTestUtil.h"
#include "app/HexlumeApp.h"
#include "canvas/HexlumeCanvas.h"

namespace
{

// Every folder and the user-dirs file these tests make or remove are built under the HOME
// directory, so the tests never touch the real Documents location.
wxString Home()
{
    return wxGetenv("HOME");
}

// A message box with a given title and text, answered with OK.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox>
{
public:
    ExpectMessageBox(const wxString& title, const wxString& message)
        : m_title(title), m_message(message)
    {
    }

protected:
    // Checks the box's title, text and error icon, then answers wxID_OK so that the start-up which
    // showed it can go on to its next step.
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), m_title);
        EXPECT_EQ(dlg->GetMessage(), m_message);
        EXPECT_TRUE(dlg->GetMessageDialogStyle() & wxICON_ERROR);
        return wxID_OK;
    }

private:
    wxString m_title;
    wxString m_message;
};

// Windows already queued for deletion are skipped, so a splash that was destroyed but not yet
// freed counts as gone; the first live splash found is returned.
wxSplashScreen* FindSplash()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* splash = dynamic_cast<wxSplashScreen*>(window))
            if (!splash->IsBeingDeleted())
                return splash;
    return nullptr;
}

// Uses the same rule as FindSplash: a main window that is being deleted is left out, so an empty
// result means every frame has really gone.
std::vector<HexlumeFrame*> Frames()
{
    std::vector<HexlumeFrame*> frames;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<HexlumeFrame*>(window))
            if (!frame->IsBeingDeleted())
                frames.push_back(frame);
    return frames;
}

// Undoes what a start-up made, so that each test starts from nothing.
class StartCleanup
{
public:
    // Runs in this order: destroy the windows, wait until they are freed, free the print settings,
    // forget the folders, then delete the folders and the user-dirs file, so the next start-up
    // finds nothing left over.
    ~StartCleanup()
    {
        if (wxSplashScreen* splash = FindSplash())
            splash->Destroy();
        for (HexlumeFrame* frame : Frames())
            frame->Destroy();
        // Destroy only queues the deletion, so events must be pumped before Frames() and
        // FindSplash() can come back empty.
        PumpUntil([] { return Frames().empty() && !FindSplash(); });
        HexlumeApp& app = wxGetApp();
        // OnExit frees g_printData and g_pageSetupData; calling it again when they are already
        // null is harmless (see the last test).
        app.OnExit();
        app.m_frame = nullptr;
        app.m_modelsDir.clear();
        app.m_templatesDir.clear();
        for (const char* folder : {"/HexlumeModels", "/HexlumeTemplates"})
            if (wxDirExists(Home() + folder))
                wxFileName::Rmdir(Home() + folder, wxPATH_RMDIR_RECURSIVE);
        // Without this file, the next normal start puts its folders straight under HOME, as the
        // normal start test expects.
        if (wxFileExists(Home() + "/.config/user-dirs.dirs"))
            wxRemoveFile(Home() + "/.config/user-dirs.dirs");
    }
};

struct Parsed
{
    // False when the parser rejects the line, asks for help, or OnCmdLineParsed refuses it.
    bool ok;
    bool hasFile;
    wxString file;
    bool verbose;
};

// The command line as the application's OnInit sees it.
Parsed ParseCommandLine(const std::vector<std::string>& args)
{
    HexlumeApp& app = wxGetApp();
    wxCmdLineParser parser;
    app.OnInitCmdLine(parser);
    // The parser skips argv[0], so a program name goes first, followed by the test's arguments.
    std::vector<std::string> storage = {"hexlumepro"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers point into storage, which therefore must not change size or go away until the
    // parse is done.
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    parser.SetCmdLine(static_cast<int>(argv.size()), argv.data());

    // Verbose is reset before the parse so the value read afterwards comes only from this line,
    // and reset again afterwards so it does not leak into later tests.
    wxLog::SetVerbose(false);
    Parsed parsed{false, false, wxString(), false};
    {
        wxLogNull quiet; // parse errors are expected here
        // Parse(false) shows no usage text and returns 0 only on success (-1 for help, more than 0
        // for an error), so "--help" and "-h" give ok == false; OnCmdLineParsed is not called when
        // parsing fails.
        parsed.ok = parser.Parse(false) == 0 && app.OnCmdLineParsed(parser);
    }
    // Read even after a failed parse, but the test looks at these fields only when ok is true.
    parsed.hasFile = app.HasStartFile();
    parsed.file = app.StartFile();
    parsed.verbose = wxLog::GetVerbose();
    wxLog::SetVerbose(false);
    return parsed;
}

} // namespace

TEST(AppStart, CommandLineTakesTheStandardSwitchesAndOneModelFile)
{
    const struct
    {
        std::vector<std::string> args;
        bool ok;
        const char* file; // nullptr: the normal start
        bool verbose;
    } cases[] = {
        {{}, true, nullptr, false},
        {{"--verbose"}, true, nullptr, true},
        {{"plan.hxm"}, true, "plan.hxm", false},
        {{"--verbose", "/tmp/a b.hxm"}, true, "/tmp/a b.hxm", true},
        {{"one.hxm", "two.hxm"}, false, nullptr, false},
        {{"--bogus"}, false, nullptr, false},
        {{"-x", "plan.hxm"}, false, nullptr, false},
        {{"--help"}, false, nullptr, false},
        {{"-h"}, false, nullptr, false},
    };
    for (const auto& c : cases)
    {
        std::string line;
        for (const auto& arg : c.args)
            line += arg + " ";
        // The trace joins the arguments with spaces, e.g. "--verbose /tmp/a b.hxm ", so the one
        // argument that holds a space is still matched to its case.
        SCOPED_TRACE(line);
        const Parsed parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.ok, c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(parsed.hasFile, c.file != nullptr);
        EXPECT_EQ(parsed.file, c.file ? wxString(c.file) : wxString());
        EXPECT_EQ(parsed.verbose, c.verbose);
    }
    // Leaves the application holding the result of an empty command line, so no start file remains
    // set for the tests that follow.
    ParseCommandLine({});
}

TEST(AppStart, NormalStartShowsTheWindowSplashFoldersAndPrintSettings)
{
    // Declared first so its destructor runs after every check, even when an ASSERT ends the test
    // early.
    StartCleanup cleanup;
    HexlumeApp& app = wxGetApp();
    app.StartNormal();

    ASSERT_NE(app.m_frame, nullptr);
    HexlumeFrame* frame = app.m_frame;
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(app.GetTopWindow(), frame);
    EXPECT_TRUE(app.GetExitOnFrameDelete());
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u);

    // Centred in the client area of its display, integer halves.
    const wxRect area = wxDisplay(frame).GetClientArea();
    const wxSize size = frame->GetSize();
    // With a client area of 0,0,1920x1080 and a 800x601 frame, the expected position is (560,
    // 239), because (1080-601)/2 rounds down.
    EXPECT_EQ(frame->GetPosition(),
              wxPoint(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2));

    wxSplashScreen* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetSplashWindow()->GetBitmap().GetSize(), wxSize(225, 223));
    EXPECT_EQ(splash->GetTimeout(), 2000);
    EXPECT_EQ(splash->GetSplashStyle(), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT);
    EXPECT_TRUE(splash->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(splash->GetParent(), nullptr);

    EXPECT_EQ(app.m_templatesDir, Home() + "/HexlumeTemplates");
    EXPECT_EQ(app.m_modelsDir, Home() + "/HexlumeModels");
    EXPECT_TRUE(wxDirExists(app.m_templatesDir));
    EXPECT_TRUE(wxDirExists(app.m_modelsDir));

    EXPECT_NE(wxImage::FindHandler(wxBITMAP_TYPE_JPEG), nullptr);
    EXPECT_NE(wxImage::FindHandler(wxBITMAP_TYPE_GIF), nullptr);

    ASSERT_NE(g_printData, nullptr);
    EXPECT_EQ(g_printData->GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(g_printData->GetQuality(), wxPRINT_QUALITY_HIGH);
    EXPECT_EQ(g_printData->GetPaperId(), wxPAPER_A4);
    ASSERT_NE(g_pageSetupData, nullptr);
    EXPECT_EQ(g_pageSetupData->GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(g_pageSetupData->GetPrintData().GetOrientation(), wxLANDSCAPE);
    // The paper size is A4 in millimetres (210x297), with 15 mm margins on every side.
    EXPECT_EQ(g_pageSetupData->GetPaperSize(), wxSize(210, 297));
    EXPECT_EQ(g_pageSetupData->GetMarginTopLeft(), wxPoint(15, 15));
    EXPECT_EQ(g_pageSetupData->GetMarginBottomRight(), wxPoint(15, 15));

    // The splash goes by itself.
    EXPECT_TRUE(PumpUntil([] { return FindSplash() == nullptr; }));
    EXPECT_TRUE(frame->IsShown());

    // OnExit returns 0 and sets both globals to null, so the cleanup's later call to OnExit finds
    // nothing to free.
    EXPECT_EQ(app.OnExit(), 0);
    EXPECT_EQ(g_printData, nullptr);
    EXPECT_EQ(g_pageSetupData, nullptr);
}

TEST(AppStart, ExistingFoldersAreKeptWithoutAMessage)
{
    StartCleanup cleanup;
    // The models folder already exists with a file in it; start-up must keep both, and it still
    // makes the missing templates folder.
    ASSERT_TRUE(wxFileName::Mkdir(Home() + "/HexlumeModels"));
    ASSERT_TRUE(WriteFileBytes(Home() + "/HexlumeModels/kept.hxm", "x"));
    wxGetApp().StartNormal(); // the test fails on any message box
    EXPECT_TRUE(wxFileExists(Home() + "/HexlumeModels/kept.hxm"));
    EXPECT_TRUE(wxDirExists(Home() + "/HexlumeTemplates"));
}

TEST(AppStart, FoldersThatCannotBeMadeAreReportedAndStartUpGoesOn)
{
    StartCleanup cleanup;
    // A Documents folder in which nothing can be made, not even by root.
    const wxString documents = "/proc";
    ASSERT_TRUE(wxFileName::Mkdir(Home() + "/.config", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Points the Documents folder at /proc, so making the folders fails the same way whatever user
    // runs the test.
    ASSERT_TRUE(WriteFileBytes(Home() + "/.config/user-dirs.dirs",
                               ("XDG_DOCUMENTS_DIR=\"" + documents + "\"\n").utf8_string()));

    const wxString prefix = wxString::FromUTF8("Impossible de créer le dossier : ");
    HexlumeApp& app = wxGetApp();
    // The templates folder is reported first, then the models folder, each in its own French error
    // box.
    wxTEST_DIALOG(app.StartNormal(),
                  ExpectMessageBox("Erreur", prefix + documents + "/HexlumeTemplates"),
                  ExpectMessageBox("Erreur", prefix + documents + "/HexlumeModels"));

    // The paths are recorded even though the folders could not be made.
    EXPECT_EQ(app.m_templatesDir, documents + "/HexlumeTemplates");
    EXPECT_EQ(app.m_modelsDir, documents + "/HexlumeModels");
    ASSERT_NE(app.m_frame, nullptr);
    EXPECT_TRUE(app.m_frame->IsShown());
    EXPECT_NE(g_printData, nullptr) << "start-up went on";
}

TEST(AppStart, StartWithAModelFileThatCannotBeReadStillBringsUpTheWindow)
{
    TempDir dir;
    const struct
    {
        wxString path;
        wxString fileName; // the page's file afterwards
    } cases[] = {
        // Not there: the page takes the path, so that saving makes the file.
        {dir.File("missing plan.final.hxm"), dir.File("missing plan.final.hxm")},
        // A folder, not a file: never to be overwritten by the empty page.
        {dir.Path(), ""},
    };
    for (const auto& c : cases)
    {
        const wxString& path = c.path;
        SCOPED_TRACE(path.utf8_string());
        // Inside the loop, so each case begins with no windows, folders or print settings left
        // from the case before.
        StartCleanup cleanup;
        HexlumeApp& app = wxGetApp();
        wxTEST_DIALOG(app.StartWithModel(path),
                      ExpectMessageBox("Error", "Error opening : " + path));

        const std::vector<HexlumeFrame*> frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        HexlumeFrame* frame = frames[0];
        EXPECT_TRUE(frame->IsShown());
        wxAuiNotebook* nb = frame->m_notebook;
        // The empty first page plus the page opened for the path; the page for the path is the one
        // selected.
        ASSERT_EQ(nb->GetPageCount(), 2u);
        EXPECT_EQ(nb->GetPageText(0), "Hexlume Model  1");
        EXPECT_EQ(nb->GetPageText(1), wxFileName(path).GetName());
        EXPECT_EQ(nb->GetSelection(), 1);
        EXPECT_EQ(frame->GetCurrentCanvas()->m_fileName, c.fileName);

        // This start-up makes no folders, splash or main-window record...
        EXPECT_EQ(app.m_frame, nullptr);
        EXPECT_TRUE(app.m_modelsDir.empty());
        EXPECT_TRUE(app.m_templatesDir.empty());
        EXPECT_FALSE(wxDirExists(Home() + "/HexlumeModels"));
        EXPECT_EQ(FindSplash(), nullptr);
        // ...but saving pictures and printing work in it too.
        EXPECT_NE(wxImage::FindHandler(wxBITMAP_TYPE_JPEG), nullptr);
        ASSERT_NE(g_printData, nullptr);
        EXPECT_EQ(g_printData->GetOrientation(), wxLANDSCAPE);
        ASSERT_NE(g_pageSetupData, nullptr);
        EXPECT_EQ(g_pageSetupData->GetMarginTopLeft(), wxPoint(15, 15));
    }
}

// Needs the print globals to be null already; OnExit must then return 0 and leave them null.
TEST(AppStart, OnExitWithoutPrintSettingsDeletesNothing)
{
    ASSERT_EQ(g_printData, nullptr);
    ASSERT_EQ(g_pageSetupData, nullptr);
    EXPECT_EQ(wxGetApp().OnExit(), 0);
    EXPECT_EQ(g_printData, nullptr);
}
