// Clusters: membership, expand and collapse, region and title, moving with
// the arrows, destruction with arrows inside, drawing, and the element with
// its members.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <random>
#include <typeinfo>

#include "ElementTree.h"
#include "FakeShapeHost.h"
#include "HostCleanup.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace
{

// One line per element: name, attributes in order, then the children.
wxString Dump(const wxXmlNode* node, int depth = 0)
{
    wxString out = wxString(' ', depth * 2) + node->GetName();
    for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
        out += " " + attr->GetName() + "=\"" + attr->GetValue() + "\"";
    out += "\n";
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        out += Dump(child, depth + 1);
    return out;
}

class ClusterTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DeletePage(m_host);
        for (Shape* pShape : m_owned)
        {
            pShape->m_deleting = true;
            delete pShape;
        }
    }

    // A cluster at (x, y, w, h) on the host, owned by the fixture.
    Cluster* MakeCluster(const wxRect& rect, int style = 2)
    {
        auto* pCluster = new Cluster(wxPoint(0, 0), style, &m_host);
        pCluster->InitDefaults();
        pCluster->m_rect = rect;
        m_owned.push_back(pCluster);
        return pCluster;
    }

    // A plain shape at (x, y, w, h) in the host's free list.
    Shape* MakeFree(const wxRect& rect, const wxString& text = wxString())
    {
        auto* pShape = new Shape(wxPoint(0, 0), 0, &m_host);
        pShape->m_rect = rect;
        pShape->m_text = text;
        m_host.m_shapes.push_back(pShape);
        return pShape;
    }

    Arrow* Connect(Shape* tail, Shape* head, int style = 1)
    {
        auto* pArrow = new Arrow(tail, head, style);
        pArrow->m_canvas = &m_host;
        m_host.m_arrows.push_back(pArrow);
        return pArrow;
    }

    FakeShapeHost m_host;
    std::vector<Shape*> m_owned;
};

