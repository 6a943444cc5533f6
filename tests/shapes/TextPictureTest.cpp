// Texts and numbers composited from their kept pictures must look exactly as
// drawn directly: a varied page (every kind, wrapped and unbreakable texts,
// accents, numbers under and beside link icons, notes, selection, several font
// sizes and colours, solid and gradient fills, clusters) painted at several
// zooms and scroll positions from pictures, from the first paint on, and
// compared with the same page drawn with no picture at all. Also:
// pictures follow every change of what they show, and their memory stays
// within the budget.
//
// Tolerance: one level per colour channel. A picture composites its glyphs
// onto transparency and the result onto the page in one step; directly, each
// glyph is composited onto the page in turn. Where two glyphs' antialiased
// edges overlap (kerned pairs, a number running into the text), the two
// orders round differently by at most one level; everywhere else the
// arithmetic is the same (premultiplied OVER). A stale or misplaced picture
// differs by far more.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>

#include "CanvasFixture.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/TextSprite.h"
#include "shapes/Title.h"

namespace
{
constexpr int kWidth = 900;
constexpr int kHeight = 640;

// Fills a page with a bit of everything a text picture must show right.
void BuildScene(HexlumeCanvas* pCanvas)
{
    pCanvas->m_showNumbers = true;
    const wxString texts[] = {
        "Idea number one with a few more words",
        "Supercalifragilisticexpialidocious",
        "Été à Zürich: ĳ, fi, Wy, Tô",
        "short",
        "",
        "A text that is long enough to wrap onto three or four lines in this shape",
    };
    const wxColour colours[] = {*wxBLACK, wxColour(170, 20, 40), wxColour(20, 90, 200, 180)};
    for (int i = 0; i < 24; ++i)
    {
        // Odd offsets put the texts at every fraction of a pixel when zoomed.
        const wxPoint centre(120 + (i % 6) * 237 + i * 3, 130 + (i / 6) * 227 + (i % 4) * 7);
        Shape* pShape = nullptr;
        switch (i % 5)
        {
        case 0:
            pShape = new Hex(centre, 0, pCanvas);
            break;
        case 1:
            pShape = new Hex(centre, 1, pCanvas);
            break;
        case 2:
            pShape = new Circle(centre, pCanvas);
            break;
        default:
            pShape = new Shape(centre, (i % 2) * 2, pCanvas);
            break;
        }
        pShape->m_text = texts[i % 6];
        pShape->m_number = i % 7 == 3 ? 0 : (i * 7) % 23 + 1;
        pShape->m_fontSize = 9 + (i * 5) % 13;
        pShape->m_numberFontSize = 10 + i % 9;
        pShape->m_textColour = colours[i % 3];
        if (i % 4 == 1)
            pShape->m_url = "https://example.org";
        if (i % 5 == 2)
            pShape->m_note = "a note";
        if (i % 6 == 5)
            pShape->SetSelected(true);
        if (i % 7 == 4)
            pShape->m_fillColour = wxColour(230, 120, 30);
        pCanvas->m_shapes.push_back(pShape);
    }
    pCanvas->m_shapes.push_back(new Title("A free title, in bold", wxPoint(90, 1000), pCanvas));

    auto* pCluster = new Cluster(wxPoint(0, 0), 2, pCanvas);
    pCluster->InitDefaults();
    pCluster->m_text = "Cluster of three";
    pCluster->m_rect = wxRect(700, 980, 760, 300);
    for (int m = 0; m < 3; ++m)
    {
        auto* pMember = new Hex(wxPoint(820 + m * 250, 1140), 0, pCanvas);
        pMember->m_text = wxString::Format("Member %d of the cluster", m + 1);
        pMember->m_number = 40 + m;
        pCluster->AddMember(pMember);
    }
    pCanvas->m_clusters.push_back(pCluster);
}

wxImage Paint(HexlumeCanvas* pCanvas)
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        pCanvas->PaintPage(dc, wxRect(0, 0, kWidth, kHeight));
    }
    return bitmap.ConvertToImage();
}

