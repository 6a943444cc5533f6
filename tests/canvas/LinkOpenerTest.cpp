// Opening links: which web addresses reach the browser and in which form, a
// file for the desktop's opener as one absolute path, and a linked model in a
// new page of the main window, from its path or from the default models
// folder, or shown in the page that holds it already. No test starts a real
// browser or opener.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <optional>

#include "CanvasFixture.h"
#include "DialogExpect.h"
#include "LoggingOpener.h"
#include "RecordingLauncher.h"
#include "canvas/LinkOpener.h"
#include "shapes/Hex.h"

namespace
{

ExpectBox ExpectCannotOpen()
{
    return ExpectBox("Erreur", "Impossible d'ouvrir le fichier ", wxID_OK, wxICON_ERROR);
}

ExpectBox ExpectUrlNotOpened(const wxString& url)
{
    return ExpectErrorBox("The browser could not open the address:\n" + url);
}

// A model file holding one hexagon with the given text.
void WriteModel(const wxString& path, const wxString& text)
{
    auto* pWindow = new wxFrame(nullptr, wxID_ANY, "writer");
    auto* pPage = new HexlumeCanvas(pWindow);
    pPage->ApplyPreferences();
    pPage->AddHexagon(300, 300)->m_text = text;
    wxString target = path;
    EXPECT_TRUE(pPage->SaveModel(target));
    pWindow->Destroy();
}

// The pages, added or not, that live in the notebook's window.
size_t CanvasesIn(const wxWindow* notebook)
{
    size_t n = 0;
    for (const wxWindow* pChild : notebook->GetChildren())
        if (dynamic_cast<const HexlumeCanvas*>(pChild))
            ++n;
    return n;
}

class LinkedModelTest : public FramedCanvasTest
{
protected:
    void TearDown() override
    {
        if (!m_defaultModel.empty())
            wxRemoveFile(m_defaultModel);
        FramedCanvasTest::TearDown();
    }
    size_t Pages() const { return m_frame->m_notebook->GetPageCount(); }
    HexlumeCanvas* LastPage() const
    {
        return dynamic_cast<HexlumeCanvas*>(m_frame->m_notebook->GetPage(Pages() - 1));
    }
    // A model of that name in the default models folder.
    wxString PutInDefaultFolder(const wxString& name, const wxString& text)
    {
        const wxString folder = wxStandardPaths::Get().GetDocumentsDir() + "/HexlumeModels";
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        m_defaultModel = folder + "/" + name;
        WriteModel(m_defaultModel, text);
        return m_defaultModel;
    }

    TempDir m_dir;
    wxString m_defaultModel;
};

} // namespace

