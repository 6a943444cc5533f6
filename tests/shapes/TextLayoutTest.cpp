// Text layout: wrapping as the word-by-word rule says, and long texts laid
// out once and drawn only where they show, on shapes, lines and arrows, on
// the page and in print.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <memory>

#include "CanvasFixture.h"
#include "CountingPrinterDC.h"
#include "FakeShapeHost.h"
#include "ShapePicture.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Geometry.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/TextLayout.h"
#include "shapes/Title.h"

namespace
{

// The rule itself: each word joins the line when the whole candidate line,
// measured as the context measures it (a text of several lines as wide as
// its widest), is no wider than the width.
wxString ReferenceWrap(wxDC& dc, const wxString& text, int maxWidth)
{
    wxStringTokenizer words(text, " ");
    wxString result, line;
    while (words.HasMoreTokens())
    {
        const wxString word = words.GetNextToken();
        const wxString candidate = line.empty() ? word : line + " " + word;
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(candidate, &width, &height);
        if (width > maxWidth)
        {
            if (!result.empty())
                result += "\n";
            result += line;
            line = word;
        }
        else
        {
            line = candidate;
        }
    }
    if (!line.empty())
    {
        if (!result.empty())
            result += "\n";
        result += line;
    }
    return result;
}

wxString NumberedLines(int count, const wxString& prefix = "line")
{
    wxString text;
    for (int i = 0; i < count; ++i)
        text += wxString::Format("%s %d\n", prefix, i);
    return text;
}

wxString Words(size_t length)
{
    const wxString phrase = "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
    wxString text;
    text.reserve(length + phrase.length());
    while (text.length() < length)
        text += phrase;
    return text;
}

} // namespace

TEST(TextLayout, WrapFollowsTheWordByWordRuleAcrossLineBreaks)
{
    const wxString texts[] = {
        "first line\nsecond line that is rather long\nthird",
        "a\nb c d e f g h i j k l m n o p q r s t u v w x y z",
        "\nleading break and trailing break\n",
        "two  spaces\n\n\nand empty lines between many words of the same line",
        "tab\tinside\na word\nmore words follow here\nand here",
        "averyveryverylongwordthatcannotbebrokenanywhere\nshort\nwords after it",
        NumberedLines(60),
    };
    wxBitmap bitmap(10, 10);
    for (double scale : {1.0, 1.5})
        for (int width : {1, 40, 120, 180, 100000})
            for (const wxString& text : texts)
            {
                wxMemoryDC dc(bitmap);
                dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)));
                dc.SetUserScale(scale, scale);
                EXPECT_EQ(TextLayout::Wrap(dc, text, width), ReferenceWrap(dc, text, width))
                    << "width " << width << " at " << scale << ": " << text;
            }
}

// An empty text is one empty line, as high as the context's multi-line
// extent makes it: every text box measured from it is one line high, as it
// is for a text of one short word. (The in-place editor of a new shape is
// made as high as its text box.)
TEST(TextLayout, AnEmptyTextIsOneLineHigh)
{
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)));
    const wxSize oneLine = dc.GetMultiLineTextExtent("");
    ASSERT_GT(oneLine.y, 1);
    EXPECT_EQ(TextLayout::Extent(dc, ""), oneLine);
    TextLayout layout;
    for (const wxString& text : {wxString(), wxString("   ")})
    {
        layout.Update(dc, text, 100); // blanks alone wrap to nothing
        EXPECT_EQ(layout.Height(), oneLine.y) << "\"" << text << "\"";
        EXPECT_EQ(layout.Width(), 0);
    }

    FakeShapeHost host;
    Shape rect(wxPoint(200, 200), 0, &host);
    Hex hex(wxPoint(500, 200), 0, &host);
    Circle circle(wxPoint(800, 200), &host);
    Title title("W", wxPoint(200, 500), &host);
    Cluster cluster(wxPoint(500, 500), 2, &host);
    cluster.InitDefaults();
    Line line(wxPoint(100, 800), wxPoint(400, 800), &host);
    Shape tail(wxPoint(600, 800), 0, &host);
    Shape head(wxPoint(1000, 800), 0, &host);
    Arrow arrow(&tail, &head, 1);
    arrow.m_canvas = &host;
    for (Shape* pObject :
         std::initializer_list<Shape*>{&rect, &hex, &circle, &title, &cluster, &line, &arrow})
    {
        SCOPED_TRACE(pObject->m_objName.utf8_string());
        pObject->m_text = "W";
        pObject->CalcTextRect();
        const int withWord = pObject->m_textRect.height;
        pObject->m_text.clear();
        pObject->CalcTextRect();
        EXPECT_EQ(pObject->m_textRect.height, withWord);
    }
    EXPECT_EQ(rect.MeasureText("", 12).y, rect.MeasureText("W", 12).y);
    // The arrow goes with its ends.
    arrow.Detach();
}

