// Where a shape's number lands on screen: the text's top-left corner is at
// the middle of the shape's width (halved toward zero), 10 pixels further
// left for numbers from 10 upward, and 20 pixels below the top edge, or 40
// when the shape has a link and shows its icons (the number then sits under
// the link icon). Checked on the ink of the digits against the same digits
// drawn by the toolkit at that corner, for numbers of one, two and three
// digits, on every kind that shows a number, drawn directly and from the
// picture a page paint keeps of an object's texts.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "FakeShapeHost.h"
#include "ShapePicture.h"
#include "shapes/Circle.h"
#include "shapes/Hex.h"
#include "shapes/Shape.h"
#include "shapes/TextSprite.h"

namespace
{

// The box of the pixels where two pictures differ by more than the faintest
// antialiasing: the number's ink when they differ only by the number.
wxRect DifferenceBox(const ShapePicture& a, const ShapePicture& b)
{
    const wxImage& ia = a.Image();
    const unsigned char* pa = ia.GetData();
    const unsigned char* pb = b.Image().GetData();
    int minX = ia.GetWidth(), minY = ia.GetHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < ia.GetHeight(); ++y)
        for (int x = 0; x < ia.GetWidth(); ++x, pa += 3, pb += 3)
            if (std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) > 24)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    return maxX < 0 ? wxRect() : wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

// Draws the shape on white as a page would, twice inside a paint scope when
// kept (the second drawing composites the picture kept of its texts).
void PaintShape(ShapePicture& picture, Shape& shape, bool kept)
{
    for (int i = 0; i < (kept ? 2 : 1); ++i)
        picture.Paint(
            [&](wxDC& dc, wxGraphicsContext* gc)
            {
                std::optional<TextSprite::PaintScope> scope;
                if (kept)
                    scope.emplace(dc);
                shape.Draw(dc, gc);
            });
}

} // namespace

TEST(NumberPlacement, DigitsStartWhereTheRulePutsThem)
{
    FakeShapeHost host;
    // White bodies in solid mode: the digits land on white, as in the
    // reference drawing. The canvas shows no icons, so none hides the number.
    host.m_solidColour = true;
    host.m_showIcons = false;
    const struct
    {
        const char* kind;
        std::function<std::unique_ptr<Shape>()> make;
    } kinds[] = {
        {"rectangle",
         [&]
         {
             auto pShape = std::make_unique<Shape>(wxPoint(0, 0), 0, &host);
             pShape->SetRect(101, 50, 181, 135); // an odd width: its half is truncated
             return pShape;
         }},
        {"hexagon", [&] { return std::make_unique<Hex>(wxPoint(190, 150), 0, &host); }},
        {"flat hexagon", [&] { return std::make_unique<Hex>(wxPoint(190, 150), 1, &host); }},
        {"circle", [&] { return std::make_unique<Circle>(wxPoint(100, 40), &host); }},
    };
    auto check =
        [&](const char* kind, std::unique_ptr<Shape> pShape, int number, bool link, bool kept)
    {
        SCOPED_TRACE(testing::Message() << kind << ", number " << number << (link ? ", linked" : "")
                                        << (kept ? ", from the kept picture" : ""));
        pShape->m_fillColour = *wxWHITE;
        pShape->m_number = number;
        pShape->m_showIcons = true;
        if (link)
            pShape->m_url = "https://example.org";

        ShapePicture withNumber(300, 260), without(300, 260);
        host.m_showNumbers = true;
        const std::size_t bytesBefore = TextSprite::BytesInUse();
        PaintShape(withNumber, *pShape, kept);
        if (kept)
        {
            EXPECT_GT(TextSprite::BytesInUse(), bytesBefore) << "no picture was kept";
        }
        host.m_showNumbers = false;
        PaintShape(without, *pShape, false);

        const wxRect r = pShape->m_rect;
        const wxPoint corner(r.x + r.width / 2 - (number >= 10 ? 10 : 0), r.y + (link ? 40 : 20));
        ShapePicture blank(300, 260), reference(300, 260);
        blank.PaintPlain([](wxDC&) {});
        reference.PaintPlain(
            [&](wxDC& dc)
            {
                wxFont font = pShape->m_font;
                font.SetPointSize(pShape->m_numberFontSize);
                dc.SetFont(font);
                dc.SetTextForeground(*wxBLACK);
                dc.DrawText(wxString::Format("%d", number), corner);
            });
        const wxRect expected = DifferenceBox(reference, blank);
        const wxRect drawn = DifferenceBox(withNumber, without);
        ASSERT_FALSE(expected.IsEmpty());
        ASSERT_FALSE(drawn.IsEmpty());
        // One pixel of slack for the antialiasing of the edges.
        EXPECT_NEAR(drawn.x, expected.x, 1);
        EXPECT_NEAR(drawn.y, expected.y, 1);
        EXPECT_NEAR(drawn.GetRight(), expected.GetRight(), 1);
        EXPECT_NEAR(drawn.GetBottom(), expected.GetBottom(), 1);
    };
    for (const auto& k : kinds)
        for (int number : {9, 10, 99, 100, 123})
            for (bool link : {false, true})
                for (bool kept : {false, true})
                    check(k.kind, k.make(), number, link, kept);
}