// The page as drawn with no picture at all: each object draws its texts
// directly (no picture scope is open), in the page's drawing order.
wxImage PaintWithoutPictures(HexlumeCanvas* pCanvas)
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(pCanvas->GetBackgroundColour()));
        dc.Clear();
        pCanvas->DoPrepareDC(dc);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
        auto drawFree = [&]
        {
            for (Shape* pShape : pCanvas->m_shapes)
                if (!pShape->m_isClustered)
                    pShape->Draw(dc, gc.get());
        };
        auto drawClusters = [&]
        {
            for (Cluster* pCluster : pCanvas->m_clusters)
                pCluster->Draw(dc, gc.get());
        };
        if (pCanvas->m_shapesOnTop)
        {
            drawClusters();
            drawFree();
        }
        else
        {
            drawFree();
            drawClusters();
        }
        for (Arrow* pArrow : pCanvas->m_arrows)
            pArrow->Draw(dc, gc.get());
    }
    return bitmap.ConvertToImage();
}

// The largest difference of one colour channel, and how many channels differ.
struct Difference
{
    int largest = 0;
    long channels = 0;
};

Difference Compare(const wxImage& a, const wxImage& b)
{
    Difference d;
    const unsigned char* pA = a.GetData();
    const unsigned char* pB = b.GetData();
    const long n = long(a.GetWidth()) * a.GetHeight() * 3;
    for (long i = 0; i < n; ++i)
    {
        const int delta = std::abs(int(pA[i]) - int(pB[i]));
        d.largest = std::max(d.largest, delta);
        d.channels += delta ? 1 : 0;
    }
    return d;
}

class TextPictureTest : public LoneCanvasTest
{
protected:
    void TearDown() override
    {
        TextSprite::SetBudgetBytes(0);
        LoneCanvasTest::TearDown();
    }

    // A second page with the same model, with no pictures yet.
    HexlumeCanvas* FreshPage()
    {
        m_reference = new HexlumeCanvas(m_window);
        m_reference->ApplyPreferences();
        BuildScene(m_reference);
        return m_reference;
    }
    void DropFreshPage()
    {
        m_reference->Destroy();
        m_reference = nullptr;
    }
    static void SetView(HexlumeCanvas* pCanvas, double zoom, bool solid, int scrollX, int scrollY)
    {
        pCanvas->m_zoom = zoom;
        pCanvas->SetScale(zoom, zoom);
        pCanvas->m_solidColour = solid;
        pCanvas->Scroll(scrollX, scrollY);
    }

    HexlumeCanvas* m_reference = nullptr;
};

struct View
{
    double zoom;
    bool solid;
    int scrollX;
    int scrollY;
};

const View kViews[] = {
    {0.11, false, 0, 0}, {0.37, true, 0, 0}, {0.5, false, 1, 0}, {1.0, false, 0, 0},
    {1.0, true, 7, 5},   {1.5, false, 9, 3}, {1.5, false, 0, 0}, {2.0, false, 20, 14},
    {2.0, true, 31, 40}, {2.5, false, 1, 1},
};

#define EXPECT_SAME_PIXELS(a, b, what)                                                             \
    do                                                                                             \
    {                                                                                              \
        const Difference d = Compare(a, b);                                                        \
        EXPECT_LE(d.largest, 1) << what << ": " << d.channels << " channels differ";               \
    } while (0)

} // namespace

TEST_F(TextPictureTest, PicturesGiveThePixelsOfDirectDrawing)
{
    for (const View& view : kViews)
    {
        SCOPED_TRACE(testing::Message() << "zoom " << view.zoom << (view.solid ? " solid" : "")
                                        << " scroll " << view.scrollX << "," << view.scrollY);
        HexlumeCanvas* pPage = FreshPage();
        SetView(pPage, view.zoom, view.solid, view.scrollX, view.scrollY);

        const std::size_t before = TextSprite::CompositedCount();
        const wxImage making = Paint(pPage);
        const std::size_t made = TextSprite::CompositedCount();
        EXPECT_GE(made, before + 3) << "the first paint makes pictures";
        const wxImage composited = Paint(pPage);
        EXPECT_EQ(TextSprite::CompositedCount() - made, made - before)
            << "a second paint composites as many";
        // What a paint shows does not depend on the paints before it.
        EXPECT_TRUE(SamePixels(making, composited));

        const wxImage direct = PaintWithoutPictures(pPage);
        EXPECT_SAME_PIXELS(direct, making, "paint that makes the pictures");
        EXPECT_SAME_PIXELS(direct, composited, "paint from pictures");
        // Not a blank page: the comparison means something.
        EXPECT_GT(Compare(direct, wxImage(kWidth, kHeight)).channels, 10000);
        DropFreshPage();
    }
}

