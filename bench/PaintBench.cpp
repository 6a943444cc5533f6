// Full paints of a page of hexagons with texts into a 1920 x 1080 memory
// bitmap: at zoom 1, where most of the model lies outside the window, and at
// the zoom that shows the whole model; repaints of an unchanged view (texts
// composited from their pictures), the first paint at a zoom (texts laid out
// and drawn) and the second (pictures made), and the bodies alone. Runs inside a real wx
// application, as painting needs GTK.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>

#include "BenchUtil.h"
#include "app/HexlumeApp.h"
#include "shapes/TextSprite.h"

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Pointy hexagons of radius 100 laid edge to edge, row after row, each with a
// text of a few words that wraps onto two or three lines.
struct Scene : BenchPage
{
    HexlumeCanvas* canvas = Page();
    double fitZoom = 1.0;

    explicit Scene(int count, bool withTexts = true) : BenchPage(wxSize(kWidth, kHeight))
    {
        // Columns so that the whole model has about the window's proportions.
        const int columns = count >= 5000 ? 100 : 45;
        for (int i = 0; i < count; ++i)
        {
            const int row = i / columns;
            const int column = i % columns;
            const wxPoint centre(100 + column * 174 + (row % 2) * 87, 100 + row * 151);
            auto* pHex = new Hex(centre, 0, canvas);
            if (withTexts)
                pHex->m_text = wxString::Format("Idea number %d, with a few more words", i + 1);
            pHex->m_number = ++canvas->m_lastNumber;
            canvas->m_shapes.push_back(pHex);
        }
        const wxRect box = canvas->GetModelBoundingBox();
        fitZoom =
            std::max(HexlumeCanvas::kMinZoom, std::min(double(kWidth) / (box.GetRight() + 1),
                                                       double(kHeight) / (box.GetBottom() + 1)));
    }
    void SetZoom(double zoom)
    {
        canvas->m_zoom = zoom;
        canvas->SetScale(zoom, zoom);
    }
};

void PaintPage(benchmark::State& state, bool wholeModel, bool withTexts = true)
{
    Scene scene(int(state.range(0)), withTexts);
    scene.SetZoom(wholeModel ? scene.fitZoom : 1.0);
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    // Repaints of an unchanged view, as while something is dragged: the first
    // paint lays the texts out, the second keeps pictures of them.
    for (int i = 0; i < 2; ++i)
        scene.canvas->PaintPage(dc, wxRect(0, 0, kWidth, kHeight));
    for (auto _ : state)
        scene.canvas->PaintPage(dc, wxRect(0, 0, kWidth, kHeight));
    state.counters["zoom"] = scene.canvas->m_zoom;
    state.counters["pictures_MB"] = TextSprite::BytesInUse() / 1e6;
}

void PaintAtZoomOne(benchmark::State& state)
{
    PaintPage(state, false);
}

void PaintWholeModel(benchmark::State& state)
{
    PaintPage(state, true);
}

// The bodies alone: what painting costs apart from the texts.
void PaintWholeModelNoTexts(benchmark::State& state)
{
    PaintPage(state, true, false);
}

// One paint of a freshly made view of the whole model, after `before`
// paints of it that are not timed.
void PaintNewScene(benchmark::State& state, int before)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(int(state.range(0)));
        scene->SetZoom(scene->fitZoom);
        wxBitmap bitmap(kWidth, kHeight, 24);
        wxMemoryDC dc(bitmap);
        for (int i = 0; i < before; ++i)
            scene->canvas->PaintPage(dc, wxRect(0, 0, kWidth, kHeight));
        state.ResumeTiming();
        scene->canvas->PaintPage(dc, wxRect(0, 0, kWidth, kHeight));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// The second paint of a view, which makes the pictures of the texts.
void SecondPaintWholeModel(benchmark::State& state)
{
    PaintNewScene(state, 1);
}

// The very first paint measures and wraps every visible text.
void FirstPaintWholeModel(benchmark::State& state)
{
    PaintNewScene(state, 0);
}

BENCHMARK(PaintAtZoomOne)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintWholeModel)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(SecondPaintWholeModel)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(PaintWholeModelNoTexts)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPaintWholeModel)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

class BenchApp : public HexlumeApp
{
public:
    bool OnInit() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return true;
    }
    int OnRun() override
    {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
};
} // namespace

static wxAppConsole* CreateBenchApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "bench");
    return new BenchApp;
}
static wxAppInitializer s_benchAppInitializer(CreateBenchApp);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    return wxEntry(argc, argv);
}
