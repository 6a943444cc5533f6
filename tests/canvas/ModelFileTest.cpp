// The model file of a page: writing and reading every kind of object, what
// the reader makes of unusual files, the save question, and that a failed
// save or an unreadable file never costs the user a file; and the document
// itself, written from and read into lists on a host without a window.
#include <gtest/gtest.h>

#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/statusbr.h>
#include <wx/xml/xml.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "CanvasFixture.h"
#include "DialogExpect.h"
#include "HostedModel.h"
#include "FileSizeLimit.h"
#include "RouteCheck.h"
#include "canvas/CommandIds.h"
#include "canvas/ModelFile.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/ModelNumbers.h"
#include "shapes/TextLayout.h"
#include "shapes/Title.h"

namespace
{

Shape* AddFree(HexlumeCanvas* page, Shape* pShape)
{
    page->m_shapes.push_back(pShape);
    return pShape;
}

Shape* AddRect(HexlumeCanvas* page, const wxRect& rect, int style = 0)
{
    auto* pShape = new Shape(rect.GetPosition(), style, page);
    pShape->m_rect = rect;
    return AddFree(page, pShape);
}

Arrow* Connect(HexlumeCanvas* page, Shape* tail, Shape* head, int style,
               const wxString& text = wxString())
{
    auto* pArrow = new Arrow(tail, head, style);
    pArrow->m_canvas = page;
    pArrow->m_text = text;
    page->m_arrows.push_back(pArrow);
    return pArrow;
}

Cluster* AddCluster(HexlumeCanvas* page, const wxRect& rect, const std::vector<Shape*>& members)
{
    auto* pCluster = new Cluster(rect.GetPosition(), 2, page);
    pCluster->InitDefaults();
    pCluster->m_rect = rect;
    for (Shape* pMember : members)
        pCluster->AddMember(pMember);
    page->m_clusters.push_back(pCluster);
    return pCluster;
}

// A model that holds every kind, texts of several lines and characters XML
// must escape, an expanded and a collapsed cluster, and arrows of each style.
// Objects are created in an order unlike the file's.
void BuildEveryKind(HexlumeCanvas* page)
{
    Shape* pRect = AddRect(page, wxRect(50, 50, 180, 135));
    pRect->m_text = "first line\nsecond\tcolumn\r\nthird & <fourth> \"quoted\" 'single'";
    pRect->m_note = "a note\n\non three lines";
    pRect->m_url = "https://example.org/?a=1&b=2";
    pRect->m_number = 3;
    Shape* pRounded = AddRect(page, wxRect(300, 50, 180, 135), 2);
    pRounded->m_text = wxString::FromUTF8("arrondi, déjà vu ✓");
    pRounded->m_fileName = "/home/someone/plans/next.hxm";
    Shape* pCircle = AddFree(page, new Circle(wxPoint(600, 50), page));
    pCircle->m_text = "circle";
    Shape* pHex = AddFree(page, new Hex(wxPoint(150, 400), 0, page));
    pHex->m_text = "pointy\nhexagon";
    Shape* pFlat = AddFree(page, new Hex(wxPoint(450, 400), 1, page));
    pFlat->m_text = "flat";
    Shape* pTitle = AddFree(page, new Title("A title\nover two lines", wxPoint(700, 350), page));
    // As drawing the page lays it out: reading a title that arrows end on
    // measures it so.
    pTitle->CalcTextRect();
    auto* pLine = new Line(wxPoint(50, 700), wxPoint(400, 760), page);
    pLine->m_text = "line\nlabel";
    pLine->m_fillColour = wxColour(200, 10, 30);
    pLine->SetLineWidth(5);
    AddFree(page, pLine);

    Shape* pMember1 = AddFree(page, new Hex(wxPoint(1100, 150), 0, page));
    pMember1->m_text = "member one";
    Shape* pMember2 = AddFree(page, new Hex(wxPoint(1100, 360), 0, page));
    Cluster* pOpen = AddCluster(page, wxRect(950, 20, 320, 480), {pMember1, pMember2});
    pOpen->m_text = "Open\ncluster";
    Shape* pMember3 = AddRect(page, wxRect(1050, 700, 180, 135));
    pMember3->m_text = "hidden member";
    Shape* pMember4 = AddFree(page, new Circle(wxPoint(1050, 850), page));
    Cluster* pClosed = AddCluster(page, wxRect(900, 600, 500, 500), {pMember3, pMember4});
    pClosed->m_text = "Collapsed";
    pClosed->Collapse();

    Connect(page, pRect, pRounded, 1, "straight\nlabel");
    Connect(page, pHex, pFlat, 2, "stairs");
    Connect(page, pRounded, pCircle, 4, "curved & \"quoted\"");
    Connect(page, pCircle, pTitle, 3);
    Connect(page, pFlat, pOpen, 1, "to a cluster");
    Connect(page, pOpen, pClosed, 4);

    page->m_lastNumber = 17;
    page->m_solidColour = true;
    page->m_zoom = 1.5;
}

// Element names of the root's children, in file order.
std::vector<wxString> ChildNames(const wxString& path)
{
    std::vector<wxString> names;
    wxXmlDocument doc;
    if (!doc.Load(path, "UTF-8"))
        return names;
    for (wxXmlNode* pNode = doc.GetRoot()->GetChildren(); pNode; pNode = pNode->GetNext())
        if (pNode->GetType() == wxXML_ELEMENT_NODE)
            names.push_back(pNode->GetName());
    return names;
}

// The model file with the given root attributes and children.
std::string ModelText(const std::string& rootAttributes, const std::string& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HexlumeModel " + rootAttributes + ">\n" +
           children + "</HexlumeModel>\n";
}

std::string RectElement(int x, int y, int w, int h, const std::string& extra = "")
{
    return "<Shape ObjName=\"RECTANGLE\" style=\"0\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" IsVisible=\"1\" " + extra + "/>\n";
}

std::string ClusterElement(int x, int y, int w, int h, const std::string& members = "")
{
    return "<Cluster ObjName=\"CLUSTER\" style=\"2\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" IsVisible=\"1\" IsExpanded=\"1\">\n" + members + "</Cluster>\n";
}

std::string ArrowElement(int headX, int headY, int tailX, int tailY, int style = 1)
{
    return "<Arrow ObjName=\"ARROW\" style=\"" + std::to_string(style) + "\" headX=\"" +
           std::to_string(headX) + "\" headY=\"" + std::to_string(headY) + "\" tailX=\"" +
           std::to_string(tailX) + "\" tailY=\"" + std::to_string(tailY) + "\" text=\"\"/>\n";
}

class ModelFileTest : public FramedCanvasTest
{
protected:
    // Loads text as a model file into the page.
    void Load(const std::string& text)
    {
        ASSERT_TRUE(WriteFileBytes(m_dir.File("in.hxm"), text));
        ASSERT_TRUE(m_canvas->LoadModel(m_dir.File("in.hxm"), true));
    }

    TempDir m_dir;
};

} // namespace

TEST_F(ModelFileTest, EveryKindSavesLoadsAndSavesAgainToTheSameBytes)
{
    BuildEveryKind(m_canvas);
    m_canvas->m_modified = true;
    wxString first = m_dir.File("first.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(first));
    EXPECT_FALSE(m_canvas->m_modified);
    EXPECT_EQ(m_canvas->m_fileName, first);

    const std::string bytes = ReadFileBytes(first);
    // Line breaks, tabs and returns inside values are character references.
    for (const char* escaped :
         {"first line&#xA;second&#x9;column&#xD;&#xA;third &amp; &lt;fourth&gt; "
          "&quot;quoted&quot; 'single'",
          "a note&#xA;&#xA;on three lines", "line&#xA;label", "Open&#xA;cluster",
          "straight&#xA;label"})
        EXPECT_NE(bytes.find(escaped), std::string::npos) << escaped;
    EXPECT_EQ(
        bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HexlumeModel version=\"1.6.10\" "
                    "zoom=\"1.500000\" ",
                    0),
        0u);
    // Clusters, then free shapes, then arrows, whatever the creation order.
    const std::vector<wxString> order = ChildNames(first);
    const std::vector<wxString> expected = {"Cluster", "Cluster", "Shape", "Shape", "Shape",
                                            "Shape",   "Shape",   "Shape", "Shape", "Arrow",
                                            "Arrow",   "Arrow",   "Arrow", "Arrow", "Arrow"};
    EXPECT_EQ(order, expected);

    // A second page reads it back...
    HexlumeCanvas* second = m_frame->CreateCanvas();
    ASSERT_TRUE(second->LoadModel(first, true));
    EXPECT_EQ(second->m_fileName, first);
    EXPECT_FALSE(second->m_modified);
    ASSERT_EQ(second->m_shapes.size(), m_canvas->m_shapes.size());
    ASSERT_EQ(second->m_clusters.size(), 2u);
    ASSERT_EQ(second->m_arrows.size(), 6u);
    EXPECT_DOUBLE_EQ(second->m_zoom, 1.5);
    EXPECT_TRUE(second->m_solidColour);
    EXPECT_EQ(second->m_lastNumber, 17);
    for (size_t i = 0; i < m_canvas->m_shapes.size(); ++i)
    {
        EXPECT_EQ(second->m_shapes[i]->m_objName, m_canvas->m_shapes[i]->m_objName);
        EXPECT_EQ(second->m_shapes[i]->m_text, m_canvas->m_shapes[i]->m_text);
        EXPECT_EQ(second->m_shapes[i]->m_note, m_canvas->m_shapes[i]->m_note);
        EXPECT_EQ(second->m_shapes[i]->m_canvas, second);
    }
    auto* pLine = dynamic_cast<Line*>(second->m_shapes[6]);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->m_lineWidth, 5);
    EXPECT_EQ(pLine->m_fillColour, wxColour(200, 10, 30));
    Cluster* pClosed = second->m_clusters[1];
    EXPECT_FALSE(pClosed->m_expanded);
    ASSERT_EQ(pClosed->m_members.size(), 2u);
    EXPECT_FALSE(pClosed->m_members[0]->m_isVisible);
    EXPECT_EQ(pClosed->m_members[0]->m_cluster, pClosed);
    EXPECT_EQ(second->m_clusters[0]->m_text, "Open\ncluster");
    for (size_t i = 0; i < second->m_arrows.size(); ++i)
    {
        Arrow* pOld = m_canvas->m_arrows[i];
        Arrow* pNew = second->m_arrows[i];
        EXPECT_EQ(pNew->m_arrowStyle, pOld->m_arrowStyle);
        EXPECT_EQ(pNew->m_text, pOld->m_text);
        EXPECT_EQ(pNew->m_canvas, second);
    }
    // Ends found again: arrow 4 goes from the flat hexagon to the open cluster.
    EXPECT_EQ(second->m_arrows[4]->m_tail, second->m_shapes[4]);
    EXPECT_EQ(second->m_arrows[4]->m_head, second->m_clusters[0]);

    // ...and writes the very same bytes.
    wxString again = m_dir.File("again.hxm");
    ASSERT_TRUE(second->SaveModel(again));
    EXPECT_EQ(ReadFileBytes(again), bytes);
    second->Destroy();
}