class LongTextTest : public LoneCanvasTest
{
protected:
    // Paints the page; returns how many lines or runs of text it drew.
    size_t Paint()
    {
        const size_t before = TextLayout::PiecesDrawn();
        m_image = PaintToImage(m_canvas, 900, 640);
        return TextLayout::PiecesDrawn() - before;
    }
    bool InkNear(const wxPoint& windowPt) const
    {
        const wxRect around = wxRect(windowPt, wxSize(1, 1)).Inflate(60);
        for (int y = around.GetTop(); y <= around.GetBottom(); ++y)
            for (int x = around.GetLeft(); x <= around.GetRight(); ++x)
            {
                const wxColour c = PixelAt(m_image, x, y);
                if (c.Red() < 80 && c.Green() < 80 && c.Blue() < 80)
                    return true;
            }
        return false;
    }

    wxImage m_image;
};

// A text of 5,000 lines, a text of 200 KB in one word and labels of 5,000
// lines: each is laid out once, a repaint or a zoom lays nothing out again,
// and a paint draws what the window shows (some forty lines), not the whole
// text.
TEST_F(LongTextTest, LongTextsAreLaidOutOnceAndDrawnWhereTheyShow)
{
    auto* pLines = new Hex(wxPoint(200, 300), 0, m_canvas);
    pLines->m_text = NumberedLines(5000);
    m_canvas->m_shapes.push_back(pLines);
    auto* pWord = new Shape(wxPoint(650, 150), 0, m_canvas);
    pWord->m_text = wxString('x', 200000);
    m_canvas->m_shapes.push_back(pWord);
    auto* pTail = new Hex(wxPoint(500, 500), 0, m_canvas);
    auto* pHead = new Hex(wxPoint(800, 500), 1, m_canvas);
    m_canvas->m_shapes.push_back(pTail);
    m_canvas->m_shapes.push_back(pHead);
    auto* pArrow = new Arrow(pTail, pHead, 1);
    pArrow->m_canvas = m_canvas;
    pArrow->m_text = NumberedLines(5000, "label");
    m_canvas->m_arrows.push_back(pArrow);
    auto* pLine = new Line(wxPoint(50, 600), wxPoint(400, 620), m_canvas);
    pLine->m_text = NumberedLines(5000, "along");
    m_canvas->m_shapes.push_back(pLine);

    Paint();
    EXPECT_TRUE(InkNear(wxPoint(200, 300))) << "the text of many lines shows";
    EXPECT_TRUE(InkNear(wxPoint(650, 150 - 67 + 67))) << "the long word shows";
    const size_t layouts = TextLayout::LayoutsMade();
    for (double zoom : {1.0, 0.5, 1.0})
    {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        m_canvas->m_zoom = zoom;
        m_canvas->SetScale(zoom, zoom);
        const size_t drawn = Paint();
        EXPECT_GT(drawn, 20u);
        EXPECT_LT(drawn, 800u) << "lines and runs out of view are not drawn";
    }
    // The rectangle measures its text at its font size times the zoom: a new
    // zoom measures it again; nothing else is laid out again.
    EXPECT_LE(TextLayout::LayoutsMade() - layouts, 2u);

    // A change of text is laid out afresh, and shows.
    const wxImage before = m_image;
    pLines->m_text = NumberedLines(5000, "changed");
    Paint();
    EXPECT_GT(TextLayout::LayoutsMade(), layouts);
    EXPECT_FALSE(SamePixels(m_image, before));
}

// Zooming in and out again finds the texts laid out at the zoom shown
// before, and draws them exactly as it did then; a third zoom lays them out
// afresh.
TEST_F(LongTextTest, AZoomShownBeforeFindsItsTextsLaidOut)
{
    for (int i = 0; i < 3; ++i)
    {
        auto* pHex = new Hex(wxPoint(150 + i * 200, 200), 0, m_canvas);
        pHex->m_text = wxString::Format("Idea %d with a few words to wrap", i);
        m_canvas->m_shapes.push_back(pHex);
    }
    auto zoomTo = [&](double zoom)
    {
        m_canvas->m_zoom = zoom;
        m_canvas->SetScale(zoom, zoom);
        const size_t before = TextLayout::LayoutsMade();
        Paint();
        return TextLayout::LayoutsMade() - before;
    };
    EXPECT_GT(zoomTo(1.0), 0u);
    const wxImage atOne = m_image;
    EXPECT_GT(zoomTo(0.5), 0u);
    const wxImage atHalf = m_image;
    EXPECT_EQ(zoomTo(1.0), 0u);
    EXPECT_TRUE(SamePixels(m_image, atOne));
    EXPECT_EQ(zoomTo(0.5), 0u);
    EXPECT_TRUE(SamePixels(m_image, atHalf));
    EXPECT_GT(zoomTo(0.75), 0u);
}

