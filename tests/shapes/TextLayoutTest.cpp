// Text layout: wrapping as the word-by-word rule says, and long texts laid
// out once and drawn only where they show, on shapes, lines and arrows.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/tokenzr.h>

#include "CanvasFixture.h"
#include "FakeShapeHost.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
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