TEST_F(ClusterTest, NewClusterDefaultsWithAndWithoutPage)
{
    m_host.m_clusterColour = wxColour(10, 20, 30);
    m_host.m_textColour = wxColour(40, 50, 60);
    m_host.m_clusterFontSize = 21;
    m_host.m_numberFontSize = 9;
    Cluster* pCluster = MakeCluster(wxRect(0, 0, 10, 10));
    EXPECT_EQ(pCluster->m_objName, "CLUSTER");
    EXPECT_TRUE(pCluster->m_expanded);
    EXPECT_TRUE(pCluster->m_members.empty());
    EXPECT_EQ(pCluster->m_font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(pCluster->m_fillColour, wxColour(10, 20, 30));
    EXPECT_EQ(pCluster->m_textColour, wxColour(40, 50, 60));
    EXPECT_EQ(pCluster->m_fontSize, 21);
    EXPECT_EQ(pCluster->m_numberFontSize, 9);

    Cluster alone(wxPoint(500, 400), 3, nullptr);
    alone.InitDefaults();
    EXPECT_EQ(alone.m_rect, wxRect(410, 333, 180, 135));
    EXPECT_EQ(alone.m_style, 3);
    EXPECT_EQ(alone.m_fillColour, wxColour(147, 112, 219));
    EXPECT_EQ(alone.m_textColour, *wxBLUE);
    EXPECT_EQ(alone.m_fontSize, 16);
    EXPECT_EQ(alone.m_numberFontSize, 12);
}

TEST_F(ClusterTest, MembershipMovesShapesBetweenClusterAndFreeList)
{
    Cluster* pCluster = MakeCluster(wxRect(0, 0, 400, 300));
    Shape* a = MakeFree(wxRect(10, 10, 50, 50));
    Shape* b = MakeFree(wxRect(70, 10, 50, 50));
    a->SetSelected(true);

    pCluster->AddMember(a);
    pCluster->AddMember(a); // a second time: ignored
    pCluster->AddMember(nullptr);
    pCluster->AddMember(b);
    ASSERT_EQ(pCluster->m_members, (std::vector<Shape*>{a, b}));
    EXPECT_TRUE(m_host.m_shapes.empty());
    EXPECT_TRUE(a->m_isClustered);
    EXPECT_EQ(a->m_cluster, pCluster);
    EXPECT_FALSE(a->m_selected);
    EXPECT_EQ(a->m_penWidth, 1);

    // RemoveMember hands the shape to the caller, who gives it a home.
    pCluster->RemoveMember(a);
    EXPECT_FALSE(a->m_isClustered);
    EXPECT_EQ(a->m_cluster, nullptr);
    EXPECT_EQ(pCluster->m_members, std::vector<Shape*>{b});
    m_host.m_shapes.push_back(a);
    pCluster->RemoveMember(a); // no longer a member
    EXPECT_EQ(pCluster->m_members.size(), 1u);

    // Ungroup(null) gives every member back to the page.
    pCluster->Ungroup(nullptr);
    EXPECT_TRUE(pCluster->m_members.empty());
    EXPECT_EQ(m_host.m_shapes, (std::vector<Shape*>{a, b}));
    EXPECT_FALSE(b->m_isClustered);

    // DeleteMember destroys only members.
    pCluster->AddMember(b);
    Shape* outsider = MakeFree(wxRect(0, 0, 5, 5));
    pCluster->DeleteMember(outsider);
    EXPECT_EQ(m_host.m_shapes, (std::vector<Shape*>{a, outsider}));
    pCluster->DeleteMember(b);
    EXPECT_TRUE(pCluster->m_members.empty());
}

// A shape has one owner: joining a cluster takes it out of its old one, and a
// cluster or an arrow never becomes a member.
TEST_F(ClusterTest, AShapeBelongsToOneClusterAtMost)
{
    Cluster* pFirst = MakeCluster(wxRect(0, 0, 400, 300));
    Cluster* pSecond = MakeCluster(wxRect(500, 0, 400, 300));
    Shape* pShape = MakeFree(wxRect(10, 10, 50, 50));
    pFirst->AddMember(pShape);
    pSecond->AddMember(pShape);
    EXPECT_TRUE(pFirst->m_members.empty());
    EXPECT_EQ(pSecond->m_members, std::vector<Shape*>{pShape});
    EXPECT_EQ(pShape->m_cluster, pSecond);

    pFirst->AddMember(pFirst);
    pFirst->AddMember(pSecond);
    Shape* pOther = MakeFree(wxRect(100, 10, 50, 50));
    auto* pArrow = new Arrow(pShape, pOther, 1);
    pArrow->m_canvas = &m_host;
    m_host.m_arrows.push_back(pArrow);
    pFirst->AddMember(pArrow);
    EXPECT_TRUE(pFirst->m_members.empty());
}

// AddMembers of a list is AddMember of each of its entries in turn: random
// lists of free shapes (one listed twice among the free shapes), members of
// other clusters and of the cluster itself, clusters, an arrow, nulls and
// repeats, given to twin pages, leave both pages alike.
TEST(ClusterMembers, AddingManyIsAddingEachInTurn)
{
    struct Page
    {
        FakeShapeHost host;
        std::vector<Cluster*> clusters; // the target first
        std::vector<Shape*> objects;    // what a list can name, by number

        explicit Page(bool collapsed)
        {
            for (int i = 0; i < 12; ++i)
            {
                auto* pShape = new Shape(wxPoint(100 * i, 0), 0, &host);
                pShape->SetSelected(i % 3 == 0);
                host.m_shapes.push_back(pShape);
                objects.push_back(pShape);
            }
            host.m_shapes.push_back(host.m_shapes.front());
            for (int c = 0; c < 3; ++c)
            {
                auto* pCluster = new Cluster(wxPoint(0, 500 * c), 2, &host);
                pCluster->InitDefaults();
                clusters.push_back(pCluster);
                objects.push_back(pCluster);
                for (int m = 0; m < 2 + c; ++m)
                {
                    auto* pMember = new Shape(wxPoint(100 * m, 500 * c), 0, &host);
                    pCluster->m_members.push_back(pMember);
                    pMember->m_cluster = pCluster;
                    pMember->m_isClustered = true;
                    objects.push_back(pMember);
                }
            }
            if (collapsed)
                clusters.front()->Collapse();
            auto* pArrow = new Arrow(objects[1], objects[2], 1);
            pArrow->m_canvas = &host;
            host.m_arrows.push_back(pArrow);
            objects.push_back(pArrow);
            objects.push_back(nullptr);
        }
        ~Page()
        {
            std::vector<Cluster*> none;
            host.m_shapes.pop_back(); // the second entry of the first shape
            PageModel page{host.m_shapes, none, host.m_arrows, &host};
            Snapshot::DeleteModel(page);
            for (Cluster* pCluster : clusters)
            {
                pCluster->m_deleting = true;
                delete pCluster;
            }
        }
        // Every list and every flag membership touches, by object number.
        std::vector<int> State() const
        {
            auto number = [this](const Shape* pObject)
            { return int(std::find(objects.begin(), objects.end(), pObject) - objects.begin()); };
            std::vector<int> state;
            for (const Cluster* pCluster : clusters)
            {
                state.push_back(-1);
                for (const Shape* pMember : pCluster->m_members)
                    state.push_back(number(pMember));
            }
            state.push_back(-2);
            for (const Shape* pShape : host.m_shapes)
                state.push_back(number(pShape));
            for (const Shape* pObject : objects)
                if (pObject)
                {
                    state.push_back(number(pObject->m_cluster));
                    state.push_back(pObject->m_isClustered);
                    state.push_back(pObject->m_selected);
                    state.push_back(pObject->m_penWidth);
                    state.push_back(pObject->m_isVisible);
                }
            return state;
        }
    };

    std::mt19937 random(23);
    for (int round = 0; round < 60; ++round)
    {
        const bool collapsed = round % 4 == 3;
        Page one(collapsed);
        Page many(collapsed);
        std::vector<int> picks(random() % 16);
        for (int& pick : picks)
            pick = int(random() % one.objects.size());
        std::vector<Shape*> list;
        for (int pick : picks)
        {
            one.clusters.front()->AddMember(one.objects[pick]);
            list.push_back(many.objects[pick]);
        }
        many.clusters.front()->AddMembers(list);
        EXPECT_EQ(many.State(), one.State()) << "round " << round;
    }
}

TEST_F(ClusterTest, UngroupWithoutPageDoesNothing)
{
    Cluster alone(wxPoint(0, 0), 2, nullptr);
    auto* pMember = new Shape(wxPoint(0, 0), 0, nullptr);
    alone.AddMember(pMember);
    alone.Ungroup(nullptr);
    EXPECT_EQ(alone.m_members.size(), 1u);
    EXPECT_TRUE(pMember->m_isClustered);
}

TEST_F(ClusterTest, HitTestFindsMemberThenCluster)
{
    Cluster* pCluster = MakeCluster(wxRect(0, 0, 400, 300), 3);
    Shape* pMember = MakeFree(wxRect(100, 100, 50, 50));
    pCluster->AddMember(pMember);
    EXPECT_EQ(pCluster->HitTestMember(wxPoint(120, 120)), pMember);
    EXPECT_EQ(pCluster->HitTestMember(wxPoint(10, 10)), pCluster);
    EXPECT_EQ(pCluster->HitTestMember(wxPoint(500, 10)), nullptr);
    pCluster->Collapse();
    EXPECT_EQ(pCluster->HitTestMember(wxPoint(120, 120)), pCluster); // hidden member

    // Only old files put a line into a cluster: hidden with it, it is not hit.
    auto* pLine = new Line(wxPoint(110, 160), wxPoint(290, 160), &m_host);
    m_host.m_shapes.push_back(pLine);
    pCluster->AddMember(pLine);
    pCluster->Collapse();
    pLine->m_isVisible = false;
    EXPECT_EQ(pCluster->HitTestMember(wxPoint(200, 160)), pCluster);
    pCluster->Expand();
    EXPECT_EQ(pCluster->HitTestMember(wxPoint(200, 160)), pLine);
}

TEST_F(ClusterTest, CollapseAndExpandFollowTheToolkitsDeflation)
{
    struct Case
    {
        wxRect start;
        wxRect collapsed;
        wxRect expandedAgain;
    };
    const Case cases[] = {
        // A narrow cluster does not get its old size back.
        {{0, 0, 150, 300}, {75, 100, 0, 100}, {-25, 0, 200, 300}},
        {{10, 20, 400, 200}, {110, 120, 200, 0}, {10, 20, 400, 200}},
        {{0, 0, 199, 199}, {99, 99, 0, 0}, {-1, -1, 200, 200}},
        {{-50, -50, 600, 450}, {50, 50, 400, 250}, {-50, -50, 600, 450}},
    };
    for (const Case& c : cases)
    {
        Cluster* pCluster = MakeCluster(c.start);
        Shape* pMember = MakeFree(wxRect(0, 0, 10, 10));
        pCluster->AddMember(pMember);

        pCluster->Collapse();
        pCluster->Collapse(); // shrinks once
        EXPECT_EQ(pCluster->m_rect, c.collapsed) << c.start.x << "," << c.start.width;
        EXPECT_FALSE(pCluster->m_expanded);
        EXPECT_FALSE(pMember->m_isVisible);
        EXPECT_EQ(pMember->m_rect, wxRect(0, 0, 10, 10));

        pCluster->Expand();
        pCluster->Expand(); // grows once
        EXPECT_EQ(pCluster->m_rect, c.expandedAgain);
        EXPECT_TRUE(pCluster->m_expanded);
        EXPECT_TRUE(pMember->m_isVisible);
    }
}

// Collapsing and expanding change the cluster's outline: arrows to the
// cluster follow it at once; arrows to a member keep their path.
TEST_F(ClusterTest, CollapseAndExpandRouteTheClustersArrowsAgain)
{
    Cluster* pCluster = MakeCluster(wxRect(0, 0, 400, 300), 3);
    Shape* pMember = MakeFree(wxRect(50, 100, 100, 100));
    pCluster->AddMember(pMember);
    Shape* pOutside = MakeFree(wxRect(800, 100, 100, 100));
    Arrow* pToCluster = Connect(pOutside, pCluster);
    Arrow* pToMember = Connect(pOutside, pMember);
    EXPECT_EQ(pToCluster->m_headPt, wxPoint(399, 150));
    const wxPoint memberHeadPt = pToMember->m_headPt;

    pCluster->Collapse(); // (100, 100, 200, 100)
    EXPECT_EQ(pToCluster->m_headPt, wxPoint(299, 150));
    EXPECT_EQ(pToMember->m_headPt, memberHeadPt);

    pCluster->Expand();
    EXPECT_EQ(pToCluster->m_headPt, wxPoint(399, 150));
    EXPECT_EQ(pToMember->m_headPt, memberHeadPt);
}

TEST_F(ClusterTest, TitleSitsAtTheTopOrInTheMiddle)
{
    Cluster* pCluster = MakeCluster(wxRect(100, 200, 400, 300));
    pCluster->m_text = "A title";
    const int th = pCluster->MeasureText("A title", pCluster->m_fontSize).y;
    ASSERT_GT(th, 0);

    pCluster->CalcTextRect();
    EXPECT_EQ(pCluster->m_textRect, wxRect(105, 200 + th / 2, 395, th + 5));

    pCluster->Collapse(); // (200, 300, 200, 100)
    pCluster->CalcTextRect();
    EXPECT_EQ(pCluster->m_textRect, wxRect(205, 300 + 50 - th / 2, 195, th + 5));

    // Measured at the title's own size whatever the zoom.
    m_host.m_zoom = 3.0;
    pCluster->CalcTextRect();
    EXPECT_EQ(pCluster->m_textRect.height, th + 5);
}

TEST_F(ClusterTest, EllipseIsHitOnlyInsideItsPolygon)
{
    const wxPoint cornerPt(5, 5);
    const wxPoint centrePt(200, 150);
    for (int style : {0, 1, 2, 3, 4})
    {
        Cluster* pCluster = MakeCluster(wxRect(0, 0, 400, 300), style);
        EXPECT_TRUE(pCluster->Contains(centrePt)) << style;
        EXPECT_EQ(pCluster->Contains(cornerPt), style != 4) << style;
    }
    // Point 0 of the polygon is the right end of the ellipse's axis: (x + w, centre y) after
    // growing by 1, so the last column inside the rectangle still hits.
    Cluster* pEllipse = MakeCluster(wxRect(0, 0, 400, 300), 4);
    EXPECT_TRUE(pEllipse->Contains(wxPoint(398, 150)));
    EXPECT_FALSE(pEllipse->Contains(wxPoint(398, 5)));
}

TEST_F(ClusterTest, MovingCarriesMembersAndRecomputesArrows)
{
    Cluster* pCluster = MakeCluster(wxRect(0, 0, 400, 300), 3);
    Shape* pMember = MakeFree(wxRect(50, 50, 100, 100));
    pCluster->AddMember(pMember);
    Shape* pOutside = MakeFree(wxRect(800, 400, 100, 100));
    Arrow* pFromMember = Connect(pMember, pOutside);
    Arrow* pToCluster = Connect(pOutside, pCluster);
    const wxPoint memberTailPt = pFromMember->m_tailPt;
    const wxPoint clusterHeadPt = pToCluster->m_headPt;

    pCluster->Move(wxPoint(10, -5));
    EXPECT_EQ(pCluster->m_rect, wxRect(10, -5, 400, 300));
    EXPECT_EQ(pMember->m_rect, wxRect(60, 45, 100, 100));

    // Both arrows already follow: routing them again changes nothing.
    EXPECT_NE(pFromMember->m_tailPt, memberTailPt);
    EXPECT_NE(pToCluster->m_headPt, clusterHeadPt);
    const wxPoint tailPt = pFromMember->m_tailPt;
    const wxPoint headPt = pToCluster->m_headPt;
    pFromMember->Recompute();
    pToCluster->Recompute();
    EXPECT_EQ(pFromMember->m_tailPt, tailPt);
    EXPECT_EQ(pToCluster->m_headPt, headPt);
}

// A cluster that goes takes every arrow of its own and of its members with it,
// each exactly once, and leaves no freed arrow in any surviving list.
TEST_F(ClusterTest, DestroyingAClusterTakesItsArrowsOnce)
{
    auto* pCluster = new Cluster(wxPoint(0, 0), 2, &m_host);
    pCluster->InitDefaults();
    pCluster->m_rect = wxRect(0, 0, 600, 400);
    Shape* a = MakeFree(wxRect(20, 20, 100, 100));
    Shape* b = MakeFree(wxRect(300, 20, 100, 100));
    pCluster->AddMember(a);
    pCluster->AddMember(b);
    Shape* pOutside = MakeFree(wxRect(900, 20, 100, 100));

    Connect(a, b);               // member to member
    Connect(a, pCluster, 2);     // member to its own cluster
    Connect(pCluster, a, 4);     // and back
    Connect(pCluster, pCluster); // the cluster to itself
    Connect(pOutside, pCluster); // outside to the cluster
    Connect(b, pOutside);        // member to outside
    Connect(pOutside, pOutside); // untouched
    ASSERT_EQ(m_host.m_arrows.size(), 7u);

    pCluster->m_deleting = true;
    delete pCluster;

    EXPECT_EQ(m_host.m_deletedArrows.size(), 6u);
    std::vector<const Arrow*> unique(m_host.m_deletedArrows);
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
    ASSERT_EQ(m_host.m_arrows.size(), 1u);
    EXPECT_EQ(pOutside->m_arrows, std::vector<Arrow*>{m_host.m_arrows[0]});
}

namespace
{

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Draws the cluster on screen (graphics context) or for print into a white
// 400 x 400 picture.
wxImage Render(Cluster* pCluster, bool print)
{
    wxBitmap bitmap(400, 400, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (print)
        {
            pCluster->DrawPlain(dc);
        }
        else
        {
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            pCluster->Draw(dc, gc.get());
        }
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap.ConvertToImage();
}

} // namespace

TEST_F(ClusterTest, DrawsOutlineMembersAndHidesCollapsedMembers)
{
    m_host.m_solidColour = true;
    const wxColour clusterFill(255, 0, 0);
    const wxColour memberFill(0, 0, 255);
    Cluster* pCluster = MakeCluster(wxRect(20, 20, 360, 360), 3);
    pCluster->m_fillColour = clusterFill;
    Shape* pMember = MakeFree(wxRect(150, 150, 100, 100));
    pMember->m_fillColour = memberFill;
    pCluster->AddMember(pMember);

    wxImage image = Render(pCluster, false);
    EXPECT_EQ(PixelAt(image, 60, 300), clusterFill);
    EXPECT_EQ(PixelAt(image, 200, 200), memberFill);
    EXPECT_EQ(PixelAt(image, 10, 10), *wxWHITE);

    // Shapes 0 and 1 draw no outline and no fill, but the members.
    pCluster->m_style = 0;
    image = Render(pCluster, false);
    EXPECT_EQ(PixelAt(image, 60, 300), *wxWHITE);
    EXPECT_EQ(PixelAt(image, 200, 200), memberFill);

    // Collapsed: the members are hidden on screen and in print alike.
    pCluster->m_style = 3;
    pCluster->Collapse(); // (120, 120, 160, 160)
    image = Render(pCluster, false);
    EXPECT_EQ(PixelAt(image, 200, 200), clusterFill);
    image = Render(pCluster, true);
    EXPECT_EQ(PixelAt(image, 200, 200), clusterFill);
    // Expanded again, they print again.
    pCluster->Expand();
    image = Render(pCluster, true);
    EXPECT_EQ(PixelAt(image, 200, 200), memberFill);
    pCluster->Collapse();

    // An invisible cluster draws nothing on screen.
    pCluster->m_isVisible = false;
    image = Render(pCluster, false);
    EXPECT_EQ(PixelAt(image, 130, 130), *wxWHITE);

    // Print needs a page.
    Cluster alone(wxPoint(200, 200), 3, nullptr);
    alone.m_fillColour = clusterFill;
    image = Render(&alone, true);
    EXPECT_EQ(PixelAt(image, 200, 200), *wxWHITE);
}

TEST_F(ClusterTest, ElementRoundTripKeepsEveryMemberKind)
{
    Cluster* pCluster = MakeCluster(wxRect(0, 0, 1200, 900), 4);
    pCluster->m_text = "Ideas & more";

    auto* pRect = new Shape(wxPoint(100, 100), 0, &m_host);
    pRect->m_text = "rect";
    pRect->m_number = 3;
    auto* pRounded = new Shape(wxPoint(300, 100), 2, &m_host);
    pRounded->m_note = "a note\nof two lines";
    auto* pHex = new Hex(wxPoint(500, 100), 0, &m_host);
    auto* pFlat = new Hex(wxPoint(700, 100), 1, &m_host);
    pFlat->m_url = "https://example.org";
    auto* pCircle = new Circle(wxPoint(100, 400), &m_host);
    auto* pTitle = new Title("Heading", wxPoint(300, 400), &m_host);
    auto* pLine = new Line(wxPoint(10, 20), wxPoint(300, 40), &m_host);
    pLine->m_text = "label";
    pLine->m_fillColour = wxColour(255, 128, 0);
    pLine->SetLineWidth(5);
    pLine->m_note = "a line's note";
    pLine->m_fileName = "/tmp/line.txt";
    const std::vector<Shape*> members{pRect, pRounded, pHex, pFlat, pCircle, pTitle, pLine};
    for (Shape* pMember : members)
        pCluster->AddMember(pMember);
    pCluster->Collapse();

    wxXmlNode saved(wxXML_ELEMENT_NODE, "Cluster");
    pCluster->SaveToXml(&saved);
    EXPECT_EQ(saved.GetAttribute("IsExpanded"), "0");

    // The page's reader: no canvas at construction, then canvas and defaults.
    auto* pRead = new Cluster(wxPoint(0, 0), 0, nullptr);
    m_owned.push_back(pRead);
    pRead->m_canvas = &m_host;
    pRead->InitDefaults();
    pRead->LoadFromXml(TreeOf(saved).Root());

    EXPECT_FALSE(pRead->m_expanded);
    EXPECT_EQ(pRead->m_style, 4);
    EXPECT_EQ(pRead->m_text, "Ideas & more");
    ASSERT_EQ(pRead->m_members.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i)
    {
        Shape* pMember = pRead->m_members[i];
        EXPECT_EQ(typeid(*pMember), typeid(*members[i])) << i;
        EXPECT_EQ(pMember->m_objName, members[i]->m_objName) << i;
        EXPECT_EQ(pMember->m_cluster, pRead);
        EXPECT_TRUE(pMember->m_isClustered);
        EXPECT_FALSE(pMember->m_isVisible) << i;
        EXPECT_EQ(pMember->m_canvas, &m_host);
        EXPECT_TRUE(pMember->m_arrows.empty());
    }
    auto* pReadLine = static_cast<Line*>(pRead->m_members[6]);
    EXPECT_EQ(pReadLine->m_start, wxPoint(10, 20));
    EXPECT_EQ(pReadLine->m_end, wxPoint(300, 40));
    EXPECT_EQ(pReadLine->m_lineWidth, 5);
    EXPECT_EQ(pReadLine->m_fillColour, wxColour(255, 128, 0));
    EXPECT_EQ(pReadLine->m_text, "label");
    EXPECT_EQ(pReadLine->m_note, "a line's note");
    EXPECT_EQ(pReadLine->m_fileName, "/tmp/line.txt");
    EXPECT_EQ(pRead->m_members[5]->m_rect, pTitle->m_rect);
    EXPECT_EQ(pRead->m_members[1]->m_note, "a note\nof two lines");

    wxXmlNode again(wxXML_ELEMENT_NODE, "Cluster");
    pRead->SaveToXml(&again);
    EXPECT_EQ(Dump(&again), Dump(&saved));
}

TEST_F(ClusterTest, ReaderSkipsWhatCannotBeAMember)
{
    auto* pRoot = new wxXmlNode(wxXML_ELEMENT_NODE, "Cluster");
    std::unique_ptr<wxXmlNode> root(pRoot);
    pRoot->AddAttribute("ObjName", "CLUSTER");
    pRoot->AddAttribute("IsVisible", "1");
    auto addChild =
        [pRoot](const wxString& name, const wxString& objName, const wxString& clustered = "1")
    {
        auto* pChild = new wxXmlNode(wxXML_ELEMENT_NODE, name);
        pChild->AddAttribute("ObjName", objName);
        pChild->AddAttribute("IsClustered", clustered);
        pChild->AddAttribute("IsVisible", "1");
        pChild->AddAttribute("width", "50");
        pChild->AddAttribute("height", "40");
        pRoot->AddChild(pChild);
    };
    addChild("Shape", "RECTANGLE", "0"); // clustered all the same
    addChild("Shape", "CLUSTER");        // never a member
    addChild("Shape", "ARROW");          // never a member
    addChild("Arrow", "RECTANGLE");      // not a member element
    addChild("shape", "RECTANGLE");      // names are exact
    addChild("Shape", "SQUIGGLE");       // unknown kind: a plain shape with its name
    pRoot->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "", "text"));

    Cluster* pCluster = MakeCluster(wxRect(0, 0, 1, 1));
    pCluster->LoadFromXml(TreeOf(*pRoot).Root());
    EXPECT_FALSE(pCluster->m_expanded); // missing IsExpanded
    ASSERT_EQ(pCluster->m_members.size(), 2u);
    EXPECT_EQ(pCluster->m_members[0]->m_objName, "RECTANGLE");
    EXPECT_TRUE(pCluster->m_members[0]->m_isClustered);
    EXPECT_EQ(pCluster->m_members[1]->m_objName, "SQUIGGLE");
    EXPECT_EQ(typeid(*pCluster->m_members[1]), typeid(Shape));
    EXPECT_EQ(pCluster->m_members[1]->m_rect, wxRect(0, 0, 50, 40));

    // Without a page the members are not read.
    Cluster alone(wxPoint(0, 0), 0, nullptr);
    alone.LoadFromXml(TreeOf(*pRoot).Root());
    EXPECT_TRUE(alone.m_members.empty());
}

} // namespace
