// The update check: versions compared as numbers, the manifest as the maker's
// site serves it, and the check itself against a local site: its request,
// what the user is told, and the download page handed to the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "DialogExpect.h"
#include "FakeService.h"
#include "FrameTestUtil.h"
#include "RecordingLauncher.h"
#include "TestUtil.h"
#include "app/HexlumeApp.h"
#include "app/UpdateCheck.h"
#include "platform/WebRequestEvent.h"
#include "platform/WebSession.h"

namespace
{

const char kManifestPath[] = "/hexlumeproupdatedebian.xml";

std::string Manifest(const std::string& version, const std::string& url)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update><latest_version>" + version +
           "</latest_version><download_url>" + url + "</download_url></update>";
}

std::optional<UpdateCheck::Manifest> Read(const std::string& xml)
{
    wxLogNull quiet; // the XML reader reports its own parse errors
    return UpdateCheck::ReadManifest(xml);
}

// A well-formed document whose root holds a version and then depth - 1
// elements nested one in another.
std::string Nested(int depth)
{
    std::string xml = "<update><latest_version>9.0</latest_version>";
    for (int i = 1; i < depth; ++i)
        xml += "<e>";
    for (int i = 1; i < depth; ++i)
        xml += "</e>";
    return xml + "</update>";
}

// Sees the state events of the update requests before the checks do: bound
// on the application after a check has bound its own handler (the newest
// binding is asked first), it passes each event on.
class UpdateEvents : public wxEvtHandler
{
public:
    void Watch() { wxGetApp().Bind(EVT_WEBREQUEST_STATE, &UpdateEvents::OnState, this); }
    void Unwatch() { wxGetApp().Unbind(EVT_WEBREQUEST_STATE, &UpdateEvents::OnState, this); }
    int Ended() const { return m_ended; }
    std::vector<int> m_ids;

private:
    void OnState(WebRequestEvent& event)
    {
        m_ids.push_back(event.GetId());
        if (event.GetState() != WebRequest::State_Active)
            ++m_ended;
        event.Skip();
    }
    int m_ended = 0;
};

class UpdateCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_service.Started());
        m_frame->m_siteUrl = m_service.BaseUrl();
        wxGetApp().m_frame = m_frame.get();
        wxGetApp().m_latestVersion.clear();
        wxGetApp().m_downloadUrl.clear();
    }
    void TearDown() override { wxGetApp().m_frame = nullptr; }

    void Serve(int status, const std::string& body)
    {
        m_service.Route(kManifestPath, {status, body});
    }
    // Runs one check to its end (its boxes included).
    void Check(bool manual)
    {
        const int before = m_events.Ended();
        wxGetApp().CheckForUpdates(manual);
        m_events.Watch();
        const bool ended = PumpUntil([&] { return m_events.Ended() > before; });
        m_events.Unwatch();
        ASSERT_TRUE(ended);
    }

    FakeService m_service;
    FrameGuard m_frame;
    RecordingLauncher m_launcher;
    UpdateEvents m_events;
};

} // namespace

TEST(UpdateVersions, ComparedAsNumbers)
{
    struct Case
    {
        const char* current;
        const char* latest;
        bool newer;
    };
    // Beyond 32 bits a component is the largest (or least) 32-bit number,
    // never its low bits: 4294967297 is no 1, 4294967296 no 0.
    const Case cases[] = {
        {"1.1.0", "1.1.1", true},
        {"1.1.0", "1.2", true},
        {"1.1.0", "2", true},
        {"1.1.0", "1.1.0", false},
        {"1.1.0", "1.1", false},
        {"1.1.0", "1.1.0.9", false},
        {"1.1.0", "1.0.99", false},
        {"1.1.0", "1.2.0-beta", true},
        {"1.1.0", "v2.0.0", false},
        {"1.1.0", "", false},
        {"1.9.0", "1.10.0", true},
        {"1.1.0", " 1.2", true},
        {"1.1.0", "+1.1.1", true},
        {"1.1.0", "99999999999.0", true},
        {"1.1.0", "1\\.2.0", false},
        {"1.1.0", "4294967297.0", true},
        {"1.1.0", "1.4294967296", true},
        {"4294967297.0.0", "2", false},
        {"2147483647.5", "4294967296.9", true},
        {"1.1.0", "-4294967295.9", false},
        {"1.1.0", "99999999999999999999999.0", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.current) + " -> " + c.latest);
        EXPECT_EQ(UpdateCheck::IsNewerVersion(c.current, c.latest), c.newer);
        EXPECT_EQ(wxGetApp().IsNewerVersion(c.current, c.latest), c.newer);
    }
}

