// The second big model of the benchmarks, made by the benchmark itself: 5,000
// free hexagons edge to edge, 250 clusters of 20 hexagons in rows below them
// and 5,000 arrows of the three styles between hexagons and members.
#pragma once

#include <random>
#include <vector>

#include "BenchUtil.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

namespace clusteredmodel
{

constexpr int kFreeHexagons = 5000;
constexpr int kClusters = 250;
constexpr int kMembers = 20;
constexpr int kArrows = 5000;

inline void Fill(HexlumeCanvas* page)
{
    std::vector<Shape*> ends;
    for (int i = 0; i < kFreeHexagons; ++i)
    {
        const int row = i / 100;
        const int column = i % 100;
        auto* pHex =
            new Hex(wxPoint(100 + column * 174 + (row % 2) * 87, 100 + row * 151), 0, page);
        pHex->m_text = wxString::Format("Idea number %d, with a few more words", i + 1);
        pHex->m_number = ++page->m_lastNumber;
        page->m_shapes.push_back(pHex);
        ends.push_back(pHex);
    }
    // Clusters of 5 x 4 members, 25 clusters a row, below the free hexagons.
    const int top = 100 + 50 * 151 + 200;
    for (int c = 0; c < kClusters; ++c)
    {
        const wxPoint origin(100 + (c % 25) * 1000, top + (c / 25) * 800);
        auto* pCluster = new Cluster(origin, 2, page);
        pCluster->InitDefaults();
        pCluster->m_rect = wxRect(origin, wxSize(950, 750));
        pCluster->m_text = wxString::Format("Cluster %d", c + 1);
        page->m_clusters.push_back(pCluster);
        for (int m = 0; m < kMembers; ++m)
        {
            const wxPoint centre =
                origin + wxPoint(120 + (m % 5) * 174 + (m / 5 % 2) * 87, 150 + (m / 5) * 151);
            auto* pMember = new Hex(centre, 0, page);
            pMember->m_text = wxString::Format("Member %d of %d", m + 1, c + 1);
            pCluster->AddMember(pMember);
            ends.push_back(pMember);
        }
    }
    std::mt19937 random(11);
    std::uniform_int_distribution<size_t> pick(0, ends.size() - 1);
    const int styles[] = {1, 2, 4};
    for (int a = 0; a < kArrows; ++a)
    {
        Shape* pTail = ends[pick(random)];
        Shape* pHead = ends[pick(random)];
        if (pHead == pTail)
            pHead = ends[(pick(random) + 1) % ends.size()];
        auto* pArrow = new Arrow(pTail, pHead, styles[a % 3]);
        pArrow->m_text = a % 4 == 0 ? wxString::Format("link %d", a) : wxString();
        pArrow->m_canvas = page;
        page->m_arrows.push_back(pArrow);
    }
}

} // namespace clusteredmodel
