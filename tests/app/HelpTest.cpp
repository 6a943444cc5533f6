// Help pages open in the browser under the site's address, and only when a
// site is set; About shows the program's and the toolkit's versions.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>
#include <wx/versioninfo.h>

#include "DialogExpect.h"
#include "FrameTestUtil.h"
#include "LoggingOpener.h"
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
    m_frame->m_siteUrl = "https://help.hexlume.test";
    const struct
    {
        const char* name;
        std::function<void()> open;
        const char* url;
    } cases[] = {
        {"Tutorial", [&] { Send(wxID_HELP); }, "https://help.hexlume.test/usingHexlume.html"},
        {"ribbon help", [&] { ClickRibbonHelp(); }, "https://help.hexlume.test/usingHexlume.html"},
        {"Keyboard shortcuts", [&] { Send(ID_KEYBOARD_SHORTCUTS); },
         "https://help.hexlume.test/keyboardshortcutsWIN.html"},
        {"List of All the functions", [&] { Send(ID_ALL_FUNCTIONS); },
         "https://help.hexlume.test/allfunctionsWIN.html"},
        {"How to...", [&] { Send(ID_HOW_TO); }, "https://help.hexlume.test/howtowin.html"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_launcher.m_urls.clear();
        LogCapture log;
        c.open();
        ASSERT_EQ(m_launcher.m_urls.size(), 1u);
        EXPECT_EQ(m_launcher.m_urls[0], c.url);
        EXPECT_TRUE(log.Records().empty());
    }
    EXPECT_TRUE(m_launcher.m_files.empty());

    // An opener that ends having opened the page says nothing more.
    m_launcher.End(true);

    // With no page, and with a browser that does not start (told at once) or
    // whose opener ends without having opened the page (told then).
    m_frame->m_notebook->DeleteAllPages();
    const ExpectBox notOpened = ExpectErrorBox(
        "The browser could not open the address:\nhttps://help.hexlume.test/howtowin.html");
    m_launcher.m_succeed = false;
    m_launcher.m_urls.clear();
    wxTEST_DIALOG(Send(ID_HOW_TO), notOpened);
    EXPECT_EQ(m_launcher.m_urls.size(), 1u);
    m_launcher.m_succeed = true;
    Send(ID_HOW_TO);
    wxTEST_DIALOG(m_launcher.End(false), notOpened);
    EXPECT_EQ(m_launcher.m_urls.size(), 2u);
}

// The desktop's own opener, a stand-in that fails as xdg-open does on a
// desktop without a browser (status 4): the help page's address is told once
// the opener has ended.
TEST(HelpPagesOpener, TheDesktopsOpenerFailingIsTold)
{
    LoggingOpener opener(4);
    FrameGuard frame;
    frame->m_siteUrl = "https://help.hexlume.test";
    bool shown = false;
    wxTEST_DIALOG(
        {
            SendCommand(frame.get(), wxID_HELP);
            EXPECT_TRUE(PumpUntil([&] { return shown; })) << "nothing was said";
        },
        ExpectErrorBox(
            "The browser could not open the address:\nhttps://help.hexlume.test/usingHexlume.html")
            .Noting(&shown));
    const auto calls = opener.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string>{"https://help.hexlume.test/usingHexlume.html"});
}

// The placeholder site that a build without the maker's site starts with
// can never answer: every help entry says that no site is set, as the update
// check does, and no browser is started. About still shows.
TEST_F(HelpTest, WithoutASiteTheHelpEntriesSaySoAndOpenNothing)
{
    EXPECT_EQ(m_frame->m_siteUrl, "https://hexlume.example");
    const struct
    {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"Tutorial", [&] { Send(wxID_HELP); }},
        {"ribbon help", [&] { ClickRibbonHelp(); }},
        {"Keyboard shortcuts", [&] { Send(ID_KEYBOARD_SHORTCUTS); }},
        {"List of All the functions", [&] { Send(ID_ALL_FUNCTIONS); }},
        {"How to...", [&] { Send(ID_HOW_TO); }},
    };
    for (const char* site : {"https://hexlume.example", "https://docs.hexlume.example/", ""})
    {
        m_frame->m_siteUrl = site;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + " with the site '" + site + "'");
            LogCapture log;
            c.open();
            ASSERT_EQ(log.Records().size(), 1u);
            EXPECT_EQ(log.Records()[0].level, wxLOG_Warning);
            EXPECT_EQ(log.Records()[0].text, "Help page not opened : no help site is set "
                                             "(\"siteurl\" in the preferences file)");
        }
    }
    EXPECT_TRUE(m_launcher.m_urls.empty());
    EXPECT_TRUE(m_launcher.m_files.empty());
    wxTEST_DIALOG(Send(wxID_ABOUT),
                  ExpectBox("HexlumePro info", HelpPages::AboutText(wxGetApp().m_version), wxID_OK,
                            wxICON_INFORMATION));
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
    m_frame->m_siteUrl = "http://127.0.0.1:8080/help";
    Send(ID_ALL_FUNCTIONS);
    ASSERT_EQ(m_launcher.m_urls.size(), 1u);
    EXPECT_EQ(m_launcher.m_urls[0], "http://127.0.0.1:8080/help/allfunctionsWIN.html");
}

// Help follows the rule of the update check and the AI requests: https, or
// plain http on the loopback alone.
TEST_F(HelpTest, OnlyAddressesTheWebLayerAcceptsAreOpened)
{
    const struct
    {
        const char* site;
        bool opened;
    } cases[] = {
        {"https://help.hexlume.test", true}, {"http://127.0.0.1:8080", true},
        {"http://[::1]:8080/help", true},    {"http://help.hexlume.test", false},
        {"HTTP://help.hexlume.test", false}, {"http://127.0.0.1.evil.test", false},
        {"ftp://help.hexlume.test", false},  {"file:///usr/share/doc", false},
        {"help.hexlume.test", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.site);
        m_frame->m_siteUrl = c.site;
        m_launcher.m_urls.clear();
        LogCapture log;
        Send(wxID_HELP);
        EXPECT_EQ(m_launcher.m_urls.size(), c.opened ? 1u : 0u);
        if (!c.opened)
        {
            ASSERT_EQ(log.Records().size(), 1u);
            EXPECT_EQ(log.Records()[0].level, wxLOG_Warning);
            EXPECT_EQ(log.Records()[0].text,
                      "Help page not opened : only https addresses are accepted (plain http only "
                      "on 127.0.0.1 and [::1])");
        }
    }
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
