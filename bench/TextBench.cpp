// A text file of 10,000 or 50,000 lines imported into a new page (each line
// one hexagon, placed by the free-spot search: a few rows on the page's own
// area, the rest in rows below it), and the page of 10,000 texts exported
// again through the atomic writer.
#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "BenchUtil.h"
#include "app/ModelText.h"

namespace
{

constexpr int kLines = 10000;

wxString TempPath(const char* extension)
{
    const wxString base = wxFileName::CreateTempFileName("hexlume-bench");
    wxRemoveFile(base);
    return base + extension;
}

// A file of ideas, a few with accents, with Windows line ends.
wxString WriteIdeas(int lines = kLines)
{
    std::string bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "Idée numéro " + std::to_string(i) + " du grand modèle\r\n";
    const wxString path = TempPath(".txt");
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
    return path;
}

void BM_ImportText(benchmark::State& state)
{
    const wxString path = WriteIdeas(int(state.range(0)));
    size_t shapes = 0;
    size_t places = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<BenchPage>();
        state.ResumeTiming();
        if (!ModelText::Import(*page->Page(), path, 1))
            state.SkipWithError("import failed");
        state.PauseTiming();
        shapes = page->Page()->m_shapes.size();
        // Shapes piled on one spot count once.
        std::set<std::pair<int, int>> corners;
        for (const Shape* pShape : page->Page()->m_shapes)
            corners.emplace(pShape->m_rect.x, pShape->m_rect.y);
        places = corners.size();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["shapes"] = double(shapes);
    state.counters["places"] = double(places);
    wxRemoveFile(path);
}

void BM_ExportText10000(benchmark::State& state)
{
    const wxString source = WriteIdeas();
    BenchPage page;
    ModelText::Import(*page.Page(), source, 1);
    const wxString path = TempPath(".txt");
    for (auto _ : state)
    {
        if (ModelText::WriteOutline(path, page.Page()->m_clusters, page.Page()->m_shapes) !=
            ModelText::WriteResult::Written)
            state.SkipWithError("export failed");
    }
    state.counters["bytes"] = double(wxFileName::GetSize(path).GetValue());
    wxRemoveFile(source);
    wxRemoveFile(path);
}

BENCHMARK(BM_ImportText)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportText10000)->Unit(benchmark::kMillisecond);

} // namespace