TEST(UpdateManifest, Reading)
{
    struct Case
    {
        const char* name;
        std::string xml;
        const char* version;
        const char* url;
    };
    const Case cases[] = {
        {"plain", Manifest("1.2.0", "https://dl.example/get"), "1.2.0", "https://dl.example/get"},
        {"capitals", "<r><LATEST_VERSION>2</LATEST_VERSION><Download_Url>u</Download_Url></r>", "2",
         "u"},
        {"deeper", "<r><x><latest_version>9</latest_version></x></r>", "", ""},
        {"twice", "<r><download_url>a</download_url><download_url>b</download_url></r>", "", "b"},
        {"untrimmed", "<r><latest_version> 1.2 </latest_version></r>", " 1.2 ", ""},
        {"cdata", "<r><download_url><![CDATA[https://a/b?x=1&y=2]]></download_url></r>", "",
         "https://a/b?x=1&y=2"},
        {"empty", "<r><latest_version/></r>", "", ""},
        {"other root", "<anything a=\"1\"><latest_version>3</latest_version></anything>", "3", ""},
        // The text is the element's first piece of text as the toolkit's
        // reader made it: a first line end alone is passed over, a comment
        // ends it, references to the document's own entities are left out.
        {"on lines", "<r><latest_version>\n1.2\n</latest_version></r>", "1.2\n", ""},
        {"blank before cdata", "<r><download_url> <![CDATA[u]]></download_url></r>", "", "u"},
        {"comment", "<r><latest_version>1.<!-- x -->5</latest_version></r>", "1.", ""},
        {"element first", "<r><latest_version><b>x</b>1.7</latest_version></r>", "1.7", ""},
        {"references", "<r><latest_version>1&amp;2&#x41;&lt;</latest_version></r>", "1&2A<", ""},
        {"own entity",
         "<!DOCTYPE r [<!ENTITY v \"1.2\">]><r><latest_version>x&v;y</latest_version></r>", "xy",
         ""},
        {"latin-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><download_url>caf\xE9</download_url>"
         "</r>",
         "", "caf\u00e9"},
        {"nested a little", Nested(16), "9.0", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::optional<UpdateCheck::Manifest> manifest = Read(c.xml);
        ASSERT_TRUE(manifest.has_value());
        EXPECT_EQ(manifest->latestVersion, wxString::FromUTF8(c.version));
        EXPECT_EQ(manifest->downloadUrl, wxString::FromUTF8(c.url));
    }
    EXPECT_FALSE(Read("<r><latest_version>1</r>").has_value());
    EXPECT_FALSE(Read("not xml").has_value());
    EXPECT_FALSE(Read("").has_value());
    // Deeper than any manifest is: refused before anything that deep is made.
    EXPECT_FALSE(Read(Nested(17)).has_value());
    EXPECT_FALSE(Read(Nested(300000)).has_value());
}

// A field longer than a version or a download address can be makes the
// manifest unreadable; up to that length it is read as it stands.
TEST(UpdateManifest, FieldsLongerThanTheyCanBeAreRefused)
{
    const std::string version(64, '9');
    const std::string url = "https://a/" + std::string(2038, 'b');
    const std::optional<UpdateCheck::Manifest> longest = Read(Manifest(version, url));
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(longest->latestVersion, version);
    EXPECT_EQ(longest->downloadUrl, url);

    LogCapture log;
    EXPECT_FALSE(UpdateCheck::ReadManifest(Manifest(version + "9", url)).has_value());
    EXPECT_FALSE(UpdateCheck::ReadManifest(Manifest(version, url + "b")).has_value());
    EXPECT_FALSE(UpdateCheck::ReadManifest("<r><latest_version><![CDATA[" + std::string(100, '1') +
                                           "]]></latest_version></r>")
                     .has_value());
    EXPECT_TRUE(log.Contains("The manifest's latest_version is longer than it can be."));
    EXPECT_TRUE(log.Contains("The manifest's download_url is longer than it can be."));
}

TEST_F(UpdateCheckTest, NewerVersionOffersTheDownloadPage)
{
    Serve(200, Manifest("1.2.0", "https://downloads.example/hexlume"));
    wxTEST_DIALOG(Check(false),
                  ExpectBox("New version available",
                            "A new version  (1.2.0) is available.\nWould you like to download it ?",
                            wxID_YES, wxICON_INFORMATION),
                  ExpectBox("New version download",
                            "The download page of the new version has been opened in your "
                            "browser: 1.1.0 -> 1.2.0\nYou can download and install it from "
                            "there. \nYou will need to log out of your current session.",
                            wxID_OK, wxICON_INFORMATION));
    EXPECT_EQ(m_launcher.m_urls, std::vector<wxString>{"https://downloads.example/hexlume"});
    EXPECT_EQ(wxGetApp().m_latestVersion, "1.2.0");
    EXPECT_EQ(wxGetApp().m_downloadUrl, "https://downloads.example/hexlume");

    const auto requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, kManifestPath);
    EXPECT_EQ(requests[0].body, "");
    std::vector<std::pair<std::string, std::string>> cacheHeaders;
    for (const auto& header : requests[0].headers)
        if (header.first == "Cache-Control" || header.first == "Pragma" ||
            header.first == "Expires")
            cacheHeaders.push_back(header);
    EXPECT_EQ(cacheHeaders, (std::vector<std::pair<std::string, std::string>>{
                                {"Cache-Control", "no-cache, no-store, must-revalidate"},
                                {"Pragma", "no-cache"},
                                {"Expires", "0"}}));
}