// Each change of what a picture shows: the page painted from pictures after
// the change equals a page that draws the changed model directly.
TEST_F(TextPictureTest, PicturesFollowChanges)
{
    struct Change
    {
        const char* what;
        std::function<void(HexlumeCanvas*)> apply;
    };
    const Change changes[] = {
        {"text", [](HexlumeCanvas* p) { p->m_shapes[0]->m_text = "Another text altogether"; }},
        {"text colour", [](HexlumeCanvas* p) { p->m_shapes[1]->m_textColour = *wxGREEN; }},
        {"font size", [](HexlumeCanvas* p) { p->m_shapes[2]->m_fontSize = 17; }},
        {"number", [](HexlumeCanvas* p) { p->m_shapes[3]->m_number = 99; }},
        {"number font size", [](HexlumeCanvas* p) { p->m_shapes[4]->m_numberFontSize = 20; }},
        {"link moves the number", [](HexlumeCanvas* p) { p->m_shapes[6]->m_url = "x"; }},
        {"icons off moves the number",
         [](HexlumeCanvas* p) { p->m_shapes[5]->m_showIcons = false; }},
        {"moved by a fraction of a pixel",
         [](HexlumeCanvas* p) {
             p->m_shapes[7]->Move({3, 1});
         }},
        {"moved by whole pixels",
         [](HexlumeCanvas* p) {
             p->m_shapes[8]->Move({100, 50});
         }},
        {"resized", [](HexlumeCanvas* p) { p->m_shapes[9]->SetRect(300, 300, 120, 200); }},
        {"numbers off", [](HexlumeCanvas* p) { p->m_showNumbers = false; }},
        {"bold", [](HexlumeCanvas* p) { p->m_shapes[10]->m_font.SetWeight(wxFONTWEIGHT_BOLD); }},
        {"cluster collapsed", [](HexlumeCanvas* p) { p->m_clusters[0]->m_expanded = false; }},
        {"zoom", [](HexlumeCanvas* p) { SetView(p, 0.61, false, 0, 0); }},
    };
    HexlumeCanvas* pPage = m_canvas;
    BuildScene(pPage);
    SetView(pPage, 0.5, false, 0, 0);
    for (int i = 0; i < 3; ++i)
        Paint(pPage);

    std::vector<const Change*> applied;
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        change.apply(pPage);
        applied.push_back(&change);
        for (int i = 0; i < 2; ++i)
            Paint(pPage);
        const std::size_t before = TextSprite::CompositedCount();
        const wxImage fromPictures = Paint(pPage);
        EXPECT_GT(TextSprite::CompositedCount(), before);

        HexlumeCanvas* pReference = FreshPage();
        SetView(pReference, 0.5, false, 0, 0);
        for (const Change* pChange : applied)
            pChange->apply(pReference);
        EXPECT_SAME_PIXELS(Paint(pReference), fromPictures, change.what);
        DropFreshPage();
    }
}

// Dragging moves objects by whole model pixels: where that is whole device
// pixels too, every step of the drag composites the pictures made before it
// (none is made again) and paints what direct drawing paints.
TEST_F(TextPictureTest, DraggedObjectsKeepTheirPictures)
{
    const wxPoint steps[] = {{2, 0}, {4, 6}, {-10, 2}, {1, 1}};
    // Every third free shape and the cluster, moved by steps first to last - 1.
    auto drag = [&steps](HexlumeCanvas* pPage, size_t first, size_t last)
    {
        for (size_t k = first; k < last; ++k)
        {
            for (size_t i = 0; i < pPage->m_shapes.size(); i += 3)
                pPage->m_shapes[i]->Move(steps[k]);
            pPage->m_clusters[0]->Move(steps[k]);
        }
    };
    for (const double zoom : {1.0, 0.5, 2.0, 1.5})
    {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        HexlumeCanvas* pPage = FreshPage();
        SetView(pPage, zoom, false, 0, 0);
        for (int i = 0; i < 2; ++i)
            Paint(pPage);
        const std::size_t bytes = TextSprite::BytesInUse();
        const std::size_t still = TextSprite::CompositedCount();
        Paint(pPage);
        const std::size_t shown = TextSprite::CompositedCount() - still;
        for (size_t k = 0; k < std::size(steps); ++k)
        {
            SCOPED_TRACE(testing::Message() << "step " << k);
            drag(pPage, k, k + 1);
            const std::size_t before = TextSprite::CompositedCount();
            const wxImage dragged = Paint(pPage);
            const std::size_t composited = TextSprite::CompositedCount() - before;

            auto* pReference = new HexlumeCanvas(m_window);
            pReference->ApplyPreferences();
            BuildScene(pReference);
            SetView(pReference, zoom, false, 0, 0);
            drag(pReference, 0, k + 1);
            EXPECT_SAME_PIXELS(Paint(pReference), dragged, "dragged");
            pReference->Destroy();
            // At 1.5 and for a move of half a pixel the moved texts are drawn
            // directly instead.
            const double deviceX = steps[k].x * zoom, deviceY = steps[k].y * zoom;
            if (zoom == 1.5 || deviceX != int(deviceX) || deviceY != int(deviceY))
                continue;
            // The moved pictures were composited; none was made anew.
            EXPECT_EQ(composited, shown);
            EXPECT_EQ(TextSprite::BytesInUse(), bytes);
        }
        DropFreshPage();
    }
}

