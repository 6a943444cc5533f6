// Runs GoogleTest inside a real wxApp, so that windows, fonts, device contexts
// and regions are the toolkit's real ones (under Xvfb in CI).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <string>

#include "HexlumeApp.h"
#include "TestUtil.h"

namespace
{

// A modal dialog that no test expected would block the run forever: fail the
// test and answer the dialog with Cancel instead. Expected dialogs are answered
// by wxTEST_DIALOG hooks, which are registered later and so are asked first.
class UnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dlg) override
    {
        wxString what = dlg->GetTitle();
        if (auto* msg = dynamic_cast<wxMessageDialog*>(dlg))
            what += " / " + msg->GetMessage();
        ADD_FAILURE() << "Unexpected modal dialog: " << what.utf8_string();
        return wxID_CANCEL;
    }
};

void TestAssertHandler(const wxString& file, int line, const wxString& func, const wxString& cond,
                       const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func.utf8_string() << ": "
                                          << cond.utf8_string() << " " << msg.utf8_string();
}

// Derives from the program's application so that wxGetApp() works in tests;
// its own start-up is not run.
class TestApp : public HexlumeApp
{
public:
    bool OnInit() override
    {
        SetAppName("HexlumePro");
        SetVendorName("HexlumeSoft");
        // The default GUI log target turns errors into modal boxes.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        m_hook.Register();
        return true;
    }
    int OnRun() override { return RUN_ALL_TESTS(); }

private:
    UnexpectedDialogHook m_hook;
};

} // namespace

static wxAppConsole* CreateTestApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "tests");
    return new TestApp;
}
static wxAppInitializer s_appInitializer(CreateTestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Test discovery at build time must work without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // No test may touch the user's real files or keyring: a throw-away home,
    // set before GLib caches it.
    TestHome home;

    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GDK_BACKEND", "x11", 1);
    wxSetAssertHandler(TestAssertHandler);
    return wxEntry(argc, argv);
}
