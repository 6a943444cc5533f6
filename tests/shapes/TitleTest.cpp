#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <typeinfo>

#include "ElementTree.h"
#include "FakeShapeHost.h"
#include "RouteCheck.h"
#include "ShapePicture.h"
#include "shapes/Arrow.h"
#include "shapes/TextLayout.h"
#include "shapes/Title.h"

namespace
{
void DrawOn(ShapePicture& picture, Shape& shape)
{
    picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { shape.Draw(dc, gc); });
}
} // namespace

TEST(Title, ConstructionFitsTheText)
{
    FakeShapeHost host;
    Title title("Chapter one", wxPoint(300, 200), &host);
    const wxSize text = title.MeasureText("Chapter one", 18);
    // The box drawing keeps from the start: a paint changes nothing saved.
    EXPECT_EQ(title.m_rect, wxRect(300, 200, text.x + 10, text.y + 10));
    EXPECT_EQ(title.m_textRect, title.m_rect);
    EXPECT_EQ(title.m_anchor, wxPoint(300, 200));
    EXPECT_EQ(title.m_objName, "TITLE");
    EXPECT_EQ(title.m_style, 0);
    EXPECT_EQ(title.m_fillColour, *wxWHITE);
    EXPECT_EQ(title.m_penColour, *wxWHITE);
    EXPECT_EQ(title.m_penWidth, 0);
    EXPECT_EQ(title.m_font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(title.m_fontSize, 18);

    ShapePicture picture;
    DrawOn(picture, title);
    EXPECT_EQ(title.m_rect, wxRect(300, 200, text.x + 10, text.y + 10));

    Title loose("x", wxPoint(0, 0), nullptr);
    EXPECT_EQ(loose.m_fontSize, 30);
    EXPECT_EQ(loose.m_textColour, *wxBLACK);
    EXPECT_EQ(loose.m_numberFontSize, 12);
}

TEST(Title, MeasuresInBoldWithoutTheZoom)
{
    FakeShapeHost host;
    Title title("Heading", wxPoint(10, 10), &host);
    Shape plain(wxPoint(0, 0), 0, nullptr);
    EXPECT_GT(title.m_rect.width - 10, plain.MeasureText("Heading", 18).x);
    const wxRect atOne = title.m_rect;
    host.m_zoom = 2.5;
    title.CalcTextRect();
    EXPECT_EQ(title.m_rect, atOne);
}

TEST(Title, NewTextIsRefittedAtTheSameCorner)
{
    FakeShapeHost host;
    Title title("Short", wxPoint(40, 50), &host);
    const int shortWidth = title.m_rect.width;
    title.m_text = "Somewhat longer";
    title.CalcTextRect();
    EXPECT_EQ(title.m_rect.GetTopLeft(), wxPoint(40, 50));
    EXPECT_GT(title.m_rect.width, shortWidth);
    title.m_text = "A very much longer heading that cannot fit on the previous width";
    title.CalcTextRect();
    EXPECT_EQ(title.m_rect.GetTopLeft(), wxPoint(40, 50));
}

// The box of a title is its text as drawn, unwrapped, whatever width the
// box had before (a file may give any, or none): one measure gives the box
// every later one keeps, long texts included, as a reopen of the saved title
// shows it.
TEST(Title, OneMeasureGivesTheBoxThatHoldsStill)
{
    FakeShapeHost host;
    wxString pages;
    while (pages.length() <= TextLayout::kLongText)
        pages += "a title of pages that keeps going ";
    const struct
    {
        wxString text;
        int width; // the box's width before measuring: 0 when a file gives none
    } cases[] = {
        {"title 2", 0},
        {"A very much longer heading that cannot fit on the previous width", 60},
        {"A very much longer heading that cannot fit on the previous width", 180},
        {"Two lines\nof its own, the second one longer", 0},
        {"x", 500},
        {pages, 0},
        {pages, 60},
        {pages, 180},
        {pages, 5000},
    };
    wxRect first;
    wxString firstText;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text.Left(40) << " from width " << c.width);
        Title title(wxPoint(40, 50), &host);
        title.m_text = c.text;
        title.m_rect = wxRect(40, 50, c.width, 0); // as read
        title.CalcTextRect();
        const wxRect measured = title.m_rect;
        title.CalcTextRect();
        EXPECT_EQ(title.m_rect, measured);
        EXPECT_EQ(title.m_textRect, measured);
        EXPECT_EQ(measured.GetTopLeft(), wxPoint(40, 50));
        // The same text gives the same box from any width.
        if (c.text == firstText)
            EXPECT_EQ(measured, first);
        first = measured;
        firstText = c.text;
    }
}

