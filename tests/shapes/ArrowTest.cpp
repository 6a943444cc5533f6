// Arrows as they are seen and stored: drawing on the screen and for print
// (checked in the pixels of a bitmap), heads, labels, hit tests, the label box
// and the element of the model file.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "DrawnImage.h"
#include "ElementTree.h"
#include "FakeShapeHost.h"
#include "shapes/Arrow.h"
#include "shapes/Segment.h"
#include "shapes/Shape.h"

namespace
{

// An arrow with its points set directly, as routing would leave them.
std::unique_ptr<Arrow> ArrowBetween(wxPoint tailPt, wxPoint headPt, int style)
{
    auto arrow = std::make_unique<Arrow>(nullptr, nullptr, style);
    arrow->m_hidden = false;
    arrow->m_tailPt = tailPt;
    arrow->m_headPt = headPt;
    arrow->m_path[0] = tailPt;
    arrow->m_path[1] = arrow->m_path[2] =
        wxPoint((tailPt.x + headPt.x) / 2, (tailPt.y + headPt.y) / 2);
    arrow->m_path[3] = headPt;
    return arrow;
}

bool IsDark(const wxColour& c)
{
    return c.Red() < 90 && c.Green() < 90 && c.Blue() < 90;
}

bool IsRed(const wxColour& c)
{
    return c.Red() > 180 && c.Green() < 90 && c.Blue() < 90;
}

bool IsWhite(const wxColour& c)
{
    return c.Red() > 230 && c.Green() > 230 && c.Blue() > 230;
}

bool Finite(const wxRealPoint& pt)
{
    return std::isfinite(pt.x) && std::isfinite(pt.y);
}

std::vector<std::pair<wxString, wxString>> Attributes(const wxXmlNode& node)
{
    std::vector<std::pair<wxString, wxString>> attrs;
    for (wxXmlAttribute* attr = node.GetAttributes(); attr; attr = attr->GetNext())
        attrs.emplace_back(attr->GetName(), attr->GetValue());
    return attrs;
}

std::unique_ptr<Shape> MakeRect(const wxRect& rect)
{
    auto shape = std::make_unique<Shape>(wxPoint(0, 0), 0, nullptr);
    shape->m_rect = rect;
    return shape;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

TEST(Arrow, ConstructionDefaults)
{
    Arrow arrow(nullptr, nullptr, 4);
    EXPECT_EQ(arrow.m_objName, "ARROW");
    EXPECT_EQ(arrow.m_style, 0);
    EXPECT_EQ(arrow.m_arrowStyle, 4);
    EXPECT_EQ(arrow.m_canvas, nullptr);
    EXPECT_TRUE(arrow.m_isVisible);
    EXPECT_TRUE(arrow.m_text.empty());
    EXPECT_EQ(arrow.m_font.GetPointSize(), 12);
    EXPECT_DOUBLE_EQ(arrow.m_headLength, 10.0);
    EXPECT_DOUBLE_EQ(arrow.m_headAngle, M_PI / 6);
    EXPECT_TRUE(arrow.m_arrows.empty());
    // Its clone is a plain shape without the arrow's own data.
    std::unique_ptr<Shape> clone(arrow.Clone());
    EXPECT_EQ(dynamic_cast<Arrow*>(clone.get()), nullptr);
    EXPECT_EQ(clone->m_objName, "ARROW");
}

// ---------------------------------------------------------------------------
// Heads

TEST(ArrowHead, StraightHeadIsAnOpenVAtThirtyDegrees)
{
    auto arrow = ArrowBetween({0, 0}, {100, 0}, 1);
    wxRealPoint v1, tip, v2;
    ASSERT_TRUE(arrow->GetHeadStrokes(v1, tip, v2));
    EXPECT_EQ(tip, wxRealPoint(100, 0));
    EXPECT_NEAR(v1.x, 91.34, 0.005);
    EXPECT_NEAR(v1.y, -5.0, 1e-9);
    EXPECT_NEAR(v2.x, 91.34, 0.005);
    EXPECT_NEAR(v2.y, 5.0, 1e-9);
    // 10 sin 30 degrees is just below 5 in double precision: the print path's
    // truncation draws the strokes from (91, -4) and (91, 4).
    EXPECT_EQ(int(v1.y), -4);
    EXPECT_EQ(int(v2.y), 4);
}

TEST(ArrowHead, StairsHeadFollowsTheLastSegment)
{
    auto arrow = ArrowBetween({0, 0}, {100, 100}, 2);
    arrow->m_path[1] = wxPoint(50, 0);
    arrow->m_path[2] = wxPoint(50, 100);
    wxRealPoint v1, tip, v2;
    ASSERT_TRUE(arrow->GetHeadStrokes(v1, tip, v2));
    EXPECT_EQ(tip, wxRealPoint(100, 100));
    EXPECT_NEAR(v1.x, 100 - 10 * std::cos(M_PI / 6), 1e-9);
    EXPECT_NEAR(std::abs(v1.y - 100), 5.0, 1e-9);
}

TEST(ArrowHead, NoHeadWithoutADirection)
{
    wxRealPoint v1, tip, v2;
    EXPECT_FALSE(ArrowBetween({10, 10}, {10, 10}, 1)->GetHeadStrokes(v1, tip, v2));
    EXPECT_FALSE(ArrowBetween({10, 10}, {50, 10}, 4)->GetHeadStrokes(v1, tip, v2));
    EXPECT_FALSE(ArrowBetween({10, 10}, {50, 10}, 7)->GetHeadStrokes(v1, tip, v2));
}

TEST(ArrowHead, CurvedHeadFollowsTheEndTangent)
{
    auto arrow = ArrowBetween({0, 0}, {200, 0}, 4);
    const wxRealPoint tip(200, 0);
    const wxRealPoint c = arrow->CurveControlPoint();
    wxRealPoint end1, end2;
    ASSERT_TRUE(arrow->GetCurveHeadStrokes(tip, tip - c, end1, end2));
    // Both strokes are 10 long and lie 30 degrees either side of the way back
    // along the tangent, which points from (200, 0) toward (100, -100).
    for (const wxRealPoint& end : {end1, end2})
    {
        EXPECT_NEAR(std::hypot(end.x - tip.x, end.y - tip.y), 10.0, 1e-9);
        const double back = std::atan2(end.y - tip.y, end.x - tip.x);
        EXPECT_NEAR(std::abs(back - (-3 * M_PI / 4)), M_PI / 6, 1e-9);
    }
}

// A curve whose head lies on its tail has no tangent and no length: nothing
// it computes may be NaN, and drawing it must not feed NaN to the device.
TEST(ArrowHead, ZeroLengthCurveGivesNoNaN)
{
    for (int style : {3, 4})
    {
        auto arrow = ArrowBetween({50, 60}, {50, 60}, style);
        arrow->m_text = "label";
        const wxRealPoint c = arrow->CurveControlPoint();
        EXPECT_EQ(c, wxRealPoint(50, 60));
        EXPECT_TRUE(Finite(arrow->CurvePoint(0.3)));

        wxRealPoint end1(1, 2), end2(3, 4);
        EXPECT_FALSE(
            arrow->GetCurveHeadStrokes(wxRealPoint(50, 60), wxRealPoint(0, 0), end1, end2));
        EXPECT_TRUE(arrow->LayoutCurvedLabel({7.0, 7.0, 7.0}).empty());

        arrow->CalcTextRect();
        EXPECT_GT(arrow->m_textRect.width, 200);
        EXPECT_EQ(arrow->Contains({50, 60}), true);
        ASSERT_NE(arrow->GetBoundingRect(), nullptr);
        EXPECT_EQ(*arrow->GetBoundingRect(), wxRect(50, 60, 1, 1));

        // Only the tail dot shows, on both paths.
        for (bool screen : {true, false})
        {
            const wxImage image = Render([&](wxDC& dc, wxGraphicsContext* gc)
                                         { screen ? arrow->Draw(dc, gc) : arrow->DrawPlain(dc); },
                                         screen);
            EXPECT_TRUE(IsWhite(Pixel(image, 50, 60))) << "screen " << screen;
            const wxRect ink = InkBox(image, wxRect(0, 0, 300, 300));
            EXPECT_TRUE(wxRect(43, 53, 15, 15).Contains(ink)) << "screen " << screen;
        }
    }
}

// ---------------------------------------------------------------------------
// Drawing, looked at in the pixels

TEST(ArrowDraw, StraightArrowOnScreen)
{
    auto arrow = ArrowBetween({20, 50}, {180, 50}, 1);
    const wxImage image =
        Render([&](wxDC& dc, wxGraphicsContext* gc) { arrow->Draw(dc, gc); }, true);
    // The 2-px shaft covers the rows 49 and 50.
    EXPECT_TRUE(IsDark(Pixel(image, 100, 49)));
    EXPECT_TRUE(IsDark(Pixel(image, 100, 50)));
    EXPECT_EQ(Pixel(image, 100, 46), kGrey);
    // The open V: strokes above and below the shaft near the tip, nothing
    // filled between them and the shaft.
    EXPECT_TRUE(IsDark(Pixel(image, 175, 47)));
    EXPECT_TRUE(IsDark(Pixel(image, 175, 52)));
    EXPECT_EQ(Pixel(image, 172, 48), kGrey);
    EXPECT_EQ(Pixel(image, 183, 50), kGrey);
    // The tail dot is filled white over the shaft.
    EXPECT_TRUE(IsWhite(Pixel(image, 20, 49)));
    EXPECT_TRUE(IsWhite(Pixel(image, 19, 50)));
    EXPECT_TRUE(IsDark(Pixel(image, 20, 44)));
}

TEST(ArrowDraw, SelectedIsRedOnScreenAndBlackInPrint)
{
    auto arrow = ArrowBetween({20, 50}, {180, 50}, 1);
    arrow->SetSelected(true);
    const wxImage screen =
        Render([&](wxDC& dc, wxGraphicsContext* gc) { arrow->Draw(dc, gc); }, true);
    EXPECT_TRUE(IsRed(Pixel(screen, 100, 50)));
    EXPECT_TRUE(IsRed(Pixel(screen, 175, 47)));
    const wxImage print =
        Render([&](wxDC& dc, wxGraphicsContext*) { arrow->DrawPlain(dc); }, false);
    EXPECT_TRUE(IsDark(Pixel(print, 100, 50)));
    EXPECT_TRUE(IsWhite(Pixel(print, 20, 50)));
}

TEST(ArrowDraw, StairsDrawTheirElbows)
{
    auto arrow = ArrowBetween({20, 40}, {200, 200}, 2);
    arrow->m_path[1] = wxPoint(110, 40);
    arrow->m_path[2] = wxPoint(110, 200);
    for (bool screen : {true, false})
    {
        const wxImage image = Render([&](wxDC& dc, wxGraphicsContext* gc)
                                     { screen ? arrow->Draw(dc, gc) : arrow->DrawPlain(dc); },
                                     screen);
        EXPECT_TRUE(IsDark(Pixel(image, 60, 40))) << "screen " << screen;
        EXPECT_TRUE(IsDark(Pixel(image, 110, 120))) << "screen " << screen;
        EXPECT_TRUE(IsDark(Pixel(image, 160, 200))) << "screen " << screen;
        // No diagonal short cut.
        EXPECT_EQ(Pixel(image, 160, 120), kGrey) << "screen " << screen;
    }
}

TEST(ArrowDraw, CurveBulgesToTheLeftOfItsDirection)
{
    auto arrow = ArrowBetween({20, 150}, {220, 150}, 4);
    for (bool screen : {true, false})
    {
        const wxImage image = Render([&](wxDC& dc, wxGraphicsContext* gc)
                                     { screen ? arrow->Draw(dc, gc) : arrow->DrawPlain(dc); },
                                     screen);
        // The curve's middle is 50 px above the chord; the chord itself is empty.
        const wxRect top = InkBox(image, wxRect(110, 80, 21, 40));
        EXPECT_TRUE(top.Contains(120, 100) || top.Contains(120, 99)) << "screen " << screen;
        EXPECT_EQ(Pixel(image, 120, 150), kGrey) << "screen " << screen;
        EXPECT_TRUE(IsWhite(Pixel(image, 20, 149))) << "screen " << screen;
    }
}

TEST(ArrowDraw, HiddenOrInvisibleArrowsDrawNothingOnScreen)
{
    auto hidden = ArrowBetween({20, 50}, {180, 50}, 1);
    hidden->m_hidden = true;
    auto invisible = ArrowBetween({20, 50}, {180, 50}, 1);
    invisible->m_isVisible = false;
    auto unknown = ArrowBetween({20, 50}, {180, 50}, 7);
    unknown->m_text = "label";
    for (Arrow* arrow : {hidden.get(), invisible.get(), unknown.get()})
    {
        const wxImage image =
            Render([&](wxDC& dc, wxGraphicsContext* gc) { arrow->Draw(dc, gc); }, true);
        EXPECT_TRUE(InkBox(image, wxRect(0, 0, 300, 300)).IsEmpty());
    }
    // Printing skips hidden arrows and the unknown style, not invisible ones.
    for (Arrow* arrow : {hidden.get(), unknown.get()})
    {
        const wxImage image =
            Render([&](wxDC& dc, wxGraphicsContext*) { arrow->DrawPlain(dc); }, false);
        EXPECT_TRUE(InkBox(image, wxRect(0, 0, 300, 300)).IsEmpty());
    }
    const wxImage print =
        Render([&](wxDC& dc, wxGraphicsContext*) { invisible->DrawPlain(dc); }, false);
    EXPECT_TRUE(IsDark(Pixel(print, 100, 50)));
}

// ---------------------------------------------------------------------------
// Labels

TEST(ArrowLabel, StraightLabelStandsUprightAboveTheMiddle)
{
    // Pointing right or left, the label reads upright above the line.
    for (bool pointsLeft : {false, true})
    {
        auto arrow = pointsLeft ? ArrowBetween({250, 150}, {50, 150}, 1)
                                : ArrowBetween({50, 150}, {250, 150}, 1);
        arrow->m_text = "MMMM";
        for (bool screen : {true, false})
        {
            const wxImage image = Render([&](wxDC& dc, wxGraphicsContext* gc)
                                         { screen ? arrow->Draw(dc, gc) : arrow->DrawPlain(dc); },
                                         screen);
            const wxRect ink = InkBox(image, wxRect(60, 100, 180, 46));
            ASSERT_FALSE(ink.IsEmpty());
            EXPECT_NEAR(ink.x + ink.width / 2.0, 150, 3) << "screen " << screen;
            EXPECT_NEAR(ink.y + ink.height / 2.0, 130, 5) << "screen " << screen;
            EXPECT_GT(ink.width, ink.height);
        }
    }
}

// Labels keep their measures between paints; a new text or another zoom
// must still be laid out afresh.
TEST(ArrowLabel, ScreenLabelFollowsItsTextAndTheZoom)
{
    for (int style : {1, 2, 4})
    {
        auto arrow = ArrowBetween({50, 150}, {250, 150}, style);
        const auto inkWidth = [&](double scale)
        {
            const wxImage image = Render(
                [&](wxDC& dc, wxGraphicsContext* gc)
                {
                    gc->Scale(scale, scale);
                    arrow->Draw(dc, gc);
                },
                true, 600, 600);
            // Above the shaft, or above the top of the curve.
            const int top = int((style == 4 ? 97 : 140) * scale);
            return InkBox(image, wxRect(0, 0, 600, top)).width;
        };
        arrow->m_text = "ab";
        const int narrow = inkWidth(1.0);
        arrow->m_text = "abababab";
        const int wide = inkWidth(1.0);
        EXPECT_GT(wide, 3 * narrow) << "style " << style;
        const int zoomed = inkWidth(2.0);
        EXPECT_NEAR(zoomed, 2 * wide, wide / 5) << "style " << style;
    }
}

TEST(ArrowLabel, LabelAngleNeverReadsUpsideDown)
{
    EXPECT_DOUBLE_EQ(Arrow::LabelAngle(0, 0, 100, 0), 0.0);
    EXPECT_DOUBLE_EQ(Arrow::LabelAngle(100, 0, 0, 0), 2 * M_PI);
    EXPECT_DOUBLE_EQ(Arrow::LabelAngle(0, 0, 0, 100), M_PI / 2);
    EXPECT_DOUBLE_EQ(Arrow::LabelAngle(0, 100, 0, 0), -M_PI / 2);
    EXPECT_NEAR(Arrow::LabelAngle(100, 100, 0, 0), M_PI / 4, 1e-12);
    EXPECT_DOUBLE_EQ(Arrow::LabelAngle(5, 5, 5, 5), 0.0);
}

// Where a label's segment points straight down, the screen turns both labels
// to read downward; print turns a straight label by minus the angle (reading
// downward too) and a stairs label by plus the angle (reading upward).
// Turned "L"s tell the direction: their feet make the long vertical strokes,
// on the left when reading downward and on the right when reading upward.
TEST(ArrowLabel, LabelsOfDownwardSegmentsTurnAsEachPathSays)
{
    auto straight = ArrowBetween({150, 50}, {150, 250}, 1);
    auto stairs = ArrowBetween({100, 50}, {200, 250}, 2);
    stairs->m_path[1] = wxPoint(150, 50);
    stairs->m_path[2] = wxPoint(150, 250);
    struct Case
    {
        Arrow* arrow;
        bool screen;
        bool readsDown;
    };
    const Case cases[] = {
        {straight.get(), true, true},
        {stairs.get(), true, true},
        {straight.get(), false, true},
        {stairs.get(), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "style " << c.arrow->m_arrowStyle << " screen " << c.screen);
        c.arrow->m_text = "LLLL";
        const wxImage image = Render(
            [&](wxDC& dc, wxGraphicsContext* gc)
            {
                if (c.arrow->m_arrowStyle == 1)
                    c.screen ? c.arrow->DrawStraightLabel(gc) : c.arrow->DrawStraightLabelPlain(dc);
                else
                    c.screen ? c.arrow->DrawStairsLabel(gc) : c.arrow->DrawStairsLabelPlain(dc);
            },
            c.screen);
        const wxRect ink = InkBox(image, wxRect(0, 0, 300, 300));
        ASSERT_FALSE(ink.IsEmpty());
        ASSERT_GT(ink.height, ink.width);
        int left = 0, right = 0;
        for (int y = ink.y; y <= ink.GetBottom(); ++y)
        {
            left += Pixel(image, ink.x, y) != kGrey;
            right += Pixel(image, ink.GetRight(), y) != kGrey;
        }
        if (c.readsDown)
            EXPECT_GT(left, 2 * right);
        else
            EXPECT_GT(right, 2 * left);
    }
}

TEST(ArrowLabel, CurvedLabelFollowsTheCurveCentredAndUpright)
{
    const std::vector<double> widths(9, 10.0);
    for (bool pointsLeft : {false, true})
    {
        auto arrow =
            pointsLeft ? ArrowBetween({300, 0}, {0, 0}, 4) : ArrowBetween({0, 0}, {300, 0}, 4);
        const auto glyphs = arrow->LayoutCurvedLabel(widths);
        ASSERT_EQ(glyphs.size(), 9u);
        for (size_t i = 0; i < glyphs.size(); ++i)
        {
            // Read left to right on the page, whichever way the arrow points.
            EXPECT_EQ(glyphs[i].index, pointsLeft ? 8 - i : i);
            if (i > 0)
            {
                EXPECT_LT(pointsLeft ? glyphs[i].position.x : glyphs[i - 1].position.x,
                          pointsLeft ? glyphs[i - 1].position.x : glyphs[i].position.x);
            }
        }
        // The middle character stands at the curve's middle, upright.
        const Arrow::Glyph& middle = glyphs[4];
        const wxRealPoint top = arrow->CurvePoint(0.5);
        EXPECT_NEAR(middle.position.x, top.x, 1.0);
        EXPECT_NEAR(middle.position.y, top.y, 0.5);
        EXPECT_NEAR(std::remainder(middle.angle, 2 * M_PI), 0.0, 0.02);
    }
}

// In print each character stands where the page puts it at zoom 1, upright
// along the curve (not turned a quarter turn across it), whichever way the
// arrow points, and at whatever scale the sheet is drawn (a print preview
// shrinks it): a label longer than its curve shows the same characters, the
// first ones before the curve's start and none past its end. Characters of
// many widths make a label whose place depends on each of their widths.
TEST(ArrowLabel, PrintedCurvedLabelStandsWhereThePageShowsIt)
{
    wxString longer;
    while (longer.length() < 70)
        longer += "Wide iiii and narrow lll, MMM; ";
    for (const wxString& text : {wxString("Label Wil"), longer})
        for (bool pointsLeft : {false, true})
        {
            auto arrow = pointsLeft ? ArrowBetween({600, 250}, {400, 250}, 4)
                                    : ArrowBetween({400, 250}, {600, 250}, 4);
            arrow->m_text = text;
            const wxImage page = Render(
                [&](wxDC&, wxGraphicsContext* gc) { arrow->DrawCurvedLabel(gc); }, true, 1000, 600);
            const wxRect shown = InkBox(page, wxRect(0, 0, 1000, 600));
            ASSERT_FALSE(shown.IsEmpty());
            for (double scale : {1.0, 0.37, 1.7})
            {
                SCOPED_TRACE(testing::Message()
                             << text.length() << " characters, pointing "
                             << (pointsLeft ? "left" : "right") << ", at " << scale);
                const wxImage sheet = Render(
                    [&](wxDC& dc, wxGraphicsContext*)
                    {
                        dc.SetUserScale(scale, scale);
                        arrow->DrawCurvedLabelPlain(dc);
                    },
                    false, int(1000 * scale), int(600 * scale));
                const wxRect printed =
                    InkBox(sheet, wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()));
                ASSERT_FALSE(printed.IsEmpty());
                const double slack = 2 + scale;
                EXPECT_NEAR(printed.GetLeft(), shown.GetLeft() * scale, slack);
                EXPECT_NEAR(printed.GetRight(), shown.GetRight() * scale, slack);
                EXPECT_NEAR(printed.GetTop(), shown.GetTop() * scale, slack);
                EXPECT_NEAR(printed.GetBottom(), shown.GetBottom() * scale, slack);
            }
        }
    // In the pixels: dashes over the flat top of the curve join into one flat
    // bar above the curve (turned across the curve they would stand upright).
    auto arrow = ArrowBetween({20, 250}, {480, 250}, 4);
    arrow->m_text = wxString::FromUTF8("\u2014\u2014\u2014");
    const wxImage image = Render(
        [&](wxDC& dc, wxGraphicsContext*) { arrow->DrawCurvedLabelPlain(dc); }, false, 500, 300);
    const wxRect ink = InkBox(image, wxRect(0, 0, 500, 300));
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GT(ink.width, 30);
    EXPECT_LT(ink.height, 6);
    EXPECT_NEAR(ink.x + ink.width / 2.0, 250, 3);
    EXPECT_GT(ink.y, 170);
    EXPECT_LT(ink.GetBottom(), 200);
}

TEST(ArrowLabel, CurvedLabelLongerThanTheCurveStopsAtItsEnd)
{
    auto arrow = ArrowBetween({0, 0}, {100, 0}, 4);
    const std::vector<double> widths(40, 10.0); // 400 px on a curve of about 150
    const auto glyphs = arrow->LayoutCurvedLabel(widths);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_LT(glyphs.size(), 40u);
    // The first characters lie before the start, extrapolated along the first step.
    EXPECT_LT(glyphs.front().position.x, 0.0);
    for (const auto& glyph : glyphs)
        EXPECT_TRUE(Finite(glyph.position));
}

TEST(ArrowLabel, LabelBoxStandsOnTheAnchorAndFollowsTheZoom)
{
    FakeShapeHost host;
    host.m_zoom = 2.0;
    auto straight = ArrowBetween({179, 67}, {300, 67}, 1);
    auto stairs = ArrowBetween({0, 0}, {100, 100}, 2);
    stairs->m_path[1] = wxPoint(50, 0);
    stairs->m_path[2] = wxPoint(50, 101);
    auto curved = ArrowBetween({0, 0}, {200, 0}, 4);
    const std::pair<Arrow*, wxPoint> cases[] = {
        {straight.get(), {239, 67}}, {stairs.get(), {50, 50}}, {curved.get(), {100, -50}}};
    for (const auto& [arrow, anchor] : cases)
    {
        arrow->m_canvas = &host;
        arrow->m_text = "abc";
        arrow->CalcTextRect();
        const wxSize size = arrow->MeasureText("abc", 24);
        EXPECT_EQ(arrow->m_textRect,
                  wxRect(anchor.x - (size.x + 200) / 2, anchor.y - size.y, size.x + 200, size.y));
    }
    // A style without a label anchor leaves the box alone.
    auto unknown = ArrowBetween({0, 0}, {200, 0}, 7);
    unknown->m_textRect = wxRect(1, 2, 3, 4);
    unknown->CalcTextRect();
    EXPECT_EQ(unknown->m_textRect, wxRect(1, 2, 3, 4));
}

// ---------------------------------------------------------------------------
// Hit test

TEST(ArrowHitTest, ByStyle)
{
    struct Case
    {
        int style;
        wxPoint pt;
        bool hit;
    };
    // Straight (179, 67)-(300, 67), stairs with a vertical middle at x 240,
    // curve (0, 0)-(200, 0) with its middle at (100, -50).
    auto straight = ArrowBetween({179, 67}, {300, 67}, 1);
    auto stairs = ArrowBetween({179, 67}, {300, 167}, 2);
    stairs->m_path[1] = wxPoint(240, 67);
    stairs->m_path[2] = wxPoint(240, 167);
    auto curve4 = ArrowBetween({0, 0}, {200, 0}, 4);
    auto curve3 = ArrowBetween({0, 0}, {200, 0}, 3);
    auto unknown = ArrowBetween({0, 0}, {200, 0}, 7);
    const std::pair<Arrow*, Case> cases[] = {
        {straight.get(), {1, {240, 70}, true}},  {straight.get(), {1, {240, 71}, false}},
        {straight.get(), {1, {240, 64}, true}},  {straight.get(), {1, {303, 67}, true}},
        {straight.get(), {1, {304, 67}, false}}, {stairs.get(), {2, {243, 100}, true}},
        {stairs.get(), {2, {244, 100}, false}},  {stairs.get(), {2, {200, 69}, true}},
        {stairs.get(), {2, {280, 164}, true}},   {stairs.get(), {2, {200, 120}, false}},
        {curve4.get(), {4, {100, -45}, true}},   {curve4.get(), {4, {100, -44}, false}},
        {curve4.get(), {4, {100, 0}, false}},    {curve4.get(), {4, {2, 4}, true}},
        {curve3.get(), {3, {100, 0}, true}},     {curve3.get(), {3, {100, -50}, false}},
        {unknown.get(), {7, {100, 3}, true}},    {unknown.get(), {7, {100, -50}, false}},
    };
    for (const auto& [arrow, c] : cases)
        EXPECT_EQ(arrow->Contains(c.pt), c.hit)
            << "style " << c.style << " at " << c.pt.x << "," << c.pt.y;
}

// The hit test first passes over points far from the arrow's points; every
// point around arrows of each style, short and long, straight and slanted,
// answers as the path's own nearness tests say.
TEST(ArrowHitTest, PassingOverFarPointsChangesNoAnswer)
{
    auto byPath = [](Arrow& arrow, const wxPoint& pt)
    {
        if (arrow.m_arrowStyle == 2)
        {
            for (int i = 0; i < 3; ++i)
                if (Segment(arrow.m_path[i].x, arrow.m_path[i].y, arrow.m_path[i + 1].x,
                            arrow.m_path[i + 1].y)
                        .IsPointNear(pt))
                    return true;
            return false;
        }
        if (arrow.m_arrowStyle == 4)
        {
            wxRealPoint previous(arrow.m_tailPt.x, arrow.m_tailPt.y);
            for (int i = 1; i <= 30; ++i)
            {
                const wxRealPoint next = arrow.CurvePoint(i / 30.0);
                if (Arrow::DistanceToSegment(pt, previous, next) <= 5.0)
                    return true;
                previous = next;
            }
            return false;
        }
        return Segment(arrow.m_tailPt.x, arrow.m_tailPt.y, arrow.m_headPt.x, arrow.m_headPt.y)
            .IsPointNear(pt);
    };
    const std::pair<wxPoint, wxPoint> ends[] = {{{0, 0}, {200, 0}},   {{0, 0}, {0, 150}},
                                                {{10, 20}, {13, 24}}, {{50, 50}, {50, 50}},
                                                {{0, 0}, {-90, 70}},  {{-40, 30}, {60, -80}}};
    for (int style : {1, 2, 3, 4, 7})
        for (const auto& [tail, head] : ends)
        {
            auto arrow = ArrowBetween(tail, head, style);
            if (style == 2)
            {
                arrow->m_path[1] = wxPoint((tail.x + head.x) / 2, tail.y);
                arrow->m_path[2] = wxPoint((tail.x + head.x) / 2, head.y);
            }
            for (int y = -100; y <= 160; ++y)
                for (int x = -110; x <= 210; ++x)
                    ASSERT_EQ(arrow->Contains(wxPoint(x, y)), byPath(*arrow, wxPoint(x, y)))
                        << "style " << style << " at " << x << "," << y;
        }
}

TEST(ArrowHitTest, HiddenIsStillHitInvisibleIsNot)
{
    auto arrow = ArrowBetween({179, 67}, {300, 67}, 1);
    arrow->m_hidden = true;
    EXPECT_TRUE(arrow->Contains({240, 67}));
    arrow->m_isVisible = false;
    EXPECT_FALSE(arrow->Contains({240, 67}));
}

// ---------------------------------------------------------------------------
// Element of the model file

TEST(ArrowElement, AttributesInOrder)
{
    auto tail = MakeRect({0, 0, 180, 135});
    auto head = MakeRect({300, 0, 180, 135});
    for (int style : {2, 7})
    {
        Arrow arrow(tail.get(), head.get(), style);
        arrow.m_text = "x";
        wxXmlNode node(wxXML_ELEMENT_NODE, "Arrow");
        arrow.SaveToXml(&node);
        const std::vector<std::pair<wxString, wxString>> expected = {
            {"ObjName", "ARROW"}, {"style", wxString::Format("%d", style)},
            {"headX", "390"},     {"headY", "67"},
            {"tailX", "90"},      {"tailY", "67"},
            {"text", "x"}};
        EXPECT_EQ(Attributes(node), expected);
        EXPECT_FALSE(node.GetChildren());

        // A note and a link follow, under the names the shape element gives
        // them.
        arrow.m_note = "a note";
        arrow.m_url = "www.example.org";
        wxXmlNode noted(wxXML_ELEMENT_NODE, "Arrow");
        arrow.SaveToXml(&noted);
        auto withLinks = expected;
        withLinks.insert(withLinks.end(), {{"note", "a note"}, {"URL", "www.example.org"}});
        EXPECT_EQ(Attributes(noted), withLinks);
        tail->RemoveArrow(&arrow);
        head->RemoveArrow(&arrow);
    }
}

TEST(ArrowElement, CentresAreThoseOfTheStoredRectangles)
{
    // A negative width is taken as stored: x + w / 2 truncating.
    auto tail = MakeRect({10, 20, -5, 7});
    auto head = MakeRect({300, 0, 181, 135});
    Arrow arrow(tail.get(), head.get(), 1);
    wxXmlNode node(wxXML_ELEMENT_NODE, "Arrow");
    arrow.SaveToXml(&node);
    EXPECT_EQ(node.GetAttribute("tailX"), "8");
    EXPECT_EQ(node.GetAttribute("tailY"), "23");
    EXPECT_EQ(node.GetAttribute("headX"), "390");
    tail->RemoveArrow(&arrow);
    head->RemoveArrow(&arrow);

    // Reading an element changes nothing: the page's reader builds arrows.
    Arrow loose(nullptr, nullptr, 1);
    loose.m_text = "keep";
    loose.LoadFromXml(TreeOf(node).Root());
    EXPECT_EQ(loose.m_text, "keep");
}

// An arrow that has lost an end (a page never keeps one) is still written,
// with its own end point for the missing shape, instead of crashing.
TEST(ArrowElement, MissingEndIsWrittenFromTheArrowsOwnPoint)
{
    auto arrow = ArrowBetween({1, 2}, {3, 4}, 1);
    wxXmlNode node(wxXML_ELEMENT_NODE, "Arrow");
    arrow->SaveToXml(&node);
    EXPECT_EQ(node.GetAttribute("headX"), "3");
    EXPECT_EQ(node.GetAttribute("headY"), "4");
    EXPECT_EQ(node.GetAttribute("tailX"), "1");
    EXPECT_EQ(node.GetAttribute("tailY"), "2");
}
