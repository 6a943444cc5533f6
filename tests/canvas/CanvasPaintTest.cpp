// Painting a page with its model: what lands where at a zoom and scroll, the
// drawing order, which objects a repaint draws (only those near the repainted
// area), the print drawing, the icon switch, zoom to fit and the teardown.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <algorithm>
#include <iterator>

#include "shapes/Arrow.h"
#include "CanvasFixture.h"
#include "shapes/Cluster.h"
#include "canvas/CommandIds.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

namespace
{
class PaintedCanvasTest : public LoneCanvasTest
{
protected:
    // A free rectangle whose top-left corner is at (x, y), 180 x 135.
    Shape* AddShape(const wxString& name, int x, int y)
    {
        auto* pShape = new Logged<Shape>(&m_log, name, wxPoint(x + 90, y + 67), 0, m_canvas);
        m_canvas->m_shapes.push_back(pShape);
        return pShape;
    }
    Cluster* AddCluster(const wxString& name, int x, int y)
    {
        auto* pCluster = new Logged<Cluster>(&m_log, name, wxPoint(x + 90, y + 67), 2, m_canvas);
        pCluster->InitDefaults();
        m_canvas->m_clusters.push_back(pCluster);
        return pCluster;
    }
    Line* AddLine(const wxString& name, const wxPoint& start, const wxPoint& end)
    {
        auto* pLine = new Logged<Line>(&m_log, name, start, end, m_canvas);
        m_canvas->m_shapes.push_back(pLine);
        return pLine;
    }
    Arrow* AddArrow(const wxString& name, Shape* pTail, Shape* pHead)
    {
        auto* pArrow = new Logged<Arrow>(&m_log, name, pTail, pHead, 1);
        pArrow->m_canvas = m_canvas;
        m_canvas->m_arrows.push_back(pArrow);
        return pArrow;
    }
    // Names drawn on screen by a paint of the window area, in drawing order.
    std::vector<wxString> Painted(const wxRect& area)
    {
        m_log.clear();
        wxBitmap bitmap(area.GetRight() + 1, area.GetBottom() + 1, 24);
        {
            wxMemoryDC dc(bitmap);
            m_canvas->PaintPage(dc, area);
        }
        return m_log;
    }
    void SetZoom(double zoom)
    {
        m_canvas->m_zoom = zoom;
        m_canvas->SetScale(zoom, zoom);
    }

    // Outlives the page (the fixture's window is destroyed in TearDown).
    std::vector<wxString> m_log;
};

using Names = std::vector<wxString>;

int Count(const Names& names, const wxString& name)
{
    return int(std::count(names.begin(), names.end(), name));
}
} // namespace

// Solid fill: the page shows the shape's own colour where the zoom and the
// scroll offset put it, and white around it.
TEST_F(PaintedCanvasTest, ShapesAppearWhereZoomAndScrollPutThem)
{
    m_canvas->m_solidColour = true;
    Shape* pShape = AddShape("a", 110, 80); // (110, 80) to (289, 214)
    pShape->m_fillColour = wxColour(200, 30, 40);

    wxImage image = PaintToImage(m_canvas, 400, 300);
    EXPECT_EQ(PixelAt(image, 200, 150), wxColour(200, 30, 40));
    EXPECT_EQ(PixelAt(image, 111 + 3, 81 + 3), wxColour(200, 30, 40));
    EXPECT_TRUE(IsWhite(PixelAt(image, 100, 150)));
    EXPECT_TRUE(IsWhite(PixelAt(image, 300, 150)));
    EXPECT_TRUE(IsWhite(PixelAt(image, 200, 70)));

    // Window = model x 2 - 32: the shape spans (188, 128) to (546, 396).
    SetZoom(2.0);
    m_canvas->Scroll(2, 2);
    image = PaintToImage(m_canvas, 600, 450);
    EXPECT_EQ(PixelAt(image, 195, 135), wxColour(200, 30, 40));
    EXPECT_EQ(PixelAt(image, 540, 390), wxColour(200, 30, 40));
    EXPECT_TRUE(IsWhite(PixelAt(image, 180, 135)));
    EXPECT_TRUE(IsWhite(PixelAt(image, 555, 300)));
    EXPECT_TRUE(IsWhite(PixelAt(image, 300, 120)));
    EXPECT_TRUE(IsWhite(PixelAt(image, 300, 405)));
}

