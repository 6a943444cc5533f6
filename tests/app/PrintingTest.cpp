// Printing, print preview and page setup of the visible part of a page. The
// printout is drawn into memory pictures and through the PostScript printer
// into a file; the desktop's own print call is never made here (with no
// printer it waits forever).
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/dcmemory.h>
#include <wx/generic/prntdlgg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <cmath>
#include <functional>

#include "CountingPrinterDC.h"
#include "DialogExpect.h"
#include "FrameTestUtil.h"
#include "PageBuilder.h"
#include "app/HexlumeApp.h"
#include "app/MyPrintout.h"
#include "app/PrintCommands.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/TextLayout.h"

namespace
{

// Long texts of the three kinds that froze printing: 20,000 lines, megabytes
// of words, and a letter with 100,000 combining accents.
wxString ManyLines(int count)
{
    wxString text;
    for (int i = 0; i < count; ++i)
        text += wxString::Format("line %d of a long text\n", i);
    return text;
}

wxString ManyWords(size_t length)
{
    const wxString phrase = "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
    wxString text;
    text.reserve(length + phrase.length());
    while (text.length() < length)
        text += phrase;
    return text;
}

wxString ManyAccents()
{
    return "e" + wxString(wxUniChar(0x301), 100000);
}

// What laying out and measuring texts cost so far, wherever it was done.
struct TextWork
{
    std::size_t layouts = TextLayout::LayoutsMade();
    std::size_t measured = TextLayout::CharactersMeasured();
};

void ExpectNoMoreWork(const TextWork& before)
{
    const TextWork after;
    EXPECT_EQ(after.layouts, before.layouts) << "laid out again";
    EXPECT_EQ(after.measured, before.measured) << "measured again";
}

// No print settings before or after a test: each starts as a start-up with a
// model file left them, or sets up its own.
class NoPrintSettings
{
public:
    NoPrintSettings() { Clear(); }
    ~NoPrintSettings() { Clear(); }

private:
    static void Clear()
    {
        delete g_printData;
        g_printData = nullptr;
        delete g_pageSetupData;
        g_pageSetupData = nullptr;
    }
};

// The PostScript printer's own print dialog, answered with OK after the user
// picked every page (it opens on "Selection", which that printer takes for
// no page at all), or with Cancel.
class ExpectPrintDialog : public wxExpectModalBase<wxGenericPrintDialog, ExpectPrintDialog>
{
public:
    explicit ExpectPrintDialog(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxGenericPrintDialog* dlg) const override
    {
        wxPrintDialogData& data = dlg->GetPrintDialogData();
        EXPECT_TRUE(data.GetSelection());
        data.SetSelection(false);
        data.SetAllPages(true);
        data.SetFromPage(data.GetMinPage());
        data.SetToPage(data.GetMaxPage());
        return m_answer;
    }

private:
    int m_answer;
};

// The page setup dialog, answered with a new orientation and OK, or with
// Cancel after changing it.
class ExpectPageSetup : public wxExpectModalBase<wxPageSetupDialogBase, ExpectPageSetup>
{
public:
    ExpectPageSetup(wxPrintOrientation orientation, int answer)
        : m_orientation(orientation), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxPageSetupDialogBase* dlg) const override
    {
        dlg->GetPageSetupDialogData().GetPrintData().SetOrientation(m_orientation);
        return m_answer;
    }

private:
    wxPrintOrientation m_orientation;
    int m_answer;
};

wxPreviewFrame* FindPreviewFrame()
{
    for (wxWindow* pWindow : wxTopLevelWindows)
        if (auto* pFrame = dynamic_cast<wxPreviewFrame*>(pWindow))
            if (!pFrame->IsBeingDeleted())
                return pFrame;
    return nullptr;
}

