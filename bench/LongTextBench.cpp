// Paints of a 1920 x 1080 view holding one long text: a hexagon's text of
// 20,000 lines, of a megabyte of words, of a megabyte in one word, and an
// arrow's label of 20,000 lines. The first paint lays the text out; a repaint
// draws what shows; a paint at a new zoom (each iteration at another one, as
// the steps of a zoom animation) lays out what depends on the zoom.
//
// Prints of a page holding one long text or label (20,000 lines, 10 MB of
// words, 100,000 combining accents) onto a sheet as a print preview draws
// it: the first print lays the text out for the sheet, a reprint (a preview
// draws its page again) draws what lies on the sheet.
#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>

#include "BenchUtil.h"
#include "app/MyPrintout.h"
#include "shapes/Arrow.h"
#include "shapes/Line.h"

namespace
{

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

wxString LongText(int kind)
{
    wxString text;
    switch (kind)
    {
    case 0:
    case 3:
        for (int i = 0; i < 20000; ++i)
            text += wxString::Format("line %d of a long text\n", i);
        return text;
    case 1:
        while (text.length() < 1000000)
            text += "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
        return text;
    default:
        return wxString('x', 1000000);
    }
}

const char* KindName(int kind)
{
    static const char* names[] = {"20000 lines", "1 MB of words", "1 MB in one word",
                                  "label of 20000 lines"};
    return names[kind];
}

struct LongTextPage : BenchPage
{
    explicit LongTextPage(int kind) : BenchPage(wxSize(kWidth, kHeight))
    {
        HexlumeCanvas* page = Page();
        auto* pHex = new Hex(wxPoint(900, 500), 0, page);
        page->m_shapes.push_back(pHex);
        if (kind < 3)
        {
            pHex->m_text = LongText(kind);
            return;
        }
        auto* pOther = new Hex(wxPoint(1500, 500), 1, page);
        page->m_shapes.push_back(pOther);
        auto* pArrow = new Arrow(pHex, pOther, 1);
        pArrow->m_canvas = page;
        pArrow->m_text = LongText(kind);
        page->m_arrows.push_back(pArrow);
    }
    void Paint(double zoom)
    {
        Page()->m_zoom = zoom;
        Page()->SetScale(zoom, zoom);
        wxMemoryDC dc(m_bitmap);
        Page()->PaintPage(dc, wxRect(0, 0, kWidth, kHeight));
    }
    wxBitmap m_bitmap{kWidth, kHeight, 24};
};

void BM_LongTextFirstPaint(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<LongTextPage>(int(state.range(0)));
        state.ResumeTiming();
        page->Paint(1.0);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.SetLabel(KindName(int(state.range(0))));
}

void BM_LongTextRepaint(benchmark::State& state)
{
    LongTextPage page(int(state.range(0)));
    for (int i = 0; i < 3; ++i)
        page.Paint(1.0);
    for (auto _ : state)
        page.Paint(1.0);
    state.SetLabel(KindName(int(state.range(0))));
}

void BM_LongTextZoomStep(benchmark::State& state)
{
    LongTextPage page(int(state.range(0)));
    page.Paint(1.0);
    double zoom = 1.0;
    for (auto _ : state)
    {
        zoom = zoom > 0.2 ? zoom * 0.93 : 1.0;
        page.Paint(zoom);
    }
    state.SetLabel(KindName(int(state.range(0))));
}

BENCHMARK(BM_LongTextFirstPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTextRepaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongTextZoomStep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// What the print benchmarks print: a text or label of each long kind.
wxString PrintedText(int kind)
{
    switch (kind % 3)
    {
    case 0:
        return LongText(0);
    case 1:
    {
        wxString text;
        const wxString phrase = "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
        text.reserve(10000000 + phrase.length());
        while (text.length() < 10000000)
            text += phrase;
        return text;
    }
    default:
        return "e" + wxString(wxUniChar(0x301), 100000);
    }
}

const char* PrintedName(int kind)
{
    static const char* names[] = {"hexagon of 20000 lines",         "hexagon of 10 MB of words",
                                  "hexagon of 100000 accents",      "arrow label of 20000 lines",
                                  "curved label of 10 MB of words", "line label of 100000 accents"};
    return names[kind];
}

// The page's window shows 1200 x 900 pixels; the sheet is A4 in landscape at
// 150 dots an inch.
struct PrintedPage : BenchPage
{
    explicit PrintedPage(int kind) : BenchPage(wxSize(1200, 900))
    {
        HexlumeCanvas* page = Page();
        page->SetClientSize(1200, 900);
        auto* pHex = new Hex(wxPoint(400, 450), 0, page);
        page->m_shapes.push_back(pHex);
        const wxString text = PrintedText(kind);
        if (kind < 3)
        {
            pHex->m_text = text;
            return;
        }
        if (kind == 5)
        {
            auto* pLine = new Line(wxPoint(100, 700), wxPoint(1100, 650), page);
            pLine->m_text = text;
            page->m_shapes.push_back(pLine);
            return;
        }
        auto* pOther = new Hex(wxPoint(900, 450), 1, page);
        page->m_shapes.push_back(pOther);
        auto* pArrow = new Arrow(pHex, pOther, kind == 3 ? 1 : 4);
        pArrow->m_canvas = page;
        pArrow->m_text = text;
        page->m_arrows.push_back(pArrow);
    }
    void Print()
    {
        wxMemoryDC dc(m_sheet);
        MyPrintout printout("bench", Page());
        printout.SetDC(&dc);
        printout.SetPageSizePixels(m_sheet.GetWidth(), m_sheet.GetHeight());
        printout.SetPaperRectPixels(wxRect(m_sheet.GetSize()));
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(150, 150);
        printout.OnPrintPage(1);
    }
    wxBitmap m_sheet{1754, 1240, 24};
};

void BM_LongTextFirstPrint(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<PrintedPage>(int(state.range(0)));
        state.ResumeTiming();
        page->Print();
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.SetLabel(PrintedName(int(state.range(0))));
}

void BM_LongTextReprint(benchmark::State& state)
{
    PrintedPage page(int(state.range(0)));
    page.Print();
    for (auto _ : state)
        page.Print();
    state.SetLabel(PrintedName(int(state.range(0))));
}

BENCHMARK(BM_LongTextFirstPrint)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LongTextReprint)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
