// The big model of the benchmarks, made by the benchmark itself: 10,000
// objects (9,000 free shapes of every kind, 100 clusters of 10 hexagons) and
// 5,000 arrows of the three styles between them, about 4.4 MB as a file; or
// that model scale times over.
#pragma once

#include <malloc.h>

#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <wx/xml/xml.h>

#include "BenchUtil.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace bigmodel
{

constexpr int kFreeShapes = 9000;
constexpr int kClusters = 100;
constexpr int kMembers = 10;
constexpr int kArrows = 5000;

// Fills page with the big model scale times over: free shapes 100 a row, 220
// by 180 pixels apart, then the clusters in rows below them.
inline void Fill(HexlumeCanvas* page, int scale = 1)
{
    const int freeShapes = kFreeShapes * scale;
    const int clusterTop = std::max(40000, 100 + freeShapes / 100 * 180 + 1000);
    std::vector<Shape*> free;
    for (int i = 0; i < freeShapes; ++i)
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
    for (int c = 0; c < kClusters * scale; ++c)
    {
        const wxPoint origin(100 + (c % 10) * 1200, clusterTop + (c / 10) * 1200);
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
    for (int a = 0; a < kArrows * scale; ++a)
    {
        Shape* pTail = free[a % free.size()];
        Shape* pHead = a % 10 == 0 ? page->m_clusters[a % page->m_clusters.size()]
                                   : free[(a + 1) % free.size()];
        auto* pArrow = new Arrow(pTail, pHead, (a % 3) == 2 ? 4 : (a % 3) + 1);
        pArrow->m_canvas = page;
        pArrow->m_text = a % 2 ? wxString("label") : wxString();
        page->m_arrows.push_back(pArrow);
    }
}

inline wxString TempPath(const char* extension)
{
    const wxString base = wxFileName::CreateTempFileName("hexlume-bench");
    wxRemoveFile(base);
    return base + extension;
}

// A file of the big model (scale times over), removed when it goes.
class File
{
public:
    explicit File(int scale = 1) : m_path(TempPath(".hxm"))
    {
        {
            BenchPage source;
            Fill(source.Page(), scale);
            wxString target = m_path;
            source.Page()->SaveModel(target);
        }
        // What timings follow should not find a heap cut up by the model
        // made and freed here.
        malloc_trim(0);
    }
    ~File() { wxRemoveFile(m_path); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

// Seconds that the toolkit's own parse of the file at path takes (the
// median of a few, as the machine is shared): what opening and saving are
// measured against, in the same run.
inline double ToolkitParseSeconds(const wxString& path, int tries = 5)
{
    std::vector<double> times;
    for (int i = 0; i < tries; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        wxXmlDocument doc;
        if (!doc.Load(path, "UTF-8"))
            return 0.0;
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Bytes of the heap in use, small blocks and mapped ones alike.
inline double HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

} // namespace bigmodel
