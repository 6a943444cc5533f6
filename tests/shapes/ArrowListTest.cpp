// A shape's list of attached arrows when it grows long (one shape with
// thousands of arrows): registering, removing and detaching many arrows at
// once keep the list exactly as the plain list operations would, and
// destroying the shape hands each arrow over once, in list order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <unordered_set>
#include <vector>

#include "FakeShapeHost.h"
#include "shapes/Arrow.h"
#include "shapes/Shape.h"
#include "shapes/ShapeLists.h"

namespace
{

void Destroy(Shape* shape)
{
    shape->m_deleting = true;
    delete shape;
}

// Arrows that only stand for themselves: they join nothing.
std::vector<Arrow*> LooseArrows(size_t count)
{
    std::vector<Arrow*> arrows;
    for (size_t i = 0; i < count; ++i)
        arrows.push_back(new Arrow(nullptr, nullptr, 1));
    return arrows;
}

void DeleteArrows(std::vector<Arrow*>& arrows)
{
    for (Arrow* pArrow : arrows)
        Destroy(pArrow);
    arrows.clear();
}

Arrow* Connect(FakeShapeHost& host, Shape* tail, Shape* head)
{
    auto* pArrow = new Arrow(tail, head, 1);
    pArrow->m_canvas = &host;
    host.m_arrows.push_back(pArrow);
    return pArrow;
}

} // namespace

// Random runs of registering and removing, among lists short and long, with
// now and then a change made to the list directly: after each step the list
// is what the plain operations give (append unless there, remove every entry).
TEST(ArrowList, LongListFollowsThePlainListOperations)
{
    std::vector<Arrow*> pool = LooseArrows(60);
    std::mt19937 random(11);
    for (int run = 0; run < 20; ++run)
    {
        Shape shape(wxPoint(0, 0), 0, nullptr);
        std::vector<Arrow*> plain;
        // Runs differ in how many arrows they use, so that lists stay short,
        // cross the length from which the list counts its entries, or stay long.
        const size_t used = 5 + random() % (pool.size() - 4);
        std::uniform_int_distribution<size_t> pick(0, used - 1);
        for (int step = 0; step < 2000; ++step)
        {
            Arrow* pArrow = pool[pick(random)];
            const int what = int(random() % 100);
            if (what < 55)
            {
                shape.AddArrow(pArrow);
                if (std::find(plain.begin(), plain.end(), pArrow) == plain.end())
                    plain.push_back(pArrow);
            }
            else if (what < 90)
            {
                shape.RemoveArrow(pArrow);
                plain.erase(std::remove(plain.begin(), plain.end(), pArrow), plain.end());
            }
            else if (what < 93)
            {
                // An entry added by hand, possibly a second one.
                shape.m_arrows.push_back(pArrow);
                plain.push_back(pArrow);
            }
            else if (what < 95 && !plain.empty())
            {
                // The walk of a dying object leaves null in place.
                const size_t at = random() % plain.size();
                EXPECT_EQ(shape.m_arrows.Release(at), plain[at]);
                plain[at] = nullptr;
            }
            else if (what < 96)
            {
                shape.m_arrows.clear();
                plain.clear();
            }
            else if (what < 98)
            {
                // Many at once, as DetachArrows takes them.
                std::unordered_set<const Arrow*> some;
                for (int i = 0; i < 5; ++i)
                    some.insert(pool[pick(random)]);
                shape.m_arrows.RemoveEach(some);
                plain.erase(std::remove_if(plain.begin(), plain.end(),
                                           [&some](const Arrow* pEntry)
                                           { return some.count(pEntry) != 0; }),
                            plain.end());
            }
            else
            {
                shape.RemoveArrow(nullptr);
            }
            for (Arrow* pAsked : {pArrow, pool[pick(random)], static_cast<Arrow*>(nullptr)})
                ASSERT_EQ(shape.m_arrows.Contains(pAsked),
                          std::find(plain.begin(), plain.end(), pAsked) != plain.end())
                    << "run " << run << ", step " << step;
            ASSERT_EQ(shape.m_arrows, plain) << "run " << run << ", step " << step;
        }
        shape.m_arrows.clear();
    }
    DeleteArrows(pool);
}