TEST(LinkOpener, OnlyWebAddressesOfTheWebAndMailReachTheBrowser)
{
    struct Case
    {
        const char* link;
        std::optional<wxString> address;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c#d", "https://example.org/a?b=c#d"},
        {"http://example.org", "http://example.org"},
        {"HTTPS://EXAMPLE.ORG", "HTTPS://EXAMPLE.ORG"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"  https://example.org  ", "https://example.org"},
        {"https://example.org/a page", "https://example.org/a%20page"},
        // Without a scheme: taken as a web address, never as a local file.
        {"www.example.org", "http://www.example.org"},
        {"example.org/path", "http://example.org/path"},
        {"localhost:8080/x", "http://localhost:8080/x"},
        {"//example.org", "http://example.org"},
        {"/etc/passwd", "http:///etc/passwd"},
        // Refused.
        {"file:///etc/passwd", std::nullopt},
        {"FILE:/etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"custom-app:open", std::nullopt},
        {"C:\\Windows", std::nullopt},
        {"-dangerous", std::nullopt},
        {"  --flag=1 https://x", std::nullopt},
        {"https://example.org/\nsecond", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LinkOpener::BrowserAddress(wxString::FromUTF8(c.link)), c.address) << c.link;
    }
}

TEST(LinkOpener, ModelFilesAreKnownByTheirExtensionInAnyCase)
{
    EXPECT_TRUE(LinkOpener::IsModelFile("/a/plan.hxm"));
    EXPECT_TRUE(LinkOpener::IsModelFile("/a/PLAN.HXM"));
    EXPECT_TRUE(LinkOpener::IsModelFile("plan.Hxm"));
    EXPECT_FALSE(LinkOpener::IsModelFile("/a/plan.hxt"));
    EXPECT_FALSE(LinkOpener::IsModelFile("/a/plan.hxm.txt"));
    EXPECT_FALSE(LinkOpener::IsModelFile("/a.hxm/plan"));
    EXPECT_FALSE(LinkOpener::IsModelFile(""));
}

TEST(LinkOpener, WebAddressWinsAndARefusedOneIsReported)
{
    RecordingLauncher launcher;
    LinkOpener::Open("www.example.org", "/a/notes.txt", nullptr);
    EXPECT_EQ(launcher.m_urls, std::vector<wxString>{"http://www.example.org"});
    EXPECT_TRUE(launcher.m_files.empty());

    wxTEST_DIALOG(LinkOpener::Open("file:///etc/passwd", "", nullptr), ExpectCannotOpen());
    EXPECT_EQ(launcher.m_urls.size(), 1u);

    // A browser that does not start is told at once.
    launcher.m_succeed = false;
    wxTEST_DIALOG(LinkOpener::Open("https://example.org", "", nullptr),
                  ExpectUrlNotOpened("https://example.org"));
    EXPECT_EQ(launcher.m_urls.size(), 2u);
}

// The opener starts, and says only once it ends whether it could open the
// link: a failure is told then, a success not at all.
TEST(LinkOpener, AnOpenerThatEndsWithoutOpeningTheLinkIsTold)
{
    RecordingLauncher launcher;
    LinkOpener::Open("", "/a/notes.txt", nullptr);
    LinkOpener::Open("www.example.org", "", nullptr);
    launcher.End(true);

    LinkOpener::Open("", "/a/notes.txt", nullptr);
    wxTEST_DIALOG(launcher.End(false), ExpectCannotOpen());
    LinkOpener::Open("www.example.org", "", nullptr);
    wxTEST_DIALOG(launcher.End(false), ExpectUrlNotOpened("http://www.example.org"));
    EXPECT_EQ(launcher.m_files.size(), 2u);
    EXPECT_EQ(launcher.m_urls.size(), 2u);
}

// The desktop's own opener, a stand-in that fails as xdg-open does on a
// desktop without a browser (status 4): each link gets its box once the
// opener has ended.
TEST(LinkOpener, TheDesktopsOpenerFailingIsTold)
{
    LoggingOpener opener(4);
    const TempDir files;
    const wxString file = files.File("notes.txt");
    ASSERT_TRUE(WriteFileBytes(file, "text"));
    const struct
    {
        const char* what;
        wxString url;
        wxString fileName;
        ExpectBox box;
    } cases[] = {
        {"a file", "", file, ExpectCannotOpen()},
        {"a web address", "https://example.org/a", "", ExpectUrlNotOpened("https://example.org/a")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool shown = false;
        wxTEST_DIALOG(
            {
                LinkOpener::Open(c.url, c.fileName, nullptr);
                EXPECT_TRUE(PumpUntil([&] { return shown; })) << "nothing was said";
            },
            c.box.Noting(&shown));
    }
    EXPECT_EQ(opener.Calls().size(), 2u);
}

TEST(LinkOpener, AFileReachesTheOpenerAsOneAbsolutePath)
{
    RecordingLauncher launcher;
    const wxString hostile = "-rf \"quoted\"; rm -rf ~ notes.txt";
    LinkOpener::Open("", hostile, nullptr);
    ASSERT_EQ(launcher.m_files.size(), 1u);
    const wxString& passed = launcher.m_files[0];
    EXPECT_TRUE(wxFileName(passed).IsAbsolute()) << passed;
    EXPECT_TRUE(passed.EndsWith("/" + hostile)) << passed;

    LinkOpener::Open("", "/folder with blanks/a;b.txt", nullptr);
    ASSERT_EQ(launcher.m_files.size(), 2u);
    EXPECT_EQ(launcher.m_files[1], "/folder with blanks/a;b.txt");

    launcher.m_succeed = false;
    wxTEST_DIALOG(LinkOpener::Open("", "/a/b.pdf", nullptr), ExpectCannotOpen());
    EXPECT_TRUE(launcher.m_urls.empty());
}

TEST_F(LinkedModelTest, ALinkedModelOpensInANewSelectedPageNamedAfterItsFile)
{
    const wxString path = m_dir.File("plan.HXM");
    WriteModel(path, "from the link");
    RecordingLauncher launcher;
    const size_t before = Pages();

    LinkOpener::Open("", path, m_frame);

    ASSERT_EQ(Pages(), before + 1);
    HexlumeCanvas* pPage = LastPage();
    EXPECT_EQ(m_frame->m_notebook->GetPageText(before), "plan");
    EXPECT_TRUE(m_frame->m_notebook->GetPageBitmap(before).IsOk());
    EXPECT_EQ(m_frame->GetCurrentCanvas(), pPage);
    EXPECT_EQ(pPage->m_fileName, path);
    ASSERT_EQ(pPage->m_shapes.size(), 1u);
    EXPECT_EQ(pPage->m_shapes[0]->m_text, "from the link");
    EXPECT_TRUE(launcher.m_files.empty());
}

TEST_F(LinkedModelTest, AModelMissingAtItsPathOpensFromTheDefaultModelsFolder)
{
    const wxString fallback = PutInDefaultFolder("moved.hxm", "from the default folder");
    const size_t before = Pages();

    EXPECT_TRUE(LinkOpener::OpenModel(m_frame, m_dir.File("gone/moved.hxm")));

    ASSERT_EQ(Pages(), before + 1);
    HexlumeCanvas* pPage = LastPage();
    EXPECT_EQ(m_frame->m_notebook->GetPageText(before), "moved");
    EXPECT_EQ(pPage->m_fileName, fallback);
    ASSERT_EQ(pPage->m_shapes.size(), 1u);
    EXPECT_EQ(pPage->m_shapes[0]->m_text, "from the default folder");
}

TEST_F(LinkedModelTest, AModelFoundNowhereIsReportedAndAddsNoPage)
{
    const size_t before = Pages();
    const size_t canvases = CanvasesIn(m_frame->m_notebook);
    wxTEST_DIALOG(EXPECT_FALSE(LinkOpener::OpenModel(m_frame, m_dir.File("nowhere.hxm"))),
                  ExpectCannotOpen());
    EXPECT_EQ(Pages(), before);
    // The page made for it is gone with it.
    EXPECT_EQ(CanvasesIn(m_frame->m_notebook), canvases);
}

TEST_F(LinkedModelTest, AFileThatIsNoModelOpensAsAnEmptyPageWithoutItsPath)
{
    const wxString path = m_dir.File("broken.hxm");
    ASSERT_TRUE(WriteFileBytes(path, "this is not XML"));
    const size_t before = Pages();
    wxTEST_DIALOG(LinkOpener::OpenModel(m_frame, path),
                  ExpectErrorBox(wxString::Format("Error reading : %s", path)));
    ASSERT_EQ(Pages(), before + 1);
    // Saving that page must not replace the user's file with an empty model.
    EXPECT_TRUE(LastPage()->m_fileName.empty());
    EXPECT_EQ(ReadFileBytes(path), "this is not XML");
}

TEST_F(LinkedModelTest, ALinkedModelThatAPageHoldsIsShownThere)
{
    const wxString path = m_dir.File("plan.hxm");
    WriteModel(path, "held");
    RecordingLauncher launcher;
    LinkOpener::Open("", path, m_frame);
    const size_t pages = Pages();
    HexlumeCanvas* pHolder = LastPage();
    pHolder->m_modified = true;

    m_frame->m_notebook->SetSelection(0);
    LinkOpener::Open("", m_dir.Path() + "/./plan.hxm", m_frame);
    EXPECT_EQ(Pages(), pages);
    EXPECT_EQ(m_frame->GetCurrentCanvas(), pHolder);
    EXPECT_TRUE(pHolder->m_modified) << "shown as it is, not read again";

    // Missing at its path, and held by a page from the default folder.
    const wxString fallback = PutInDefaultFolder("moved.hxm", "from the default folder");
    EXPECT_TRUE(LinkOpener::OpenModel(m_frame, fallback));
    HexlumeCanvas* pFromFolder = LastPage();
    m_frame->m_notebook->SetSelection(0);
    const size_t canvases = CanvasesIn(m_frame->m_notebook);
    EXPECT_TRUE(LinkOpener::OpenModel(m_frame, m_dir.File("gone/moved.hxm")));
    EXPECT_EQ(Pages(), pages + 1);
    EXPECT_EQ(m_frame->GetCurrentCanvas(), pFromFolder);
    EXPECT_EQ(CanvasesIn(m_frame->m_notebook), canvases) << "no page made for it is left";
    EXPECT_TRUE(launcher.m_files.empty());
}
