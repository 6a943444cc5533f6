// The process-wide shape clipboard: what it holds, what a paste gets, and
// that its copies outlive the page they were copied from.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <memory>

#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "FakeShapeHost.h"
#include "shapes/Hex.h"
#include "canvas/HexlumeCanvas.h"
#include "HostCleanup.h"
#include "shapes/ShapeClipboard.h"
#include "canvas/Snapshot.h"
#include "TestUtil.h"

namespace
{

// Each copy is marked as deleting before it is deleted, as the source cluster is at the end of its
// test. The vector is then cleared so that it holds no freed pointers.
void DeleteCopies(std::vector<Shape*>& copies)
{
    for (Shape* pShape : copies)
    {
        pShape->m_deleting = true;
        delete pShape;
    }
    copies.clear();
}

// Whatever ran before in this process: a clipboard starts empty, and the
// process-wide one is emptied and filled like any other.
TEST(ShapeClipboard, StartsEmptyAndIsOneObject)
{
    const ShapeClipboard fresh;
    EXPECT_TRUE(fresh.IsEmpty());
    // A fresh clipboard pastes nothing, even with no page given.
    EXPECT_TRUE(fresh.CloneShapes(nullptr).empty());

    FakeShapeHost host;
    auto* pHex = new Hex(wxPoint(100, 100), 0, &host);
    host.m_shapes = {pHex};
    // It is cleared first because earlier tests in the same process may have left copies in the
    // global clipboard.
    g_shapeClipboard.Clear();
    EXPECT_TRUE(g_shapeClipboard.IsEmpty());
    EXPECT_TRUE(g_shapeClipboard.CloneShapes(nullptr).empty());
    g_shapeClipboard.CopyShapes({pHex});
    EXPECT_FALSE(g_shapeClipboard.IsEmpty());
    g_shapeClipboard.Clear();
    EXPECT_TRUE(g_shapeClipboard.IsEmpty());
    DeletePage(host);
}

TEST(ShapeClipboard, HoldsShapesButNoArrows)
{
    FakeShapeHost host;
    auto* a = new Hex(wxPoint(100, 100), 0, &host);
    auto* b = new Hex(wxPoint(400, 100), 0, &host);
    host.m_shapes = {a, b};
    auto* pArrow = new Arrow(a, b, 1);
    pArrow->m_canvas = &host;
    host.m_arrows.push_back(pArrow);

    ShapeClipboard clipboard;
    // The list mixes an arrow and a null with two hexagons; only the two hexagons are held.
    clipboard.CopyShapes({a, pArrow, nullptr, b});
    ASSERT_EQ(clipboard.Held().size(), 2u);
    for (Shape* pHeld : clipboard.Held())
    {
        EXPECT_EQ(pHeld->m_objName, "HEX");
        EXPECT_TRUE(pHeld->m_arrows.empty());
        // Held copies carry no arrows and no page until a paste assigns one.
        EXPECT_EQ(pHeld->m_canvas, nullptr);
    }
    // The copied objects are not touched.
    EXPECT_EQ(a->m_arrows.size(), 1u);
    EXPECT_EQ(host.m_arrows.size(), 1u);

    // A selection of arrows only leaves the clipboard empty.
    clipboard.CopyShapes({pArrow});
    // Each copy replaces what was held before, so copying only arrows, or an empty list, empties
    // the clipboard.
    EXPECT_TRUE(clipboard.IsEmpty());
    clipboard.CopyShapes({a});
    clipboard.CopyShapes({});
    EXPECT_TRUE(clipboard.IsEmpty());
    DeletePage(host);
}

TEST(ShapeClipboard, EachPasteGetsItsOwnCopiesOnItsOwnPage)
{
    FakeShapeHost source;
    auto* pCluster = new Cluster(wxPoint(300, 300), 2, &source);
    pCluster->InitDefaults();
    pCluster->AddMember(new Hex(wxPoint(250, 300), 0, &source));
    pCluster->AddMember(new Shape(wxPoint(350, 300), 0, &source));
    // This member is copied twice: once inside the cluster and once on its own.
    auto* pMember = new Shape(wxPoint(0, 0), 2, &source);
    pCluster->AddMember(pMember);

    ShapeClipboard clipboard;
    clipboard.CopyShapes({pCluster, pMember});
    ASSERT_EQ(clipboard.Held().size(), 2u);
    // Held copies keep the order of the copied list, so the cluster comes first.
    auto* pHeldCluster = dynamic_cast<Cluster*>(clipboard.Held()[0]);
    ASSERT_NE(pHeldCluster, nullptr);
    // The cluster's members are copied with it and point to the held cluster, not to the source
    // one.
    ASSERT_EQ(pHeldCluster->m_members.size(), 3u);
    for (Shape* pHeldMember : pHeldCluster->m_members)
    {
        EXPECT_EQ(pHeldMember->m_cluster, pHeldCluster);
        EXPECT_EQ(pHeldMember->m_canvas, nullptr);
    }
    // A copied member points to no cluster any more.
    EXPECT_EQ(clipboard.Held()[1]->m_cluster, nullptr);

    FakeShapeHost target;
    // Two pastes from the same clipboard must give separate objects, each set to the target page.
    std::vector<Shape*> first = clipboard.CloneShapes(&target);
    std::vector<Shape*> second = clipboard.CloneShapes(&target);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    auto* pFirst = static_cast<Cluster*>(first[0]);
    auto* pSecond = static_cast<Cluster*>(second[0]);
    EXPECT_NE(pFirst, pSecond);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NE(pFirst->m_members[i], pSecond->m_members[i]);
        EXPECT_NE(pFirst->m_members[i], pHeldCluster->m_members[i]);
        EXPECT_EQ(pFirst->m_members[i]->m_cluster, pFirst);
        EXPECT_EQ(pFirst->m_members[i]->m_canvas, &target);
    }
    EXPECT_EQ(pFirst->m_canvas, &target);
    EXPECT_EQ(first[1]->m_canvas, &target);
    // The held copies stay for the next paste.
    EXPECT_EQ(clipboard.Held().size(), 2u);