TEST_F(ModelFileTest, AnEmptyPageWritesTheRootWithItsSevenAttributes)
{
    m_frame->m_clusterShape = 4;
    wxString path = m_dir.File("empty.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));
    EXPECT_EQ(ReadFileBytes(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<HexlumeModel version=\"1.6.10\" zoom=\"1.000000\" "
                                   "scrollposV=\"0\" scrollposH=\"0\" solidColor=\"0\" "
                                   "defaultClusterShape=\"4\" lastnumber=\"0\"/>\n");
}

TEST_F(ModelFileTest, AnEmptyPathSavesToThePageFileAndANewPathIsAdopted)
{
    const wxString own = m_dir.File("own.hxm");
    wxString path = own;
    ASSERT_TRUE(m_canvas->SaveModel(path));
    AddRect(m_canvas, wxRect(0, 0, 100, 100));
    m_canvas->m_modified = true;

    wxString empty;
    ASSERT_TRUE(m_canvas->SaveModel(empty));
    EXPECT_EQ(empty, own) << "the argument receives the page's file";
    EXPECT_EQ(ChildNames(own).size(), 1u);
    EXPECT_FALSE(m_canvas->m_modified);

    wxString other = m_dir.File("other.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(other));
    EXPECT_EQ(m_canvas->m_fileName, other);
}

TEST_F(ModelFileTest, AReopenedModelComesBackAtTheScrollPositionItWasSavedAt)
{
    // A new page scrolls in smaller units than an opened one: the position
    // is written in the units it is read back in.
    AddRect(m_canvas, wxRect(0, 0, 100, 100));
    int unitX = 0;
    int unitY = 0;
    m_canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_EQ(unitY, 16);
    m_canvas->Scroll(80 / unitX, 240 / unitY);
    auto viewInPixels = [](HexlumeCanvas* page)
    {
        int x = 0;
        int y = 0;
        int ppuX = 0;
        int ppuY = 0;
        page->GetViewStart(&x, &y);
        page->GetScrollPixelsPerUnit(&ppuX, &ppuY);
        return wxPoint(x * ppuX, y * ppuY);
    };
    ASSERT_EQ(viewInPixels(m_canvas), wxPoint(80, 240));

    wxString path = m_dir.File("scrolled.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));
    const std::string saved = ReadFileBytes(path);
    EXPECT_NE(saved.find("scrollposV=\"12\" scrollposH=\"4\""), std::string::npos);

    HexlumeCanvas* second = m_frame->CreateCanvas();
    ASSERT_TRUE(second->LoadModel(path, true));
    const wxPoint reopened = viewInPixels(second);
    // Saved again from where it opened, the same position.
    wxString again = m_dir.File("again.hxm");
    const bool written = second->SaveModel(again);
    second->Destroy();
    EXPECT_EQ(reopened, wxPoint(80, 240));
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadFileBytes(again), saved);
}

TEST_F(ModelFileTest, TheZoomIsWrittenAndReadWithAPointUnderACommaLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no French locale (scripts/install-deps --tests makes it)";
    char probe[32];
    std::snprintf(probe, sizeof probe, "%f", 1.5);
    EXPECT_STREQ(probe, "1,500000") << "the locale really uses a comma";

    m_canvas->m_zoom = 2.25;
    wxString path = m_dir.File("fr.hxm");
    const bool written = m_canvas->SaveModel(path);
    HexlumeCanvas* second = m_frame->CreateCanvas();
    const bool read = second->LoadModel(path, true);
    const double zoom = second->m_zoom;
    const double parsed = HexlumeCanvas::ParseZoom("0.5");
    second->Destroy();
    std::setlocale(LC_NUMERIC, saved.c_str());

    ASSERT_TRUE(written);
    EXPECT_NE(ReadFileBytes(path).find("zoom=\"2.250000\""), std::string::npos);
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(zoom, 2.25);
    EXPECT_DOUBLE_EQ(parsed, 0.5);
}

TEST_F(ModelFileTest, AZoomThatIsNoUsableNumberReadsAsOneOthersStayInRange)
{
    const struct
    {
        const char* attribute; // nullptr: no zoom attribute
        double zoom;
    } cases[] = {
        {nullptr, 1.0}, {"", 1.0},    {"abc", 1.0},         {"0", 1.0},      {"0.000000", 1.0},
        {"-2.5", 1.0},  {"nan", 1.0}, {"0.05", 0.1},        {"25", 10.0},    {"inf", 10.0},
        {"2.5", 2.5},   {"0.1", 0.1}, {" +1.25 and", 1.25}, {"1e400", 10.0}, {"3,5", 3.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attribute ? c.attribute : "(missing)");
        const std::string zoom = c.attribute ? std::string("zoom=\"") + c.attribute + "\"" : "";
        Load(ModelText(zoom, RectElement(0, 0, 100, 100)));
        EXPECT_DOUBLE_EQ(m_canvas->m_zoom, c.zoom);
        EXPECT_DOUBLE_EQ(m_canvas->GetScaleX(), c.zoom);
        EXPECT_DOUBLE_EQ(m_canvas->GetScaleY(), c.zoom);
        EXPECT_EQ(StatusText(2), wxString::Format("Zoom level : %.0f%%", c.zoom * 100));
    }
}

// Another version is read all the same (a root of another name is no model,
// see AnXmlFileThatIsNoModelIsReportedAndNotAdopted).
TEST_F(ModelFileTest, RootAttributesAreReadWhateverTheVersion)
{
    const struct
    {
        const char* root;
        int clusterShape;
        bool solid;
    } cases[] = {
        {"<HexlumeModel version=\"9.9\" solidColor=\"7\" defaultClusterShape=\"3\" "
         "lastnumber=\"41\">",
         3, true},
        {"<HexlumeModel solidColor=\"0\" defaultClusterShape=\"0\" lastnumber=\"41\">", 2, false},
        {"<HexlumeModel defaultClusterShape=\"5\" lastnumber=\"41\">", 2, false},
        {"<HexlumeModel defaultClusterShape=\"1\" lastnumber=\"41\">", 1, false},
        {"<HexlumeModel lastnumber=\"41\">", 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.root);
        m_frame->m_clusterShape = 4;
        m_frame->SetSolidColour(!c.solid);
        const std::string root = c.root;
        const std::string name = root.substr(1, root.find(' ') - 1);
        Load(root + RectElement(0, 0, 100, 100) + "</" + name + ">");
        EXPECT_EQ(m_frame->m_clusterShape, c.clusterShape);
        EXPECT_EQ(m_canvas->m_solidColour, c.solid);
        EXPECT_EQ(m_frame->m_solidColour, c.solid) << "the frame's fill style follows";
        EXPECT_EQ(m_canvas->m_lastNumber, 41);
        EXPECT_EQ(m_canvas->m_shapes.size(), 1u);
    }
}

TEST_F(ModelFileTest, UnknownElementsAndTypeNamesAreSkipped)
{
    Load(ModelText("",
                   "<Shape ObjName=\"ARROW\" x=\"0\" y=\"0\" width=\"50\" height=\"50\"/>\n"
                   "<Shape ObjName=\"CLUSTER\" x=\"0\" y=\"0\" width=\"50\" height=\"50\"/>\n"
                   "<Shape ObjName=\"hex\" x=\"0\" y=\"0\" width=\"50\" height=\"50\"/>\n"
                   "<Shape ObjName=\"Rectangle\" x=\"0\" y=\"0\" width=\"50\" height=\"50\"/>\n"
                   "<Cluster ObjName=\"RECTANGLE\" x=\"0\" y=\"0\" width=\"50\" height=\"50\"/>\n"
                   "<Arrow ObjName=\"LINE\" headX=\"1\" headY=\"1\" tailX=\"2\" tailY=\"2\"/>\n"
                   "<Picture ObjName=\"RECTANGLE\" x=\"0\" y=\"0\"/>\n"
                   "<!-- a comment -->\n" +
                       RectElement(10, 10, 100, 100, "text=\"kept\"")));
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_EQ(m_canvas->m_shapes[0]->m_text, "kept");
    EXPECT_TRUE(m_canvas->m_clusters.empty());
    EXPECT_TRUE(m_canvas->m_arrows.empty());
}

TEST_F(ModelFileTest, ArrowEndsAreTheObjectsCentredOnTheirPointsElseTheObjectsHit)
{
    // A free shape lies over part of the cluster at (0, 0, 400, 400); another
    // free shape stands alone. An arrow is saved with the centres of its ends:
    // the object centred exactly there is its end, a member too; where none
    // is, the cluster hit first, else the free shape hit.
    Load(
        ModelText("", ClusterElement(0, 0, 400, 400,
                                     "<Shape ObjName=\"RECTANGLE\" x=\"20\" y=\"20\" width=\"100\" "
                                     "height=\"100\" IsVisible=\"1\" IsClustered=\"1\"/>\n") +
                          RectElement(250, 250, 100, 100) + RectElement(600, 600, 100, 100) +
                          ArrowElement(300, 300, 650, 650) +    // head: the free shape's centre
                          ArrowElement(70, 70, 380, 200) +      // the member, and the cluster
                          ArrowElement(320, 330, 650, 650) +    // head in cluster and free shape
                          ArrowElement(650, 650, 2000, 2000) +  // tail on nothing
                          ArrowElement(5000, 5000, 650, 650))); // head on nothing
    ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
    Cluster* pCluster = m_canvas->m_clusters[0];
    ASSERT_EQ(pCluster->m_members.size(), 1u);
    ASSERT_EQ(m_canvas->m_arrows.size(), 3u);
    EXPECT_EQ(m_canvas->m_arrows[0]->m_head, m_canvas->m_shapes[0]);
    EXPECT_EQ(m_canvas->m_arrows[0]->m_tail, m_canvas->m_shapes[1]);
    EXPECT_EQ(m_canvas->m_arrows[1]->m_head, pCluster->m_members[0]);
    EXPECT_EQ(m_canvas->m_arrows[1]->m_tail, pCluster);
    EXPECT_EQ(m_canvas->m_arrows[2]->m_head, pCluster);
    EXPECT_EQ(m_canvas->m_arrows[2]->m_tail, m_canvas->m_shapes[1]);
}

TEST_F(ModelFileTest, ArrowEndsMayBeLinesButOnlyObjectsReadBeforeThem)
{
    // Arrows may stand between objects: only what was read before counts. A
    // free line is an end like any free shape (files written earlier hold
    // such arrows): where it passes, and at its start, the centre of its box,
    // also when it has no length.
    Load(ModelText("", RectElement(0, 0, 100, 100) + ArrowElement(50, 50, 1050, 1050) +
                           RectElement(1000, 1000, 100, 100) + ArrowElement(50, 50, 1050, 1050) +
                           "<Shape ObjName=\"LINE\" startX=\"3000\" startY=\"0\" endX=\"3000\" "
                           "endY=\"9000\"/>\n" +
                           ArrowElement(3002, 8000, 50, 50, 2) +
                           // a huge object answers everywhere inside it
                           RectElement(-100000, 20000, 400000, 400000) +
                           ArrowElement(250000, 250000, 50, 50) +
                           "<Shape ObjName=\"LINE\" startX=\"5000\" startY=\"700\" endX=\"5000\" "
                           "endY=\"700\"/>\n" +
                           ArrowElement(5000, 700, 3000, 0, 4)));
    ASSERT_EQ(m_canvas->m_arrows.size(), 4u);
    EXPECT_EQ(m_canvas->m_arrows[0]->m_head, m_canvas->m_shapes[0]);
    EXPECT_EQ(m_canvas->m_arrows[0]->m_tail, m_canvas->m_shapes[1]);
    EXPECT_EQ(m_canvas->m_arrows[1]->m_head, m_canvas->m_shapes[2]);
    EXPECT_EQ(m_canvas->m_arrows[1]->m_tail, m_canvas->m_shapes[0]);
    EXPECT_EQ(m_canvas->m_arrows[2]->m_head, m_canvas->m_shapes[3]);
    EXPECT_EQ(m_canvas->m_arrows[3]->m_head, m_canvas->m_shapes[4]);
    EXPECT_EQ(m_canvas->m_arrows[3]->m_tail, m_canvas->m_shapes[2]);
}

// An arrow that a file attaches to a line is kept, routed to the line's box,
// saved again and read back; moving the line, or its start alone, routes it
// as reading the moved line back does.
TEST_F(ModelFileTest, AnArrowOnALineIsKeptAndFollowsTheLine)
{
    Load(ModelText("", RectElement(800, 100, 180, 135) +
                           "<Shape ObjName=\"LINE\" startX=\"100\" startY=\"400\" endX=\"400\" "
                           "endY=\"600\"/>\n" +
                           ArrowElement(100, 400, 890, 167, 2) + ArrowElement(890, 167, 100, 400)));
    ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
    auto* pLine = dynamic_cast<Line*>(m_canvas->m_shapes[1]);
    ASSERT_NE(pLine, nullptr);
    ASSERT_EQ(m_canvas->m_arrows.size(), 2u);
    EXPECT_EQ(m_canvas->m_arrows[0]->m_head, pLine);
    EXPECT_EQ(m_canvas->m_arrows[1]->m_tail, pLine);

    pLine->Move(wxPoint(150, -200));
    pLine->MoveStartTo(wxPoint(260, 90));
    for (const Arrow* pArrow : m_canvas->m_arrows)
        EXPECT_TRUE(RouteCheck::RoutedAnew(*pArrow));

    wxString path = m_dir.File("line.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));
    HexlumeCanvas* second = m_frame->CreateCanvas();
    ASSERT_TRUE(second->LoadModel(path, true));
    ASSERT_EQ(second->m_arrows.size(), 2u);
    EXPECT_EQ(second->m_arrows[0]->m_head, second->m_shapes[1]);
    EXPECT_EQ(second->m_arrows[1]->m_tail, second->m_shapes[1]);
    EXPECT_EQ(second->m_shapes[1]->m_rect, pLine->m_rect);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(RouteCheck::SameRoute(*second->m_arrows[i], *m_canvas->m_arrows[i]));
    second->Destroy();
}

// A title read from a file keeps the box the file gives it: the arrows that
// end on it are routed to that box as the model is opened, without measuring
// any title, and painting the page changes neither, so that the page shows
// what a reopen of its saved model shows.
TEST_F(ModelFileTest, ArrowsOfATitleFromAFileEndOnTheBoxItIsDrawnWith)
{
    auto* pTitle = new Title("Idea", wxPoint(100, 300), m_canvas);
    pTitle->SetRect(100, 300, 400, 150); // a box unlike its text's, as a file may hold
    AddFree(m_canvas, pTitle);
    Shape* pRect = AddRect(m_canvas, wxRect(900, 100, 180, 135));
    Connect(m_canvas, pTitle, pRect, 1);
    Connect(m_canvas, pRect, pTitle, 2);
    for (int i = 0; i < 20; ++i)
    {
        auto* pMore = new Title(wxString::Format("Title %d\nof two lines", i),
                                wxPoint(100 + 200 * i, 800), m_canvas);
        pMore->m_text = wxString::Format("Given another text %d", i);
        AddFree(m_canvas, pMore);
        Connect(m_canvas, pRect, pMore, 1 + i % 2);
    }
    wxString stored = m_dir.File("stored.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(stored));

    HexlumeCanvas* opened = m_frame->CreateCanvas();
    const size_t measured = TextLayout::CharactersMeasured();
    const size_t boxes = Title::BoxesMeasured();
    ASSERT_TRUE(opened->LoadModel(stored, true));
    EXPECT_EQ(TextLayout::CharactersMeasured(), measured) << "opening measures no text";
    EXPECT_EQ(Title::BoxesMeasured(), boxes) << "opening measures no title";
    const wxRect read = opened->m_shapes[0]->m_rect;
    EXPECT_EQ(read, wxRect(100, 300, 400, 150));
    for (const Arrow* pArrow : opened->m_arrows)
        EXPECT_TRUE(RouteCheck::RoutedAnew(*pArrow));
    std::string before, after;
    ASSERT_TRUE(ModelFile::Format(ModelFile::Settings(), opened->m_clusters, opened->m_shapes,
                                  opened->m_arrows, before));
    const wxImage shown = PaintToImage(opened, 1200, 800);
    ASSERT_TRUE(ModelFile::Format(ModelFile::Settings(), opened->m_clusters, opened->m_shapes,
                                  opened->m_arrows, after));
    EXPECT_TRUE(after == before) << "a paint changed what is saved";
    EXPECT_EQ(opened->m_shapes[0]->m_rect, read);
    for (const Arrow* pArrow : opened->m_arrows)
        EXPECT_TRUE(RouteCheck::RoutedAnew(*pArrow));

    wxString saved = m_dir.File("saved.hxm");
    ASSERT_TRUE(opened->SaveModel(saved));
    EXPECT_TRUE(ReadFileBytes(saved) == ReadFileBytes(stored)) << "a reopen differs from the save";
    HexlumeCanvas* reopened = m_frame->CreateCanvas();
    ASSERT_TRUE(reopened->LoadModel(saved, true));
    EXPECT_TRUE(SamePixels(PaintToImage(reopened, 1200, 800), shown));
    ASSERT_EQ(reopened->m_arrows.size(), opened->m_arrows.size());
    for (size_t i = 0; i < opened->m_arrows.size(); ++i)
        EXPECT_TRUE(RouteCheck::SameRoute(*reopened->m_arrows[i], *opened->m_arrows[i]));
    opened->Destroy();
    reopened->Destroy();
}

// Saved, reopened and painted again and again, a title gives the same file:
// one whose text runs to pages in a box narrower than it, one whose font size
// or text changed while it was not painted.
TEST_F(ModelFileTest, ATitleSavesTheSameAfterPaintsAndReopens)
{
    wxString pages;
    while (pages.length() <= TextLayout::kLongText)
        pages += "a long title that runs on and on ";
    const std::vector<std::function<void(Title&)>> cases = {
        [&](Title& t)
        {
            t.m_text = pages;
            t.SetRect(t.m_rect.x, t.m_rect.y, 60, 40); // narrower than its text
        },
        [&](Title& t)
        {
            t.m_text = pages;
            t.CalcTextRect();
            t.m_fontSize = 9;
        },
        [](Title& t) { t.m_fontSize = 44; },
        [](Title& t) { t.m_text = "A text given while the title was not painted"; },
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        HexlumeCanvas* page = m_frame->CreateCanvas();
        auto* pTitle = new Title("A title", wxPoint(100, 300), page);
        AddFree(page, pTitle);
        PaintToImage(page, 800, 600);
        Shape* pRect = AddRect(page, wxRect(900, 100, 180, 135));
        Connect(page, pTitle, pRect, 1);
        Connect(page, pRect, pTitle, 2);
        cases[i](*pTitle);
        wxString first = m_dir.File("first.hxm");
        ASSERT_TRUE(page->SaveModel(first));

        std::vector<std::string> saves;
        wxString from = first;
        for (int round = 0; round < 3; ++round)
        {
            HexlumeCanvas* opened = m_frame->CreateCanvas();
            ASSERT_TRUE(opened->LoadModel(from, true));
            PaintToImage(opened, 800, 600);
            PaintToImage(opened, 800, 600);
            wxString again = m_dir.File(wxString::Format("again%d.hxm", round));
            ASSERT_TRUE(opened->SaveModel(again));
            saves.push_back(ReadFileBytes(again));
            from = again;
            opened->Destroy();
        }
        EXPECT_TRUE(saves[0] == ReadFileBytes(first)) << "a reopen differs from the save";
        EXPECT_TRUE(saves[1] == saves[0]);
        EXPECT_TRUE(saves[2] == saves[0]);
        page->Destroy();
    }
}

TEST_F(ModelFileTest, ALineWithoutColourAndWidthIsBlackAndOnePixelAndFreeShapesAreFree)
{
    m_frame->m_lineWidth = 10;
    Load(ModelText("", "<Shape ObjName=\"LINE\" style=\"9\" startX=\"1\" startY=\"2\" "
                       "endX=\"300\" endY=\"4\" text=\"two&#xA;lines\"/>\n" +
                           RectElement(0, 0, 100, 100, "IsClustered=\"1\"")));
    ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
    auto* pLine = dynamic_cast<Line*>(m_canvas->m_shapes[0]);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->m_fillColour, *wxBLACK);
    EXPECT_EQ(pLine->m_lineWidth, 1);
    EXPECT_EQ(pLine->m_start, wxPoint(1, 2));
    EXPECT_EQ(pLine->m_end, wxPoint(300, 4));
    EXPECT_EQ(pLine->m_text, "two\nlines");
    // A damaged file cannot make a free shape count as a cluster member.
    EXPECT_FALSE(m_canvas->m_shapes[1]->m_isClustered);
    EXPECT_EQ(m_canvas->m_shapes[1]->m_cluster, nullptr);
}

TEST_F(ModelFileTest, AFileThatIsNoXmlEmptiesThePageAndLeavesItWithoutAFile)
{
    BuildEveryKind(m_canvas);
    m_canvas->m_fileName = m_dir.File("earlier.hxm");
    const wxString path = m_dir.File("broken.hxm");
    const std::string broken = "<HexlumeModel><Shape ObjName=\"RECTANGLE\"";
    ASSERT_TRUE(WriteFileBytes(path, broken));

    bool result = false;
    wxTEST_DIALOG(result = m_canvas->LoadModel(path, false),
                  ExpectErrorBox("Error reading : " + path));
    EXPECT_TRUE(result);
    EXPECT_TRUE(m_canvas->m_shapes.empty());
    EXPECT_TRUE(m_canvas->m_clusters.empty());
    EXPECT_TRUE(m_canvas->m_arrows.empty());
    EXPECT_DOUBLE_EQ(m_canvas->m_zoom, 1.0);
    EXPECT_EQ(StatusText(2), "Zoom level : 100%");
    // Tied to that file (or to the earlier one), Save would replace it with
    // an empty model.
    EXPECT_TRUE(m_canvas->m_fileName.empty());
    EXPECT_EQ(ReadFileBytes(path), broken);
}

// A model needs four levels of elements: a file nested deeper (150,000
// levels in 1.4 MB would overflow the stack of a recursive reader) is refused
// as unreadable, and so is a good model cut short after objects and arrows
// were read: nothing of it stays on the page.
TEST_F(ModelFileTest, FilesNestedTooDeepOrCutShortAreRefusedWhole)
{
    std::string deep;
    for (int i = 0; i < 150000; ++i)
        deep += "<Shape>";
    for (int i = 0; i < 150000; ++i)
        deep += "</Shape>";
    HexlumeCanvas* pSource = m_frame->CreateCanvas();
    BuildEveryKind(pSource);
    wxString full = m_dir.File("full.hxm");
    ASSERT_TRUE(pSource->SaveModel(full));
    pSource->Destroy();
    const std::string model = ReadFileBytes(full);
    const size_t lastArrow = model.rfind("<Arrow");
    ASSERT_NE(lastArrow, std::string::npos);

    const std::string cases[] = {
        ModelText("", deep),
        ModelText("", "<Cluster ObjName=\"CLUSTER\"><Shape ObjName=\"HEX\"><Point x=\"1\">"
                      "<Point x=\"2\"/></Point></Shape></Cluster>\n"),
        model.substr(0, lastArrow + 20),
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text.substr(text.size() / 2, 60));
        const wxString path = m_dir.File("refused.hxm");
        ASSERT_TRUE(WriteFileBytes(path, text));
        wxTEST_DIALOG(m_canvas->LoadModel(path, true), ExpectErrorBox("Error reading : " + path));
        EXPECT_TRUE(m_canvas->m_shapes.empty());
        EXPECT_TRUE(m_canvas->m_clusters.empty());
        EXPECT_TRUE(m_canvas->m_arrows.empty());
        EXPECT_TRUE(m_canvas->m_fileName.empty());
    }
}

// A text and a comment of megabytes each are read whole (a reader that
// parses in small pieces spends minutes on them).
TEST_F(ModelFileTest, TextsOfMegabytesAreRead)
{
    const std::string text(4 << 20, 't');
    Load(ModelText("", RectElement(0, 0, 180, 135, "text=\"" + text + "\"") + "<!--" +
                           std::string(4 << 20, 'c') + "-->\n"));
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_EQ(m_canvas->m_shapes[0]->m_text.length(), text.size());
}

// A font size the font engine cannot draw, read from a file, would break all
// text drawing from then on (and paint through a failed context): it is read
// as the largest size it draws, at any zoom, and the other texts still show.
TEST_F(ModelFileTest, AFontSizeBeyondTheFontEngineIsBroughtIntoItsRange)
{
    Load(ModelText("", RectElement(0, 0, 180, 135, "text=\"X\" fontsize=\"60000\"") +
                           RectElement(600, 300, 180, 135, "text=\"still here\"")));
    ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
    EXPECT_EQ(m_canvas->m_shapes[0]->m_fontSize, ModelNumbers::kMaxFontSize);
    for (double zoom : {1.0, HexlumeCanvas::kMaxZoom, 1.0})
    {
        m_canvas->m_zoom = zoom;
        m_canvas->SetScale(zoom, zoom);
        // A first paint, one that makes the texts' pictures, one that uses them.
        for (int paint = 0; paint < 3; ++paint)
            PaintToImage(m_canvas, 900, 600);
    }
    const wxImage image = PaintToImage(m_canvas, 900, 600);
    int ink = 0;
    for (int y = 300; y < 435; ++y)
        for (int x = 605; x < 780; ++x)
            ink += PixelAt(image, x, y).Red() < 100 ? 1 : 0;
    EXPECT_GT(ink, 20) << "the other shape's text is drawn";
}

// A hexagon whose rectangle and six points disagree (a damaged or hand-edited
// file) is where its points draw it: its arrows, stored at the centre of its
// rectangle, come back when the saved file is opened again.
TEST_F(ModelFileTest, AHexagonWhoseRectangleAndPointsDisagreeKeepsItsArrows)
{
    std::string hexagon = "<Shape ObjName=\"HEX\" style=\"0\" x=\"560\" y=\"300\" width=\"173\" "
                          "height=\"201\" IsVisible=\"1\" text=\"bent\">";
    for (const char* point : {"x=\"414\" y=\"351\"", "x=\"500\" y=\"300\"", "x=\"586\" y=\"351\"",
                              "x=\"586\" y=\"449\"", "x=\"500\" y=\"500\"", "x=\"414\" y=\"449\""})
        hexagon += std::string("<Point ") + point + "/>";
    hexagon += "</Shape>\n";
    // The arrow ends where rectangle and points overlap.
    Load(ModelText("", RectElement(0, 0, 180, 135) + hexagon + ArrowElement(570, 400, 90, 67)));
    ASSERT_EQ(m_canvas->m_arrows.size(), 1u);
    EXPECT_EQ(m_canvas->m_shapes[1]->m_rect, wxRect(414, 300, 173, 201));

    wxString path = m_dir.File("saved.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));
    HexlumeCanvas* pAgain = m_frame->CreateCanvas();
    ASSERT_TRUE(pAgain->LoadModel(path, true));
    EXPECT_EQ(pAgain->m_arrows.size(), 1u) << "the arrow came back";
    pAgain->Destroy();
}

TEST_F(ModelFileTest, AFileThatCannotBeOpenedChangesNothing)
{
    AddRect(m_canvas, wxRect(0, 0, 100, 100));
    m_canvas->m_fileName = m_dir.File("mine.hxm");
    for (const wxString& path : {m_dir.File("missing.hxm"), m_dir.Path()})
    {
        SCOPED_TRACE(path.utf8_string());
        bool result = true;
        wxTEST_DIALOG(result = m_canvas->LoadModel(path, true),
                      ExpectErrorBox("Error opening : " + path));
        EXPECT_FALSE(result);
        EXPECT_FALSE(m_canvas->LoadModel(path, false)) << "and silently when asked";
        EXPECT_EQ(m_canvas->m_shapes.size(), 1u);
        EXPECT_EQ(m_canvas->m_fileName, m_dir.File("mine.hxm"));
    }
}

TEST_F(ModelFileTest, AFailedSaveKeepsTheOldFileAndThePageModified)
{
    const wxString path = m_dir.File("plan.hxm");
    const std::string old = ModelText("zoom=\"1.000000\"", RectElement(1, 2, 3, 4));
    ASSERT_TRUE(WriteFileBytes(path, old));
    for (int i = 0; i < 300; ++i)
        AddRect(m_canvas, wxRect(i * 10, 0, 100, 100))->m_text = "some text to make it long";
    m_canvas->m_fileName = path;
    m_canvas->m_modified = true;

    // The disk fills up while the file is being written: the box says why,
    // in the system's words (the limit that stands in for a full disk gives
    // its own).
    bool saved = true;
    {
        FileSizeLimit limit(4096);
        wxString empty;
        wxTEST_DIALOG(saved = m_canvas->SaveModel(empty),
                      ExpectErrorBox("Error writing : " + path +
                                     "\nCannot write the file: " + wxSysErrorMsgStr(EFBIG)));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes(path), old) << "byte for byte";
    EXPECT_TRUE(m_canvas->m_modified);
    EXPECT_EQ(m_canvas->m_fileName, path);

    // A target that cannot be written at all: the page keeps its own file.
    wxString elsewhere = m_dir.File("no such folder/plan.hxm");
    wxTEST_DIALOG(
        saved = m_canvas->SaveModel(elsewhere),
        ExpectErrorBox("Error writing : " + elsewhere +
                       "\nCannot create a file in the folder: " + wxSysErrorMsgStr(ENOENT)));
    EXPECT_FALSE(saved);
    EXPECT_EQ(m_canvas->m_fileName, path);
    EXPECT_TRUE(m_canvas->m_modified);

    // A model file made read-only is not replaced.
    ASSERT_EQ(::chmod(path.fn_str(), 0444), 0);
    wxString own;
    wxTEST_DIALOG(saved = m_canvas->SaveModel(own),
                  ExpectErrorBox("Error writing : " + path +
                                 "\nCannot replace a read-only file: " + wxSysErrorMsgStr(EACCES)));
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes(path), old) << "byte for byte";
    EXPECT_TRUE(m_canvas->m_modified);
}

TEST_F(ModelFileTest, CharactersXmlCannotHoldDoNotMakeTheFileUnreadable)
{
    AddRect(m_canvas, wxRect(0, 0, 100, 100))->m_text = wxString("bell\a, escape\x1b, tab\tend");
    wxString path = m_dir.File("controls.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));
    HexlumeCanvas* second = m_frame->CreateCanvas();
    ASSERT_TRUE(second->LoadModel(path, true)); // the test fails on an error box
    ASSERT_EQ(second->m_shapes.size(), 1u);
    EXPECT_EQ(second->m_shapes[0]->m_text, "bell, escape, tab\tend");
    second->Destroy();
}

// Text can bring characters beyond the control ones that no XML file can
// hold (a text file's non-characters or halves of surrogate pairs, an AI
// reply's escaped U+FFFF): the file they were written into could never be
// opened again, whatever else it held.
TEST_F(ModelFileTest, NoCharacterOfAnyTextMakesTheFileUnreadable)
{
    const struct
    {
        const char* name;
        unsigned code;
    } cases[] = {
        {"U+FFFE", 0xFFFE},
        {"U+FFFF", 0xFFFF},
        {"a lone surrogate", 0xD800},
        {"a code beyond Unicode", 0x110000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_canvas->ClearModel();
        const wxString odd(wxUniChar(c.code));
        Shape* pRect = AddRect(m_canvas, wxRect(0, 0, 100, 100));
        pRect->m_text = "idea" + odd + "1";
        pRect->m_note = odd + "note";
        pRect->m_url = "https://example.org/" + odd;
        Shape* pOther = AddRect(m_canvas, wxRect(300, 0, 100, 100));
        pOther->m_text = wxString::FromUTF8("kept \xEF\xBF\xBD \xF0\x9F\x98\x80");
        wxString path = m_dir.File("odd.hxm");
        ASSERT_TRUE(m_canvas->SaveModel(path));
        HexlumeCanvas* second = m_frame->CreateCanvas();
        ASSERT_TRUE(second->LoadModel(path, true)); // the test fails on an error box
        ASSERT_EQ(second->m_shapes.size(), 2u);
        EXPECT_EQ(second->m_shapes[0]->m_text, "idea1");
        EXPECT_EQ(second->m_shapes[0]->m_note, "note");
        EXPECT_EQ(second->m_shapes[0]->m_url, "https://example.org/");
        EXPECT_EQ(second->m_shapes[1]->m_text, pOther->m_text);
        second->Destroy();
    }
}

TEST_F(ModelFileTest, ClearModelEmptiesThePageAndResetsTheView)
{
    BuildEveryKind(m_canvas);
    m_canvas->m_selection = {m_canvas->m_shapes[0], m_canvas->m_arrows[0]};
    m_canvas->m_draggedShape = m_canvas->m_shapes[1];
    m_canvas->m_dragging = true;
    m_canvas->m_rubberBand = true;
    m_canvas->SetTool(ID_HEXAGON);
    m_canvas->SetScale(3, 3);
    m_canvas->m_modified = true;
    m_canvas->m_fileName = "/some/file.hxm";

    m_canvas->ClearModel();
    EXPECT_TRUE(m_canvas->m_shapes.empty());
    EXPECT_TRUE(m_canvas->m_clusters.empty());
    EXPECT_TRUE(m_canvas->m_arrows.empty());
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
    EXPECT_FALSE(m_canvas->m_dragging);
    EXPECT_FALSE(m_canvas->m_rubberBand);
    EXPECT_DOUBLE_EQ(m_canvas->m_zoom, 1.0);
    EXPECT_DOUBLE_EQ(m_canvas->GetScaleX(), 1.0);
    EXPECT_EQ(m_canvas->m_tool, ID_SELECTION);
    int ppuX = 0;
    int ppuY = 0;
    m_canvas->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    EXPECT_EQ(ppuX, 20);
    // What the page is, rather than what it shows, stays.
    EXPECT_TRUE(m_canvas->m_modified);
    EXPECT_EQ(m_canvas->m_fileName, "/some/file.hxm");
    EXPECT_EQ(m_canvas->m_lastNumber, 17);
    EXPECT_TRUE(m_canvas->m_solidColour);
}

TEST_F(ModelFileTest, TheSaveQuestion)
{
    const wxString path = m_dir.File("own.hxm");

    // Not modified: nothing is asked (the test fails on any box).
    EXPECT_FALSE(m_canvas->AskSaveIfModified());

    m_canvas->m_modified = true;
    // No: nothing is written and the changes stay on the page.
    wxTEST_DIALOG(EXPECT_FALSE(m_canvas->AskSaveIfModified()), ExpectSaveQuestion(wxID_NO));
    EXPECT_TRUE(m_canvas->m_modified);

    // Yes without a file, the file dialog cancelled: nothing saved.
    HexlumeCanvas::SaveAnswer answer{};
    wxTEST_DIALOG(answer = m_canvas->AskToSave(), ExpectSaveQuestion(wxID_YES),
                  ExpectSaveDialog(""));
    EXPECT_EQ(answer, HexlumeCanvas::SaveAnswer::NotSaved);
    EXPECT_TRUE(m_canvas->m_modified);

    // Yes without a file, a file chosen: saved there (and still false).
    wxTEST_DIALOG(EXPECT_FALSE(m_canvas->AskSaveIfModified()), ExpectSaveQuestion(wxID_YES),
                  ExpectSaveDialog(path));
    EXPECT_FALSE(m_canvas->m_modified);
    EXPECT_EQ(m_canvas->m_fileName, path);
    EXPECT_EQ(ChildNames(path).size(), 0u);

    // Yes with a file: saved to it, true.
    AddRect(m_canvas, wxRect(0, 0, 10, 10));
    m_canvas->m_modified = true;
    wxTEST_DIALOG(EXPECT_TRUE(m_canvas->AskSaveIfModified()), ExpectSaveQuestion(wxID_YES));
    EXPECT_EQ(ChildNames(path).size(), 1u);
    EXPECT_FALSE(m_canvas->m_modified);
}

// Objects left of and above the origin (a shape moved past the page's left
// edge with the arrow keys) with arrows between them, and objects at the far
// edges of the model's range: saved, read back with every arrow on its ends,
// and saved again to the same bytes. The sanitizer build checks the geometry
// on the way.
TEST_F(ModelFileTest, ModelsAtNegativeAndFarCoordinatesRoundTrip)
{
    const int far = ModelNumbers::kMaxCoordinate - 2000;
    for (const wxPoint offset : {wxPoint(-3000, -2000), wxPoint(-700, 40), wxPoint(-far, -far),
                                 wxPoint(far - 2000, far - 2000)})
    {
        SCOPED_TRACE(testing::Message() << "moved by " << offset.x << ", " << offset.y);
        HexlumeCanvas* first = m_frame->CreateCanvas();
        BuildEveryKind(first);
        for (Shape* pShape : first->m_shapes)
            pShape->Move(offset);
        for (Cluster* pCluster : first->m_clusters)
            pCluster->Move(offset);
        wxString path = m_dir.File("moved.hxm");
        ASSERT_TRUE(first->SaveModel(path));
        const std::string bytes = ReadFileBytes(path);

        HexlumeCanvas* second = m_frame->CreateCanvas();
        ASSERT_TRUE(second->LoadModel(path, true));
        ASSERT_EQ(second->m_arrows.size(), first->m_arrows.size());
        for (size_t i = 0; i < second->m_arrows.size(); ++i)
        {
            EXPECT_EQ(second->m_arrows[i]->m_tail->GetCenter(),
                      first->m_arrows[i]->m_tail->GetCenter());
            EXPECT_EQ(second->m_arrows[i]->m_head->GetCenter(),
                      first->m_arrows[i]->m_head->GetCenter());
        }
        PaintToImage(second, 400, 300);
        wxString again = m_dir.File("again.hxm");
        ASSERT_TRUE(second->SaveModel(again));
        EXPECT_EQ(ReadFileBytes(again), bytes);
        first->Destroy();
        second->Destroy();
    }
}

// Values at and beyond the limits of the model's range, as a file may hold
// them (a hexagon without its points whose rectangle's size is negative, so
// that it spans past the range once turned around; points, corners, sizes
// and line ends beyond it) and as a page may hold them (every kind moved
// past the range, a hexagon larger than it): saved, opened and saved again,
// the file is the same to the byte, every arrow on its ends.
TEST_F(ModelFileTest, ValuesAtAndBeyondTheLimitsReadBackAsWritten)
{
    using namespace ModelNumbers;
    const auto text = [](long long value) { return std::to_string(value); };
    auto hexagon = [&](long long x, long long y, long long w, long long h,
                       const std::vector<std::pair<long long, long long>>& points)
    {
        std::string element = "<Shape ObjName=\"HEX\" style=\"0\" x=\"" + text(x) + "\" y=\"" +
                              text(y) + "\" width=\"" + text(w) + "\" height=\"" + text(h) +
                              "\" IsVisible=\"1\">";
        for (const auto& [px, py] : points)
            element += "<Point x=\"" + text(px) + "\" y=\"" + text(py) + "\"/>";
        return element + "</Shape>\n";
    };
    // A pointy hexagon's corners around a centre.
    auto corners = [](long long cx, long long cy)
    {
        std::vector<std::pair<long long, long long>> points;
        for (const wxPoint& offset : {wxPoint(-86, -49), wxPoint(0, -100), wxPoint(86, -49),
                                      wxPoint(86, 49), wxPoint(0, 100), wxPoint(-86, 49)})
            points.emplace_back(cx + offset.x, cy + offset.y);
        return points;
    };
    auto line = [&](long long x1, long long y1, long long x2, long long y2)
    {
        return "<Shape ObjName=\"LINE\" style=\"0\" startX=\"" + text(x1) + "\" startY=\"" +
               text(y1) + "\" endX=\"" + text(x2) + "\" endY=\"" + text(y2) + "\"/>\n";
    };
    const long long c = kMaxCoordinate, e = kMaxExtent, p = kMaxPoint;
    const std::string files[] = {
        hexagon(0, -c, 173, -e, {}),
        hexagon(-c, c, -e, -e, {}),
        hexagon(c + 5, -c - 5, e + 5, -e - 5, {}),
        hexagon(0, 0, 173, 201, corners(p - 50, -p + 50)),
        hexagon(0, 0, 173, 201, corners(p + 500, -p - 500)),
        hexagon(0, 0, 173, 201,
                {{-p - 1, p + 1}, {0, p}, {p, 0}, {p + 1, -p - 1}, {0, -p}, {-p, 0}}),
        RectElement(-c, -c, -e, -e) + RectElement(c, c, e, e),
        "<Shape ObjName=\"RECTANGLE\" x=\"99999999999\" y=\"-99999999999\" width=\"1e12\" "
        "height=\"-20000001\" IsVisible=\"1\"/>\n",
        "<Shape ObjName=\"CIRCLE\" x=\"1e300\" y=\"-10000000.9\" width=\"180\" height=\"180\" "
        "IsVisible=\"1\"/>\n<Shape ObjName=\"TITLE\" x=\"-1e300\" y=\"10000001\" width=\"80\" "
        "height=\"30\" IsVisible=\"1\" text=\"t\"/>\n",
        line(-p - 1, p + 1, p, -p) + line(99999999999, 0, 0, -99999999999),
        ClusterElement(-c, -c, e, e,
                       hexagon(0, 0, 173, 201, corners(-p + 10, -p - 10)) +
                           RectElement(c, c, -e, -e)),
        RectElement(c, c, e, e) + hexagon(0, -c, 173, -e, {}) +
            hexagon(0, 0, 173, 201, corners(p + 500, p - 20)) +
            ArrowElement(int(c + e / 2), int(c + e / 2), 86, int(-c - e / 2)),
        // An arrow from a line that starts beyond the range of a box.
        line(-p, p, 0, 0) + RectElement(0, 0, 180, 135) + ArrowElement(90, 67, int(-p), int(p)),
    };
    auto roundTrip = [this](HexlumeCanvas* pFirst)
    {
        wxString path = m_dir.File("first.hxm");
        ASSERT_TRUE(pFirst->SaveModel(path));
        const std::string bytes = ReadFileBytes(path);
        HexlumeCanvas* pSecond = m_frame->CreateCanvas();
        ASSERT_TRUE(pSecond->LoadModel(path, true));
        EXPECT_EQ(pSecond->m_arrows.size(), pFirst->m_arrows.size());
        PaintToImage(pSecond, 400, 300);
        wxString again = m_dir.File("again.hxm");
        ASSERT_TRUE(pSecond->SaveModel(again));
        EXPECT_EQ(ReadFileBytes(again), bytes);
        pSecond->Destroy();
    };
    for (const std::string& children : files)
    {
        SCOPED_TRACE(children);
        Load(ModelText("", children));
        roundTrip(m_canvas);
    }
    ASSERT_EQ(m_canvas->m_arrows.size(), 1u) << "the last file's arrow is read";

    for (const wxPoint offset : {wxPoint(p + 1000, p + 1000), wxPoint(-p - 1000, -c - 1),
                                 wxPoint(c + 1, -p), wxPoint(0, 0)})
    {
        SCOPED_TRACE(testing::Message() << "moved by " << offset.x << ", " << offset.y);
        HexlumeCanvas* pPage = m_frame->CreateCanvas();
        BuildEveryKind(pPage);
        // A hexagon larger than any size the file holds.
        auto* pLarge = new Hex(wxPoint(0, 0), 1, pPage);
        for (wxPoint& vertex : pLarge->m_vertices)
            vertex = wxPoint(vertex.x * 150000, vertex.y * 150000);
        pLarge->GetBoundingRect();
        AddFree(pPage, pLarge);
        Connect(pPage, pLarge, pPage->m_shapes[0], 1);
        for (Shape* pShape : pPage->m_shapes)
            pShape->Move(offset);
        for (Cluster* pCluster : pPage->m_clusters)
            pCluster->Move(offset);
        roundTrip(pPage);
        pPage->Destroy();
    }
}

// ---------------------------------------------------------------- the document without a page

TEST(ModelFileDocumentTest, AModelWrittenFromListsReadsBackIntoListsWithItsArrows)
{
    HostedModel from;
    auto* pRect = new Shape(wxPoint(0, 0), 0, &from.host);
    pRect->m_rect = wxRect(50, 60, 180, 135);
    pRect->m_text = "a & <b>";
    from.host.m_shapes.push_back(pRect);
    auto* pHex = new Hex(wxPoint(500, 400), 0, &from.host);
    from.host.m_shapes.push_back(pHex);
    auto* pMember = new Hex(wxPoint(1100, 300), 1, &from.host);
    from.host.m_shapes.push_back(pMember);
    auto* pCluster = new Cluster(wxPoint(950, 100), 4, &from.host);
    pCluster->InitDefaults();
    pCluster->m_rect = wxRect(950, 100, 400, 400);
    pCluster->m_text = "Cluster";
    pCluster->AddMember(pMember);
    from.clusters.push_back(pCluster);
    for (auto [pTail, pHead] : {std::pair<Shape*, Shape*>{pRect, pHex}, {pHex, pCluster}})
    {
        auto* pArrow = new Arrow(pTail, pHead, 2);
        pArrow->m_canvas = &from.host;
        from.host.m_arrows.push_back(pArrow);
    }

    ModelFile::Settings settings;
    settings.zoom = 2.5;
    settings.scrollH = 3;
    settings.scrollV = 4;
    settings.solidColour = true;
    settings.clusterShape = 4;
    settings.lastNumber = 9;
    std::string bytes;
    ASSERT_TRUE(
        ModelFile::Format(settings, from.clusters, from.host.m_shapes, from.host.m_arrows, bytes));

    HostedModel to;
    ModelFile::Settings read;
    ASSERT_TRUE(
        ModelFile::Read(bytes, &to.host, to.clusters, to.host.m_shapes, to.host.m_arrows, read));
    EXPECT_EQ(read.zoom, 2.5);
    EXPECT_EQ(read.scrollH, 3);
    EXPECT_EQ(read.scrollV, 4);
    EXPECT_TRUE(read.solidColour);
    EXPECT_EQ(read.clusterShape, 4);
    EXPECT_EQ(read.lastNumber, 9);

    ASSERT_EQ(to.host.m_shapes.size(), 2u);
    ASSERT_EQ(to.clusters.size(), 1u);
    ASSERT_EQ(to.host.m_arrows.size(), 2u);
    EXPECT_EQ(to.host.m_shapes[0]->m_rect, pRect->m_rect);
    EXPECT_EQ(to.host.m_shapes[0]->m_text, "a & <b>");
    EXPECT_EQ(to.host.m_shapes[1]->m_objName, "HEX");
    ASSERT_EQ(to.clusters[0]->m_members.size(), 1u);
    EXPECT_EQ(to.clusters[0]->m_members[0]->m_objName, "FLATHEX");
    // Arrows are attached again to the objects just read, on this host.
    EXPECT_EQ(to.host.m_arrows[0]->m_tail, to.host.m_shapes[0]);
    EXPECT_EQ(to.host.m_arrows[0]->m_head, to.host.m_shapes[1]);
    EXPECT_EQ(to.host.m_arrows[1]->m_tail, to.host.m_shapes[1]);
    EXPECT_EQ(to.host.m_arrows[1]->m_head, to.clusters[0]);
    for (const Shape* pObject :
         {static_cast<const Shape*>(to.host.m_shapes[0]), static_cast<const Shape*>(to.clusters[0]),
          static_cast<const Shape*>(to.host.m_arrows[0])})
        EXPECT_EQ(pObject->m_canvas, &to.host);

    std::string again;
    ASSERT_TRUE(ModelFile::Format(read, to.clusters, to.host.m_shapes, to.host.m_arrows, again));
    EXPECT_EQ(again, bytes);
}

// The root's attributes as the page takes them; the page itself keeps the
// zoom within its limits.
TEST(ModelFileDocumentTest, RootSettings)
{
    struct Case
    {
        const char* attributes;
        double zoom;
        int scrollH;
        int scrollV;
        bool solid;
        int clusterShape;
        int lastNumber;
    };
    const Case cases[] = {
        {"", 1.0, 0, 0, false, 2, 0},
        {"zoom=\"0.5\" scrollposH=\"7.9\" scrollposV=\"12\" solidColor=\"7\" "
         "defaultClusterShape=\"3\" lastnumber=\"41\"",
         0.5, 7, 12, true, 3, 41},
        {"zoom=\"-3\" scrollposH=\"-5\" scrollposV=\"x\" solidColor=\"0\" "
         "defaultClusterShape=\"5\" lastnumber=\"2\"",
         1.0, 0, 0, false, 2, 2},
        {"zoom=\"50\" defaultClusterShape=\"0\"", 50.0, 0, 0, false, 2, 0},
        // Numbers beyond every range: the view within the model's, the last
        // number never negative and with room to count on.
        {"scrollposH=\"1e300\" scrollposV=\"99999999999\" solidColor=\"4294967296\" "
         "defaultClusterShape=\"4294967298\" lastnumber=\"2147483647\"",
         1.0, ModelNumbers::kMaxPoint, ModelNumbers::kMaxPoint, true, 2, ModelNumbers::kMaxNumber},
        {"lastnumber=\"-5\"", 1.0, 0, 0, false, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        HostedModel model;
        ModelFile::Settings settings;
        ASSERT_TRUE(ModelFile::Read(ModelText(c.attributes, ""), &model.host, model.clusters,
                                    model.host.m_shapes, model.host.m_arrows, settings));
        EXPECT_EQ(settings.zoom, c.zoom);
        EXPECT_EQ(settings.scrollH, c.scrollH);
        EXPECT_EQ(settings.scrollV, c.scrollV);
        EXPECT_EQ(settings.solidColour, c.solid);
        EXPECT_EQ(settings.clusterShape, c.clusterShape);
        EXPECT_EQ(settings.lastNumber, c.lastNumber);
    }
}

TEST(ModelFileDocumentTest, BytesThatAreNoXmlDocumentAreRefused)
{
    for (const char* text : {"", "not xml at all", "<HexlumeModel>", "<?xml version=\"1.0\"?>"})
    {
        SCOPED_TRACE(text);
        HostedModel model;
        ModelFile::Settings settings;
        EXPECT_FALSE(ModelFile::Read(text, &model.host, model.clusters, model.host.m_shapes,
                                     model.host.m_arrows, settings));
        EXPECT_TRUE(model.host.m_shapes.empty());
    }
    TempDir dir;
    std::string bytes = "left over";
    EXPECT_FALSE(ModelFile::ReadFile(dir.File("missing.hxm"), bytes));
    EXPECT_TRUE(bytes.empty());
}

// The document is written element by element, not through the toolkit's
// document writer, and must still be that writer's bytes.
TEST(ModelFileDocumentTest, TheDocumentIsTheToolkitWritersBytes)
{
    HostedModel model;
    auto* pRect = new Shape(wxPoint(0, 0), 2, &model.host);
    pRect->m_text = "a & <b> \"c\"\tline\nbreak\r";
    pRect->m_note = wxString::FromUTF8("é € \xF0\x9F\x98\x80");
    model.host.m_shapes.push_back(pRect);
    model.host.m_shapes.push_back(new Hex(wxPoint(500, 400), 1, &model.host));
    model.host.m_shapes.push_back(new Circle(wxPoint(900, 400), &model.host));
    model.host.m_shapes.push_back(new Title("Title", wxPoint(100, 700), &model.host));
    model.host.m_shapes.push_back(new Line(wxPoint(0, 900), wxPoint(300, 950), &model.host));
    auto* pCluster = new Cluster(wxPoint(1500, 100), 4, &model.host);
    pCluster->InitDefaults();
    pCluster->AddMember(new Hex(wxPoint(1500, 100), 0, &model.host));
    model.clusters.push_back(pCluster);
    auto* pArrow = new Arrow(pRect, model.host.m_shapes[1], 4);
    pArrow->m_canvas = &model.host;
    pArrow->m_text = "label";
    model.host.m_arrows.push_back(pArrow);

    auto toolkitBytes = [&](const ModelFile::Settings& settings)
    {
        wxXmlDocument doc;
        auto* pRoot = new wxXmlNode(wxXML_ELEMENT_NODE, "HexlumeModel");
        doc.SetRoot(pRoot);
        pRoot->AddAttribute("version", "1.6.10");
        pRoot->AddAttribute("zoom", ModelFile::FormatZoom(settings.zoom));
        pRoot->AddAttribute("scrollposV", wxString::Format("%d", settings.scrollV));
        pRoot->AddAttribute("scrollposH", wxString::Format("%d", settings.scrollH));
        pRoot->AddAttribute("solidColor", settings.solidColour ? "1" : "0");
        pRoot->AddAttribute("defaultClusterShape", wxString::Format("%d", settings.clusterShape));
        pRoot->AddAttribute("lastnumber", wxString::Format("%d", settings.lastNumber));
        std::vector<std::pair<const char*, Shape*>> objects;
        for (Cluster* pObject : model.clusters)
            objects.emplace_back("Cluster", pObject);
        for (Shape* pObject : model.host.m_shapes)
            objects.emplace_back("Shape", pObject);
        for (Arrow* pObject : model.host.m_arrows)
            objects.emplace_back("Arrow", pObject);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        {
            auto* pNode = new wxXmlNode(wxXML_ELEMENT_NODE, it->first);
            it->second->SaveToXml(pNode);
            pRoot->InsertChild(pNode, pRoot->GetChildren());
        }
        wxString text;
        wxStringOutputStream stream(&text, wxConvUTF8);
        doc.Save(stream, 2);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        return std::string(utf8.data(), utf8.length());
    };

    ModelFile::Settings settings;
    settings.zoom = 0.75;
    settings.scrollH = 2;
    settings.lastNumber = 12;
    std::string bytes;
    ASSERT_TRUE(
        ModelFile::Format(settings, model.clusters, model.host.m_shapes, model.host.m_arrows, bytes));
    EXPECT_EQ(bytes, toolkitBytes(settings));

    // A lone surrogate, which no XML file can hold, is left out; the toolkit
    // would write it and make the file unreadable.
    const std::string without = toolkitBytes(settings);
    pRect->m_text += wxUniChar(0xD800u);
    ASSERT_TRUE(
        ModelFile::Format(settings, model.clusters, model.host.m_shapes, model.host.m_arrows, bytes));
    EXPECT_EQ(bytes, without);

    // And the empty page.
    HostedModel empty;
    ASSERT_TRUE(
        ModelFile::Format(settings, empty.clusters, empty.host.m_shapes, empty.host.m_arrows, bytes));
    model.clusters.swap(empty.clusters);
    model.host.m_shapes.swap(empty.host.m_shapes);
    model.host.m_arrows.swap(empty.host.m_arrows);
    EXPECT_EQ(bytes, toolkitBytes(settings));
    model.clusters.swap(empty.clusters);
    model.host.m_shapes.swap(empty.host.m_shapes);
    model.host.m_arrows.swap(empty.host.m_arrows);
}

// The file keeps each arrow's two end points, the centres of its ends: saved
// and read back, every arrow is on the objects it was on, members of expanded
// and collapsed clusters included, and a save of the page read back writes
// the same file again.
TEST_F(ModelFileTest, ArrowsOnClusterMembersComeBackOnThem)
{
    Shape* pFree = AddRect(m_canvas, wxRect(1500, 100, 180, 135));
    pFree->m_text = "free";
    Shape* pA = AddFree(m_canvas, new Hex(wxPoint(200, 250), 0, m_canvas));
    pA->m_text = "a";
    Shape* pB = AddRect(m_canvas, wxRect(400, 180, 180, 135));
    pB->m_text = "b";
    Cluster* pOpen = AddCluster(m_canvas, wxRect(50, 50, 650, 400), {pA, pB});
    pOpen->m_text = "open";
    Shape* pHidden = AddFree(m_canvas, new Circle(wxPoint(300, 800), m_canvas));
    pHidden->m_text = "hidden";
    Cluster* pClosed = AddCluster(m_canvas, wxRect(100, 600, 500, 500), {pHidden});
    pClosed->m_text = "closed";
    pClosed->Collapse();

    Connect(m_canvas, pFree, pA, 1, "from outside to a member");
    Connect(m_canvas, pA, pB, 2, "between two members");
    Connect(m_canvas, pHidden, pFree, 4, "from a hidden member");
    Connect(m_canvas, pFree, pOpen, 1, "to a cluster");
    Connect(m_canvas, pB, pClosed, 1, "from a member to a cluster");
    auto describe = [](HexlumeCanvas* page)
    {
        std::vector<wxString> arrows;
        for (const Arrow* pArrow : page->m_arrows)
            arrows.push_back(pArrow->m_text + ": " + pArrow->m_tail->m_text + " -> " +
                             pArrow->m_head->m_text + (pArrow->m_hidden ? " hidden" : ""));
        return arrows;
    };
    const std::vector<wxString> before = describe(m_canvas);
    EXPECT_EQ(before[1], "between two members: a -> b");

    wxString path = m_dir.File("members.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));
    HexlumeCanvas* second = m_frame->CreateCanvas();
    ASSERT_TRUE(second->LoadModel(path, true));
    EXPECT_EQ(describe(second), before);
    wxString again = m_dir.File("again.hxm");
    ASSERT_TRUE(second->SaveModel(again));
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(path));
    second->Destroy();
}

// The note and the link of a line or an arrow, free or in a cluster, come back
// from the file. Their elements carry them under the shape element's names,
// after everything they always carried, and only when there are some: an
// element without them is the one it always was.
TEST_F(ModelFileTest, NotesAndLinksOfLinesAndArrowsAreKept)
{
    auto* pNoted = new Line(wxPoint(50, 500), wxPoint(400, 520), m_canvas);
    pNoted->m_text = "label";
    pNoted->m_note = "why this line\nmatters & more";
    pNoted->m_url = "https://example.org/?a=1&b=2";
    AddFree(m_canvas, pNoted);
    auto* pFiled = new Line(wxPoint(50, 700), wxPoint(400, 700), m_canvas);
    pFiled->m_fileName = "/home/someone/plans.txt";
    AddFree(m_canvas, pFiled);
    AddFree(m_canvas, new Line(wxPoint(50, 900), wxPoint(400, 900), m_canvas));
    auto* pMemberLine = new Line(wxPoint(1000, 200), wxPoint(1200, 260), m_canvas);
    pMemberLine->m_note = "a member's note";
    pMemberLine->m_fileName = "/tmp/member.txt";
    Shape* pMember = AddRect(m_canvas, wxRect(1000, 300, 180, 135));
    AddCluster(m_canvas, wxRect(950, 100, 400, 400), {AddFree(m_canvas, pMemberLine), pMember});
    Shape* pA = AddRect(m_canvas, wxRect(50, 50, 180, 135));
    Shape* pB = AddRect(m_canvas, wxRect(500, 50, 180, 135));
    Shape* pC = AddRect(m_canvas, wxRect(500, 300, 180, 135));
    Arrow* pStraight = Connect(m_canvas, pA, pB, 1, "straight");
    pStraight->m_note = "an arrow's note";
    pStraight->m_url = "www.example.org";
    Arrow* pStairs = Connect(m_canvas, pA, pC, 2);
    pStairs->m_fileName = "/home/someone/stairs.hxm";
    Connect(m_canvas, pB, pC, 4, "plain");
    Arrow* pToMember = Connect(m_canvas, pB, pMember, 1);
    pToMember->m_note = "to a member";

    wxString path = m_dir.File("notes.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));

    // What each element carries, in order.
    std::vector<std::vector<wxString>> attributes;
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(path, "UTF-8"));
    auto collect = [&attributes](const wxXmlNode* pNode)
    {
        std::vector<wxString> names;
        for (const wxXmlAttribute* pAttr = pNode->GetAttributes(); pAttr; pAttr = pAttr->GetNext())
            names.push_back(pAttr->GetName());
        attributes.push_back(names);
    };
    for (const wxXmlNode* pNode = doc.GetRoot()->GetChildren(); pNode; pNode = pNode->GetNext())
    {
        if (pNode->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (pNode->GetName() == "Cluster")
            collect(pNode->GetChildren()); // the member line
        else if (pNode->GetAttribute("ObjName") != "RECTANGLE")
            collect(pNode);
    }
    using Names = std::vector<wxString>;
    const Names line = {"ObjName", "style",     "startX",    "startY", "endX",
                        "endY",    "lineWidth", "fillColor", "text"};
    const Names arrow = {"ObjName", "style", "headX", "headY", "tailX", "tailY", "text"};
    auto with = [](Names names, const Names& more)
    {
        names.insert(names.end(), more.begin(), more.end());
        return names;
    };
    const std::vector<Names> expected = {
        with(line, {"note", "fileName"}),
        with(line, {"note", "URL"}),
        with(line, {"fileName"}),
        line,
        with(arrow, {"note", "URL"}),
        with(arrow, {"fileName"}),
        arrow,
        // An arrow on a member names it last.
        with(arrow, {"note", "headOn"}),
    };
    EXPECT_EQ(attributes, expected);

    HexlumeCanvas* second = m_frame->CreateCanvas();
    ASSERT_TRUE(second->LoadModel(path, true));
    auto linksOf = [](const Shape* pObject)
    { return pObject->m_note + "|" + pObject->m_fileName + "|" + pObject->m_url; };
    ASSERT_EQ(second->m_shapes.size(), m_canvas->m_shapes.size());
    for (size_t i = 0; i < second->m_shapes.size(); ++i)
        EXPECT_EQ(linksOf(second->m_shapes[i]), linksOf(m_canvas->m_shapes[i])) << i;
    ASSERT_EQ(second->m_clusters.size(), 1u);
    ASSERT_EQ(second->m_clusters[0]->m_members.size(), 2u);
    EXPECT_EQ(linksOf(second->m_clusters[0]->m_members[0]), linksOf(pMemberLine));
    ASSERT_EQ(second->m_arrows.size(), 4u);
    for (size_t i = 0; i < second->m_arrows.size(); ++i)
        EXPECT_EQ(linksOf(second->m_arrows[i]), linksOf(m_canvas->m_arrows[i])) << i;
    EXPECT_EQ(second->m_arrows[3]->m_head, second->m_clusters[0]->m_members[1]);

    wxString again = m_dir.File("again.hxm");
    ASSERT_TRUE(second->SaveModel(again));
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(path));
    second->Destroy();
}

// A file that is XML but no model (a picture, another program's document) is
// reported as an unreadable file: the page stays empty and without a file,
// so that no Save can replace it with an empty model.
TEST_F(ModelFileTest, AnXmlFileThatIsNoModelIsReportedAndNotAdopted)
{
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"picture.svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "width=\"10\" height=\"10\"><rect x=\"0\" y=\"0\"/></svg>\n"},
        {"other.xml", "<settings><Shape ObjName=\"RECTANGLE\" x=\"0\" y=\"0\"/></settings>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = m_dir.File(c.name);
        ASSERT_TRUE(WriteFileBytes(path, c.text));
        AddRect(m_canvas, wxRect(0, 0, 100, 100));
        m_canvas->m_fileName = m_dir.File("earlier.hxm");
        wxTEST_DIALOG(m_canvas->LoadModel(path, true), ExpectErrorBox("Error reading : " + path));
        EXPECT_TRUE(m_canvas->m_shapes.empty());
        EXPECT_TRUE(m_canvas->m_fileName.empty());
        EXPECT_EQ(ReadFileBytes(path), c.text);
    }

    // Opened from the main window: a page without a file, and the file stays.
    const wxString svg = m_dir.File("picture.svg");
    wxTEST_DIALOG(m_frame->OpenModelInNewPage(svg), ExpectErrorBox("Error reading : " + svg));
    HexlumeCanvas* page = m_frame->GetCurrentCanvas();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->m_fileName.empty());
    EXPECT_EQ(ReadFileBytes(svg), cases[0].text);
}
