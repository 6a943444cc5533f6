// Reading model files, against the toolkit's own parse of the same bytes:
// the 10,000-object model of BigModel.h (parsed only, and read into
// objects), a model of 200 MB (parsed only), and files whose one text is
// megabytes long. Each is parsed the three ways one could: the toolkit's
// tree, a tree of the whole document made in one pass (OnePiece), and the
// program's own way, one child of the root at a time (Streamed). "heldMB" is the heap the parse
// holds at its end (the tree of the document, or one element while streaming), "peakMB" the most it
// held at once.
#include <benchmark/benchmark.h>

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>

#include "BigModel.h"
#include "canvas/ModelFile.h"
#include "platform/XmlElementReader.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"


namespace
{

// Heap in use, and the most seen by Sample since Reset.
struct Heap
{
    static double InUse() { return mallinfo2().uordblks / 1048576.0; }
    static void Reset() { s_peak = InUse(); }
    static void Sample() { s_peak = std::max(s_peak, InUse()); }
    static double Peak() { return s_peak; }
    static double s_peak;
};
double Heap::s_peak = 0.0;

// The 10,000-object model as its file holds it.
const std::string& BigModelBytes()
{
    static const std::string bytes = []
    {
        BenchPage page;
        bigmodel::Fill(page.Page());
        std::string out;
        ModelFile::Settings settings;
        ModelFile::Format(settings, page.Page()->m_clusters, page.Page()->m_shapes,
                          page.Page()->m_arrows, out);
        return out;
    }();
    return bytes;
}

// A model of about size bytes: rectangles with a few words each.
std::string ModelOfSize(size_t size)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HexlumeModel zoom=\"1\">\n";
    for (int i = 0; out.size() < size; ++i)
        out += "  <Shape ObjName=\"RECTANGLE\" style=\"0\" x=\"" + std::to_string(i % 1000 * 200) +
               "\" y=\"" + std::to_string(i / 1000 * 150) +
               "\" width=\"180\" height=\"135\" text=\"Idea number " + std::to_string(i) +
               "\" note=\"\" penColor=\"\" fillColor=\"cyan\" textColor=\"black\" penWidth=\"1\" "
               "IsClustered=\"0\" IsVisible=\"1\" fileName=\"\" URL=\"\" fontsize=\"12\" "
               "numberfontsize=\"12\" number=\"" +
               std::to_string(i) + "\"/>\n";
    return out + "</HexlumeModel>\n";
}

// One shape whose text is size bytes long.
std::string LongTextModel(size_t size)
{
    return "<HexlumeModel><Shape ObjName=\"RECTANGLE\" IsVisible=\"1\" text=\"" +
           std::string(size, 'x') + "\"/></HexlumeModel>";
}

// Each parse reports the heap it holds at its end through held.
bool ToolkitParse(const std::string& bytes, double& held)
{
    const double before = Heap::InUse();
    wxXmlDocument doc;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const bool ok = doc.Load(stream, "UTF-8") && doc.GetRoot();
    Heap::Sample();
    held = Heap::InUse() - before;
    return ok;
}

// The whole document kept as one tree: every child of the root.
bool OnePieceParse(const std::string& bytes, double& held)
{
    const double before = Heap::InUse();
    std::vector<std::unique_ptr<wxXmlNode>> elements;
    const bool ok = XmlElementReader::Read(
        bytes.data(), bytes.size(), ModelFile::kMaxDepth, nullptr,
        [&](std::unique_ptr<wxXmlNode>& element) { elements.push_back(std::move(element)); });
    Heap::Sample();
    held = Heap::InUse() - before;
    return ok;
}

// One child of the root at a time.
bool StreamedParse(const std::string& bytes, double& held)
{
    const double before = Heap::InUse();
    size_t count = 0;
    const bool ok =
        XmlElementReader::Read(bytes.data(), bytes.size(), ModelFile::kMaxDepth, nullptr,
                               [&](std::unique_ptr<wxXmlNode>&)
                               {
                                   if (++count % 64 == 0)
                                       Heap::Sample();
                               });
    Heap::Sample();
    held = Heap::InUse() - before;
    return ok;
}

template <bool (*Parse)(const std::string&, double&)>
void RunParse(benchmark::State& state, const std::string& bytes)
{
    double held = 0.0;
    Heap::Reset();
    const double before = Heap::Peak();
    for (auto _ : state)
        if (!Parse(bytes, held))
            state.SkipWithError("parse failed");
    state.counters["fileMB"] = bytes.size() / 1048576.0;
    state.counters["heldMB"] = held;
    state.counters["peakMB"] = Heap::Peak() - before;
}

void BM_Parse10000_Toolkit(benchmark::State& state)
{
    RunParse<ToolkitParse>(state, BigModelBytes());
}
void BM_Parse10000_OnePiece(benchmark::State& state)
{
    RunParse<OnePieceParse>(state, BigModelBytes());
}
void BM_Parse10000_Streamed(benchmark::State& state)
{
    RunParse<StreamedParse>(state, BigModelBytes());
}

const std::string& Model200MB()
{
    static const std::string bytes = ModelOfSize(200u << 20);
    return bytes;
}
void BM_Parse200MB_Toolkit(benchmark::State& state)
{
    RunParse<ToolkitParse>(state, Model200MB());
}
void BM_Parse200MB_OnePiece(benchmark::State& state)
{
    RunParse<OnePieceParse>(state, Model200MB());
}
void BM_Parse200MB_Streamed(benchmark::State& state)
{
    RunParse<StreamedParse>(state, Model200MB());
}

void BM_ParseLongText_Toolkit(benchmark::State& state)
{
    RunParse<ToolkitParse>(state, LongTextModel(size_t(state.range(0)) << 20));
}
void BM_ParseLongText_Streamed(benchmark::State& state)
{
    RunParse<StreamedParse>(state, LongTextModel(size_t(state.range(0)) << 20));
}

// From the file's bytes to the objects of a page.
void BM_Read10000(benchmark::State& state)
{
    const std::string& bytes = BigModelBytes();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<BenchPage>();
        state.ResumeTiming();
        ModelFile::Settings settings;
        if (!ModelFile::Read(bytes, page->Page(), page->Page()->m_clusters, page->Page()->m_shapes,
                             page->Page()->m_arrows, settings))
            state.SkipWithError("read failed");
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Parse10000_Toolkit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse10000_OnePiece)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse10000_Streamed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLongText_Toolkit)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ParseLongText_Streamed)->Arg(1)->Arg(4)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse200MB_Toolkit)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Parse200MB_OnePiece)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Parse200MB_Streamed)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