// Later objects of a list cover earlier ones.
TEST_F(PaintedCanvasTest, ListOrderIsPaintingOrder)
{
    m_canvas->m_solidColour = true;
    AddShape("under", 50, 50)->m_fillColour = wxColour(0, 0, 200);
    AddShape("over", 100, 100)->m_fillColour = wxColour(0, 200, 0);
    const wxImage image = PaintToImage(m_canvas, 400, 300);
    EXPECT_EQ(PixelAt(image, 150, 150), wxColour(0, 200, 0));
    EXPECT_EQ(PixelAt(image, 70, 70), wxColour(0, 0, 200));
}

TEST_F(PaintedCanvasTest, ShapesOnTopDecidesWhetherClustersOrFreeShapesComeFirst)
{
    AddShape("shape 1", 0, 0);
    AddCluster("cluster", 50, 50);
    AddShape("shape 2", 100, 100);
    Shape* pMember = AddShape("member", 60, 60);
    pMember->m_isClustered = true; // a member left in the free list is not painted with it

    m_canvas->m_shapesOnTop = false;
    EXPECT_EQ(Painted(wxRect(0, 0, 400, 300)), (Names{"shape 1", "shape 2", "cluster"}));
    m_canvas->m_shapesOnTop = true;
    EXPECT_EQ(Painted(wxRect(0, 0, 400, 300)), (Names{"cluster", "shape 1", "shape 2"}));
}

// Only what draws into the repainted area is drawn: an object whose
// rectangle misses the area but whose drawing reaches into it (its selection
// pen, a text wider than its shape) is drawn too.
TEST_F(PaintedCanvasTest, RepaintDrawsOnlyObjectsNearTheRepaintedArea)
{
    AddShape("inside", 100, 100);
    AddShape("overlapping", 350, 250);
    AddShape("just left", -190, 100)->m_text = "Uncharacteristically"; // right edge at -11
    AddShape("left", -190, 400);                                         // nothing reaches in
    AddShape("far right", 1000, 100);
    AddShape("far below", 100, 1000);
    AddCluster("cluster inside", 250, 20);
    AddCluster("cluster far", 1300, 1000);
    // A line keeps the rectangle of where it was made, not of where it lies.
    AddLine("line", wxPoint(3000, 3000), wxPoint(3100, 3000))->Move(wxPoint(-2900, -2800));

    const Names shown = Painted(wxRect(0, 0, 400, 300));
    EXPECT_EQ(shown, (Names{"inside", "overlapping", "just left", "line", "cluster inside"}));

    // A small repaint in the middle of one shape draws only that shape.
    EXPECT_EQ(Painted(wxRect(180, 160, 10, 10)), (Names{"inside"}));

    // Zoomed out to 0.25 the same window shows model (0, 0) to (1600, 1200).
    SetZoom(0.25);
    const Names zoomedOut = Painted(wxRect(0, 0, 400, 300));
    EXPECT_EQ(Count(zoomedOut, "far right"), 1);
    EXPECT_EQ(Count(zoomedOut, "far below"), 1);
    EXPECT_EQ(Count(zoomedOut, "cluster far"), 1);

    // Scrolled: window (0, 0) is model (480, 0) at zoom 1.
    SetZoom(1.0);
    m_canvas->Scroll(30, 0);
    int viewX = 0, viewY = 0;
    m_canvas->GetViewStart(&viewX, &viewY);
    ASSERT_EQ(viewX, 30);
    const Names scrolled = Painted(wxRect(0, 0, 400, 300));
    EXPECT_EQ(Count(scrolled, "inside"), 0);
    EXPECT_EQ(Count(scrolled, "overlapping"), 1);
    EXPECT_EQ(Count(scrolled, "cluster inside"), 0);
}

