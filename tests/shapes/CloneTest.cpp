// Copies made by Clone (undo, the clipboard, paste) share nothing with the
// object they were made from: the original can change or go and the copy
// stays whole. Run under the sanitizers, a shared part would show up as a
// use after free.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/xml/xml.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "FakeShapeHost.h"
#include "shapes/Hex.h"
#include "HostCleanup.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace
{

// Names, attributes in their order, and children become one string, so two elements compare equal
// only when all of these match.
wxString Dump(const wxXmlNode* node)
{
    wxString out = node->GetName();
    for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
        out += " " + attr->GetName() + "=" + attr->GetValue();
    out += "\n";
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        out += Dump(child);
    return out;
}

// The node lives on the stack, and wxXmlNode deletes the children SaveToXml adds when it goes out
// of scope.
wxString ElementOf(Shape* pShape)
{
    wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
    pShape->SaveToXml(&node);
    return Dump(&node);
}

// Runs both the screen path and the print path on a 600 x 600 bitmap. The graphics context is
// destroyed before DrawPlain draws on the same DC.
void DrawBoth(Shape* pShape)
{
    wxBitmap bitmap(600, 600, 24);
    wxMemoryDC dc(bitmap);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        pShape->Draw(dc, gc.get());
    }
    pShape->DrawPlain(dc);
    dc.SelectObject(wxNullBitmap);
}

// name labels each loop pass through SCOPED_TRACE; make builds one shape of that kind for the
// given host.
struct Kind
{
    const char* name;
    std::function<Shape*(ShapeHost*)> make;
};

Cluster* MakeClusterWithMembers(ShapeHost* host)
{
    // The rectangle is set to 600 x 500 after construction so all three members lie inside it.
    // Collapsing hides them, which the copy must keep.
    auto* pCluster = new Cluster(wxPoint(300, 300), 4, host);
    pCluster->InitDefaults();
    pCluster->m_rect = wxRect(0, 0, 600, 500);
    pCluster->AddMember(new Hex(wxPoint(100, 100), 0, host));
    pCluster->AddMember(new Circle(wxPoint(300, 100), host));
    pCluster->AddMember(new Title("member title", wxPoint(50, 300), host));
    pCluster->Collapse();
    return pCluster;
}

const Kind kKinds[] = {
    {"rectangle", [](ShapeHost* h) { return new Shape(wxPoint(200, 200), 0, h); }},
    {"rounded", [](ShapeHost* h) { return new Shape(wxPoint(200, 200), 2, h); }},
    {"hexagon", [](ShapeHost* h) { return new Hex(wxPoint(200, 200), 0, h); }},
    {"flat hexagon", [](ShapeHost* h) { return new Hex(wxPoint(200, 200), 1, h); }},
    {"circle", [](ShapeHost* h) { return new Circle(wxPoint(200, 200), h); }},
    {"title", [](ShapeHost* h) { return new Title("a title", wxPoint(200, 200), h); }},
    {"line", [](ShapeHost* h) { return new Line(wxPoint(100, 100), wxPoint(300, 250), h); }},
    {"cluster", [](ShapeHost* h) { return MakeClusterWithMembers(h); }},
};

