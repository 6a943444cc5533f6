// A text file of 10,000 lines imported into a new page (each line one
// hexagon, placed by the free-spot search), and that page's texts exported
// again through the atomic writer.
#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <memory>
#include <string>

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

// A file of kLines ideas, a few with accents, with Windows line ends.
wxString WriteIdeas()
{
    std::string bytes;
    for (int i = 0; i < kLines; ++i)
        bytes += "Idée numéro " + std::to_string(i) + " du grand modèle\r\n";
    const wxString path = TempPath(".txt");
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
    return path;
}

void BM_ImportText10000(benchmark::State& state)
{
    const wxString path = WriteIdeas();
    size_t shapes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<BenchPage>();
        state.ResumeTiming();
        if (!ModelText::Import(*page->Page(), path, 1))
            state.SkipWithError("import failed");
        state.PauseTiming();
        shapes = page->Page()->m_shapes.size();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["shapes"] = double(shapes);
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

BENCHMARK(BM_ImportText10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportText10000)->Unit(benchmark::kMillisecond);

} // namespace
