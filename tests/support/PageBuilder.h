// A page without a main window, and helpers to fill it and to check that it
// still holds together after an edit: every object owned once, members owned
// by the cluster they name, arrows listed by both their ends, and no pointer
// of the page (selection, dragged or edited object) to anything it does not
// own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <set>
#include <vector>

#include "shapes/Arrow.h"
#include "CanvasFixture.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

// Lets test failures show points and rectangles as numbers.
inline void PrintTo(const wxPoint& pt, std::ostream* os)
{
    *os << "(" << pt.x << ", " << pt.y << ")";
}
// Prints a rectangle as position then size, so x 10, y 20, width 30 and height 40 show as (10, 20,
// 30 x 40).
inline void PrintTo(const wxRect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

// The builders create objects on m_canvas and push them straight onto the page's lists, so a test
// sets up exactly the model it needs. ExpectPageHoldsTogether then checks that model after an
// edit.
class PageTest : public LoneCanvasTest
{
protected:
    // A plain rectangle (style 0) or rounded rectangle (style 2) at rect.
    Shape* AddRect(const wxRect& rect, int style = 0, const wxString& text = wxString())
    {
        // The position given here is replaced by the SetRect call just after.
        auto* pShape = new Shape(wxPoint(0, 0), style, m_canvas);
        pShape->SetRect(rect.x, rect.y, rect.width, rect.height);
        pShape->m_text = text;
        m_canvas->m_shapes.push_back(pShape);
        return pShape;
    }
    // A pointy (style 0) or flat (style 1) hexagon centred at centre.
    Hex* AddHex(const wxPoint& centre, int style = 0, const wxString& text = wxString())
    {
        auto* pHex = new Hex(centre, style, m_canvas);
        pHex->m_text = text;
        m_canvas->m_shapes.push_back(pHex);
        return pHex;
    }
    Circle* AddCircleAt(const wxPoint& pos)
    {
        auto* pCircle = new Circle(pos, m_canvas);
        m_canvas->m_shapes.push_back(pCircle);
        return pCircle;
    }
    Title* AddTitleAt(const wxPoint& pos, const wxString& text)
    {
        auto* pTitle = new Title(text, pos, m_canvas);
        m_canvas->m_shapes.push_back(pTitle);
        return pTitle;
    }
    Line* AddLineFrom(const wxPoint& start, const wxPoint& end)
    {
        auto* pLine = new Line(start, end, m_canvas);
        m_canvas->m_shapes.push_back(pLine);
        return pLine;
    }
    // A cluster at rect whose members are the given free shapes.
    Cluster* AddCluster(const wxRect& rect, std::initializer_list<Shape*> members = {},
                        int style = 2)
    {
        // The rectangle is assigned after InitDefaults, so the given rect wins over anything
        // InitDefaults sets.
        auto* pCluster = new Cluster(wxPoint(0, 0), style, m_canvas);
        pCluster->InitDefaults();
        pCluster->m_rect = rect;
        m_canvas->m_clusters.push_back(pCluster);
        for (Shape* pMember : members)
            pCluster->AddMember(pMember);
        return pCluster;
    }
    Arrow* Connect(Shape* tail, Shape* head, int style = 1)
    {
        // The arrow's constructor takes no page, so m_canvas is set by hand before the arrow is
        // listed.
        auto* pArrow = new Arrow(tail, head, style);
        pArrow->m_canvas = m_canvas;
        m_canvas->m_arrows.push_back(pArrow);
        return pArrow;
    }
    void SelectAll(std::initializer_list<Shape*> objects)
    {
        for (Shape* pShape : objects)
        {
            // The flag on the shape and the page's selection list are both set, because the page
            // keeps them side by side.
            pShape->SetSelected(true);
            m_canvas->m_selection.push_back(pShape);
        }
    }
    size_t MemberCount() const
    {
        // Sums the member lists of every cluster. For example, clusters with 2 and 3 members give
        // 5.
        size_t n = 0;
        for (const Cluster* pCluster : m_canvas->m_clusters)
            n += pCluster->m_members.size();
        return n;
    }
    bool Owns(const Shape* obj) const
    {
        // Searches the free shapes, clusters and arrows, then every cluster's member list, by
        // linear scan. An object anywhere else, or one already deleted, counts as not owned.
        const auto& page = *m_canvas;
        auto holds = [obj](const auto& list)
        { return std::find(list.begin(), list.end(), obj) != list.end(); };
        if (holds(page.m_shapes) || holds(page.m_clusters) || holds(page.m_arrows))
            return true;
        for (const Cluster* pCluster : page.m_clusters)
            if (holds(pCluster->m_members))
                return true;
        return false;
    }

    // Fails the test where the page no longer holds together.
    void ExpectPageHoldsTogether() const
    {
        const auto& page = *m_canvas;
        std::set<const Shape*> owned;
        auto own = [&owned](const Shape* obj, const char* where)
        {
            ASSERT_NE(obj, nullptr) << where;
            // insert reports false for an address it has already seen, so an object listed in two
            // places fails once for each extra listing.
            EXPECT_TRUE(owned.insert(obj).second) << "owned twice, in " << where;
        };
        for (const Shape* pShape : page.m_shapes)
        {
            own(pShape, "the free shapes");
            EXPECT_FALSE(pShape->m_isClustered) << "a member among the free shapes";
            EXPECT_NE(pShape->m_objName, "ARROW");
            EXPECT_NE(pShape->m_objName, "CLUSTER");
        }
        for (const Cluster* pCluster : page.m_clusters)
        {
            own(pCluster, "the clusters");
            for (const Shape* pMember : pCluster->m_members)
            {
                own(pMember, "a member list");
                EXPECT_TRUE(pMember->m_isClustered);
                EXPECT_EQ(pMember->m_cluster, pCluster);
                EXPECT_NE(pMember->m_objName, "ARROW");
                EXPECT_NE(pMember->m_objName, "CLUSTER");
            }
        }
        // Arrows are checked last, so owned already holds every free shape, cluster and member
        // when their ends are looked up.
        for (const Arrow* pArrow : page.m_arrows)
        {
            own(pArrow, "the arrows");
            for (const Shape* pEnd : {pArrow->m_tail, pArrow->m_head})
            {
                // An end is found either among the objects already counted or through Owns, which
                // also finds an arrow used as an end.
                EXPECT_TRUE(owned.count(pEnd) || Owns(pEnd)) << "an arrow to a lost object";
                // An end's own arrow list is read only when the page owns that end, so a lost end
                // is reported without being dereferenced.
                if (Owns(pEnd))
                {
                    EXPECT_NE(std::find(pEnd->m_arrows.begin(), pEnd->m_arrows.end(), pArrow),
                              pEnd->m_arrows.end())
                        << "an end does not list its arrow";
                }
            }
        }
        // Each selected object must still be somewhere in the page's lists.
        for (const Shape* pShape : page.m_selection)
            EXPECT_TRUE(Owns(pShape)) << "the selection points at an object the page lost";
        // A null dragged or edited object means there is none, and nothing is checked.
        if (page.m_draggedShape)
        {
            EXPECT_TRUE(Owns(page.m_draggedShape)) << "the dragged object is gone";
        }
        if (page.m_editedShape)
        {
            EXPECT_TRUE(Owns(page.m_editedShape)) << "the edited object is gone";
        }
    }
};
