// How arrows go when the objects they join go: a destroyed object takes its
// arrows with it, a self-arrow is handed over once, and no list or pointer is
// left dangling (these tests earn their keep under AddressSanitizer).
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <algorithm>

#include "shapes/Arrow.h"
#include "FakeShapeHost.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/Shape.h"
#include "TestUtil.h"

namespace
{

Shape* NewShape(ShapeHost* host, wxPoint centre)
{
    return new Shape(centre, 0, host);
}

// As the page's delete commands do: flag, then destroy.
void Destroy(Shape* shape)
{
    shape->m_deleting = true;
    delete shape;
}

Arrow* Connect(ShapeHost* host, std::vector<Arrow*>& arrows, Shape* tail, Shape* head,
               int style = 1)
{
    Arrow* arrow = new Arrow(tail, head, style);
    arrow->m_canvas = host;
    arrows.push_back(arrow);
    return arrow;
}

bool Lists(const Shape* shape, const Arrow* arrow)
{
    return std::find(shape->m_arrows.begin(), shape->m_arrows.end(), arrow) !=
           shape->m_arrows.end();
}

} // namespace

TEST(ArrowDestruction, DestroyedEndTakesItsArrowsAndTheOtherEndForgetsThem)
{
    for (bool destroyHead : {true, false})
    {
        FakeShapeHost host;
        Shape* a = NewShape(&host, {90, 67});
        Shape* b = NewShape(&host, {500, 67});
        Shape* c = NewShape(&host, {90, 500});
        Arrow* ab = Connect(&host, host.m_arrows, a, b);
        Arrow* cb = Connect(&host, host.m_arrows, c, b, 2);
        Arrow* ac = Connect(&host, host.m_arrows, a, c, 4);

        Destroy(destroyHead ? b : a);
        if (destroyHead)
        {
            EXPECT_EQ(host.m_deletedArrows, (std::vector<const Arrow*>{ab, cb}));
            EXPECT_EQ(a->m_arrows, std::vector<Arrow*>{ac});
            EXPECT_EQ(c->m_arrows, std::vector<Arrow*>{ac});
            EXPECT_EQ(host.m_arrows, std::vector<Arrow*>{ac});
            Destroy(a);
            Destroy(c);
        }
        else
        {
            EXPECT_EQ(host.m_deletedArrows, (std::vector<const Arrow*>{ab, ac}));
            EXPECT_EQ(b->m_arrows, std::vector<Arrow*>{cb});
            EXPECT_EQ(c->m_arrows, std::vector<Arrow*>{cb});
            Destroy(b);
            Destroy(c);
        }
        EXPECT_TRUE(host.m_arrows.empty());
        EXPECT_EQ(host.m_deletedArrows.size(), 3u);
    }
}

TEST(ArrowDestruction, SelfArrowIsHandedOverOnce)
{
    FakeShapeHost host;
    Shape* a = NewShape(&host, {90, 67});
    Arrow* self = Connect(&host, host.m_arrows, a, a, 2);
    Arrow* again = Connect(&host, host.m_arrows, a, a, 4);
    ASSERT_EQ(a->m_arrows, (std::vector<Arrow*>{self, again}));
    Destroy(a);
    EXPECT_EQ(host.m_deletedArrows, (std::vector<const Arrow*>{self, again}));
    EXPECT_TRUE(host.m_arrows.empty());
}

// A cluster flags itself and then destroys its members: an arrow between the
// cluster and a member goes with the member, and the cluster, still alive
// although flagged, must not keep it in its list.
TEST(ArrowDestruction, EndThatIsBeingDestroyedItselfKeepsNoDeadArrow)
{
    FakeShapeHost host;
    Shape* outer = NewShape(&host, {90, 67});
    outer->m_rect = wxRect(0, 0, 1000, 1000);
    Shape* member = NewShape(&host, {500, 500});
    Arrow* arrow = Connect(&host, host.m_arrows, outer, member);
    Arrow* back = Connect(&host, host.m_arrows, member, outer, 2);

    outer->m_deleting = true;
    Destroy(member);
    EXPECT_FALSE(Lists(outer, arrow));
    EXPECT_FALSE(Lists(outer, back));
    EXPECT_EQ(host.m_deletedArrows, (std::vector<const Arrow*>{arrow, back}));
    delete outer; // walks its list: nothing dead may be left in it
    EXPECT_EQ(host.m_deletedArrows.size(), 2u);
}

// The arrow tools accept an arrow as an end. Destroying a shape then destroys
// an arrow, which destroys the arrows that end on it; none of them may be
// visited again.
TEST(ArrowDestruction, ArrowsEndingOnArrowsGoTogether)
{
    FakeShapeHost host;
    Shape* s = NewShape(&host, {90, 67});
    Shape* t = NewShape(&host, {500, 67});
    Shape* u = NewShape(&host, {90, 500});
    Arrow* x = Connect(&host, host.m_arrows, s, t);
    Arrow* z = Connect(&host, host.m_arrows, s, x); // from s onto the arrow x
    Arrow* w = Connect(&host, host.m_arrows, u, x, 2);
    ASSERT_EQ(s->m_arrows, (std::vector<Arrow*>{x, z}));
    ASSERT_EQ(x->m_arrows, (std::vector<Arrow*>{z, w}));

    Destroy(s);
    EXPECT_EQ(host.m_deletedArrows.size(), 3u);
    EXPECT_TRUE(host.m_arrows.empty());
    EXPECT_TRUE(t->m_arrows.empty());
    EXPECT_TRUE(u->m_arrows.empty());
    Destroy(t);
    Destroy(u);
}