// Printing draws clusters first, then free shapes, whatever the painting order
// switch says, and only those meeting the printed area.
TEST_F(PaintedCanvasTest, PrintDrawingDrawsWhatMeetsTheArea)
{
    m_canvas->m_shapesOnTop = false;
    AddShape("shape", 100, 100);
    AddShape("far shape", 2000, 2000);
    AddCluster("cluster", 0, 0);
    AddCluster("far cluster", -900, 0);
    Shape* pMember = AddShape("member", 10, 10);
    pMember->m_isClustered = true;
    AddLine("line", wxPoint(5000, 5000), wxPoint(5100, 5000))->Move(wxPoint(-4900, -4800));

    wxBitmap bitmap(400, 300, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        m_log.clear();
        m_canvas->DrawModel(&dc, wxRect(0, 0, 400, 300));
    }
    EXPECT_EQ(m_log, (Names{"print cluster", "print shape", "print line"}));
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(IsWhite(PixelAt(image, 395, 5))) << "the context is cleared to white first";
    EXPECT_EQ(PixelAt(image, 200, 170), m_canvas->m_fillColour) << "solid fill on paper";

    m_log.clear();
    m_canvas->DrawModel(nullptr, wxRect(0, 0, 400, 300));
    wxMemoryDC unusable;
    m_canvas->DrawModel(&unusable, wxRect(0, 0, 400, 300));
    EXPECT_TRUE(m_log.empty());
}

// The sheet shows what the page shows: objects a file made invisible
// (IsVisible="0"), which the page neither draws nor finds under the pointer,
// are not printed either.
TEST_F(PaintedCanvasTest, PrintDrawingLeavesOutWhatThePageDoesNotShow)
{
    AddShape("shape", 0, 0);
    AddShape("hidden shape", 200, 0)->m_isVisible = false;
    AddLine("hidden line", wxPoint(0, 200), wxPoint(300, 200))->m_isVisible = false;
    AddCluster("hidden cluster", 0, 300)->m_isVisible = false;
    const wxPoint inHidden(290, 67);
    ASSERT_EQ(m_canvas->HitTest(inHidden), nullptr);

    wxBitmap bitmap(500, 500, 24);
    {
        wxMemoryDC dc(bitmap);
        m_log.clear();
        m_canvas->DrawModel(&dc, wxRect(0, 0, 500, 500));
    }
    EXPECT_EQ(m_log, (Names{"print shape"}));
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(PixelAt(image, 90, 67), m_canvas->m_fillColour);
    EXPECT_TRUE(IsWhite(PixelAt(image, inHidden.x, inHidden.y)));
    EXPECT_TRUE(IsWhite(PixelAt(image, 150, 200)));
}

TEST_F(PaintedCanvasTest, IconSwitchReachesFreeShapesAndMembersButNotClusters)
{
    Shape* pFree = AddShape("free", 0, 0);
    Cluster* pCluster = AddCluster("cluster", 300, 300);
    auto* pMember = new Shape(wxPoint(400, 400), 0, m_canvas);
    pMember->m_isClustered = true;
    pMember->m_cluster = pCluster;
    pCluster->m_members.push_back(pMember);

    m_canvas->SetShowIcons(false);
    EXPECT_FALSE(m_canvas->m_showIcons);
    EXPECT_FALSE(pFree->m_showIcons);
    EXPECT_FALSE(pMember->m_showIcons);
    EXPECT_TRUE(pCluster->m_showIcons);

    m_canvas->SetShowIcons(true);
    EXPECT_TRUE(pFree->m_showIcons);
    EXPECT_TRUE(pMember->m_showIcons);
}

TEST_F(PaintedCanvasTest, ModelBoxIsTheUnionOfFreeShapesAndClusters)
{
    AddShape("a", 100, 50);
    AddCluster("c", -20, 400);
    EXPECT_EQ(m_canvas->GetModelBoundingBox(), wxRect(-20, 50, 300, 485));
}

