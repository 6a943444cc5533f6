// Runs GoogleTest inside a real wxApp, so that windows, fonts, device contexts
// and regions are the toolkit's real ones (under Xvfb in CI).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "TestUtil.h"
#include "app/HexlumeApp.h"
#include "canvas/PageBacking.h"

namespace
{

bool s_started = false;
int s_realDialogs = 0;

// A modal dialog that no test expected would block the run forever: fail the
// test and answer the dialog with Cancel instead. Expected dialogs are answered
// by wxTEST_DIALOG hooks, which are registered later and so are asked first.
class UnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dlg) override
    {
        if (s_realDialogs > 0)
            return wxID_NONE;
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
        // A paint draws all of a new view, whatever the machine's speed:
        // tests that want it drawn over several paints say how many objects
        // each draws.
        PageBacking::SetBudget({0.0, 0});
        s_started = true;
        return true;
    }
    int OnRun() override { return RUN_ALL_TESTS(); }

private:
    UnexpectedDialogHook m_hook;
};

} // namespace

RealModalDialogs::RealModalDialogs()
{
    ++s_realDialogs;
}

RealModalDialogs::~RealModalDialogs()
{
    --s_realDialogs;
}

static wxAppConsole* CreateTestApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "tests");
    return new TestApp;
}
static wxAppInitializer s_appInitializer(CreateTestApp);

int main(int argc, char** argv)
{
    // gtest removes its own flags from argv: keep a copy to start again with.
    std::vector<char*> original(argv, argv + argc + 1);
    testing::InitGoogleTest(&argc, argv);
    // Test discovery at build time must work without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GDK_BACKEND", "x11", 1);
    wxSetAssertHandler(TestAssertHandler);

    int rc;
    {
        // No test may touch the user's real files or keyring: a throw-away
        // home, set before GLib caches it.
        TestHome home;
        rc = wxEntry(argc, argv);
    }
    if (!s_started)
    {
        // The toolkit could not start (now and then the display refuses a
        // connection under heavy load): run this test process once more
        // rather than fail a test that never ran.
        const char* tries = getenv("HEXLUME_TEST_START_TRIES");
        const int n = tries ? atoi(tries) : 0;
        if (n < 4)
        {
            std::fprintf(stderr, "The toolkit did not start; trying again\n");
            setenv("HEXLUME_TEST_START_TRIES", std::to_string(n + 1).c_str(), 1);
            usleep(300 * 1000);
            execv("/proc/self/exe", original.data());
        }
    }
    return rc;
}
