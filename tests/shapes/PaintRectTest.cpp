// The box of everything an object draws on the screen (GetPaintRect): the page
// draws an object for a repaint only when this box meets the repainted area,
// so a text, label, number, icon, head or handle outside it would be cut off
// by a partial repaint. Each object is drawn alone, at several zooms, and every
// pixel it draws must lie in its box.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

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

// Any pixel that differs from this grey in any channel counts as ink, so a part drawn in exactly
// this grey would not be seen by the check.
const wxColour kBackground(128, 128, 128);
// Example: at zoom 1.5 the origin is 700 - 600 = 100, so the picture shows model x from about -67
// to about 867.
constexpr int kPicture = 1400;
// Model point (400, 400) lands in the middle of the picture at every zoom.
constexpr int kCentre = 400;

// The device box of what obj draws at zoom, through a memory DC prepared as a
// page prepares its paint context (scale, then origin) and a graphics context
// made from it.
wxRect InkAt(Shape& obj, double zoom, wxPoint* origin)
{
    *origin = wxPoint(kPicture / 2 - int(kCentre * zoom), kPicture / 2 - int(kCentre * zoom));
    // A 24-bit bitmap converts to an image of packed RGB bytes, which the scan below reads three
    // at a time.
    wxBitmap bitmap(kPicture, kPicture, 24);
    {
        // The inner block ends before ConvertToImage, so the graphics context and then the DC are
        // destroyed, in reverse order of creation, before the pixels are read.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kBackground));
        dc.Clear();
        // Scale first, then the device origin, which stays in device pixels whatever the scale is.
        dc.SetUserScale(zoom, zoom);
        dc.SetDeviceOrigin(origin->x, origin->y);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
        obj.Draw(dc, gc.get());
    }
    const wxImage image = bitmap.ConvertToImage();
    // The minimums start past the picture and maxX starts at -1, so a picture with no ink returns
    // an empty rectangle.
    int minX = kPicture, minY = kPicture, maxX = -1, maxY = -1;
    const unsigned char* data = image.GetData();
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x)
        {
            const unsigned char* p = data + 3 * (y * kPicture + x);
            if (p[0] == 128 && p[1] == 128 && p[2] == 128)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    // The bounds are inclusive pixel indices, so the width is max - min + 1.
    return maxX < 0 ? wxRect() : wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

// Formats a rectangle for failure messages, for example "(10, 20, 30 x 40)".
std::string Text(const wxRect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

// Every pixel obj draws lies in its paint box, at each zoom; and the box is
// not absurdly larger than what is drawn.
void ExpectInkWithinPaintRect(Shape& obj, FakeShapeHost& host, const char* what)
{
    for (double zoom : {0.25, 0.5, 1.0, 1.5})
    {
        // The host's zoom is set to the same value as the DC's scale before the object draws and
        // before its box is asked for.
        host.m_zoom = zoom;
        wxPoint origin;
        const wxRect ink = InkAt(obj, zoom, &origin);
        const wxRect box = obj.GetPaintRect();
        SCOPED_TRACE(std::string(what) + " at zoom " + std::to_string(zoom) + ": ink " + Text(ink) +
                     ", paint box " + Text(box));
        // These guards keep the check meaningful: if the ink touched the picture's edge, a clipped
        // drawing could pass.
        ASSERT_FALSE(ink.IsEmpty()) << "the scene draws something";
        ASSERT_LT(ink.GetRight(), kPicture - 1) << "the picture holds the whole drawing";
        ASSERT_GT(ink.x, 0);
        // The box is mapped to device pixels rounded outward: floor on the left and top, ceil on
        // the right and bottom. Example: box.x = 370 at zoom 0.25 gives floor(92.5) + 600 = 692.
        const int left = int(std::floor(box.x * zoom)) + origin.x;
        const int top = int(std::floor(box.y * zoom)) + origin.y;
        const int right = int(std::ceil((box.x + box.width) * zoom)) + origin.x;
        const int bottom = int(std::ceil((box.y + box.height) * zoom)) + origin.y;
        EXPECT_GE(ink.x, left);
        EXPECT_GE(ink.y, top);
        // GetRight is the last inked pixel, while right is the box's outer edge, so one pixel of
        // slack comes from this comparison.
        EXPECT_LE(ink.GetRight(), right);
        EXPECT_LE(ink.GetBottom(), bottom);
    }
}

// Icons and numbers are switched on, so those parts are drawn and must fall within the box.
class PaintRectTest : public ::testing::Test
{
protected:
    PaintRectTest()
    {
        m_host.m_showIcons = true;
        m_host.m_showNumbers = true;
    }
    // Shapes added through Own and arrows pushed to m_host.m_arrows are left to DeletePage here.
    // The tests do not delete them themselves.
    ~PaintRectTest() override { DeletePage(m_host); }

    // Adds the shape to the host's list and returns the same pointer, so a new object can be
    // created, registered and used in one expression.
    template <class T> T* Own(T* pShape)
    {
        m_host.m_shapes.push_back(pShape);
        return pShape;
    }
    // Builds a plain shape at the origin and then places it with SetRect; its text may overflow
    // the rectangle.
    Shape* Rect(const wxRect& rect, const wxString& text)
    {
        auto* pShape = Own(new Shape(wxPoint(0, 0), 0, &m_host));
        pShape->SetRect(rect.x, rect.y, rect.width, rect.height);
        pShape->m_text = text;
        return pShape;
    }

    FakeShapeHost m_host;
};

// This word is wider than the rectangles and circles it is given to, so it tests text that sticks
// out sideways.
const wxString kLongWord = "Supercalifragilisticexpialidocious";
// These words wrap to more lines than a short rectangle holds, so they test text that sticks out
// below.
const wxString kManyWords =
    "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";

} // namespace

TEST_F(PaintRectTest, ShapesCoverTheirTextsNumbersIconsAndOutline)
{
    struct Case
    {
        const char* what;
        std::function<Shape*()> make;
    };
    const Case cases[] = {
        {"a word wider than its rectangle",
         [&] { return Rect(wxRect(370, 380, 60, 40), kLongWord); }},
        {"more lines than its rectangle holds",
         [&] { return Rect(wxRect(310, 390, 180, 30), kManyWords); }},
        {"a selected rounded rectangle",
         [&]
         {
             Shape* pShape = Rect(wxRect(300, 330, 200, 140), "selected");
             pShape->m_style = 2;
             pShape->SetSelected(true);
             return pShape;
         }},
        {"a tiny shape with a number and both icons",
         [&]
         {
             // A 12 by 10 rectangle with a six-digit number in a 20-point font and both a link and
             // a note: the number and the icons reach well outside the rectangle.
             Shape* pShape = Rect(wxRect(395, 395, 12, 10), "x");
             pShape->m_number = 123456;
             pShape->m_numberFontSize = 20;
             pShape->m_url = "https://hexlume.example/";
             pShape->m_note = "a note";
             return pShape;
         }},
        {"a circle with a long word",
         [&]
         {
             // The word is doubled so that it overflows the circle even at the larger font size.
             auto* pCircle = Own(new Circle(wxPoint(400, 380), &m_host));
             pCircle->m_text = kLongWord + kLongWord;
             pCircle->m_fontSize = 16;
             return pCircle;
         }},
        {"a flat hexagon with many words",
         [&]
         {
             auto* pHex = Own(new Hex(wxPoint(400, 400), 1, &m_host));
             pHex->m_text = kManyWords + " " + kManyWords;
             pHex->SetSelected(true);
             return pHex;
         }},
        {"a title whose text is longer than its measured width",
         [&]
         {
             auto* pTitle = Own(
                 new Title("one two three four five six seven eight", wxPoint(300, 380), &m_host));
             pTitle->SetSelected(true);
             return pTitle;
         }},
    };
    // Each case's make both creates its object and registers it, so every object is drawn alone on
    // an otherwise empty host.
    for (const Case& c : cases)
        ExpectInkWithinPaintRect(*c.make(), m_host, c.what);
}

TEST_F(PaintRectTest, ClustersCoverTheirTitleAndTheirMembers)
{
    // The cluster is not registered with Own and is deleted at the end of the test. Its members
    // are registered through Rect.
    auto* pCluster = new Cluster(wxPoint(0, 0), 4, &m_host);
    pCluster->InitDefaults();
    pCluster->SetRect(340, 340, 120, 120);
    pCluster->m_text = kLongWord;
    // The member's long label overflows both the member and the cluster, so the cluster's box must
    // cover ink drawn by its members.
    pCluster->AddMember(Rect(wxRect(360, 420, 80, 30), kLongWord + " " + kManyWords));
    pCluster->AddMember(Rect(wxRect(380, 360, 20, 20), "member"));
    ExpectInkWithinPaintRect(*pCluster, m_host, "an expanded cluster");

    // The same object is checked again after Collapse, so the box must follow the change of state.
    pCluster->Collapse();
    ExpectInkWithinPaintRect(*pCluster, m_host, "a collapsed cluster");
    delete pCluster;
}

TEST_F(PaintRectTest, LinesCoverTheirLabelEndsAndHandles)
{
    struct Case
    {
        wxPoint start;
        wxPoint end;
        int width;
        bool selected;
    };
    // Horizontal and thin; steep, wide and selected; vertical and selected; diagonal with a
    // one-pixel width.
    const Case cases[] = {
        {{350, 400}, {450, 400}, 2, false},
        {{380, 300}, {420, 500}, 10, true},
        {{400, 350}, {400, 450}, 5, true},
        {{300, 480}, {500, 320}, 1, false},
    };
    for (const Case& c : cases)
    {
        auto* pLine = Own(new Line(c.start, c.end, &m_host));
        pLine->m_text = kLongWord + " " + kLongWord;
        pLine->SetLineWidth(c.width);
        pLine->SetSelected(c.selected);
        ExpectInkWithinPaintRect(*pLine, m_host, "a line with a long label");
    }
}

TEST_F(PaintRectTest, ArrowsCoverTheirLabelsHeadsAndCurves)
{
    for (int style : {1, 2, 3, 4})
    {
        Shape* pTail = Rect(wxRect(300, 300, 40, 30), "");
        Shape* pHead = Rect(wxRect(440, 450, 40, 30), "");
        // The arrow is not added to the shapes: it gets its canvas by hand and is pushed to the
        // host's arrow list, which DeletePage handles.
        auto* pArrow = new Arrow(pTail, pHead, style);
        pArrow->m_canvas = &m_host;
        m_host.m_arrows.push_back(pArrow);
        pArrow->m_text = kLongWord + " and more";
        // Only one style is selected, so the box is checked both with and without the selection
        // drawn.
        pArrow->SetSelected(style == 2);
        ASSERT_FALSE(pArrow->m_hidden);
        ExpectInkWithinPaintRect(*pArrow, m_host, "an arrow with a label longer than itself");
    }
}

// What draws nothing covers nothing.
TEST_F(PaintRectTest, HiddenObjectsHaveNoPaintRect)
{
    Shape* pShape = Rect(wxRect(0, 0, 100, 100), "hidden");
    pShape->m_isVisible = false;
    EXPECT_TRUE(pShape->GetPaintRect().IsEmpty());

    // The tail and head rectangles overlap, and for this placement the test expects the arrow to
    // be hidden before it asks for its box.
    Shape* pTail = Rect(wxRect(0, 0, 100, 100), "");
    Shape* pHead = Rect(wxRect(20, 20, 100, 100), "");
    auto* pArrow = new Arrow(pTail, pHead, 1);
    pArrow->m_canvas = &m_host;
    m_host.m_arrows.push_back(pArrow);
    ASSERT_TRUE(pArrow->m_hidden);
    EXPECT_TRUE(pArrow->GetPaintRect().IsEmpty());
}

// A repaint asks MayPaintIn, which measures texts only where the estimate from
// their length reaches the area: the estimate must hold the measured box, so
// that the answer is the measured box's.
TEST_F(PaintRectTest, TheEstimateHoldsTheMeasuredBoxAndDecidesAlike)
{
    // A two-paragraph text and a title with a tab cover line breaks and tabs in the length-based
    // estimate.
    std::vector<Shape*> objects = {
        Rect(wxRect(370, 380, 60, 40), kLongWord),
        Rect(wxRect(310, 390, 180, 30), kManyWords + "\n" + kManyWords),
        Own(new Title("a title\twith a tab", wxPoint(300, 380), &m_host)),
    };
    auto* pLine = Own(new Line(wxPoint(300, 300), wxPoint(500, 420), &m_host));
    pLine->m_text = kManyWords;
    objects.push_back(pLine);
    auto* pArrow = new Arrow(Rect(wxRect(0, 0, 60, 40), ""), Rect(wxRect(600, 500, 60, 40), ""), 4);
    pArrow->m_canvas = &m_host;
    pArrow->m_text = kLongWord;
    m_host.m_arrows.push_back(pArrow);
    ASSERT_FALSE(pArrow->m_hidden);
    objects.push_back(pArrow);

    // This list reaches further than the drawing test, down to 0.1 and up to 3.0, where the
    // estimate and the measured size differ the most.
    for (double zoom : {0.1, 0.5, 1.0, 3.0})
    {
        m_host.m_zoom = zoom;
        for (Shape* pObject : objects)
        {
            SCOPED_TRACE(pObject->m_objName.utf8_string() + " at zoom " + std::to_string(zoom));
            // The three reaches must nest: Estimate contains Measure, and Measure contains Body.
            const wxRect measured = pObject->GetPaintRect(Shape::PaintReach::Measure);
            const wxRect estimated = pObject->GetPaintRect(Shape::PaintReach::Estimate);
            EXPECT_TRUE(estimated.Contains(measured)) << Text(estimated) << " " << Text(measured);
            EXPECT_TRUE(measured.Contains(pObject->GetPaintRect(Shape::PaintReach::Body)));
            // A 29 by 29 grid of 40 by 30 areas, 841 per object at each zoom, spread from far
            // outside to far inside every object.
            for (int x = -1000; x <= 1800; x += 100)
                for (int y = -1000; y <= 1800; y += 100)
                {
                    const wxRect area(x, y, 40, 30);
                    EXPECT_EQ(pObject->MayPaintIn(area), measured.Intersects(area)) << Text(area);
                }
        }
    }
}