// A long text prints the lines the page shows: a text of 20,000 lines, one of
// a megabyte of words and one of 100,000 combining accents, on a shape, a
// hexagon, a cluster's title and a free title, at the sheet's scale (a print
// preview shrinks it) and at the page's own.
TEST(LongTextPrint, ALongTextPrintsTheLinesThePageShows)
{
    const wxString texts[] = {NumberedLines(20000), Words(1000000),
                              "e" + wxString(wxUniChar(0x301), 100000)};
    FakeShapeHost host;
    for (const wxString& text : texts)
    {
        Shape bodiless(wxPoint(0, 0), 1, &host);
        bodiless.SetRect(40, 60, 180, 135);
        Hex hex(wxPoint(500, 200), 0, &host);
        Cluster cluster(wxPoint(0, 0), 1, &host);
        cluster.InitDefaults();
        cluster.SetRect(200, 350, 400, 200);
        Title title("", wxPoint(650, 40), &host);
        for (Shape* pObject : std::initializer_list<Shape*>{&bodiless, &hex, &cluster, &title})
            for (double scale : {1.0, 0.37})
            {
                SCOPED_TRACE(testing::Message() << pObject->m_objName << ", " << text.length()
                                                << " characters at " << scale);
                pObject->m_text = text;
                // A title fits its box to a new text over its first layouts.
                pObject->CalcTextRect();
                pObject->CalcTextRect();
                ShapePicture page(900, 600), printed(900, 600);
                page.Paint([&](wxDC& dc, wxGraphicsContext*) { pObject->DrawText(dc); }, scale);
                printed.Paint([&](wxDC& dc, wxGraphicsContext*) { pObject->DrawTextPlain(dc); },
                              scale);
                if (pObject == &bodiless || pObject == &hex)
                {
                    EXPECT_FALSE(printed.InkBox().IsEmpty()) << "a text centred in view";
                }
                // A title prints its text wrapped to its box, and the page
                // shows it as its text breaks it: the same lines when each
                // of them fits the box.
                if (pObject != &title || &text != &texts[1])
                {
                    EXPECT_TRUE(printed.SameAs(page));
                }
            }
    }
}

// A long label prints where the whole label, drawn at once, would print:
// along a line, a straight arrow and the middle run of stairs, at several
// slopes.
TEST(LongTextPrint, ALongLabelPrintsWhereTheWholeLabelWould)
{
    // Lines of several widths, one of them long enough to be drawn in runs.
    wxString label;
    for (int i = 0; i < 50; ++i)
        label += wxString::Format("label line %d %s\n", i, wxString('x', 60 + i % 10));
    label += wxString('i', 2 * TextLayout::kRun + 50);
    ASSERT_TRUE(TextLayout::IsLong(label));
    const wxPoint ends[][2] = {
        {{300, 800}, {1300, 800}}, {{300, 500}, {1300, 1100}}, {{800, 300}, {820, 1300}}};
    for (const auto& end : ends)
        for (int kind = 0; kind < 3; ++kind)
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " from " << end[0].x << ","
                                            << end[0].y << " to " << end[1].x << "," << end[1].y);
            std::unique_ptr<Shape> pObject;
            if (kind == 0)
            {
                pObject = std::make_unique<Line>(end[0], end[1], nullptr);
            }
            else
            {
                auto pArrow = std::make_unique<Arrow>(nullptr, nullptr, kind);
                pArrow->m_hidden = false;
                pArrow->m_tailPt = pArrow->m_path[0] = pArrow->m_path[1] = end[0];
                pArrow->m_headPt = pArrow->m_path[2] = pArrow->m_path[3] = end[1];
                pObject = std::move(pArrow);
            }
            auto printLabel = [&](wxDC& dc)
            {
                if (kind == 0)
                    static_cast<Line&>(*pObject).DrawLabelPlain(dc);
                else if (kind == 1)
                    static_cast<Arrow&>(*pObject).DrawStraightLabelPlain(dc);
                else
                    static_cast<Arrow&>(*pObject).DrawStairsLabelPlain(dc);
            };
            pObject->m_text = label;
            // The label drawn whole, as one text of several lines.
            ShapePicture whole(1600, 1600), printed(1600, 1600);
            whole.PaintPlain(
                [&](wxDC& dc)
                {
                    dc.SetFont(pObject->m_font);
                    wxCoord w = 0, h = 0;
                    dc.GetTextExtent(label, &w, &h);
                    const wxPoint& from = end[0];
                    const wxPoint& to = end[1];
                    const int mx = (from.x + to.x) / 2, my = (from.y + to.y) / 2;
                    if (kind == 2)
                    {
                        const double a = Arrow::LabelAngle(from.x, from.y, to.x, to.y);
                        dc.DrawRotatedText(label, mx - w / 2, my - h / 2 - 20, a * 180 / M_PI);
                        return;
                    }
                    const double a = kind == 0 ? UprightAngle(to.x, to.y, from.x, from.y)
                                               : Arrow::LabelAngle(from.x, from.y, to.x, to.y);
                    dc.DrawRotatedText(label,
                                       int(mx - (w / 2) * std::cos(a) + (h / 2) * std::sin(a)),
                                       int(my - (w / 2) * std::sin(a) - (h / 2) * std::cos(a)) - 20,
                                       -a * 180 / M_PI);
                });
            printed.PaintPlain(printLabel);
            const wxRect wholeInk = whole.InkBox();
            const wxRect ink = printed.InkBox();
            ASSERT_FALSE(wholeInk.IsEmpty());
            ASSERT_FALSE(ink.IsEmpty());
            EXPECT_NEAR(ink.x, wholeInk.x, 3);
            EXPECT_NEAR(ink.y, wholeInk.y, 3);
            EXPECT_NEAR(ink.GetRight(), wholeInk.GetRight(), 3);
            EXPECT_NEAR(ink.GetBottom(), wholeInk.GetBottom(), 3);
        }
}

