// Text layout and drawing of the base shape, checked on what lands in a
// bitmap: fills, outlines, numbers, icons and text.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include "FakeShapeHost.h"
#include "shapes/Shape.h"
#include "ShapePicture.h"
#include "link.xpm"
#include "note.xpm"

namespace
{
// Returns only the width of the text in the DC's current font, so the wrap limits below are
// measured in the same font that WrapText is given.
int TextWidth(wxDC& dc, const wxString& text)
{
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    return w;
}

// A shape with no body (style 1) draws only its text, number and icons.
std::unique_ptr<Shape> Bodiless(FakeShapeHost& host, const wxRect& rect)
{
    auto pShape = std::make_unique<Shape>(wxPoint(0, 0), 1, &host);
    // The constructor's point does not matter here: SetRect moves the shape to the caller's
    // rectangle before anything is drawn.
    pShape->SetRect(rect.x, rect.y, rect.width, rect.height);
    return pShape;
}

void DrawOn(ShapePicture& picture, Shape& shape)
{
    // Draw gets both the DC and the picture's graphics context, so the body can be drawn through
    // the context as well as the text through the DC.
    picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { shape.Draw(dc, gc); });
}

int Brightness(const wxColour& c)
{
    // Sums the three channels, from 0 for black to 765 for white; the tests read above 700 as
    // nearly white and below 300 as dark.
    return c.Red() + c.Green() + c.Blue();
}
} // namespace

TEST(ShapeText, WrapText)
{
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)));
    // No host is needed just to wrap text.
    Shape shape(wxPoint(0, 0), 0, nullptr);

    const int twoWords = TextWidth(dc, "alpha beta");
    const int threeWords = TextWidth(dc, "alpha beta gamma");
    // Guards the cases below: if the third word added no width, the limit of twoWords could not
    // force a break.
    ASSERT_LT(twoWords, threeWords);
    // The limit is exactly the width of "alpha beta", so a line that fills the limit still fits,
    // and the doubled space collapses to one.
    EXPECT_EQ(shape.WrapText(dc, "alpha  beta gamma", twoWords), "alpha beta\ngamma");
    // Leading and trailing spaces are dropped rather than kept as empty words.
    EXPECT_EQ(shape.WrapText(dc, "  alpha beta gamma  ", threeWords), "alpha beta gamma");
    // With a limit of 1 no word fits, yet each word still gets its own line instead of vanishing.
    EXPECT_EQ(shape.WrapText(dc, "alpha beta gamma", 1), "alpha\nbeta\ngamma");
    // A single word wider than the limit is never split inside itself.
    EXPECT_EQ(shape.WrapText(dc, "alphabetagamma", 1), "alphabetagamma");
    EXPECT_EQ(shape.WrapText(dc, "", 100), "");
    // Text made only of spaces wraps to nothing, the same as empty text.
    EXPECT_EQ(shape.WrapText(dc, "   ", 100), "");
    // Only spaces separate words: a tab or a line break stays in its word.
    EXPECT_EQ(shape.WrapText(dc, "a\tb c\nd", 10000), "a\tb c\nd");
}

