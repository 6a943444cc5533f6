// Dragging objects on a page leaves every arrow as routing it anew gives, as
// a reopen of the saved model shows it: pages of random objects of every kind
// (overlapping ones, clusters, lines and titles as ends, arrows from an
// object to itself) dragged through the page's mouse handlers in random
// ways, and every line's box where reading the line back puts it.
#include <gtest/gtest.h>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <random>
#include <vector>

#include "CanvasInput.h"
#include "HostedModel.h"
#include "RouteCheck.h"
#include "TestUtil.h"
#include "canvas/ModelFile.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace
{

using RouteCheck::RoutedAnew;
using RouteCheck::SameRoute;

// A drop onto a cluster of another kind is refused with a box: answered as
// the user would, so that any drop may happen.
class RefusalsAnswered : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dlg) override
    {
        auto* pBox = dynamic_cast<wxMessageDialog*>(dlg);
        if (pBox && pBox->GetMessage() == "Objects should have the same shape to allow grouping!")
            return wxID_OK;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Free shapes in list order, then each cluster followed by its members: the
// objects of two pages in this order correspond one to one.
std::vector<Shape*> Flat(const std::vector<Shape*>& shapes, const std::vector<Cluster*>& clusters)
{
    std::vector<Shape*> flat(shapes.begin(), shapes.end());
    for (Cluster* pCluster : clusters)
    {
        flat.push_back(pCluster);
        flat.insert(flat.end(), pCluster->m_members.begin(), pCluster->m_members.end());
    }
    return flat;
}
std::vector<Shape*> Flat(const HexlumeCanvas& page)
{
    return Flat(page.m_shapes, page.m_clusters);
}

template <class Object> int IndexOf(const std::vector<Object*>& objects, const Shape* pObject)
{
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] == pObject)
            return int(i);
    return -1;
}

class DragRoutingTest : public InputCanvasTest
{
protected:
    void SetUp() override
    {
        InputCanvasTest::SetUp();
        m_refusals.Register();
    }
    void TearDown() override
    {
        m_refusals.Unregister();
        InputCanvasTest::TearDown();
    }