// One 180 x 135 rectangle: margins 18 and 13, padded box 216 x 161.
TEST_F(PaintedCanvasTest, ZoomToFitTargetsThePaddedModelBox)
{
    AddShape("a", 400, 300);
    const wxSize client = m_canvas->GetClientSize();
    ASSERT_GT(client.x, 0);
    ASSERT_GT(client.y, 0);
    const double expected = std::min(double(client.y) / 161, double(client.x) / 216);
    ASSERT_LT(expected, HexlumeCanvas::kMaxZoom) << "client area too large for this example";

    m_canvas->ZoomToFit();
    ASSERT_TRUE(m_canvas->m_zoomTimer.IsRunning());
    EXPECT_EQ(m_canvas->m_zoomTimer.GetInterval(), 16);
    EXPECT_EQ(m_canvas->m_zoomSteps, 20);
    EXPECT_DOUBLE_EQ(m_canvas->m_zoomTarget, expected);
    EXPECT_EQ(m_canvas->m_zoom, 1.0);
    int ticks = 0;
    while (m_canvas->m_zoomTimer.IsRunning() && ticks < 100)
    {
        m_canvas->m_zoomTimer.Notify();
        ++ticks;
    }
    EXPECT_EQ(ticks, 21);
    EXPECT_DOUBLE_EQ(m_canvas->m_zoom, expected);
    EXPECT_DOUBLE_EQ(m_canvas->GetScaleX(), expected);
}

// The zoom of a fit stays within bounds too: an unbounded one overflows the
// integer window coordinates. Below the keys' smallest zoom it goes as far as
// a big model needs to fit.
TEST_F(PaintedCanvasTest, ZoomToFitStaysWithinTheBounds)
{
    Shape* pTiny = AddShape("tiny", 0, 0);
    pTiny->SetRect(10, 10, 2, 2);
    m_canvas->ZoomToFit();
    EXPECT_EQ(m_canvas->m_zoomTarget, HexlumeCanvas::kMaxZoom);

    m_canvas->m_zoomTimer.Stop();
    AddShape("far", 20000, 15000);
    m_canvas->ZoomToFit();
    EXPECT_LT(m_canvas->m_zoomTarget, HexlumeCanvas::kMinZoom);
    EXPECT_GT(m_canvas->m_zoomTarget, HexlumeCanvas::kMinFitZoom);

    m_canvas->m_zoomTimer.Stop();
    AddShape("farther", 2000000, 1500000);
    m_canvas->ZoomToFit();
    EXPECT_EQ(m_canvas->m_zoomTarget, HexlumeCanvas::kMinFitZoom);
}

// At its end a zoom to fit shows the padded box in the middle of the page.
TEST_F(PaintedCanvasTest, ZoomToFitCentresTheModel)
{
    AddShape("top left", 400, 300);
    AddShape("bottom right", 1400, 1100);
    const wxRect box = m_canvas->GetModelBoundingBox();
    m_canvas->ZoomToFit();
    const double zoom = m_canvas->m_zoomTarget;
    ASSERT_GT(zoom, 0.3);
    ASSERT_LT(zoom, 1.0);
    while (m_canvas->m_zoomTimer.IsRunning())
        m_canvas->m_zoomTimer.Notify();

    const wxSize client = m_canvas->GetClientSize();
    wxPoint middle(client.x / 2, client.y / 2);
    m_canvas->DeviceToLogical(middle);
    const wxPoint boxCentre(box.x + box.width / 2, box.y + box.height / 2);
    const double unit = 16 / zoom; // one scroll unit in model pixels
    EXPECT_NEAR(middle.x, boxCentre.x, unit + 2);
    EXPECT_NEAR(middle.y, boxCentre.y, unit + 2);
}

TEST_F(PaintedCanvasTest, ZoomToFitNeedsAClientArea)
{
    AddShape("a", 400, 300);
    m_canvas->SetSize(0, 0);
    ASSERT_EQ(m_canvas->GetClientSize().x, 0);
    m_canvas->ZoomToFit();
    EXPECT_FALSE(m_canvas->m_zoomTimer.IsRunning());
    EXPECT_EQ(m_canvas->m_zoom, 1.0);
}