// The box is measured once and kept until the text or the size changes: on
// random runs of edits, paints, saves, moves and copies, the box a title has
// wherever it is needed is the one a title made anew with its text and size
// at its corner measures, and nothing is measured twice for the same text
// and size.
TEST(Title, TheKeptBoxIsTheOneMeasuringAnewGives)
{
    FakeShapeHost host;
    wxString pages;
    while (pages.length() <= TextLayout::kLongText)
        pages += "pages of a title ";
    const wxString texts[] = {"", "A", "A title", "Two lines\nof a title", pages};
    const int sizes[] = {1, 9, 18, 40};
    std::mt19937 random(5);
    auto pick = [&random](size_t count) { return size_t(random() % count); };
    std::unique_ptr<Shape> pTitle(new Title("Start", wxPoint(10, 20), &host));
    for (int step = 0; step < 300; ++step)
    {
        SCOPED_TRACE(step);
        const wxString text = pTitle->m_text;
        const int size = pTitle->m_fontSize;
        const size_t measured = Title::BoxesMeasured();
        switch (pick(7))
        {
        case 0:
            pTitle->m_text = texts[pick(std::size(texts))];
            break;
        case 1:
            pTitle->m_fontSize = sizes[pick(std::size(sizes))];
            break;
        case 2:
        {
            ShapePicture picture;
            DrawOn(picture, *pTitle);
            break;
        }
        case 3:
        {
            wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
            pTitle->SaveToXml(&node);
            EXPECT_EQ(node.GetAttribute("width"), wxString::Format("%d", pTitle->m_rect.width));
            break;
        }
        case 4:
            pTitle->Move(wxPoint(int(pick(21)) - 10, int(pick(21)) - 10));
            break;
        case 5:
            pTitle.reset(pTitle->Clone());
            break;
        default:
            pTitle->CalcTextRect();
            break;
        }
        // What a paint or a save finds, checked without changing the title
        // unless it was stale.
        const bool stale = pTitle->m_text != text || pTitle->m_fontSize != size;
        pTitle->CalcTextRect();
        EXPECT_EQ(Title::BoxesMeasured() - measured, stale ? 1u : 0u);
        Title fresh(pTitle->m_text, pTitle->m_rect.GetTopLeft(), &host);
        fresh.m_fontSize = pTitle->m_fontSize;
        fresh.CalcTextRect();
        EXPECT_EQ(pTitle->m_rect, fresh.m_rect);
        EXPECT_EQ(pTitle->m_textRect, pTitle->m_rect);
    }
}

// A title made for an element that it was not read into has no box of its
// text until it is measured (when it is first drawn), and a new text changes
// its box: the arrows that end on it follow the box it has then.
TEST(Title, ArrowsFollowTheBoxThatMeasuringGivesIt)
{
    FakeShapeHost host;
    Title title(wxPoint(100, 300), &host);
    title.m_text = "Read back";
    title.SetRect(100, 300, 400, 120); // as stored, larger than its text
    Shape other(wxPoint(900, 200), 0, &host);
    Arrow straight(&title, &other, 1);
    Arrow stairs(&other, &title, 2);
    const wxPoint storedTail = straight.m_tailPt;

    ShapePicture picture;
    DrawOn(picture, title);
    ASSERT_NE(title.m_rect.width, 400);
    EXPECT_NE(straight.m_tailPt, storedTail);
    EXPECT_TRUE(RouteCheck::RoutedAnew(straight));
    EXPECT_TRUE(RouteCheck::RoutedAnew(stairs));

    title.m_text = "Read back, and then given a longer text";
    title.CalcTextRect();
    EXPECT_TRUE(RouteCheck::RoutedAnew(straight));
    EXPECT_TRUE(RouteCheck::RoutedAnew(stairs));
    straight.Detach();
    stairs.Detach();
}