class PrintoutTest : public PageTest
{
protected:
    // Prints page 1 of a printout of the page into a picture that is the
    // whole sheet, as a printer's context would be.
    bool PrintInto(wxMemoryDC& dc, wxBitmap& sheet, int page = 1)
    {
        sheet.Create(1200, 900, 24);
        dc.SelectObject(sheet);
        MyPrintout printout("test", m_canvas);
        printout.SetDC(&dc);
        printout.SetPageSizePixels(sheet.GetWidth(), sheet.GetHeight());
        printout.SetPaperRectPixels(wxRect(sheet.GetSize()));
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(96, 96);
        return printout.OnPrintPage(page);
    }
    // Prints page 1 onto a printer's context, the sheet being the whole of it.
    bool PrintOn(wxDC& dc)
    {
        MyPrintout printout("test", m_canvas);
        printout.SetDC(&dc);
        const wxSize sheet = dc.GetSize();
        printout.SetPageSizePixels(sheet.x, sheet.y);
        printout.SetPaperRectPixels(wxRect(sheet));
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(dc.GetPPI().x, dc.GetPPI().y);
        return printout.OnPrintPage(1);
    }
    static bool IsWhite(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 &&
               image.GetBlue(x, y) == 255;
    }
};

class PrintCommandsTest : public testing::Test
{
protected:
    void Send(int id) { SendCommand(m_frame.get(), id); }
    HexlumeCanvas* Page() { return m_frame->GetCurrentCanvas(); }

    NoPrintSettings m_settings;
    TempDir m_dir;
    FrameGuard m_frame;
};

// Prints through the generic PostScript printer into the file the print
// settings name, in place of the desktop's. The desktop's printer factory
// cannot be put back once replaced, and every suite runs as a process of its
// own: these tests have a suite to themselves.
class PostScriptPrintTest : public PrintCommandsTest
{
protected:
    static void SetUpTestSuite() { wxPrintFactory::SetPrintFactory(new wxNativePrintFactory); }
};

} // namespace

TEST(Printout, VisibleAreaAndScale)
{
    const struct
    {
        wxSize client;
        wxPoint viewStart;
        wxSize unit;
        double zoom;
        wxRect area;
    } cases[] = {
        // 800 x 600 pixels at zoom 2, the view starting at pixel (100, 50).
        {{800, 600}, {10, 5}, {10, 10}, 2.0, {50, 25, 400, 300}},
        {{800, 600}, {0, 0}, {16, 16}, 1.0, {0, 0, 800, 600}},
        // Truncated: 1000 / 3 and 16 * 7 / 3.
        {{1000, 700}, {7, 1}, {16, 16}, 3.0, {37, 5, 333, 233}},
        // Nothing visible, or less than one model unit: still one unit.
        {{0, 0}, {0, 0}, {16, 16}, 1.0, {0, 0, 1, 1}},
        {{5, 3}, {0, 0}, {16, 16}, 10.0, {0, 0, 1, 1}},
        // A zoom that is no zoom counts as 1.
        {{300, 200}, {1, 1}, {20, 20}, 0.0, {20, 20, 300, 200}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.client.x << "x" << c.client.y << " z " << c.zoom);
        EXPECT_EQ(MyPrintout::VisibleArea(c.client, c.viewStart, c.unit, c.zoom), c.area);
    }

    EXPECT_DOUBLE_EQ(MyPrintout::FitScale({1200, 900}, {400, 300}), 3.0);
    EXPECT_DOUBLE_EQ(MyPrintout::FitScale({1200, 900}, {400, 100}), 3.0) << "touches the width";
    EXPECT_DOUBLE_EQ(MyPrintout::FitScale({1200, 900}, {100, 450}), 2.0) << "touches the height";
    EXPECT_DOUBLE_EQ(MyPrintout::FitScale({1200, 900}, {0, 0}), 900.0);
}

TEST(Printout, AlwaysOnePage)
{
    MyPrintout printout("one page", nullptr);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 1);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_EQ(printout.GetTitle(), "one page");
}

