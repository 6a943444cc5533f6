// Free lines: construction from the page's line settings, hit test and end
// grips, moving, cloning, the label box, drawing (in the pixels of a bitmap)
// and the element of the model file.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "DrawnImage.h"
#include "ElementTree.h"
#include "FakeShapeHost.h"
#include "RouteCheck.h"
#include "shapes/Arrow.h"
#include "shapes/Line.h"

namespace
{

bool Near(const wxColour& a, const wxColour& b, int tolerance = 40)
{
    return std::abs(a.Red() - b.Red()) <= tolerance &&
           std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

} // namespace

TEST(Line, TakesWidthAndColourFromThePage)
{
    FakeShapeHost host;
    host.m_lineWidth = 5;
    host.m_lineColour = wxColour(200, 10, 20);
    Line line({10, 20}, {30, 40}, &host);
    EXPECT_EQ(line.m_objName, "LINE");
    EXPECT_EQ(line.m_style, 0);
    EXPECT_EQ(line.m_lineWidth, 5);
    EXPECT_EQ(line.m_fillColour, wxColour(200, 10, 20));
    EXPECT_TRUE(line.m_text.empty());
    EXPECT_EQ(line.m_font.GetPointSize(), 12);
    EXPECT_TRUE(line.m_isVisible);
    EXPECT_EQ(line.m_start, wxPoint(10, 20));
    EXPECT_EQ(line.m_end, wxPoint(30, 40));
    // The box of the base construction at the start point, never updated.
    EXPECT_EQ(line.m_rect, wxRect(-80, -47, 180, 135));
    EXPECT_EQ(line.GetBoundingRect(), nullptr);
    EXPECT_FALSE(line.GetRegion().IsOk());

    Line loose({0, 0}, {1, 1}, nullptr);
    EXPECT_EQ(loose.m_lineWidth, 2);
    EXPECT_EQ(loose.m_fillColour, *wxBLACK);
    loose.SetLineWidth(10);
    EXPECT_EQ(loose.m_lineWidth, 10);
}

TEST(Line, HitTestWithinFivePixels)
{
    Line line({100, 100}, {300, 100}, nullptr);
    const std::pair<wxPoint, bool> cases[] = {
        {{200, 105}, true},  {{200, 95}, true}, {{200, 106}, false}, {{305, 100}, true},
        {{306, 100}, false}, {{96, 97}, true},  {{96, 96}, false},   {{95, 100}, true},
    };
    for (const auto& [pt, hit] : cases)
        EXPECT_EQ(line.Contains(pt), hit) << pt.x << "," << pt.y;
    // A hidden line (a member of a collapsed cluster, from an old file) is
    // never hit.
    line.m_isVisible = false;
    EXPECT_FALSE(line.Contains({200, 100}));

    Line diagonal({0, 0}, {100, 100}, nullptr);
    EXPECT_TRUE(diagonal.Contains({53, 50}));  // 2.1 px off
    EXPECT_FALSE(diagonal.Contains({58, 50})); // 5.7 px off

    Line dot({50, 50}, {50, 50}, nullptr);
    EXPECT_FALSE(dot.Contains({50, 50}));
}

TEST(Line, EndGripsGrowWithTheWidth)
{
    Line line({100, 100}, {300, 100}, nullptr);
    line.SetLineWidth(1);
    EXPECT_EQ(line.HandleSize(), 6);
    EXPECT_TRUE(line.HitTestStartHandle({94, 94}));
    EXPECT_TRUE(line.HitTestStartHandle({105, 105}));
    EXPECT_FALSE(line.HitTestStartHandle({106, 100}));
    EXPECT_FALSE(line.HitTestEndHandle({100, 100}));
    EXPECT_TRUE(line.HitTestEndHandle({305, 94}));

    line.SetLineWidth(5);
    EXPECT_EQ(line.HandleSize(), 10);
    EXPECT_TRUE(line.HitTestStartHandle({90, 90}));
    EXPECT_TRUE(line.HitTestStartHandle({109, 109}));
    EXPECT_FALSE(line.HitTestStartHandle({110, 100}));
    EXPECT_FALSE(line.HitTestStartHandle({89, 100}));

    line.SetLineWidth(10);
    EXPECT_EQ(line.HandleSize(), 20);
    // The hover squares stay 12 x 12 whatever the width.
    EXPECT_TRUE(line.HitTestStart({94, 94}));
    EXPECT_TRUE(line.HitTestStart({105, 105}));
    EXPECT_FALSE(line.HitTestStart({106, 100}));
    EXPECT_TRUE(line.HitTestEnd({294, 105}));
    EXPECT_FALSE(line.HitTestEnd({293, 100}));
}

TEST(Line, MoveAndClone)
{
    FakeShapeHost host;
    Line line({100, 100}, {300, 100}, &host);
    line.m_text = "label";
    line.SetLineWidth(5);
    line.m_fillColour = wxColour(1, 2, 3);
    line.m_arrows.push_back(nullptr); // stands for an attached arrow
    EXPECT_EQ(line.m_rect, wxRect(10, 33, 180, 135));

    // The box stays the one a line read back at its start gets.
    line.Move({10, 20});
    EXPECT_EQ(line.m_start, wxPoint(110, 120));
    EXPECT_EQ(line.m_end, wxPoint(310, 120));
    EXPECT_EQ(line.m_rect, wxRect(20, 53, 180, 135));
    EXPECT_EQ(line.m_anchor, wxPoint(20, 53));

    std::unique_ptr<Shape> clone(line.Clone());
    auto* copy = dynamic_cast<Line*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_start, line.m_start);
    EXPECT_EQ(copy->m_end, line.m_end);
    EXPECT_EQ(copy->m_lineWidth, 5);
    EXPECT_EQ(copy->m_fillColour, wxColour(1, 2, 3));
    EXPECT_EQ(copy->m_text, "label");
    EXPECT_EQ(copy->m_objName, "LINE");
    EXPECT_TRUE(copy->m_arrows.empty());
    line.m_arrows.clear();
}