// Without a page nobody destroys the arrows; they must at least not point at
// the object that went, and then hide.
TEST(ArrowDestruction, WithoutAPageArrowsOutliveTheirEndSafely)
{
    Shape* a = NewShape(nullptr, {90, 67});
    Shape* b = NewShape(nullptr, {500, 67});
    Arrow* arrow = new Arrow(a, b, 1);
    Destroy(b);
    EXPECT_EQ(arrow->m_head, nullptr);
    EXPECT_EQ(arrow->m_tail, a);
    EXPECT_TRUE(a->m_arrows.empty());
    arrow->Recompute();
    EXPECT_TRUE(arrow->m_hidden);
    delete arrow;
    Destroy(a);
}

// ---------------------------------------------------------------------------
// The page's own DeleteArrow

class PageArrows : public testing::Test
{
protected:
    void SetUp() override
    {
        m_window = new wxFrame(nullptr, wxID_ANY, "page");
        m_page = new HexlumeCanvas(m_window);
        m_page->ApplyPreferences();
        ASSERT_EQ(m_page->m_frame, nullptr);
    }
    void TearDown() override
    {
        for (Shape* shape : std::vector<Shape*>(m_page->m_shapes))
        {
            m_page->m_shapes.erase(
                std::remove(m_page->m_shapes.begin(), m_page->m_shapes.end(), shape),
                m_page->m_shapes.end());
            Destroy(shape);
        }
        EXPECT_TRUE(m_page->m_arrows.empty());
        m_window->Destroy();
        PumpEvents(10);
    }

    Shape* AddShape(wxPoint centre)
    {
        Shape* shape = NewShape(m_page, centre);
        m_page->m_shapes.push_back(shape);
        return shape;
    }

    wxFrame* m_window = nullptr;
    HexlumeCanvas* m_page = nullptr;
};

TEST_F(PageArrows, DeletingAShapeTakesItsArrowsOutOfThePage)
{
    Shape* a = AddShape({90, 67});
    Shape* b = AddShape({500, 67});
    Shape* c = AddShape({90, 500});
    Arrow* ab = Connect(m_page, m_page->m_arrows, a, b);
    Arrow* bc = Connect(m_page, m_page->m_arrows, b, c, 2);
    Arrow* ca = Connect(m_page, m_page->m_arrows, c, a, 4);
    m_page->m_selection = {a, ab, bc, c};
    m_page->m_draggedShape = ab;
    m_page->m_editedShape = bc;

    m_page->m_shapes.erase(std::find(m_page->m_shapes.begin(), m_page->m_shapes.end(), b));
    Destroy(b);

    EXPECT_EQ(m_page->m_arrows, std::vector<Arrow*>{ca});
    EXPECT_EQ(m_page->m_selection, (std::vector<Shape*>{a, c}));
    EXPECT_EQ(m_page->m_draggedShape, nullptr);
    EXPECT_EQ(m_page->m_editedShape, nullptr);
    EXPECT_EQ(a->m_arrows, std::vector<Arrow*>{ca});
    EXPECT_EQ(c->m_arrows, std::vector<Arrow*>{ca});
}

TEST_F(PageArrows, DeleteArrowLeavesNullAndArrowsAlreadyGoingAlone)
{
    Shape* a = AddShape({90, 67});
    Shape* b = AddShape({500, 67});
    Arrow* ab = Connect(m_page, m_page->m_arrows, a, b);

    m_page->DeleteArrow(nullptr);
    EXPECT_EQ(m_page->m_arrows.size(), 1u);

    ab->m_deleting = true;
    m_page->DeleteArrow(ab);
    EXPECT_EQ(m_page->m_arrows, std::vector<Arrow*>{ab});
    ab->m_deleting = false;

    // Deleting the arrow itself, as the delete command does: both ends first.
    m_page->m_selection = {ab};
    a->RemoveArrow(ab);
    b->RemoveArrow(ab);
    m_page->DeleteArrow(ab);
    EXPECT_TRUE(m_page->m_arrows.empty());
    EXPECT_TRUE(m_page->m_selection.empty());
    EXPECT_TRUE(a->m_arrows.empty());
    EXPECT_TRUE(b->m_arrows.empty());
}

TEST_F(PageArrows, SelfArrowAndArrowOnArrowOnARealPage)
{
    Shape* a = AddShape({90, 67});
    Shape* b = AddShape({500, 67});
    Arrow* ab = Connect(m_page, m_page->m_arrows, a, b);
    Connect(m_page, m_page->m_arrows, a, a);
    Connect(m_page, m_page->m_arrows, b, ab, 4);
    m_page->m_selection.assign(m_page->m_arrows.begin(), m_page->m_arrows.end());

    m_page->m_shapes.erase(m_page->m_shapes.begin());
    Destroy(a);
    EXPECT_TRUE(m_page->m_arrows.empty());
    EXPECT_TRUE(m_page->m_selection.empty());
    EXPECT_TRUE(b->m_arrows.empty());
}