    // The copies and the source are deleted separately; the clipboard still owns its held copies.
    DeleteCopies(first);
    DeleteCopies(second);
    pCluster->m_deleting = true;
    delete pCluster;
}

// Copy on one page, close it, paste on another: the copies never reach back
// to the closed page.
TEST(ShapeClipboard, PastingAfterTheSourcePageWasDestroyed)
{
    // Real pages in a frame, so that the source page can actually be destroyed before the paste.
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "pages");
    auto* pSource = new HexlumeCanvas(pFrame);
    pSource->ApplyPreferences();
    auto* pTarget = new HexlumeCanvas(pFrame);
    pTarget->ApplyPreferences();

    auto* pHex = new Hex(wxPoint(200, 200), 0, pSource);
    pHex->m_text = "copied";
    auto* pCluster = new Cluster(wxPoint(500, 500), 2, pSource);
    pCluster->InitDefaults();
    pSource->m_clusters.push_back(pCluster);
    auto* pMember = new Shape(wxPoint(500, 500), 0, pSource);
    pSource->m_shapes = {pHex, pMember};
    pCluster->AddMember(pMember);
    auto* pArrow = new Arrow(pHex, pMember, 2);
    pArrow->m_canvas = pSource;
    pSource->m_arrows.push_back(pArrow);

    // The global clipboard is used, so the copies outlive the source page, which is deleted and
    // destroyed just below.
    g_shapeClipboard.CopyShapes({pHex, pCluster, pMember});
    PageModel sourcePage{pSource->m_shapes, pSource->m_clusters, pSource->m_arrows, pSource};
    Snapshot::DeleteModel(sourcePage);
    pSource->Destroy();
    // Lets any deferred window deletion run, so the source page is gone before the paste.
    PumpEvents(20);

    std::vector<Shape*> pasted = g_shapeClipboard.CloneShapes(pTarget);
    ASSERT_EQ(pasted.size(), 3u);
    for (Shape* pShape : pasted)
    {
        EXPECT_EQ(pShape->m_canvas, pTarget);
        // Pasted clusters go to the cluster list. Any other copy is unlinked from its cluster and
        // added to the shapes, matching how the member copied on its own is held.
        if (auto* pPastedCluster = dynamic_cast<Cluster*>(pShape))
        {
            pTarget->m_clusters.push_back(pPastedCluster);
        }
        else
        {
            pShape->m_isClustered = false;
            pShape->m_cluster = nullptr;
            pTarget->m_shapes.push_back(pShape);
        }
    }
    EXPECT_EQ(pasted[0]->m_text, "copied");

    // Everything the copies do reads their new page only.
    wxBitmap bitmap(800, 800, 24);
    {
        // Drawing, measuring text and moving a cluster all go through the copies' page; any
        // pointer left to the destroyed source would be used here.
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        for (Shape* pShape : pasted)
        {
            pShape->Draw(dc, gc.get());
            pShape->CalcTextRect();
        }
    }
    // pasted[1] is the copied cluster, so moving it also moves its member.
    pasted[1]->Move(wxPoint(5, 5));

    // The target page's model is deleted before the frame, and events are pumped again so the
    // frame's deletion completes inside the test.
    PageModel targetPage{pTarget->m_shapes, pTarget->m_clusters, pTarget->m_arrows, pTarget};
    Snapshot::DeleteModel(targetPage);
    pFrame->Destroy();
    PumpEvents(20);
}

} // namespace