// An arrow that a file attached to a line ends on the line's box, which
// follows the start: moving the line, or its start alone, routes the arrow
// as reading the moved line back would. Moving the end leaves the box.
TEST(Line, ArrowsFollowTheBoxOfTheStart)
{
    FakeShapeHost host;
    Line line({100, 100}, {300, 160}, &host);
    Shape other(wxPoint(700, 500), 0, &host);
    Arrow toLine(&other, &line, 2);
    Arrow fromLine(&line, &other, 1);

    line.Move({40, -30});
    EXPECT_TRUE(RouteCheck::RoutedAnew(toLine));
    EXPECT_TRUE(RouteCheck::RoutedAnew(fromLine));

    line.MoveStartTo({420, 380});
    EXPECT_EQ(line.m_start, wxPoint(420, 380));
    EXPECT_EQ(line.m_end, wxPoint(340, 130));
    EXPECT_EQ(line.m_rect, wxRect(330, 313, 180, 135));
    EXPECT_TRUE(RouteCheck::RoutedAnew(toLine));
    EXPECT_TRUE(RouteCheck::RoutedAnew(fromLine));
    toLine.Detach();
    fromLine.Detach();
}

TEST(Line, LabelBoxStandsOnTheMidpoint)
{
    FakeShapeHost host;
    host.m_zoom = 2.0;
    Line line({100, 200}, {301, 250}, &host);
    line.m_text = "abc";
    line.CalcTextRect();
    const wxSize size = line.MeasureText("abc", 24);
    EXPECT_EQ(line.m_textRect,
              wxRect(200 - (size.x + 200) / 2, 225 - size.y, size.x + 200, size.y));

    // A line without a page measures at zoom 1 instead of failing.
    Line loose({100, 200}, {300, 200}, nullptr);
    loose.m_text = "abc";
    loose.CalcTextRect();
    const wxSize plain = loose.MeasureText("abc", 12);
    EXPECT_EQ(loose.m_textRect.GetSize(), wxSize(plain.x + 200, plain.y));
}