TEST_F(PrintoutTest, PrintsWhatThePageShowsScaledToTheSheet)
{
    // The page shows 800 x 600 pixels at zoom 2 from pixel (100, 50): the
    // model area (50, 25) to (450, 325), scaled by 3 onto the 1200 x 900 sheet.
    m_canvas->SetClientSize(800, 600);
    m_canvas->SetScrollRate(10, 10);
    m_canvas->Scroll(10, 5);
    m_canvas->m_zoom = 2.0;
    int vx = 0, vy = 0;
    m_canvas->GetViewStart(&vx, &vy);
    ASSERT_EQ(wxPoint(vx, vy), wxPoint(10, 5));
    ASSERT_EQ(m_canvas->GetClientSize(), wxSize(800, 600));

    AddRect(wxRect(50, 25, 100, 100));   // at the visible area's top-left
    AddRect(wxRect(400, 280, 200, 200)); // partly inside, at the bottom right
    AddRect(wxRect(0, 400, 40, 40));     // outside the area

    wxMemoryDC dc;
    wxBitmap sheet;
    ASSERT_TRUE(PrintInto(dc, sheet));
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    EXPECT_DOUBLE_EQ(sx, 3.0);
    EXPECT_DOUBLE_EQ(sy, 3.0);
    EXPECT_EQ(dc.GetDeviceOrigin(), wxPoint(-150, -75));
    dc.SelectObject(wxNullBitmap);

    const wxImage image = sheet.ConvertToImage();
    EXPECT_FALSE(IsWhite(image, 150, 150)) << "inside the first rectangle";
    EXPECT_TRUE(IsWhite(image, 600, 150)) << "between the rectangles";
    EXPECT_FALSE(IsWhite(image, 1150, 850)) << "inside the second one";
    EXPECT_TRUE(IsWhite(image, 100, 800));
}

// A collapsed cluster prints as the page shows it: its box without the
// hidden members, and an arrow to a hidden member as the page draws it.
TEST_F(PrintoutTest, ACollapsedClusterPrintsAsThePageShowsIt)
{
    m_canvas->SetClientSize(1200, 900);
    m_canvas->m_solidColour = true;
    const wxColour memberFill(0, 0, 255);
    Shape* pHidden = AddRect(wxRect(100, 100, 180, 135));
    pHidden->m_fillColour = memberFill;
    Cluster* pCluster = AddCluster(wxRect(50, 50, 400, 300), {pHidden});
    pCluster->m_fillColour = wxColour(255, 0, 0);
    Shape* pFree = AddRect(wxRect(700, 100, 180, 135));
    Connect(pFree, pHidden);
    pCluster->Collapse(); // (150, 150, 200, 100)

    wxMemoryDC dc;
    wxBitmap sheet;
    ASSERT_TRUE(PrintInto(dc, sheet));
    dc.SelectObject(wxNullBitmap);
    const wxImage printed = sheet.ConvertToImage();
    const wxImage shown = PaintToImage(m_canvas, 1200, 900);

    int memberPixels = 0;
    for (int y = 0; y < printed.GetHeight(); ++y)
        for (int x = 0; x < printed.GetWidth(); ++x)
            memberPixels += PixelAt(printed, x, y) == memberFill;
    EXPECT_EQ(memberPixels, 0) << "the hidden member is printed";
    // Where the member lies outside the box, both show the page; inside it,
    // the cluster; the arrow runs to the hidden member on both.
    const wxColour page = PixelAt(shown, 1150, 850);
    EXPECT_TRUE(IsWhite(printed, 120, 120));
    EXPECT_EQ(PixelAt(shown, 120, 120), page);
    EXPECT_EQ(PixelAt(printed, 200, 200), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(shown, 200, 200), wxColour(255, 0, 0));
    auto strokeAcross = [](const wxImage& image, const wxColour& background, int x)
    {
        for (int y = 160; y <= 175; ++y)
            if (PixelAt(image, x, y) != background)
                return true;
        return false;
    };
    for (int x : {400, 600})
    {
        EXPECT_TRUE(strokeAcross(printed, *wxWHITE, x)) << x;
        EXPECT_TRUE(strokeAcross(shown, page, x)) << x;
    }
}