    int Random(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    template <class T> T Pick(const std::vector<T>& items)
    {
        return items[size_t(Random(0, int(items.size()) - 1))];
    }
    wxPoint RandomPoint(int from, int to) { return wxPoint(Random(from, to), Random(from, to)); }

    // An outlined shape of a random kind somewhere in the area, small ones
    // and shapes over one another included.
    Shape* RandomShape(int kind)
    {
        const wxPoint at = RandomPoint(-150, 1100);
        switch (kind)
        {
        case 0:
            return AddRect(wxRect(at, wxSize(Random(12, 260), Random(12, 200))), Random(0, 1) * 2);
        case 1:
        case 2:
            return AddHex(at, kind - 1);
        default:
            return AddCircleAt(at);
        }
    }

    // A page of every kind of object, with arrows of every style between
    // any two of them, lines and titles included, some from an object to
    // itself.
    void FillRandomPage()
    {
        std::vector<Shape*> ends;
        const int count = Random(6, 14);
        for (int i = 0; i < count; ++i)
            ends.push_back(RandomShape(Random(0, 3)));
        for (int i = Random(1, 3); i > 0; --i)
        {
            Title* pTitle = AddTitleAt(RandomPoint(-100, 1100),
                                       Pick(std::vector<wxString>{"Idea", "Plan B", "Why?"}));
            // As the first paint measures it.
            pTitle->CalcTextRect();
            ends.push_back(pTitle);
        }
        for (int i = Random(1, 3); i > 0; --i)
            ends.push_back(AddLineFrom(RandomPoint(-100, 1100), RandomPoint(-100, 1100)));
        for (int i = Random(1, 2); i > 0; --i)
        {
            // Members of one kind, the cluster about the first of them.
            const int kind = Random(0, 3);
            std::vector<Shape*> members;
            for (int m = Random(1, 3); m > 0; --m)
                members.push_back(RandomShape(kind));
            wxRect box = members.front()->m_rect;
            box.Inflate(Random(0, 150), Random(0, 150));
            Cluster* pCluster = AddCluster(box);
            for (Shape* pMember : members)
                pCluster->AddMember(pMember);
            if (Random(0, 4) == 0)
                pCluster->Collapse();
            ends.push_back(pCluster);
            ends.insert(ends.end(), members.begin(), members.end());
        }
        const int styles[] = {1, 2, 2, 3, 4, 7};
        for (int i = Random(8, 20); i > 0; --i)
        {
            Shape* pTail = Pick(ends);
            Shape* pHead = Random(0, 15) == 0 ? pTail : Pick(ends);
            Connect(pTail, pHead, styles[Random(0, 5)]);
        }
    }

    // Drags, as the page's handlers take them: one object pressed and
    // dragged (a line by its body or an end), a selection of several or of
    // every free shape (as Alt-clicks leave it), or moved by arrow keys.
    void RandomDrag()
    {
        const std::vector<Shape*> objects = Flat(*m_canvas);
        if (objects.empty())
            return;
        const wxPoint delta = Random(0, 5) == 0 ? RandomPoint(-1200, 1200) : RandomPoint(-300, 300);
        const int steps = Random(1, 4);
        const int way = Random(0, 9);
        wxPoint from;
        if (way < 5)
        {
            // A press where an object is: the page decides what it holds.
            Shape* pObject = Pick(objects);
            if (pObject->m_objName == "LINE")
            {
                const Line* pLine = static_cast<Line*>(pObject);
                const int t = Pick(std::vector<int>{0, 3, 5, 8, 10});
                from = pLine->m_start + (pLine->m_end - pLine->m_start) * t / 10;
            }
            else
            {
                const wxRect& r = pObject->m_rect;
                from = wxPoint(r.x + Random(0, std::max(0, r.width - 1)),
                               r.y + Random(0, std::max(0, r.height - 1)));
            }
            Press(from);
        }
        else if (way < 9)
        {
            m_canvas->Unselect(nullptr);
            if (way == 8)
            {
                m_canvas->Select(nullptr);
                for (Cluster* pCluster : m_canvas->m_clusters)
                    m_canvas->Select(pCluster);
            }
            else
            {
                for (int i = Random(2, 6); i > 0; --i)
                {
                    Shape* pObject = Pick(objects);
                    if (pObject->m_isVisible)
                        m_canvas->Select(pObject);
                }
                if (Random(0, 3) == 0 && !m_canvas->m_arrows.empty())
                    m_canvas->Select(Pick(m_canvas->m_arrows));
            }
            if (m_canvas->m_selection.empty())
                return;
            Shape* pPressed = Pick(m_canvas->m_selection);
            from = wxPoint(pPressed->m_rect.x + pPressed->m_rect.width / 2,
                           pPressed->m_rect.y + pPressed->m_rect.height / 2);
            m_canvas->m_draggedShape = pPressed;
            m_canvas->m_dragging = true;
            m_canvas->m_lastPoint = from;
        }
        else
        {
            m_canvas->Unselect(nullptr);
            for (int i = Random(1, 5); i > 0; --i)
                m_canvas->Select(Pick(objects));
            for (int i = Random(1, 6); i > 0; --i)
                Key(Pick(std::vector<int>{WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN}));
            return;
        }
        for (int i = 1; i <= steps; ++i)
            DragTo(from + wxPoint(delta.x * i / steps, delta.y * i / steps));
        Release(from + delta);
    }

    // Every arrow as routing it anew gives, every line's box where reading
    // the line gives it; false after the first that is not.
    bool ExpectRoutedAnew()
    {
        for (const Arrow* pArrow : m_canvas->m_arrows)
        {
            const testing::AssertionResult same = RoutedAnew(*pArrow);
            EXPECT_TRUE(same) << "arrow " << IndexOf(m_canvas->m_arrows, pArrow);
            if (!same)
                return false;
        }
        for (const Shape* pShape : m_canvas->m_shapes)
            if (pShape->m_objName == "LINE")
            {
                const Line* pLine = static_cast<const Line*>(pShape);
                EXPECT_EQ(pLine->m_rect, Line(pLine->m_start, pLine->m_end, nullptr).m_rect);
                if (pLine->m_rect != Line(pLine->m_start, pLine->m_end, nullptr).m_rect)
                    return false;
            }
        return true;
    }

    // The page's model written and read back, as a reopen reads it, without
    // a file or a window: every arrow on the objects it was on.
    void ExpectEndsAsRead()
    {
        std::string bytes;
        ASSERT_TRUE(ModelFile::Format(ModelFile::Settings(), m_canvas->m_clusters,
                                      m_canvas->m_shapes, m_canvas->m_arrows, bytes));
        HostedModel read;
        ModelFile::Settings settings;
        ASSERT_TRUE(ModelFile::Read(bytes, &read.host, read.clusters, read.host.m_shapes,
                                    read.host.m_arrows, settings));
        const std::vector<Shape*> here = Flat(*m_canvas);
        const std::vector<Shape*> there = Flat(read.host.m_shapes, read.clusters);
        ASSERT_EQ(there.size(), here.size());
        ASSERT_EQ(read.host.m_arrows.size(), m_canvas->m_arrows.size());
        for (size_t i = 0; i < m_canvas->m_arrows.size(); ++i)
        {
            EXPECT_EQ(IndexOf(there, read.host.m_arrows[i]->m_tail),
                      IndexOf(here, m_canvas->m_arrows[i]->m_tail))
                << "tail of arrow " << i;
            EXPECT_EQ(IndexOf(there, read.host.m_arrows[i]->m_head),
                      IndexOf(here, m_canvas->m_arrows[i]->m_head))
                << "head of arrow " << i;
        }
    }

    // The page saved and opened again on a second page: the same objects in
    // the same places, and each arrow on the same ends routed as on this page.
    void ExpectAsReopened()
    {
        wxString path = m_dir.File("model.hxm");
        ASSERT_TRUE(m_canvas->SaveModel(path));
        auto* pReopened = new HexlumeCanvas(m_window);
        ASSERT_TRUE(pReopened->LoadModel(path, true));
        const std::vector<Shape*> here = Flat(*m_canvas);
        const std::vector<Shape*> there = Flat(*pReopened);
        EXPECT_EQ(there.size(), here.size());
        for (size_t i = 0; i < here.size() && i < there.size(); ++i)
        {
            EXPECT_EQ(there[i]->m_objName, here[i]->m_objName) << "object " << i;
            EXPECT_EQ(there[i]->m_rect, here[i]->m_rect)
                << "object " << i << " " << here[i]->m_objName;
        }
        EXPECT_EQ(pReopened->GetModelBoundingBox(), m_canvas->GetModelBoundingBox());
        ASSERT_EQ(pReopened->m_arrows.size(), m_canvas->m_arrows.size());
        for (size_t i = 0; i < m_canvas->m_arrows.size(); ++i)
        {
            const Arrow* pArrow = m_canvas->m_arrows[i];
            const Arrow* pRead = pReopened->m_arrows[i];
            // On the very objects it was on, also where objects share a centre.
            EXPECT_EQ(IndexOf(there, pRead->m_tail), IndexOf(here, pArrow->m_tail))
                << "tail of arrow " << i << " reopened";
            EXPECT_EQ(IndexOf(there, pRead->m_head), IndexOf(here, pArrow->m_head))
                << "head of arrow " << i << " reopened";
            EXPECT_TRUE(SameRoute(*pArrow, *pRead)) << "arrow " << i << " reopened";
        }
        pReopened->Destroy();
    }

    std::mt19937 m_random;
    RefusalsAnswered m_refusals;
    TempDir m_dir;
};

} // namespace