TEST(LineDraw, ColourWidthAndSelection)
{
    FakeShapeHost host;
    host.m_lineWidth = 5;
    host.m_lineColour = wxColour(0, 0, 255);
    Line line({50, 100}, {350, 100}, &host);
    const auto screen = [&](wxDC& dc, wxGraphicsContext* gc) { line.Draw(dc, gc); };

    wxImage image = Render(screen, true, 400, 400);
    EXPECT_EQ(Pixel(image, 200, 98), wxColour(0, 0, 255));
    EXPECT_EQ(Pixel(image, 200, 101), wxColour(0, 0, 255));
    EXPECT_EQ(Pixel(image, 200, 95), kGrey);
    EXPECT_EQ(Pixel(image, 50 - 8, 100), kGrey); // no handle when not selected

    line.SetSelected(true);
    image = Render(screen, true, 400, 400);
    EXPECT_TRUE(Near(Pixel(image, 200, 100), *wxRED));
    // White 10 x 10 handles with a black outline on both ends.
    EXPECT_EQ(Pixel(image, 47, 96), *wxWHITE);
    EXPECT_TRUE(Near(Pixel(image, 45, 100), *wxBLACK));
    EXPECT_TRUE(Near(Pixel(image, 354, 100), *wxBLACK));

    // Print: the line's own colour, no selection look, no handles.
    image = Render([&](wxDC& dc, wxGraphicsContext*) { line.DrawPlain(dc); }, false, 400, 400);
    EXPECT_TRUE(Near(Pixel(image, 200, 100), wxColour(0, 0, 255)));
    EXPECT_EQ(Pixel(image, 44, 100), kGrey);

    // Invisible: nothing on screen.
    line.m_isVisible = false;
    image = Render(screen, true, 400, 400);
    EXPECT_TRUE(InkBox(image, wxRect(0, 0, 400, 400)).IsEmpty());
}

TEST(LineDraw, LabelReadsUprightAboveTheLine)
{
    // Drawn either way, a horizontal line's label is unrotated, centred over
    // the middle and 20 px above it.
    for (bool reversed : {false, true})
    {
        Line line(reversed ? wxPoint(300, 200) : wxPoint(100, 200),
                  reversed ? wxPoint(100, 200) : wxPoint(300, 200), nullptr);
        line.m_text = "MMMM";
        for (bool screen : {true, false})
        {
            const wxImage image = Render([&](wxDC& dc, wxGraphicsContext* gc)
                                         { screen ? line.Draw(dc, gc) : line.DrawPlain(dc); },
                                         screen, 400, 400);
            const wxRect ink = InkBox(image, wxRect(100, 150, 200, 46));
            ASSERT_FALSE(ink.IsEmpty());
            EXPECT_GT(ink.width, ink.height);
            EXPECT_NEAR(ink.x + ink.width / 2.0, 200, 3) << reversed << screen;
            EXPECT_NEAR(ink.y + ink.height / 2.0, 180, 5) << reversed << screen;
        }
    }
}

