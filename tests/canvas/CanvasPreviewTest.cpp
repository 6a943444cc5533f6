// What a page paints before its model: the white background and the two drag
// previews (rubber band, line or arrow), at the page's zoom and scroll.
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "canvas/CommandIds.h"

namespace
{
bool IsPreviewBlue(const wxColour& c)
{
    return c.Blue() > 180 && c.Red() < 120 && c.Green() < 120;
}

// Number of preview-blue pixels in a rectangle of the picture.
int BlueIn(const wxImage& image, const wxRect& area)
{
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (IsPreviewBlue(PixelAt(image, x, y)))
                ++n;
    return n;
}
} // namespace

TEST_F(LoneCanvasTest, EmptyPageIsWhite)
{
    const wxImage image = PaintToImage(m_canvas, 200, 150);
    for (int y = 0; y < 150; y += 7)
        for (int x = 0; x < 200; x += 7)
            ASSERT_TRUE(IsWhite(PixelAt(image, x, y))) << x << "," << y;
}

// The rubber band is the rectangle between the press and the last point, in
// either order, drawn dotted in blue.
TEST_F(LoneCanvasTest, RubberBandIsDrawnBetweenItsCorners)
{
    m_canvas->m_rubberBand = true;
    m_canvas->m_clickPoint = wxPoint(150, 40);
    m_canvas->m_lastPoint = wxPoint(30, 120);
    const wxImage image = PaintToImage(m_canvas, 200, 160);
    EXPECT_GT(BlueIn(image, wxRect(30, 36, 121, 8)), 40) << "top edge";
    EXPECT_GT(BlueIn(image, wxRect(30, 116, 121, 8)), 40) << "bottom edge";
    EXPECT_GT(BlueIn(image, wxRect(26, 40, 8, 81)), 30) << "left edge";
    EXPECT_GT(BlueIn(image, wxRect(146, 40, 8, 81)), 30) << "right edge";
    EXPECT_EQ(BlueIn(image, wxRect(40, 50, 100, 60)), 0) << "nothing filled";
    EXPECT_EQ(BlueIn(image, wxRect(160, 0, 40, 160)), 0);

    m_canvas->m_rubberBand = false;
    EXPECT_EQ(BlueIn(PaintToImage(m_canvas, 200, 160), wxRect(0, 0, 200, 160)), 0);
}

// The drawn preview follows the page's zoom and scroll offset.
TEST_F(LoneCanvasTest, PreviewsAreDrawnInModelCoordinates)
{
    m_canvas->m_zoom = 2.0;
    m_canvas->SetScale(2.0, 2.0);
    m_canvas->Scroll(1, 1); // 16 pixels each way
    m_canvas->m_rubberBand = true;
    m_canvas->m_clickPoint = wxPoint(20, 20);
    m_canvas->m_lastPoint = wxPoint(80, 60);
    const wxImage image = PaintToImage(m_canvas, 200, 160);
    // Window = model x 2 - 16: the band spans (24, 24) to (144, 104).
    EXPECT_GT(BlueIn(image, wxRect(24, 18, 121, 12)), 60) << "top edge";
    EXPECT_GT(BlueIn(image, wxRect(138, 24, 12, 81)), 40) << "right edge";
    EXPECT_EQ(BlueIn(image, wxRect(0, 0, 200, 12)), 0);
    EXPECT_EQ(BlueIn(image, wxRect(160, 0, 40, 160)), 0);
}

TEST_F(LoneCanvasTest, LineAndArrowToolsPreviewAStraightSegment)
{
    struct Case
    {
        int tool;
        bool previewed;
    };
    const Case cases[] = {
        {ID_LINE, true},         {ID_STRAIGHT_ARROW, true}, {ID_STAIRS_ARROW, true},
        {ID_CURVED_ARROW, true}, {ID_SELECTION, false},     {ID_HEXAGON, false},
    };
    m_canvas->m_dragging = true;
    m_canvas->m_clickPoint = wxPoint(20, 100);
    m_canvas->m_lastPoint = wxPoint(180, 20);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        m_canvas->SetTool(c.tool);
        const wxImage image = PaintToImage(m_canvas, 200, 120);
        // Midpoint of the segment, and a point far from it.
        EXPECT_EQ(BlueIn(image, wxRect(95, 55, 10, 10)) > 0, c.previewed);
        EXPECT_EQ(BlueIn(image, wxRect(20, 10, 30, 30)), 0);
    }
    m_canvas->m_dragging = false;
    m_canvas->SetTool(ID_LINE);
    EXPECT_EQ(BlueIn(PaintToImage(m_canvas, 200, 120), wxRect(0, 0, 200, 120)), 0);
}