TEST_F(PaintedCanvasTest, ZoomToFitReplacesARunningZoom)
{
    AddShape("a", 400, 300);
    m_canvas->ZoomIn();
    m_canvas->m_zoomTimer.Notify();
    m_canvas->m_zoomTimer.Notify();
    m_canvas->m_zoomTimer.Notify();
    const double reached = m_canvas->m_zoom;
    ASSERT_GT(reached, 1.0);

    m_canvas->ZoomToFit();
    EXPECT_TRUE(m_canvas->m_zoomTimer.IsRunning());
    EXPECT_EQ(m_canvas->m_zoomSteps, 20);
    EXPECT_EQ(m_canvas->m_zoomStep, 0);
    EXPECT_DOUBLE_EQ(m_canvas->m_zoomStart, reached);
}

// Every object goes exactly once: free shapes first (with the arrows attached
// to them), then clusters, then what arrows are left.
TEST_F(PaintedCanvasTest, DestroyingThePageDeletesEveryObjectOnce)
{
    Shape* pFree = AddShape("free", 0, 0);
    Shape* pOther = AddShape("other", 400, 0);
    Cluster* pCluster = AddCluster("cluster", 0, 600);
    Cluster* pSecond = AddCluster("second", 600, 600);
    AddArrow("free to cluster", pFree, pCluster);
    AddArrow("cluster to other", pCluster, pOther);
    AddArrow("cluster to cluster", pCluster, pSecond);
    AddArrow("other to other", pOther, pOther);
    AddArrow("free to other", pFree, pOther);
    m_canvas->m_selection = {pFree, pCluster, m_canvas->m_arrows[0]};

    m_log.clear();
    m_canvas->Destroy();
    m_canvas = nullptr;
    const char* const names[] = {"free",
                                 "other",
                                 "cluster",
                                 "second",
                                 "free to cluster",
                                 "cluster to other",
                                 "cluster to cluster",
                                 "other to other",
                                 "free to other"};
    for (const char* name : names)
        EXPECT_EQ(Count(m_log, wxString("~") + name), 1) << name;
    EXPECT_EQ(m_log.size(), std::size(names));
    EXPECT_LT(std::find(m_log.begin(), m_log.end(), "~other"),
              std::find(m_log.begin(), m_log.end(), "~cluster"));
}

TEST_F(PaintedCanvasTest, ArrowsArePaintedLastAndOnlyNearTheRepaintedArea)
{
    Shape* pA = AddShape("a", 0, 0);
    Shape* pB = AddShape("b", 300, 0);
    Shape* pC = AddShape("c", 3000, 0);
    Shape* pD = AddShape("d", 3400, 0);
    AddArrow("near", pA, pB);
    AddArrow("far", pC, pD);
    AddArrow("across", pA, pD);

    const Names shown = Painted(wxRect(0, 0, 600, 300));
    EXPECT_EQ(shown, (Names{"a", "b", "near", "across"}));

    // Printing tests only shapes and clusters against the area.
    m_log.clear();
    wxBitmap bitmap(600, 300, 24);
    {
        wxMemoryDC dc(bitmap);
        m_canvas->DrawModel(&dc, wxRect(0, 0, 600, 300));
    }
    EXPECT_EQ(m_log, (Names{"print a", "print b", "print near", "print far", "print across"}));
}

TEST_F(PaintedCanvasTest, DeleteAllEmptiesTheVectorAndSkipsNulls)
{
    std::vector<Shape*> owned = {new Logged<Shape>(&m_log, "x", wxPoint(0, 0), 0, nullptr), nullptr,
                                 new Logged<Shape>(&m_log, "y", wxPoint(0, 0), 0, nullptr)};
    HexlumeCanvas::DeleteAll(owned);
    EXPECT_TRUE(owned.empty());
    EXPECT_EQ(m_log, (Names{"~x", "~y"}));
}