TEST_F(UpdateCheckTest, DownloadPageOpensOnlyWhenSafeAndWanted)
{
    struct Case
    {
        const char* name;
        std::string url;
        int answer;
        bool launcherWorks;
        bool opened;
    };
    const Case cases[] = {
        {"No", "https://downloads.example/x", wxID_NO, true, false},
        {"plain http", "http://downloads.example/x", wxID_YES, true, false},
        {"another scheme", "file:///etc/passwd", wxID_YES, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_launcher.m_urls.clear();
        m_launcher.m_succeed = c.launcherWorks;
        Serve(200, Manifest("1.2.0", c.url));
        LogCapture log;
        // No second box: nothing was opened.
        wxTEST_DIALOG(Check(false), ExpectBox("New version available",
                                              "A new version  (1.2.0) is available.\nWould you "
                                              "like to download it ?",
                                              c.answer));
        EXPECT_EQ(m_launcher.m_urls.size(), c.opened ? 1u : 0u);
        const bool refused = c.answer == wxID_YES && !c.opened;
        EXPECT_EQ(log.Contains("not an https address"), refused);
    }

    // No browser starts: said instead of the second box.
    m_launcher.m_urls.clear();
    m_launcher.m_succeed = false;
    Serve(200, Manifest("1.2.0", "https://downloads.example/x"));
    wxTEST_DIALOG(
        Check(false),
        ExpectBox("New version available",
                  "A new version  (1.2.0) is available.\nWould you like to download it ?",
                  wxID_YES),
        ExpectErrorBox("The browser could not open the address:\nhttps://downloads.example/x"));
    EXPECT_EQ(m_launcher.m_urls.size(), 1u);

    // A loopback site may hand out a plain http download address (tests).
    m_launcher.m_succeed = true;
    m_launcher.m_urls.clear();
    Serve(200, Manifest("2.0", m_service.BaseUrl().utf8_string() + "/get"));
    wxTEST_DIALOG(Check(false),
                  ExpectBox("New version available",
                            "A new version  (2.0) is available.\nWould you like to download it ?",
                            wxID_YES),
                  ExpectBox("New version download",
                            "The download page of the new version has been opened in your "
                            "browser: 1.1.0 -> 2.0\nYou can download and install it from "
                            "there. \nYou will need to log out of your current session."));
    EXPECT_EQ(m_launcher.m_urls.size(), 1u);

    // The opener started, and ends later without having opened the page.
    wxTEST_DIALOG(
        m_launcher.End(false),
        ExpectErrorBox("The browser could not open the address:\n" + m_service.BaseUrl() + "/get"));
}

TEST_F(UpdateCheckTest, NoNewerVersionIsToldOnlyWhenAsked)
{
    struct Case
    {
        const char* version;
        bool manual;
    };
    const Case cases[] = {{"1.1.0", false}, {"1.0.9", false}, {"", false},
                          {"1.1.0", true},  {"1.0.9", true},  {"", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.version) + (c.manual ? " manual" : " silent"));
        Serve(200, Manifest(c.version, "https://downloads.example/x"));
        if (c.manual)
        {
            wxTEST_DIALOG(Check(true), ExpectBox("Update", "The application is up to date."));
        }
        else
        {
            Check(false); // any box fails the test
        }
        EXPECT_EQ(wxGetApp().m_latestVersion, c.version);
    }
    // A manifest without the elements counts as no newer version.
    Serve(200, "<update/>");
    wxTEST_DIALOG(Check(true), ExpectBox("Update", "The application is up to date."));
    EXPECT_TRUE(m_launcher.m_urls.empty());
}