// Pages of random objects, random selections dragged by random offsets, on
// and off the page's edges: after each drag every arrow is what routing it
// anew gives, every arrow is read back from the saved model on the objects it
// was on, and the page is what a reopen of its saved model shows.
TEST_F(DragRoutingTest, EveryArrowAfterADragIsRoutedAnew)
{
    for (unsigned seed = 1; seed <= 60; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        m_random.seed(seed);
        m_canvas->ClearModel();
        FillRandomPage();
        ASSERT_TRUE(ExpectRoutedAnew());
        bool same = true;
        for (int drag = 0; drag < 12 && same; ++drag)
        {
            SCOPED_TRACE(testing::Message() << "drag " << drag);
            RandomDrag();
            same = ExpectRoutedAnew();
            ExpectEndsAsRead();
        }
        ExpectAsReopened();
        if (HasFailure())
            break;
    }
}

// A drag of everything moves the box of every line with it, as reading the
// saved lines places it: zoom to fit frames the model as a reopen would,
// also after Undo and Redo.
TEST_F(DragRoutingTest, ADragOfEverythingMovesTheBoxesOfTheLines)
{
    std::vector<Line*> lines;
    for (int i = 0; i < 30; ++i)
        lines.push_back(
            AddLineFrom(wxPoint(100 + 20 * i, 900 - 25 * i), wxPoint(150 + 25 * i, 950 - 20 * i)));
    Shape* pRect = AddRect(wxRect(1200, 100, 180, 135));
    Connect(pRect, lines[3], 2);
    Connect(lines[20], pRect, 1);

    m_canvas->Select(nullptr);
    m_canvas->m_draggedShape = pRect;
    m_canvas->m_dragging = true;
    m_canvas->m_lastPoint = wxPoint(1290, 167);
    for (int i = 1; i <= 3; ++i)
        DragTo(wxPoint(1290, 167) + wxPoint(-50 * i, 70 * i));
    Release(wxPoint(1140, 377));

    for (const Line* pLine : lines)
        EXPECT_EQ(pLine->m_rect, wxRect(pLine->m_start - wxPoint(90, 67), wxSize(180, 135)));
    EXPECT_TRUE(ExpectRoutedAnew());
    ExpectAsReopened();

    m_canvas->Undo();
    m_canvas->Redo();
    EXPECT_TRUE(ExpectRoutedAnew());
    ExpectAsReopened();
}