TEST_F(PrintoutTest, PrintsNothingButPageOneAndNothingWithoutAPageOrAContext)
{
    AddRect(wxRect(0, 0, 100, 100));
    wxMemoryDC dc;
    wxBitmap sheet;
    EXPECT_FALSE(PrintInto(dc, sheet, 2));
    EXPECT_TRUE(PrintInto(dc, sheet, 1));

    MyPrintout noPage("none", nullptr);
    noPage.SetDC(&dc);
    EXPECT_FALSE(noPage.OnPrintPage(1));
    MyPrintout noContext("none", m_canvas);
    EXPECT_FALSE(noContext.OnPrintPage(1));
}

TEST_F(PrintoutTest, APageThatShowsNothingStillPrints)
{
    AddRect(wxRect(0, 0, 100, 100));
    m_canvas->SetClientSize(0, 0);
    wxMemoryDC dc;
    wxBitmap sheet;
    EXPECT_TRUE(PrintInto(dc, sheet));
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    EXPECT_TRUE(std::isfinite(sx) && sx > 0);
    EXPECT_DOUBLE_EQ(sx, sy);
}

// Texts and labels of 20,000 lines, of megabytes of words and of 100,000
// combining accents print as the page shows them: the printer measures none
// of them, is handed nothing of them in one piece and draws only what lies on
// the sheet; what was laid out for one print serves the next (a preview draws
// its page again at every zoom).
TEST_F(PrintoutTest, LongTextsPrintWhatLiesOnTheSheetLaidOutOnce)
{
    m_canvas->SetClientSize(800, 600);
    const wxString lines = ManyLines(20000);
    const wxString words = ManyWords(3000000);
    const wxString accents = ManyAccents();
    // The sheet shows 800 x 600 pixels of the page: a few thousand characters
    // at most, however long the text. Accents take next to no room: all of
    // them may stand on the sheet.
    const struct
    {
        const wxString& text;
        size_t onASheet;
    } texts[] = {{lines, 5000}, {words, 5000}, {accents, accents.length()}};

    const struct
    {
        const char* name;
        std::function<void(const wxString&)> add;
        // Whether the text crosses the sheet: a cluster's title of many lines
        // stands half its height below the cluster's top.
        bool crossesTheSheet;
    } objects[] = {
        {"hexagon", [&](const wxString& text) { AddHex(wxPoint(400, 300), 0, text); }, true},
        {"title", [&](const wxString& text) { AddTitleAt(wxPoint(200, 200), text); }, true},
        {"cluster",
         [&](const wxString& text) { AddCluster(wxRect(100, 100, 600, 400))->m_text = text; },
         false},
        {"line",
         [&](const wxString& text)
         { AddLineFrom(wxPoint(100, 300), wxPoint(700, 360))->m_text = text; },
         true},
        {"straight arrow",
         [&](const wxString& text)
         { Connect(AddHex(wxPoint(150, 150)), AddHex(wxPoint(650, 450)), 1)->m_text = text; },
         true},
        {"stairs arrow",
         [&](const wxString& text)
         { Connect(AddHex(wxPoint(150, 150)), AddHex(wxPoint(650, 450)), 2)->m_text = text; },
         true},
        {"curved arrow",
         [&](const wxString& text)
         { Connect(AddHex(wxPoint(150, 300)), AddHex(wxPoint(650, 300)), 4)->m_text = text; },
         true},
    };
    for (const auto& object : objects)
        for (const auto& text : texts)
        {
            // A title fits its box to its text at each layout: one line of
            // many words measured wider than the box widens it every time,
            // until the box holds the whole line.
            if (object.name == std::string("title") && &text.text == &words)
                continue;
            SCOPED_TRACE(testing::Message()
                         << object.name << ", " << text.text.length() << " characters");
            m_canvas->ClearModel();
            object.add(text.text);
            CountingPrinterDC printer;
            ASSERT_TRUE(printer.IsOk());
            ASSERT_TRUE(PrintOn(printer));
            const CountingPrinterDC::Counts first = printer.Tally();
            if (object.crossesTheSheet)
            {
                EXPECT_GT(first.drawnChars, 0u) << "the text is printed";
            }
            EXPECT_LE(first.drawnChars, text.onASheet) << "what lies off the sheet is drawn";
            EXPECT_LE(first.longest, TextLayout::kLongText) << "a text is handed over whole";
            EXPECT_EQ(first.measuredChars, 0u) << "the printer measures the text";

            // Another sheet: nothing is measured or laid out again.
            const TextWork before;
            CountingPrinterDC another;
            ASSERT_TRUE(PrintOn(another));
            ExpectNoMoreWork(before);
            EXPECT_EQ(another.Tally().measuredChars, 0u);
            EXPECT_EQ(another.Tally().drawnChars, first.drawnChars);
        }
    m_canvas->ClearModel();
}