// What printing keeps is kept for the label it was made for: an arrow moved
// since, or given another label, prints as a new arrow would, in every style.
TEST(LongTextPrint, AKeptPrintedLabelFollowsItsArrow)
{
    wxString longLabel;
    while (!TextLayout::IsLong(longLabel))
        longLabel += "a label of many words ";
    auto place = [](Arrow& arrow, wxPoint tail, wxPoint head)
    {
        arrow.m_tailPt = arrow.m_path[0] = tail;
        arrow.m_headPt = arrow.m_path[3] = head;
        arrow.m_path[1] = wxPoint((tail.x + head.x) / 2, tail.y);
        arrow.m_path[2] = wxPoint((tail.x + head.x) / 2, head.y);
    };
    for (int style : {1, 2, 4})
        for (const wxString& text : {wxString("a short label"), longLabel})
            for (bool moveOnly : {true, false})
            {
                SCOPED_TRACE(testing::Message()
                             << "style " << style << ", " << text.length()
                             << (moveOnly ? ", moved" : ", moved and relabelled"));
                Arrow arrow(nullptr, nullptr, style);
                arrow.m_hidden = false;
                place(arrow, wxPoint(100, 300), wxPoint(500, 300));
                arrow.m_text = moveOnly ? text : wxString("the first label");
                ShapePicture printed(600, 600), fresh(600, 600);
                printed.PaintPlain([&](wxDC& dc) { arrow.DrawPlain(dc); });
                place(arrow, wxPoint(100, 450), wxPoint(450, 150));
                arrow.m_text = text;
                printed.PaintPlain([&](wxDC& dc) { arrow.DrawPlain(dc); });

                Arrow other(nullptr, nullptr, style);
                other.m_hidden = false;
                place(other, wxPoint(100, 450), wxPoint(450, 150));
                other.m_text = text;
                fresh.PaintPlain([&](wxDC& dc) { other.DrawPlain(dc); });
                EXPECT_TRUE(printed.SameAs(fresh));
            }
}

// A short text is measured on the printer's own context, which may measure
// otherwise than another at the same scale (the PostScript printer measures
// with its own font metrics): what one kind of printer laid out is not what
// another prints.
TEST(PrintedText, AShortTextIsLaidOutAgainForAnotherKindOfPrinter)
{
    FakeShapeHost host;
    const wxString text = "a few words that wrap onto several lines in the box";
    Shape printedBefore(wxPoint(200, 150), 0, &host);
    Shape fresh(wxPoint(200, 150), 0, &host);
    printedBefore.m_text = fresh.m_text = text;
    {
        CountingPrinterDC printer;
        ASSERT_TRUE(printer.IsOk());
        printedBefore.DrawPlain(printer);
        EXPECT_GT(printer.Tally().measuredChars, 0u);
    }
    ShapePicture printed(400, 300), expected(400, 300);
    printed.PaintPlain([&](wxDC& dc) { printedBefore.DrawPlain(dc); });
    expected.PaintPlain([&](wxDC& dc) { fresh.DrawPlain(dc); });
    EXPECT_TRUE(printed.SameAs(expected));
}