// A title read from a file keeps the box the file gives, fitted to its text
// or not, without measuring; one read without a box gets its text's.
TEST(Title, ReadKeepsTheBoxTheFileGivesElseFitsOne)
{
    FakeShapeHost host;
    Title fitted("Read back", wxPoint(100, 300), &host);
    const struct
    {
        const char* width;
        const char* height;
        wxRect box;
    } cases[] = {
        {"400", "120", wxRect(100, 300, 400, 120)},
        {"12", "8", wxRect(100, 300, 12, 8)},
        {nullptr, nullptr, fitted.m_rect},
        {"0", "40", fitted.m_rect},
        {"400", "-3", fitted.m_rect},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.width ? c.width : "none"));
        wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
        node.AddAttribute("ObjName", "TITLE");
        node.AddAttribute("x", "100");
        node.AddAttribute("y", "300");
        if (c.width)
            node.AddAttribute("width", c.width);
        if (c.height)
            node.AddAttribute("height", c.height);
        node.AddAttribute("text", "Read back");
        node.AddAttribute("fontsize", "18");
        Title title(wxPoint(100, 300), &host);
        const size_t measured = Title::BoxesMeasured();
        title.LoadFromXml(TreeOf(node).Root());
        EXPECT_EQ(title.m_rect, c.box);
        EXPECT_EQ(Title::BoxesMeasured() - measured, c.box == fitted.m_rect ? 1u : 0u);
        ShapePicture picture;
        DrawOn(picture, title);
        EXPECT_EQ(title.m_rect, c.box) << "a paint keeps it";
    }
}

TEST(Title, HitTest)
{
    FakeShapeHost host;
    Title title("Hit me", wxPoint(40, 50), &host);
    EXPECT_TRUE(title.Contains(wxPoint(41, 51)));
    EXPECT_FALSE(title.Contains(wxPoint(39, 51)));
    EXPECT_FALSE(title.Contains(wxPoint(40 + title.m_rect.width, 51)));
}

TEST(TitleDraw, OnlyTextAndARedFrameWhenSelected)
{
    FakeShapeHost host;
    host.m_showNumbers = true;
    Title title("Title", wxPoint(50, 50), &host);
    title.m_number = 4;
    title.m_url = "https://example.org";
    title.m_note = "note";
    ShapePicture picture;
    DrawOn(picture, title);
    const wxRect ink = picture.InkBox();
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_TRUE(title.m_rect.Contains(ink)) << "no icon or number outside";
    for (int y = ink.y; y < ink.GetBottom(); ++y)
        for (int x = ink.x; x < ink.GetRight(); ++x)
            EXPECT_FALSE(picture.At(x, y).Red() > 200 && picture.At(x, y).Green() < 80);

    // Only the text: the same picture as the bare label.
    ShapePicture bare;
    Title plain("Title", wxPoint(50, 50), &host);
    DrawOn(bare, plain);
    EXPECT_TRUE(bare.SameAs(picture));

    title.SetSelected(true);
    DrawOn(picture, title);
    const wxColour frame = picture.At(50, 50 + title.m_rect.height / 2);
    EXPECT_EQ(frame, *wxRED);
    EXPECT_EQ(title.m_penWidth, 4);
}