// A page of hexagons with texts paints them in solid colour and with their
// text (the benchmark's scene, small).
TEST_F(PaintedCanvasTest, HexagonsWithTextsArePainted)
{
    m_canvas->m_solidColour = true;
    auto* pHex = new Hex(wxPoint(200, 150), 0, m_canvas);
    pHex->m_text = "An idea";
    m_canvas->m_shapes.push_back(pHex);
    const wxImage image = PaintToImage(m_canvas, 400, 300);
    EXPECT_EQ(PixelAt(image, 200, 80), m_canvas->m_fillColour);
    EXPECT_TRUE(IsWhite(PixelAt(image, 200, 30)));
    int dark = 0; // text pixels near the centre
    for (int y = 135; y < 165; ++y)
        for (int x = 160; x < 240; ++x)
            if (PixelAt(image, x, y).Red() < 100)
                ++dark;
    EXPECT_GT(dark, 20);
}

// A repaint of a strip (after a scroll, or where a window passed over the
// page) paints exactly what a repaint of the whole window paints there: every
// object whose text, label, number or icon reaches into the strip is drawn,
// however far its own rectangle lies.
TEST_F(PaintedCanvasTest, APartialRepaintPaintsWhatAFullRepaintPaints)
{
    const wxString longWord = "Incomprehensibilities";
    const wxString words = "a text of many words that runs well beyond its shape";
    Shape* pNarrow = AddShape("narrow", 150, 40);
    pNarrow->SetRect(150, 40, 40, 30);
    pNarrow->m_text = longWord + " " + longWord;
    Shape* pLow = AddShape("low", 400, 200);
    pLow->SetRect(400, 200, 180, 20);
    pLow->m_text = words + " " + words;
    pLow->m_number = 987654;
    pLow->m_numberFontSize = 30;
    pLow->m_note = "a note";
    m_canvas->m_showNumbers = true;
    Cluster* pCluster = AddCluster("cluster", 650, 60);
    pCluster->SetRect(650, 60, 60, 60);
    pCluster->m_text = longWord + longWord;
    auto* pTitle = new Title(words, wxPoint(100, 330), m_canvas);
    m_canvas->m_shapes.push_back(pTitle);
    AddLine("line", wxPoint(300, 420), wxPoint(700, 380))->m_text = words + " " + longWord;
    Shape* pTail = AddShape("tail", 30, 450);
    pTail->SetRect(30, 450, 40, 30);
    Shape* pHead = AddShape("head", 250, 560);
    pHead->SetRect(250, 560, 40, 30);
    AddArrow("straight", pTail, pHead)->m_text = words;
    auto* pCurved = new Arrow(pNarrow, pHead, 4);
    pCurved->m_canvas = m_canvas;
    pCurved->m_text = longWord + " " + longWord + " " + longWord;
    m_canvas->m_arrows.push_back(pCurved);

    const int width = 800, height = 620;
    for (double zoom : {1.0, 0.75, 1.5})
    {
        SetZoom(zoom);
        const wxImage full = PaintToImage(m_canvas, width, height);
        // Strips across and down, each painted alone, put together.
        wxImage strips(width, height);
        for (bool across : {true, false})
        {
            const int step = across ? 37 : 23;
            for (int at = 0; at < (across ? width : height); at += step)
            {
                const wxRect strip = across ? wxRect(at, 0, std::min(step, width - at), height)
                                            : wxRect(0, at, width, std::min(step, height - at));
                wxBitmap bitmap(width, height, 24);
                {
                    wxMemoryDC dc(bitmap);
                    m_canvas->PaintPage(dc, strip);
                }
                strips.Paste(bitmap.ConvertToImage().GetSubImage(strip), strip.x, strip.y);
            }
            int differing = 0;
            wxRect where;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (PixelAt(full, x, y) != PixelAt(strips, x, y))
                    {
                        ++differing;
                        where.Union(wxRect(x, y, 1, 1));
                    }
            EXPECT_EQ(differing, 0) << "zoom " << zoom << (across ? ", strips across" : ", strips down")
                                    << ", in (" << where.x << ", " << where.y << ", "
                                    << where.width << " x " << where.height << ")";
        }
    }
}