TEST(ShapeText, MeasuringFollowsTheZoomOnlyForPlainShapes)
{
    FakeShapeHost host;
    Shape shape(wxPoint(0, 0), 0, &host);
    // A 180 by 135 box at the origin, so the centring below can be worked out by hand.
    shape.SetRect(0, 0, 180, 135);
    shape.m_text = "Some idea";

    shape.CalcTextRect();
    const wxRect atOne = shape.m_textRect;
    // At zoom 1 the text rectangle is as tall as the text measured at 12 points.
    EXPECT_EQ(atOne.height, shape.MeasureText(shape.m_text, 12).y);
    const int th = atOne.height;
    // Worked example: the rectangle starts 5 pixels in and is 175 wide, ending at the box's right
    // edge of 180, and it is centred on 135 / 2 = 67, so a height of 14 puts its top at 67 - 7 =
    // 60.
    EXPECT_EQ(atOne, wxRect(5, 67 - th / 2, 175, th));

    // Zoom 2 doubles the measuring size from 12 to 24 points.
    host.m_zoom = 2.0;
    shape.CalcTextRect();
    EXPECT_EQ(shape.m_textRect.height, shape.MeasureText(shape.m_text, 24).y);
    EXPECT_GT(shape.m_textRect.height, th);

    // The kept measurement follows every change of what it depends on.
    host.m_zoom = 1.0;
    shape.CalcTextRect();
    // Returning to zoom 1 must give back exactly the first rectangle, so nothing from the zoomed
    // measurement may linger.
    EXPECT_EQ(shape.m_textRect, atOne);
    shape.m_text = "Some idea that is long enough to need a few lines in the box";
    shape.CalcTextRect();
    const int longHeight = shape.m_textRect.height;
    EXPECT_GT(longHeight, th);
    // At 1000 pixels wide the long text fits on one line again, so the height drops back to a
    // single line.
    shape.SetRect(0, 0, 1000, 135);
    shape.CalcTextRect();
    EXPECT_EQ(shape.m_textRect.height, th) << "one line again in a wide box";
    // A larger font size alone must also trigger a new measurement.
    shape.m_fontSize = 24;
    shape.CalcTextRect();
    EXPECT_GT(shape.m_textRect.height, th);
}

TEST(ShapeText, MeasureTextWrapsToTheShapeWidthAndUsesBoldForTitles)
{
    Shape shape(wxPoint(0, 0), 0, nullptr);
    // No host is given, so nothing here depends on a page or a zoom.
    const wxSize one = shape.MeasureText("word", 12);
    const wxSize two = shape.MeasureText("word word word word word word word word word word", 12);
    // Wrapped to 180 pixels in the context's default font, then measured at
    // 12 points: the lines may come out a little wider than the shape.
    EXPECT_GE(two.y, 2 * one.y);
    const wxSize normal = shape.MeasureText("Heading", 20);
    // A TITLE measures in bold, so the same word at the same size comes out wider.
    shape.m_objName = "TITLE";
    const wxSize bold = shape.MeasureText("Heading", 20);
    EXPECT_GT(bold.x, normal.x);
}

// A plain shape measures at its size times the zoom: far out, that comes to
// nothing, and the smallest font measures instead of the toolkit's default.
TEST(ShapeText, MeasuringAtNoSizeUsesTheSmallestFont)
{
    // Both plain and bold measuring must treat sizes below 1 the same way.
    for (const char* objName : {"RECTANGLE", "TITLE"})
    {
        Shape shape(wxPoint(0, 0), 0, nullptr);
        shape.m_objName = objName;
        // Size 1 is the reference for the smallest font.
        const wxSize smallest = shape.MeasureText("An idea", 1);
        const wxSize ordinary = shape.MeasureText("An idea", 12);
        // If size 1 were no smaller than size 12, the equality checks below could not tell the
        // smallest font from the default one.
        ASSERT_LT(smallest.x, ordinary.x) << objName;
        // Both zero and a negative size measure exactly as size 1 does.
        for (int size : {0, -2})
            EXPECT_EQ(shape.MeasureText("An idea", size), smallest) << objName << " " << size;
    }

    FakeShapeHost host;
    // Worked example: 12 points at zoom 0.05 is 0.6, which is below 1, so the text rectangle must
    // be as tall as a size-1 measurement.
    host.m_zoom = 0.05;
    Shape shape(wxPoint(0, 0), 0, &host);
    shape.m_fontSize = 12;
    shape.m_text = "An idea";
    shape.CalcTextRect();
    EXPECT_EQ(shape.m_textRect.height, shape.MeasureText("An idea", 1).y);
}