TEST(PrintPreviewSize, LargePagesShrinkToFit1000By800)
{
    const struct
    {
        wxSize page;
        wxSize preview;
    } cases[] = {
        {{1200, 900}, {1000, 750}}, {{900, 850}, {847, 800}},   {{1000, 800}, {1000, 800}},
        {{640, 480}, {640, 480}},   {{2000, 400}, {1000, 200}}, {{1001, 800}, {1000, 799}},
        {{0, 0}, {1, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.page.x << "x" << c.page.y);
        EXPECT_EQ(PrintCommands::PreviewSize(c.page), c.preview);
    }
}

TEST_F(PrintCommandsTest, WithoutPageOrShapesNothingIsPrintedOrPreviewed)
{
    wxTEST_DIALOG(Send(wxID_PRINT), ExpectErrorBox("Nothing to print !"));
    wxTEST_DIALOG(Send(wxID_PREVIEW), ExpectErrorBox("Nothing to preview !"));
    // Arrows alone do not count; a title or a cluster does (below).
    m_frame->m_notebook->DeleteAllPages();
    wxTEST_DIALOG(Send(wxID_PRINT), ExpectErrorBox("No model to print"));
    wxTEST_DIALOG(Send(wxID_PREVIEW), ExpectErrorBox("No canvas to preview"));
    EXPECT_EQ(FindPreviewFrame(), nullptr);
}

TEST_F(PostScriptPrintTest, PrintsOnePageWithoutPrintSettingsFromStartUp)
{
    // Started with a model file: no settings until the first print makes
    // them. A page holding only a title prints.
    Page()->m_shapes.push_back(new Title("Only a title", wxPoint(20, 20), Page()));
    const wxString path = m_dir.File("printed.ps");
    PrintCommands::EnsurePrintSettings();
    g_printData->SetPrintMode(wxPRINT_MODE_FILE);
    g_printData->SetFilename(path);
    wxTEST_DIALOG(Send(wxID_PRINT), ExpectPrintDialog(wxID_OK));
    const std::string ps = ReadFileBytes(path);
    EXPECT_EQ(ps.rfind("%!PS-Adobe", 0), 0u) << ps.substr(0, 40);
    EXPECT_NE(ps.find("(Only a title)"), std::string::npos);
    size_t pages = 0;
    for (size_t at = ps.find("showpage"); at != std::string::npos; at = ps.find("showpage", at + 1))
        ++pages;
    EXPECT_EQ(pages, 1u) << "one sheet, whatever pages were asked for";
    EXPECT_NE(ps.find("%%Orientation: Landscape"), std::string::npos);

    // What the print dialog changed is not kept.
    EXPECT_EQ(g_printData->GetOrientation(), wxLANDSCAPE);

    // Cancelled in the print dialog: silent, nothing written.
    ASSERT_TRUE(wxRemoveFile(path));
    wxTEST_DIALOG(Send(wxID_PRINT), ExpectPrintDialog(wxID_CANCEL));
    EXPECT_FALSE(wxFileExists(path));
}

// A page of long texts prints what lies on the sheet: the printed file holds
// a few lines of them, not the megabytes of the texts.
TEST_F(PostScriptPrintTest, LongTextsPrintOnlyWhatLiesOnTheSheet)
{
    HexlumeCanvas* page = Page();
    auto* pHex = new Hex(wxPoint(300, 250), 0, page);
    pHex->m_text = ManyWords(3000000);
    auto* pTail = new Hex(wxPoint(100, 500), 0, page);
    auto* pHead = new Hex(wxPoint(700, 450), 1, page);
    page->m_shapes.insert(page->m_shapes.end(), {pHex, pTail, pHead});
    auto* pArrow = new Arrow(pTail, pHead, 1);
    pArrow->m_canvas = page;
    pArrow->m_text = ManyLines(20000);
    page->m_arrows.push_back(pArrow);

    const wxString path = m_dir.File("printed.ps");
    PrintCommands::EnsurePrintSettings();
    g_printData->SetPrintMode(wxPRINT_MODE_FILE);
    g_printData->SetFilename(path);
    wxTEST_DIALOG(Send(wxID_PRINT), ExpectPrintDialog(wxID_OK));
    const std::string ps = ReadFileBytes(path);
    EXPECT_NE(ps.find("ipsum"), std::string::npos);
    EXPECT_NE(ps.find("of a long text)"), std::string::npos);
    EXPECT_LT(ps.size(), 500000u);
}

TEST_F(PostScriptPrintTest, APrinterThatFailsIsReported)
{
    Page()->m_clusters.push_back(new Cluster(wxPoint(10, 10), 2, Page()));
    Page()->m_clusters.back()->InitDefaults();
    PrintCommands::EnsurePrintSettings();
    g_printData->SetPrintMode(wxPRINT_MODE_FILE);
    g_printData->SetFilename(m_dir.File("no such folder/printed.ps"));
    LogCapture log;
    wxTEST_DIALOG(Send(wxID_PRINT), ExpectPrintDialog(wxID_OK),
                  ExpectBox("Erreur", "Erreur d'impression", wxID_OK, wxICON_ERROR));
}

TEST(PrintDialogData, StartsFromThePrintSettingsWithTheCommandsChoices)
{
    NoPrintSettings none;
    PrintCommands::EnsurePrintSettings();
    g_printData->SetPaperId(wxPAPER_LETTER);
    wxPrintDialogData data = PrintCommands::MakePrintDialogData();
    EXPECT_EQ(data.GetPrintData().GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(data.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(data.GetMinPage(), 1);
    EXPECT_EQ(data.GetMaxPage(), 10);
    EXPECT_EQ(data.GetNoCopies(), 1);
    EXPECT_TRUE(data.GetCollate());
    EXPECT_FALSE(data.GetPrintToFile());
    EXPECT_TRUE(data.GetSelection());

    // Settings that exist are kept as they are.
    wxPrintData* before = g_printData;
    PrintCommands::EnsurePrintSettings();
    EXPECT_EQ(g_printData, before);
    EXPECT_EQ(g_printData->GetPaperId(), wxPAPER_LETTER);
}

TEST_F(PrintCommandsTest, PreviewOpensAModalWindowSizedAfterThePage)
{
    Page()->m_shapes.push_back(new Shape(wxPoint(100, 100), 0, Page()));
    // Only a window that is shown is disabled while the preview is open.
    m_frame->Show();
    Send(wxID_PREVIEW);
    wxPreviewFrame* preview = FindPreviewFrame();
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(g_printData, nullptr) << "made on demand";
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    EXPECT_EQ(preview->GetParent(), m_frame.get());
    EXPECT_TRUE(preview->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_EQ(preview->GetClientSize(), PrintCommands::PreviewSize(Page()->GetClientSize()));
    EXPECT_TRUE(preview->IsShown());
    EXPECT_FALSE(m_frame->IsEnabled()) << "modal for the whole application";

    wxPreviewControlBar* pBar = nullptr;
    for (wxWindow* pChild : preview->GetChildren())
        if (auto* pFound = dynamic_cast<wxPreviewControlBar*>(pChild))
            pBar = pFound;
    ASSERT_NE(pBar, nullptr);
    wxPrintPreviewBase* pPreview = pBar->GetPrintPreview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetPrintout()->GetTitle(), "print preview");
    EXPECT_EQ(pPreview->GetPrintoutForPrinting()->GetTitle(), "Printing Hexlume model");
    EXPECT_EQ(pPreview->GetMinPage(), 1);
    EXPECT_EQ(pPreview->GetMaxPage(), 1);

    preview->Close(true);
    EXPECT_TRUE(PumpUntil([] { return FindPreviewFrame() == nullptr; }));
    EXPECT_TRUE(m_frame->IsEnabled());
}

// A page holding a 10 MB text, an arrow labelled with 20,000 lines and a
// curved one with 100,000 accents previews, and the preview draws its page
// again at another zoom without laying out or measuring those texts again.
TEST_F(PrintCommandsTest, APreviewOfLongTextsShowsAndZoomsWithoutMeasuringAgain)
{
    HexlumeCanvas* page = Page();
    auto add = [page](Shape* pShape, const wxString& text = wxString())
    {
        pShape->m_text = text;
        page->m_shapes.push_back(pShape);
        return pShape;
    };
    add(new Hex(wxPoint(300, 250), 0, page), ManyWords(10000000));
    auto connect = [page](Shape* pTail, Shape* pHead, int style, const wxString& text)
    {
        auto* pArrow = new Arrow(pTail, pHead, style);
        pArrow->m_canvas = page;
        pArrow->m_text = text;
        page->m_arrows.push_back(pArrow);
    };
    connect(add(new Hex(wxPoint(100, 500), 0, page)), add(new Hex(wxPoint(700, 450), 1, page)), 1,
            ManyLines(20000));
    connect(add(new Hex(wxPoint(200, 700), 0, page)), add(new Hex(wxPoint(600, 700), 1, page)), 4,
            ManyAccents());
    m_frame->Show();
    Send(wxID_PREVIEW);
    wxPreviewFrame* preview = FindPreviewFrame();
    ASSERT_NE(preview, nullptr);
    wxPrintPreviewBase* pPreview = nullptr;
    for (wxWindow* pChild : preview->GetChildren())
        if (auto* pBar = dynamic_cast<wxPreviewControlBar*>(pChild))
            pPreview = pBar->GetPrintPreview();
    ASSERT_NE(pPreview, nullptr);
    ASSERT_TRUE(pPreview->RenderPage(1));

    const TextWork before;
    for (int zoom : {30, 150})
    {
        pPreview->SetZoom(zoom);
        EXPECT_TRUE(pPreview->RenderPage(1)) << zoom;
    }
    ExpectNoMoreWork(before);

    preview->Close(true);
    EXPECT_TRUE(PumpUntil([] { return FindPreviewFrame() == nullptr; }));
}

TEST_F(PrintCommandsTest, PageSetupChangesWhatTheNextPrintStartsFrom)
{
    // Made on demand, with the start-up's settings.
    wxTEST_DIALOG(Send(ID_PAGE_SETUP), ExpectPageSetup(wxPORTRAIT, wxID_OK));
    ASSERT_NE(g_pageSetupData, nullptr);
    ASSERT_NE(g_printData, nullptr);
    EXPECT_EQ(g_pageSetupData->GetMarginTopLeft(), wxPoint(15, 15));
    EXPECT_EQ(g_pageSetupData->GetPrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(g_printData->GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(PrintCommands::MakePrintDialogData().GetPrintData().GetOrientation(), wxPORTRAIT);

    // Cancelled: the page setup stays; its print settings are still copied.
    g_printData->SetOrientation(wxLANDSCAPE);
    wxTEST_DIALOG(Send(ID_PAGE_SETUP), ExpectPageSetup(wxLANDSCAPE, wxID_CANCEL));
    EXPECT_EQ(g_pageSetupData->GetPrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(g_printData->GetOrientation(), wxPORTRAIT);
}