TEST_F(UpdateCheckTest, ProblemsAreLoggedAsWarnings)
{
    struct Case
    {
        const char* name;
        FakeService::Answer answer;
        const char* warning;
    };
    const Case cases[] = {
        {"not modified", {304, Manifest("9.0", "https://x.example")}, "Error HTTP: 304"},
        {"no content", {204, ""}, "Error HTTP: 204"},
        {"not found", {404, "missing"}, "Update request failed : HTTP error 404 (Not Found)"},
        {"server error", {500, ""}, "Update request failed : HTTP error 500"},
        {"no answer", {200, "", 0, true}, "Update request failed : "},
        {"not xml", {200, "<html"}, "FetchUpdateInfo: XML parsing failure"},
        // Well-formed, 2 MB, nested 300,000 deep: a tree of it would crash
        // the program when freed.
        {"nested too deep", {200, Nested(300000)}, "FetchUpdateInfo: XML parsing failure"},
        // 7 MB of version, under the size limit of the whole manifest: no
        // box may be made of it.
        {"version too long",
         {200, Manifest(std::string(7 * 1024 * 1024, '9'), "https://x.example")},
         "FetchUpdateInfo: XML parsing failure"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_service.Route(kManifestPath, c.answer);
        LogCapture log;
        Check(true);
        EXPECT_TRUE(log.Contains(c.warning));
        EXPECT_GE(log.Count(wxLOG_Warning), 1);
        EXPECT_TRUE(m_launcher.m_urls.empty());
    }
    EXPECT_TRUE(wxGetApp().m_latestVersion.empty()) << "no manifest was read";
}

// The placeholder site of a program nobody configured is never asked.
TEST_F(UpdateCheckTest, PlaceholderSiteIsNotAsked)
{
    m_frame->m_siteUrl = "https://hexlume.example";
    LogCapture log;
    wxGetApp().CheckForUpdates(false);
    EXPECT_EQ(WebSession::GetDefault().GetActiveCount(), 0u);
    PumpEvents(50);
    EXPECT_TRUE(log.Records().empty());
    wxGetApp().CheckForUpdates(true);
    PumpEvents(50);
    EXPECT_TRUE(log.Contains("siteurl"));
    EXPECT_EQ(log.Count(wxLOG_Warning), 1);
    EXPECT_EQ(WebSession::GetDefault().GetActiveCount(), 0u);
}

// Alone in its suite (its own process): the request ids count from the
// start of the run.
class UpdateCheckIds : public UpdateCheckTest
{
};

TEST_F(UpdateCheckIds, TwoChecksUseTheIds6090And6091)
{
    Serve(200, Manifest("1.1.0", "https://downloads.example/x"));
    Check(false);
    wxTEST_DIALOG(Check(true), ExpectBox("Update", "The application is up to date."));
    std::vector<int> ids = m_events.m_ids;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{6090, 6091}));
}