// Each kind gets text, note, link, number and selection, so the saved elements compared below have
// every field filled.
TEST(Clone, CopiesShareNothingWithTheirOriginals)
{
    for (const Kind& kind : kKinds)
    {
        SCOPED_TRACE(kind.name);
        FakeShapeHost host;
        Shape* pOriginal = kind.make(&host);
        pOriginal->m_text += " with words";
        pOriginal->m_note = "note";
        pOriginal->m_url = "https://example.org";
        pOriginal->m_number = 7;
        pOriginal->SetSelected(true);
        // The host's list owns the original; DeletePage frees it at the end of the pass.
        host.m_shapes.push_back(pOriginal);

        // Arrows to the original and, for a cluster, between its members.
        auto* pOther = new Shape(wxPoint(900, 900), 0, &host);
        host.m_shapes.push_back(pOther);
        auto connect = [&host](Shape* tail, Shape* head)
        {
            auto* pArrow = new Arrow(tail, head, 1);
            pArrow->m_canvas = &host;
            host.m_arrows.push_back(pArrow);
        };
        connect(pOriginal, pOther);
        auto* pCluster = dynamic_cast<Cluster*>(pOriginal);
        // Members 0 and 1 are the hexagon and the circle.
        if (pCluster)
            connect(pCluster->m_members[0], pCluster->m_members[1]);

        // The caller owns the copy.
        std::unique_ptr<Shape> copy(pOriginal->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(typeid(*copy), typeid(*pOriginal));
        EXPECT_EQ(copy->m_objName, pOriginal->m_objName);
        // Arrows are not copied, whether they run to the original or between its members.
        EXPECT_TRUE(copy->m_arrows.empty());
        EXPECT_TRUE(copy->m_selected);
        // A selected shape is expected to draw with pen width 4, and the copy keeps the selection.
        EXPECT_EQ(copy->m_penWidth, 4);
        EXPECT_EQ(copy->m_canvas, &host);
        EXPECT_EQ(ElementOf(copy.get()), ElementOf(pOriginal));
        if (pCluster)
        {
            auto* pCopy = static_cast<Cluster*>(copy.get());
            EXPECT_EQ(pCopy->m_expanded, pCluster->m_expanded);
            ASSERT_EQ(pCopy->m_members.size(), pCluster->m_members.size());
            for (size_t i = 0; i < pCopy->m_members.size(); ++i)
            {
                EXPECT_NE(pCopy->m_members[i], pCluster->m_members[i]);
                EXPECT_EQ(typeid(*pCopy->m_members[i]), typeid(*pCluster->m_members[i]));
                // Each member's back pointer must name the copy, not the original cluster.
                EXPECT_EQ(pCopy->m_members[i]->m_cluster, pCopy);
                EXPECT_TRUE(pCopy->m_members[i]->m_isClustered);
                EXPECT_FALSE(pCopy->m_members[i]->m_isVisible);
                EXPECT_TRUE(pCopy->m_members[i]->m_arrows.empty());
            }
        }

        // Changing the copy leaves the original as it was.
        const wxString before = ElementOf(pOriginal);
        const int fontSize = pOriginal->m_font.GetPointSize();
        copy->m_font.SetPointSize(fontSize + 10);
        copy->m_text = "changed";
        copy->m_fillColour = wxColour(1, 2, 3);
        copy->Move(wxPoint(40, 40));
        EXPECT_EQ(ElementOf(pOriginal), before);
        // The font size is checked on its own as well as through the saved element.
        EXPECT_EQ(pOriginal->m_font.GetPointSize(), fontSize);

        // The original goes with its arrows; the copy is still whole.
        DeletePage(host);
        EXPECT_TRUE(host.m_arrows.empty());
        DrawBoth(copy.get());
        EXPECT_FALSE(ElementOf(copy.get()).empty());
        // Set before the unique_ptr deletes the copy, as the other deletions in these tests do.
        copy->m_deleting = true;
    }
}

TEST(Clone, AnArrowCopiesAsAPlainShape)
{
    Shape a(wxPoint(0, 0), 0, nullptr), b(wxPoint(500, 0), 0, nullptr);
    // Constructing the arrow registers it with a and b; it is removed from both below.
    Arrow arrow(&a, &b, 2);
    std::unique_ptr<Shape> copy(arrow.Clone());
    EXPECT_EQ(typeid(*copy), typeid(Shape));
    EXPECT_EQ(copy->m_objName, "ARROW");
    EXPECT_TRUE(copy->m_arrows.empty());
    // The arrow was declared last, so it is destroyed before a and b. Detaching it first leaves
    // neither shape listing a destroyed arrow.
    a.RemoveArrow(&arrow);
    b.RemoveArrow(&arrow);
}

} // namespace
