// Help pages open in the browser under the site's address; About shows the
// program's and the toolkit's versions.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>
#include <wx/versioninfo.h>

#include "DialogExpect.h"
#include "FrameTestUtil.h"
#include "RecordingLauncher.h"
#include "app/HelpPages.h"
#include "app/HexlumeApp.h"
#include "canvas/CommandIds.h"

namespace
{

class HelpTest : public testing::Test
{
protected:
    void Send(int id) { SendCommand(m_frame.get(), id); }
    // What the ribbon bar's help button sends.
    void ClickRibbonHelp()
    {
        wxRibbonBarEvent event(wxEVT_RIBBONBAR_HELP_CLICK, m_frame->m_ribbon->GetId());
        event.SetEventObject(m_frame->m_ribbon);
        m_frame->m_ribbon->ProcessWindowEvent(event);
    }

    RecordingLauncher m_launcher;
    FrameGuard m_frame;
};

} // namespace

TEST_F(HelpTest, EachHelpEntryOpensItsPageUnderTheSite)
{
    EXPECT_EQ(m_frame->m_siteUrl, "https://hexlume.example");
    const struct
    {
        const char* name;
        std::function<void()> open;
        const char* url;
    } cases[] = {
        {"Tutorial", [&] { Send(wxID_HELP); }, "https://hexlume.example/usingHexlume.html"},
        {"ribbon help", [&] { ClickRibbonHelp(); }, "https://hexlume.example/usingHexlume.html"},
        {"Keyboard shortcuts", [&] { Send(ID_KEYBOARD_SHORTCUTS); },
         "https://hexlume.example/keyboardshortcutsWIN.html"},
        {"List of All the functions", [&] { Send(ID_ALL_FUNCTIONS); },
         "https://hexlume.example/allfunctionsWIN.html"},
        {"How to...", [&] { Send(ID_HOW_TO); }, "https://hexlume.example/howtowin.html"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_launcher.m_urls.clear();
        c.open();
        ASSERT_EQ(m_launcher.m_urls.size(), 1u);
        EXPECT_EQ(m_launcher.m_urls[0], c.url);
    }
    EXPECT_TRUE(m_launcher.m_files.empty());

    // With no page, and with a browser that does not start: still only the
    // launcher, no message of the program's own.
    m_frame->m_notebook->DeleteAllPages();
    m_launcher.m_succeed = false;
    m_launcher.m_urls.clear();
    Send(ID_HOW_TO);
    EXPECT_EQ(m_launcher.m_urls.size(), 1u);
}

TEST(HelpPages, AddressesFollowTheSiteSetting)
{
    using Page = HelpPages::Page;
    EXPECT_EQ(HelpPages::Address("http://127.0.0.1:8080", Page::HowTo),
              "http://127.0.0.1:8080/howtowin.html");
    EXPECT_EQ(HelpPages::Address("https://mirror.example/hexlume/", Page::Tutorial),
              "https://mirror.example/hexlume/usingHexlume.html");
}

TEST_F(HelpTest, TheSiteComesFromThePreferences)
{
    m_frame->m_siteUrl = "https://mirror.example/help";
    Send(ID_ALL_FUNCTIONS);
    ASSERT_EQ(m_launcher.m_urls.size(), 1u);
    EXPECT_EQ(m_launcher.m_urls[0], "https://mirror.example/help/allfunctionsWIN.html");
}

TEST_F(HelpTest, AboutShowsBothVersionsOnTwoLines)
{
    const wxString text =
        "HexlumePro version: 1.1.0\n" + wxGetLibraryVersionInfo().GetVersionString();
    EXPECT_EQ(HelpPages::AboutText(wxGetApp().m_version), text);
    EXPECT_TRUE(wxGetLibraryVersionInfo().GetVersionString().StartsWith("wxWidgets 3.2"));
    wxTEST_DIALOG(Send(wxID_ABOUT),
                  ExpectBox("HexlumePro info", text, wxID_OK, wxICON_INFORMATION));
    m_frame->m_notebook->DeleteAllPages();
    wxTEST_DIALOG(Send(wxID_ABOUT),
                  ExpectBox("HexlumePro info", text, wxID_OK, wxICON_INFORMATION));
    EXPECT_TRUE(m_launcher.m_urls.empty());
}