TEST(ShapeText, KeptLayoutDrawsWhatDrawLabelDraws)
{
    // The layout kept between paints must place every line exactly where the
    // toolkit's label drawing puts it, blank lines included.
    FakeShapeHost host;
    // One line, a wrapped paragraph, a blank line in the middle and a trailing line break cover
    // the ways the kept lines can differ from a fresh wrap.
    const wxString texts[] = {
        "One",
        "A longer idea that needs to be wrapped on a few lines",
        "first\n\nthird line words",
        "trailing\n",
    };
    // The same texts are checked at a second scale, so the layout cannot be tied to scale 1.
    for (double scale : {1.0, 1.5})
        for (const wxString& text : texts)
        {
            auto pShape = Bodiless(host, wxRect(20, 30, 180, 135));
            pShape->m_text = text;
            ShapePicture drawn, expected;
            // The first paint lays the text out and sets m_textRect, which the expected drawing
            // below reads.
            drawn.Paint([&](wxDC& dc, wxGraphicsContext*) { pShape->DrawText(dc); }, scale);
            // Again: the second drawing comes from the kept layout.
            drawn.Paint([&](wxDC& dc, wxGraphicsContext*) { pShape->DrawText(dc); }, scale);
            // The expected picture must be painted after the two real paints: only then does
            // m_textRect hold the rectangle that DrawText worked out.
            expected.Paint(
                [&](wxDC& dc, wxGraphicsContext*)
                {
                    // Swiss, 12 points and black must match what DrawText itself uses, or the
                    // pictures would differ even with identical layout.
                    wxFont font = *wxSWISS_FONT;
                    font.SetPointSize(12);
                    dc.SetFont(font);
                    dc.SetTextForeground(*wxBLACK);
                    dc.DrawLabel(pShape->WrapText(dc, text, pShape->m_textRect.width), wxNullBitmap,
                                 pShape->m_textRect,
                                 wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
                },
                scale);
            // Without this check, two blank pictures would compare equal and the test would pass
            // vacuously.
            EXPECT_FALSE(drawn.InkBox().IsEmpty());
            EXPECT_TRUE(drawn.SameAs(expected)) << text << " at scale " << scale;
        }
}

TEST(ShapeText, ChangedTextIsDrawnAfresh)
{
    FakeShapeHost host;
    auto pShape = Bodiless(host, wxRect(20, 30, 180, 135));
    pShape->m_text = "short";
    ShapePicture first, second;
    // This first paint lays out and keeps the short text.
    DrawOn(first, *pShape);
    pShape->m_text = "a much longer text";
    // Nothing recomputes the layout between the two paints, so a wider ink box shows that Draw
    // notices the changed text by itself.
    DrawOn(second, *pShape);
    EXPECT_GT(second.InkBox().width, first.InkBox().width);
}

TEST(ShapeDraw, NumberPlacement)
{
    FakeShapeHost host;
    host.m_showNumbers = true;
    host.m_showIcons = false; // the number still moves down for a link
    // Worked example: the shape's rectangle starts at (100, 50). A one-digit number is drawn at x
    // + 90 = 190, two digits start 10 further left at 180, and a link moves the number from y + 20
    // = 70 down to y + 40 = 90.
    const struct
    {
        int number;
        bool link;
        wxPoint at;
    } cases[] = {
        {7, false, {100 + 90, 50 + 20}},
        {12, false, {100 + 80, 50 + 20}},
        {7, true, {100 + 90, 50 + 40}},
    };
    for (const auto& c : cases)
    {
        auto pShape = Bodiless(host, wxRect(100, 50, 180, 135));
        pShape->m_number = c.number;
        if (c.link)
            pShape->m_url = "https://example.org";
        ShapePicture drawn, expected;
        DrawOn(drawn, *pShape);
        // The expected picture holds nothing but the number in Swiss 12 at the worked point, so
        // any other ink in the drawn picture fails the comparison.
        expected.PaintPlain(
            [&](wxDC& dc)
            {
                wxFont font = *wxSWISS_FONT;
                font.SetPointSize(12);
                dc.SetFont(font);
                dc.DrawText(wxString::Format("%d", c.number), c.at);
            });
        EXPECT_FALSE(drawn.InkBox().IsEmpty());
        EXPECT_TRUE(drawn.SameAs(expected)) << c.number << (c.link ? " with link" : "");
    }
}

TEST(ShapeDraw, NoNumberWhenZeroNegativeOrSwitchedOff)
{
    FakeShapeHost host;
    for (int number : {0, -3, 5})
    {
        // Numbers are switched on for 0 and -3, so those two go blank only because they are not
        // positive; 5 goes blank only because numbers are switched off.
        host.m_showNumbers = number != 5;
        auto pShape = Bodiless(host, wxRect(100, 50, 180, 135));
        pShape->m_number = number;
        ShapePicture drawn;
        DrawOn(drawn, *pShape);
        EXPECT_TRUE(drawn.InkBox().IsEmpty()) << number;
    }
}

TEST(ShapeDraw, IconPlacementAndSwitches)
{
    FakeShapeHost host;
    auto pShape = Bodiless(host, wxRect(100, 50, 180, 135));
    // A file name brings the link icon and a note brings the note icon.
    pShape->m_fileName = "/tmp/plan.hxm";
    pShape->m_note = "remember";

    ShapePicture drawn, expected;
    DrawOn(drawn, *pShape);
    expected.PaintPlain(
        [&](wxDC& dc)
        {
            // On the rectangle at (100, 50), the link icon sits at (174, 59) and the note icon at
            // (178, 165).
            dc.DrawBitmap(wxBitmap(link_xpm), 100 + 74, 50 + 9, true);
            dc.DrawBitmap(wxBitmap(note_xpm), 100 + 78, 50 + 115, true);
        });
    EXPECT_FALSE(drawn.InkBox().IsEmpty());
    EXPECT_TRUE(drawn.SameAs(expected));

    // Each later paint reuses the same picture and expects no ink at all, so each paint has to
    // leave nothing from the one before.
    pShape->m_showIcons = false;
    DrawOn(drawn, *pShape);
    EXPECT_TRUE(drawn.InkBox().IsEmpty());
    pShape->m_showIcons = true;
    // The host's switch hides the icons even when the shape's own switch is on, so both must be on
    // for icons to show.
    host.m_showIcons = false;
    DrawOn(drawn, *pShape);
    EXPECT_TRUE(drawn.InkBox().IsEmpty());
}

TEST(ShapeDraw, GradientAndSolidFill)
{
    FakeShapeHost host;
    // The fill is pure blue, so each channel's share of the gradient can be checked on its own.
    host.m_fillColour = wxColour(0, 0, 255);
    Shape shape(wxPoint(0, 0), 0, &host);
    // This rectangle covers x 50 to 249 and y 50 to 199; the samples below sit 3 pixels inside its
    // top-left corner, its centre and its bottom-right corner.
    shape.SetRect(50, 50, 200, 150);
    ShapePicture picture;

    DrawOn(picture, shape);
    const wxColour topLeft = picture.At(53, 53);
    const wxColour bottomRight = picture.At(246, 196);
    // White at the top-left corner toward the darkened fill at the bottom-right.
    EXPECT_GT(Brightness(topLeft), 700);
    EXPECT_LT(bottomRight.Red(), 20);
    EXPECT_LT(bottomRight.Green(), 20);
    // At the bottom-right the blue of 255 is darkened to about 230, and red and green stay near 0.
    EXPECT_NEAR(bottomRight.Blue(), 230, 12);
    // The centre must lie between the two ends, which shows a gradient rather than two flat
    // halves.
    EXPECT_GT(Brightness(picture.At(150, 125)), Brightness(bottomRight));
    EXPECT_LT(Brightness(picture.At(150, 125)), Brightness(topLeft));

    // In solid mode all three samples are exactly the fill colour.
    host.m_solidColour = true;
    DrawOn(picture, shape);
    EXPECT_EQ(picture.At(53, 53), wxColour(0, 0, 255));
    EXPECT_EQ(picture.At(150, 125), wxColour(0, 0, 255));
    EXPECT_EQ(picture.At(246, 196), wxColour(0, 0, 255));

    // Without a page there is no solid mode.
    Shape loose(wxPoint(0, 0), 0, nullptr);
    loose.SetRect(50, 50, 200, 150);
    DrawOn(picture, loose);
    // A shape without a host draws the gradient, whatever host it might otherwise have had.
    EXPECT_GT(Brightness(picture.At(53, 53)), 700);
}

TEST(ShapeDraw, OutlineColours)
{
    FakeShapeHost host;
    host.m_fillColour = wxColour(0, 200, 0);
    Shape shape(wxPoint(0, 0), 0, &host);
    shape.SetRect(50, 50, 200, 150);
    ShapePicture picture;

    // The most outline-like pixel across the left edge at mid height.
    auto edge = [&](auto score)
    {
        // The scan covers x 48 to 52 at y 125, the left edge at x = 50 at mid height, and keeps
        // the pixel that scores highest.
        wxColour best = picture.At(48, 125);
        for (int x = 48; x <= 52; ++x)
            if (score(picture.At(x, 125)) > score(best))
                best = picture.At(x, 125);
        return best;
    };
    auto redness = [](const wxColour& c) { return c.Red() - c.Green() - c.Blue(); };
    auto darkness = [](const wxColour& c) { return -Brightness(c); };

    // A selected shape gets a red outline in both gradient and solid mode.
    for (bool solid : {false, true})
    {
        host.m_solidColour = solid;
        shape.SetSelected(true);
        DrawOn(picture, shape);
        const wxColour red = edge(redness);
        EXPECT_GT(red.Red(), 230) << "solid " << solid;
        EXPECT_LT(red.Green(), 30) << "solid " << solid;
        EXPECT_LT(red.Blue(), 30) << "solid " << solid;
        // Two pixels wide.
        int redPixels = 0;
        // Counting strongly red pixels from x 46 to 54 shows that the selected pen is at least 2
        // pixels wide.
        for (int x = 46; x <= 54; ++x)
            if (redness(picture.At(x, 125)) > 150)
                ++redPixels;
        EXPECT_GE(redPixels, 2);
    }

    shape.SetSelected(false);
    host.m_solidColour = true;
    DrawOn(picture, shape);
    // An unselected shape in solid mode gets a dark outline with a brightness below 300.
    EXPECT_LT(Brightness(edge(darkness)), 3 * 100) << "black outline in solid mode";
    // Five pixels inside the edge the fill is exact, so the outline does not spread into the body.
    EXPECT_EQ(picture.At(55, 125), wxColour(0, 200, 0));

    host.m_solidColour = false;
    DrawOn(picture, shape);
    const wxColour outline = edge(darkness);
    EXPECT_LT(outline.Red(), 60);
    // In gradient mode the outline is a dark green taken from the fill, not black.
    EXPECT_GT(outline.Green(), 120) << "the darkened fill, not black";
    EXPECT_LT(outline.Blue(), 60);
}

TEST(ShapeDraw, RoundedRectangleAndBodilessStyles)
{
    FakeShapeHost host;
    host.m_solidColour = true;
    host.m_fillColour = wxColour(255, 0, 0);
    Shape shape(wxPoint(0, 0), 0, &host);
    shape.SetRect(50, 50, 200, 150);
    ShapePicture picture;

    DrawOn(picture, shape);
    // Style 0 fills right into the corner.
    EXPECT_EQ(picture.At(52, 52), wxColour(255, 0, 0));
    shape.m_style = 2;
    DrawOn(picture, shape);
    // Style 2 rounds the corners, so a pixel 3 in from the corner is left white, while the middle
    // of the top edge is still filled.
    EXPECT_TRUE(picture.IsWhite(53, 53)) << "radius 40 corner";
    EXPECT_EQ(picture.At(150, 52), wxColour(255, 0, 0));
    shape.m_style = 1;
    shape.m_text = "only text";
    DrawOn(picture, shape);
    // Style 1 draws no body at all, only the text.
    EXPECT_TRUE(picture.IsWhite(52, 52));
    EXPECT_TRUE(picture.IsWhite(150, 55));
    EXPECT_FALSE(picture.InkBox().IsEmpty());
}

TEST(ShapeDraw, InvisibleShapeDrawsNothing)
{
    FakeShapeHost host;
    host.m_showNumbers = true;
    // The constructor's point (200, 150) centres the default 180 by 135 box, giving a rectangle at
    // (110, 83).
    Shape shape(wxPoint(200, 150), 0, &host);
    shape.m_text = "hidden";
    shape.m_number = 3;
    shape.m_note = "n";
    // Hiding the shape suppresses the text, the number and the note icon as well as the body.
    shape.m_isVisible = false;
    ShapePicture picture;
    DrawOn(picture, shape);
    EXPECT_TRUE(picture.InkBox().IsEmpty());
}

TEST(ShapeDraw, UnsetColoursStillDraw)
{
    FakeShapeHost host;
    Shape shape(wxPoint(200, 150), 0, &host);
    shape.m_text = "read from a damaged file";
    // Default-constructed colours are not valid ones; neither Draw nor DrawPlain may give up
    // because of them.
    shape.m_fillColour = wxColour();
    shape.m_textColour = wxColour();
    ShapePicture picture;
    DrawOn(picture, shape);
    EXPECT_FALSE(picture.InkBox().IsEmpty());
    picture.PaintPlain([&](wxDC& dc) { shape.DrawPlain(dc); });
    EXPECT_FALSE(picture.InkBox().IsEmpty());
}

TEST(ShapePrint, PlainDrawing)
{
    FakeShapeHost host;
    host.m_showNumbers = true;
    host.m_fillColour = wxColour(0, 0, 255);
    Shape shape(wxPoint(0, 0), 0, &host);
    shape.SetRect(50, 50, 200, 150);
    // Selection, a number, a note and a URL are all set so that the checks below show DrawPlain
    // ignores each of them.
    shape.SetSelected(true);
    shape.m_number = 5;
    shape.m_note = "n";
    shape.m_url = "https://example.org";
    ShapePicture picture;
    picture.PaintPlain([&](wxDC& dc) { shape.DrawPlain(dc); });
    // Solid fill, black outline whatever the selection, no number, no icons.
    EXPECT_EQ(picture.At(100, 100), wxColour(0, 0, 255));
    EXPECT_EQ(picture.At(150, 60), wxColour(0, 0, 255));
    // The outline is black on both the left edge at x = 50 and the right edge at x = 249, even
    // though the shape is selected.
    EXPECT_EQ(picture.At(50, 100), *wxBLACK);
    EXPECT_EQ(picture.At(249, 100), *wxBLACK);
    EXPECT_EQ(picture.At(150, 190), wxColour(0, 0, 255));

    shape.m_style = 2;
    picture.PaintPlain([&](wxDC& dc) { shape.DrawPlain(dc); });
    // DrawPlain also rounds the corners for style 2.
    EXPECT_TRUE(picture.IsWhite(52, 52));
    shape.m_style = 5;
    picture.PaintPlain([&](wxDC& dc) { shape.DrawPlain(dc); });
    // With style 5, DrawPlain leaves no ink at all.
    EXPECT_TRUE(picture.InkBox().IsEmpty());
}

TEST(ShapePrint, TextIsPrintedAtTheTextSizeAfterANumberWasShown)
{
    FakeShapeHost host;
    host.m_showNumbers = true;
    auto make = [&]
    {
        auto pShape = std::make_unique<Shape>(wxPoint(0, 0), 0, &host);
        pShape->SetRect(50, 50, 200, 150);
        pShape->m_text = "printed idea";
        // The text size of 8 and the number size of 30 differ widely, so if the number's size
        // leaked into the printed text, the pictures would plainly differ.
        pShape->m_fontSize = 8;
        pShape->m_numberFontSize = 30;
        pShape->m_number = 9;
        return pShape;
    };
    auto pShown = make();
    auto pFresh = make();
    ShapePicture screen, printed, expected;
    // Drawing on screen first draws the number at 30 points; pFresh never goes through this step.
    DrawOn(screen, *pShown);
    printed.PaintPlain([&](wxDC& dc) { pShown->DrawPlain(dc); });
    expected.PaintPlain([&](wxDC& dc) { pFresh->DrawPlain(dc); });
    // Printing after a screen paint must match printing a shape that was never painted.
    EXPECT_TRUE(printed.SameAs(expected));
}

TEST(ShapeDraw, WithoutGraphicsContextOnlyTheBodyIsMissing)
{
    FakeShapeHost host;
    host.m_solidColour = true;
    Shape shape(wxPoint(200, 150), 0, &host);
    shape.m_text = "text";
    ShapePicture picture;
    // No graphics context is given, even though the picture has one.
    picture.Paint([&](wxDC& dc, wxGraphicsContext*) { shape.Draw(dc, nullptr); });
    EXPECT_FALSE(picture.InkBox().IsEmpty());
    // With no context the body is missing, so a pixel 2 inside the corner stays white while the
    // text still leaves ink.
    EXPECT_TRUE(picture.IsWhite(shape.m_rect.x + 2, shape.m_rect.y + 2));
}