// A line keeps its label's measured extent between paints: after its text,
// its font or the drawing's scale changed, the label is drawn where a line
// that never drew before draws it.
TEST(LineDraw, ALabelChangedSinceTheLastPaintIsPlacedAsNew)
{
    struct Case
    {
        const char* what;
        std::function<void(Line&)> change;
        double scale;
    };
    const Case cases[] = {
        {"longer text", [](Line& line) { line.m_text = "a much longer label"; }, 1.0},
        {"bigger font", [](Line& line) { line.m_font.SetPointSize(20); }, 1.0},
        {"bold font", [](Line& line) { line.m_font.SetWeight(wxFONTWEIGHT_BOLD); }, 1.0},
        {"scaled drawing", [](Line&) {}, 1.7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto draw = [&c](Line& line)
        {
            return Render(
                [&](wxDC& dc, wxGraphicsContext* gc)
                {
                    gc->Scale(c.scale, c.scale);
                    line.Draw(dc, gc);
                },
                true, 600, 400);
        };
        Line kept(wxPoint(40, 150), wxPoint(300, 170), nullptr);
        kept.m_text = "label";
        Render([&](wxDC& dc, wxGraphicsContext* gc) { kept.Draw(dc, gc); }, true, 600, 400);
        c.change(kept);
        Line fresh(wxPoint(40, 150), wxPoint(300, 170), nullptr);
        fresh.m_text = "label";
        c.change(fresh);
        const wxImage again = draw(kept);
        const wxImage first = draw(fresh);
        EXPECT_EQ(InkBox(again, wxRect(0, 0, 600, 400)), InkBox(first, wxRect(0, 0, 600, 400)));
        EXPECT_EQ(0, std::memcmp(again.GetData(), first.GetData(), 600 * 400 * 3));
    }
}

TEST(LineDraw, VerticalLabelReadsDownOnScreenAndUpInPrint)
{
    // On screen the label stands 20 px beside the line and reads downward; in
    // print it is centred on the line, 20 px up the page, and reads upward.
    // Turned "L"s tell the direction: their feet make the long vertical strokes,
    // on the left when reading downward and on the right when reading upward.
    Line line({200, 100}, {200, 300}, nullptr);
    line.m_text = "LLLL";
    for (bool screen : {true, false})
    {
        const wxImage image = Render([&](wxDC& dc, wxGraphicsContext* gc)
                                     { screen ? line.DrawLabel(gc) : line.DrawLabelPlain(dc); },
                                     screen, 400, 400);
        const wxRect ink = InkBox(image, wxRect(0, 0, 400, 400));
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GT(ink.height, ink.width) << screen;
        EXPECT_NEAR(ink.x + ink.width / 2.0, screen ? 220 : 200, 6) << screen;
        EXPECT_NEAR(ink.y + ink.height / 2.0, screen ? 200 : 180, 4) << screen;
        int left = 0, right = 0;
        for (int y = ink.y; y <= ink.GetBottom(); ++y)
        {
            left += Pixel(image, ink.x, y) != kGrey;
            right += Pixel(image, ink.GetRight(), y) != kGrey;
        }
        if (screen)
            EXPECT_GT(left, 2 * right);
        else
            EXPECT_GT(right, 2 * left);
    }
    // Drawn the other way, each path reads the opposite way.
    Line reversed({200, 300}, {200, 100}, nullptr);
    reversed.m_text = "LLLL";
    for (bool screen : {true, false})
    {
        const wxImage image =
            Render([&](wxDC& dc, wxGraphicsContext* gc)
                   { screen ? reversed.DrawLabel(gc) : reversed.DrawLabelPlain(dc); },
                   screen, 400, 400);
        const wxRect ink = InkBox(image, wxRect(0, 0, 400, 400));
        ASSERT_FALSE(ink.IsEmpty());
        int left = 0, right = 0;
        for (int y = ink.y; y <= ink.GetBottom(); ++y)
        {
            left += Pixel(image, ink.x, y) != kGrey;
            right += Pixel(image, ink.GetRight(), y) != kGrey;
        }
        if (screen)
            EXPECT_GT(right, 2 * left);
        else
            EXPECT_GT(left, 2 * right);
    }
}

TEST(LineDraw, NoLabelNoInkBesideTheLine)
{
    Line line({100, 200}, {300, 200}, nullptr);
    for (bool screen : {true, false})
    {
        const wxImage image = Render([&](wxDC& dc, wxGraphicsContext* gc)
                                     { screen ? line.Draw(dc, gc) : line.DrawPlain(dc); },
                                     screen, 400, 400);
        EXPECT_TRUE(InkBox(image, wxRect(0, 0, 400, 190)).IsEmpty());
    }
}

TEST(LineElement, NineAttributesInOrder)
{
    Line line({10, 20}, {30, 40}, nullptr);
    line.m_text = "x";
    line.m_number = 4;
    wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
    line.SaveToXml(&node);
    std::vector<std::pair<wxString, wxString>> attrs;
    for (wxXmlAttribute* attr = node.GetAttributes(); attr; attr = attr->GetNext())
        attrs.emplace_back(attr->GetName(), attr->GetValue());
    const std::vector<std::pair<wxString, wxString>> expected = {
        {"ObjName", "LINE"}, {"style", "0"},           {"startX", "10"},
        {"startY", "20"},    {"endX", "30"},           {"endY", "40"},
        {"lineWidth", "2"},  {"fillColor", "#000000"}, {"text", "x"}};
    EXPECT_EQ(attrs, expected);

    // A note and a link follow, under the names the shape element gives them.
    line.m_note = "a note";
    line.m_fileName = "/tmp/plan.txt";
    line.m_url = "https://example.org";
    wxXmlNode noted(wxXML_ELEMENT_NODE, "Shape");
    line.SaveToXml(&noted);
    std::vector<std::pair<wxString, wxString>> notedAttrs;
    for (wxXmlAttribute* attr = noted.GetAttributes(); attr; attr = attr->GetNext())
        notedAttrs.emplace_back(attr->GetName(), attr->GetValue());
    auto withLinks = expected;
    withLinks.insert(
        withLinks.end(),
        {{"note", "a note"}, {"fileName", "/tmp/plan.txt"}, {"URL", "https://example.org"}});
    EXPECT_EQ(notedAttrs, withLinks);

    line.m_fillColour = wxColour(255, 128, 10);
    wxXmlNode coloured(wxXML_ELEMENT_NODE, "Shape");
    line.SaveToXml(&coloured);
    EXPECT_EQ(coloured.GetAttribute("fillColor"), "#FF800A");

    // Reading is the page's business: the line's own reader changes nothing.
    line.LoadFromXml(TreeOf(node).Root());
    EXPECT_EQ(line.m_fillColour, wxColour(255, 128, 10));
}