// Detaching many arrows at once takes each off both its ends, every entry of
// it, and leaves the other arrows in their order.
TEST(ArrowList, DetachingManyArrowsTakesEachOffBothEnds)
{
    FakeShapeHost host;
    auto* hub = new Shape(wxPoint(500, 500), 0, &host);
    std::vector<Shape*> leaves;
    for (int i = 0; i < 8; ++i)
        leaves.push_back(new Shape(wxPoint(100 + 250 * i, 100), 0, &host));
    std::mt19937 random(3);
    for (int i = 0; i < 80; ++i)
    {
        Shape* pOther = leaves[random() % leaves.size()];
        if (i % 5 == 0)
            Connect(host, hub, hub);
        else if (i % 2)
            Connect(host, hub, pOther);
        else
            Connect(host, pOther, i % 3 ? hub : leaves[random() % leaves.size()]);
    }
    // A second entry of an arrow, as a hand-made list may hold.
    hub->m_arrows.push_back(host.m_arrows[7]);
    ASSERT_GT(hub->m_arrows.size(), 40u);

    std::vector<Arrow*> detached;
    std::set<const Arrow*> gone;
    for (Arrow* pArrow : host.m_arrows)
        if (random() % 2)
        {
            detached.push_back(pArrow);
            gone.insert(pArrow);
        }
    detached.push_back(detached.front());
    detached.push_back(nullptr);

    std::vector<Shape*> ends = leaves;
    ends.push_back(hub);
    std::vector<std::vector<Arrow*>> expected;
    for (const Shape* pEnd : ends)
    {
        expected.emplace_back();
        for (Arrow* pArrow : pEnd->m_arrows)
            if (!gone.count(pArrow))
                expected.back().push_back(pArrow);
    }
    Shape::DetachArrows(detached);
    for (size_t i = 0; i < ends.size(); ++i)
        EXPECT_EQ(ends[i]->m_arrows, expected[i]) << "end " << i;
    // The lists still register and remove as before.
    Arrow* pKept = expected.back().front();
    const size_t length = hub->m_arrows.size();
    hub->AddArrow(pKept);
    hub->AddArrow(detached.front());
    EXPECT_EQ(hub->m_arrows.size(), length + 1);
    hub->RemoveArrow(detached.front());
    EXPECT_EQ(hub->m_arrows.size(), length);

    for (Arrow* pArrow : host.m_arrows)
        if (gone.count(pArrow))
            pArrow->m_tail = pArrow->m_head = nullptr;
    Destroy(hub);
    for (Shape* pLeaf : leaves)
        Destroy(pLeaf);
    for (Arrow* pArrow : std::vector<Arrow*>(host.m_arrows))
        if (gone.count(pArrow))
            host.DeleteArrow(pArrow);
    EXPECT_TRUE(host.m_arrows.empty());
}

// A shape with a long list, arrows to itself, to others and a second entry
// of one arrow: destroying it hands each arrow over once, in list order, and
// the other ends keep none of them.
TEST(ArrowList, DestroyingAShapeWithManyArrowsHandsEachOverOnce)
{
    FakeShapeHost host;
    auto* pShape = new Shape(wxPoint(500, 500), 0, &host);
    auto* pOther = new Shape(wxPoint(1000, 500), 0, &host);
    auto* pStays = new Shape(wxPoint(100, 900), 0, &host);
    Arrow* pStaying = Connect(host, pStays, pOther);
    for (int i = 0; i < 50; ++i)
    {
        if (i % 3 == 0)
            Connect(host, pShape, pShape);
        else if (i % 3 == 1)
            Connect(host, pShape, pOther);
        else
            Connect(host, pOther, pShape);
    }
    std::vector<const Arrow*> order(pShape->m_arrows.begin(), pShape->m_arrows.end());
    ASSERT_EQ(order.size(), 50u);
    pShape->m_arrows.push_back(pShape->m_arrows[4]);

    Destroy(pShape);
    EXPECT_EQ(host.m_deletedArrows, order);
    EXPECT_EQ(pOther->m_arrows, std::vector<Arrow*>{pStaying});
    EXPECT_EQ(host.m_arrows, std::vector<Arrow*>{pStaying});
    Destroy(pOther);
    Destroy(pStays);
    EXPECT_TRUE(host.m_arrows.empty());
}

// A shape with thousands of arrows, to itself and to another shape that has
// thousands too: making them, moving the shape (each arrow routed again
// registers with its ends), taking half of them off at once and destroying
// the shape with the other half pass over a few list entries per arrow, not
// a list once per arrow.
TEST(ArrowList, ManyArrowsOnOneShapeAreNotSearchedOncePerArrow)
{
    constexpr size_t kArrows = 5000;
    FakeShapeHost host;
    auto* pShape = new Shape(wxPoint(500, 500), 0, &host);
    auto* pOther = new Shape(wxPoint(1000, 500), 0, &host);
    const size_t searched = ShapeLists::g_entriesSearched;
    std::vector<Arrow*> arrows;
    for (size_t i = 0; i < kArrows; ++i)
    {
        auto* pArrow = new Arrow(pShape, i % 2 ? pShape : pOther, 1 + int(i % 3));
        pArrow->m_canvas = &host;
        arrows.push_back(pArrow);
    }
    pShape->Move(wxPoint(7, 3));
    const std::vector<Arrow*> half(arrows.begin(), arrows.begin() + kArrows / 2);
    Shape::DetachArrows(half);
    for (Arrow* pArrow : half)
        Destroy(pArrow);
    EXPECT_EQ(pShape->m_arrows.size(), kArrows - kArrows / 2);
    EXPECT_EQ(pOther->m_arrows.size(), kArrows / 4);
    Destroy(pShape);
    EXPECT_EQ(host.m_deletedArrows.size(), kArrows - kArrows / 2);
    EXPECT_TRUE(pOther->m_arrows.empty());
    EXPECT_LE(ShapeLists::g_entriesSearched - searched, 4 * kArrows);
    Destroy(pOther);
}