// A paint changes nothing that is saved: whatever a title holds, its element
// is the same before and after drawing it. Unselected, a title keeps the pen
// width 0 it starts with, selected or not before.
TEST(TitleDraw, DrawingATitleChangesNothingItSaves)
{
    FakeShapeHost host;
    const std::vector<std::function<void(Title&)>> states = {
        [](Title&) {},
        [](Title& t) { t.SetSelected(true); },
        [](Title& t)
        {
            t.SetSelected(true);
            t.SetSelected(false);
        },
        [](Title& t)
        {
            // As a file may hold them.
            t.m_penColour = *wxBLUE;
            t.m_penWidth = 3;
        },
        [](Title& t)
        {
            t.m_penWidth = 1;
            t.m_isVisible = false;
        },
    };
    for (size_t i = 0; i < states.size(); ++i)
    {
        SCOPED_TRACE(i);
        Title title("Title", wxPoint(50, 50), &host);
        states[i](title);
        wxXmlNode before(wxXML_ELEMENT_NODE, "Shape");
        title.SaveToXml(&before);
        ShapePicture picture;
        DrawOn(picture, title);
        DrawOn(picture, title);
        wxXmlNode after(wxXML_ELEMENT_NODE, "Shape");
        title.SaveToXml(&after);
        for (wxXmlAttribute* pAttribute = before.GetAttributes(); pAttribute;
             pAttribute = pAttribute->GetNext())
            EXPECT_EQ(after.GetAttribute(pAttribute->GetName()), pAttribute->GetValue())
                << pAttribute->GetName();
    }

    Title title("Title", wxPoint(50, 50), &host);
    EXPECT_EQ(title.m_penWidth, 0);
    title.SetSelected(true);
    EXPECT_EQ(title.m_penWidth, 4);
    title.SetSelected(false);
    EXPECT_EQ(title.m_penWidth, 0);
    title.m_isVisible = false;
    ShapePicture picture;
    DrawOn(picture, title);
    EXPECT_TRUE(picture.InkBox().IsEmpty());
}

// A new font size or text is saved with the box it gives, painted or not,
// and the arrows that end on the title follow that box.
TEST(Title, ANewSizeOrTextIsSavedWithItsBox)
{
    FakeShapeHost host;
    const std::vector<std::function<void(Shape&)>> changes = {
        [](Shape& t) { t.m_fontSize = 40; },
        [](Shape& t) { t.m_fontSize = 9; },
        [](Shape& t) { t.m_text = "Another, longer text"; },
    };
    for (size_t i = 0; i < changes.size(); ++i)
    {
        SCOPED_TRACE(i);
        Title title("Chapter one", wxPoint(300, 200), &host);
        Shape other(wxPoint(900, 200), 0, &host);
        Arrow arrow(&title, &other, 2);
        changes[i](title);
        wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
        title.SaveToXml(&node);

        std::unique_ptr<Shape> pPainted(new Title("Chapter one", wxPoint(300, 200), &host));
        changes[i](*pPainted);
        ShapePicture picture;
        DrawOn(picture, *pPainted);
        EXPECT_EQ(node.GetAttribute("width"), wxString::Format("%d", pPainted->m_rect.width));
        EXPECT_EQ(node.GetAttribute("height"), wxString::Format("%d", pPainted->m_rect.height));
        EXPECT_EQ(title.m_rect, pPainted->m_rect);
        EXPECT_TRUE(RouteCheck::RoutedAnew(arrow));
        arrow.Detach();
    }
}

TEST(TitleDraw, PrintedBoxed)
{
    FakeShapeHost host;
    Title title("Title", wxPoint(50, 50), &host);
    ShapePicture picture;
    picture.PaintPlain([&](wxDC& dc) { title.DrawPlain(dc); });
    EXPECT_EQ(picture.At(50, 52), *wxBLACK);
    EXPECT_EQ(picture.At(52, 50), *wxBLACK);
    EXPECT_EQ(picture.At(51, 51), *wxWHITE);
}

TEST(Title, Clone)
{
    FakeShapeHost host;
    Title title("Clone me", wxPoint(50, 50), &host);
    std::unique_ptr<Shape> pCopy(title.Clone());
    EXPECT_EQ(typeid(*pCopy), typeid(Title));
    EXPECT_EQ(pCopy->m_text, "Clone me");
    EXPECT_EQ(pCopy->m_rect, title.m_rect);
    EXPECT_EQ(pCopy->m_font.GetWeight(), wxFONTWEIGHT_BOLD);
}
