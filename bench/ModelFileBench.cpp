// Saving and loading a model file of 10,000 shapes: 9,000 free shapes of
// every kind, 100 clusters of 10 members and 5,000 arrows. A save builds the
// document and writes it through the atomic writer (with its flush to the
// disk); a load reads it back into a page, arrows found by their stored ends.
#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdio>

#include "shapes/Arrow.h"
#include "BenchUtil.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace
{
constexpr int kFreeShapes = 9000;
constexpr int kClusters = 100;
constexpr int kMembers = 10;
constexpr int kArrows = 5000;

} // namespace

// The model of 10,000 objects (also read by ModelReadBench.cpp).
void FillBigModel(HexlumeCanvas* page)
{
    std::vector<Shape*> free;
    for (int i = 0; i < kFreeShapes; ++i)
    {
        const wxPoint pt(100 + (i % 100) * 220, 100 + (i / 100) * 180);
        Shape* pShape = nullptr;
        switch (i % 6)
        {
        case 0:
        case 1:
            pShape = new Hex(pt, i % 2, page);
            break;
        case 2:
            pShape = new Circle(pt, page);
            break;
        case 3:
            pShape = new Title("A title\nof two lines", pt, page);
            break;
        case 4:
            pShape = new Line(pt, pt + wxPoint(150, 40), page);
            break;
        default:
            pShape = new Shape(pt, (i % 2) * 2, page);
            pShape->m_rect = wxRect(pt, wxSize(180, 135));
            break;
        }
        pShape->m_text = wxString::Format("Idea number %d\nof the big model", i);
        pShape->m_note = "A note & <its> \"text\"";
        pShape->m_number = i + 1;
        page->m_shapes.push_back(pShape);
        if (i % 6 != 4)
            free.push_back(pShape);
    }
    for (int c = 0; c < kClusters; ++c)
    {
        const wxPoint origin(100 + (c % 10) * 1200, 40000 + (c / 10) * 1200);
        auto* pCluster = new Cluster(origin, 2, page);
        pCluster->InitDefaults();
        pCluster->m_rect = wxRect(origin, wxSize(1100, 1100));
        pCluster->m_text = wxString::Format("Cluster %d", c);
        for (int m = 0; m < kMembers; ++m)
        {
            auto* pMember =
                new Hex(origin + wxPoint(150 + (m % 4) * 200, 150 + (m / 4) * 200), 0, page);
            pMember->m_text = wxString::Format("Member %d", m);
            pCluster->m_members.push_back(pMember);
            pMember->m_cluster = pCluster;
            pMember->m_isClustered = true;
        }
        page->m_clusters.push_back(pCluster);
    }
    for (int a = 0; a < kArrows; ++a)
    {
        Shape* pTail = free[a % free.size()];
        Shape* pHead = a % 10 == 0 ? page->m_clusters[a % kClusters] : free[(a + 1) % free.size()];
        auto* pArrow = new Arrow(pTail, pHead, (a % 3) == 2 ? 4 : (a % 3) + 1);
        pArrow->m_canvas = page;
        pArrow->m_text = a % 2 ? wxString("label") : wxString();
        page->m_arrows.push_back(pArrow);
    }
}

namespace
{

wxString BenchFile()
{
    const wxString base = wxFileName::CreateTempFileName("hexlume-bench");
    wxRemoveFile(base);
    return base + ".hxm";
}

void BM_SaveModel10000(benchmark::State& state)
{
    BenchPage page;
    FillBigModel(page.Page());
    const wxString path = BenchFile();
    for (auto _ : state)
    {
        wxString target = path;
        if (!page.Page()->SaveModel(target))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = double(wxFileName::GetSize(path).GetValue());
    wxRemoveFile(path);
}

void BM_LoadModel10000(benchmark::State& state)
{
    const wxString path = BenchFile();
    {
        BenchPage source;
        FillBigModel(source.Page());
        wxString target = path;
        source.Page()->SaveModel(target);
    }
    BenchPage page;
    for (auto _ : state)
    {
        if (!page.Page()->LoadModel(path, false))
            state.SkipWithError("load failed");
    }
    state.counters["shapes"] = double(page.Page()->m_shapes.size());
    state.counters["arrows"] = double(page.Page()->m_arrows.size());
    wxRemoveFile(path);
}

BENCHMARK(BM_SaveModel10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadModel10000)->Unit(benchmark::kMillisecond);

} // namespace