// Scrolling moves the view by whole pixels: the pictures stay good and no
// new ones are made.
TEST_F(TextPictureTest, ScrollingKeepsThePictures)
{
    BuildScene(m_canvas);
    // Every text of both views painted once: those that scroll into view
    // get their pictures at their first paint.
    SetView(m_canvas, 1.0, false, 11, 6);
    Paint(m_canvas);
    SetView(m_canvas, 1.0, false, 0, 0);
    for (int i = 0; i < 2; ++i)
        Paint(m_canvas);
    const std::size_t bytes = TextSprite::BytesInUse();
    SetView(m_canvas, 1.0, false, 11, 6);
    const std::size_t before = TextSprite::CompositedCount();
    const wxImage scrolled = Paint(m_canvas);
    EXPECT_GT(TextSprite::CompositedCount(), before);
    EXPECT_EQ(TextSprite::BytesInUse(), bytes);

    HexlumeCanvas* pReference = FreshPage();
    SetView(pReference, 1.0, false, 11, 6);
    EXPECT_SAME_PIXELS(Paint(pReference), scrolled, "scrolled");
}

// A small budget: the pictures never hold more, and what they no longer
// hold is drawn directly or made again, with the same pixels.
TEST_F(TextPictureTest, PicturesStayWithinTheirBudget)
{
    BuildScene(m_canvas);
    SetView(m_canvas, 1.0, false, 0, 0);
    const wxImage direct = Paint(m_canvas);
    TextSprite::SetBudgetBytes(40000);
    for (int i = 0; i < 4; ++i)
    {
        const wxImage painted = Paint(m_canvas);
        EXPECT_LE(TextSprite::BytesInUse(), 40000u);
        EXPECT_SAME_PIXELS(direct, painted, "paint within a small budget");
    }
    EXPECT_GT(TextSprite::BytesInUse(), 0u);
}

// The page's objects are deleted with it: so are their pictures.
TEST_F(TextPictureTest, PicturesGoWithTheirObjects)
{
    const std::size_t before = TextSprite::BytesInUse();
    BuildScene(m_canvas);
    SetView(m_canvas, 1.0, false, 0, 0);
    for (int i = 0; i < 2; ++i)
        Paint(m_canvas);
    EXPECT_GT(TextSprite::BytesInUse(), before);
    m_canvas->Destroy();
    m_canvas = nullptr;
    EXPECT_EQ(TextSprite::BytesInUse(), before);
}

// A drawing that fails part way (the font engine refusing a size, say) leaves
// the picture's context in an error state: that picture is refused, and the
// next one is drawn on a sound context, never through the failed one.
TEST_F(TextPictureTest, AFailedDrawingLeavesNoFailedContextBehind)
{
    wxBitmap bitmap(400, 200, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const TextSprite::PaintScope scope(dc);
    const TextSprite::Target* pTarget = TextSprite::TargetFor(dc);
    ASSERT_NE(pTarget, nullptr);
    const wxRect area(10, 10, 200, 60);
    auto text = [](wxDC& pictureDc)
    {
        pictureDc.SetFont(*wxSWISS_FONT);
        pictureDc.SetTextForeground(*wxBLACK);
        pictureDc.DrawText("Still drawn", 20, 20);
    };
    auto failing = [](wxDC& pictureDc)
    {
        auto* cr = static_cast<cairo_t*>(pictureDc.GetGraphicsContext()->GetNativeContext());
        cairo_scale(cr, 0, 0);
        ASSERT_NE(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    };
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(TextSprite::Make(*pTarget, area, failing), nullptr);
        std::unique_ptr<TextSprite> pGood = TextSprite::Make(*pTarget, area, text);
        ASSERT_NE(pGood, nullptr);
        EXPECT_GT(pGood->Bytes(), 0u) << "the picture holds the text";
    }
}
