#include "canvas/ModelFile.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <unordered_map>

#include "platform/AtomicFile.h"
#include "platform/ByteOutputStream.h"
#include "platform/XmlBytes.h"
#include "platform/XmlElementReader.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Shape.h"
#include "shapes/ShapeFactory.h"

namespace
{

const char kModelVersion[] = "1.6.10";

// Numbers are stored with a point as the decimal separator whatever the
// user's locale: read them in the C locale.
double ReadCNumber(const wxString& text, bool* ok)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* begin = utf8.data() ? utf8.data() : "";
    char* end = nullptr;
    const double value = cLocale ? strtod_l(begin, &end, cLocale) : std::strtod(begin, &end);
    *ok = end != begin;
    return value;
}

wxString IntText(int value)
{
    return wxString::Format("%d", value);
}

// Finds the object a stored arrow end was saved on. The file stores the
// centre of each end's rectangle: the object centred exactly on the point is
// the end, a member of an expanded or a collapsed cluster too (free shapes
// first, then members, then clusters, as a page finds them under the mouse).
// Only where no object is centred there does the reader's hit test decide: the
// first cluster that accepts the point, else the first free shape. A free
// line is an end like any free shape (the arrow tools refuse lines, but files
// written earlier hold such arrows): its rectangle is centred on its start.
// The objects are indexed, so that a file with many arrows does not test
// every object for every arrow; objects read after the last search are taken
// in before the next one.
class ArrowEndFinder
{
public:
    ArrowEndFinder(const std::vector<Cluster*>& clusters, const std::vector<Shape*>& shapes)
        : m_clusters(clusters), m_shapes(shapes)
    {
    }

    Shape* Find(const wxPoint& pt)
    {
        for (; m_clustersSeen < m_clusters.size(); ++m_clustersSeen)
        {
            Cluster* pCluster = m_clusters[m_clustersSeen];
            if (!pCluster)
                continue;
            AddCentre(m_clusterCentres, pCluster);
            for (Shape* pMember : pCluster->m_members)
                AddCentre(m_memberCentres, pMember);
        }
        for (; m_shapesSeen < m_shapes.size(); ++m_shapesSeen)
            AddCentre(m_freeCentres, m_shapes[m_shapesSeen]);
        const unsigned long long key = Key(pt.x, pt.y);
        for (const auto* pCentres : {&m_freeCentres, &m_memberCentres, &m_clusterCentres})
        {
            const auto found = pCentres->find(key);
            if (found != pCentres->end())
                return found->second;
        }

        m_clusterIndex.Extend(m_clusters);
        m_shapeIndex.Extend(m_shapes);
        if (Shape* pFound = m_clusterIndex.Find(m_clusters, pt))
            return pFound;
        return m_shapeIndex.Find(m_shapes, pt);
    }

private:
    class Index
    {
    public:
        template <class T> void Extend(const std::vector<T*>& objects)
        {
            for (; m_count < objects.size(); ++m_count)
                Add(m_count, objects[m_count]);
        }

        // The first object, in list order, whose hit test accepts pt.
        template <class T> Shape* Find(const std::vector<T*>& objects, const wxPoint& pt)
        {
            static const std::vector<size_t> kNone;
            const auto cell = m_cells.find(ArrowEndFinder::Key(CellOf(pt.x), CellOf(pt.y)));
            const std::vector<size_t>& local = cell == m_cells.end() ? kNone : cell->second;
            // Both lists are in list order: walk them as one.
            size_t a = 0;
            size_t b = 0;
            while (a < local.size() || b < m_everywhere.size())
            {
                size_t next;
                if (b >= m_everywhere.size() || (a < local.size() && local[a] < m_everywhere[b]))
                    next = local[a++];
                else
                    next = m_everywhere[b++];
                Shape* pObject = objects[next];
                if (pObject && pObject->Contains(pt))
                    return pObject;
            }
            return nullptr;
        }

    private:
        static constexpr int kCellSize = 256;
        // An object spanning more cells than this is tried for every point.
        static constexpr long long kMaxCells = 64;

        static int CellOf(int v) { return int(std::floor(double(v) / kCellSize)); }

        void Add(size_t index, Shape* pObject)
        {
            // Every kind but the line answers only inside its rectangle.
            if (!pObject)
                return;
            const wxRect box =
                IsLine(pObject) ? static_cast<Line*>(pObject)->HitArea() : pObject->m_rect;
            if (box.width <= 0 || box.height <= 0)
                return;
            const int x0 = CellOf(box.x);
            const int y0 = CellOf(box.y);
            const int x1 = CellOf(box.x + box.width - 1);
            const int y1 = CellOf(box.y + box.height - 1);
            if ((static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(y1) - y0 + 1) >
                kMaxCells)
            {
                m_everywhere.push_back(index);
                return;
            }
            for (int cx = x0; cx <= x1; ++cx)
                for (int cy = y0; cy <= y1; ++cy)
                    m_cells[ArrowEndFinder::Key(cx, cy)].push_back(index);
        }

        size_t m_count = 0;
        std::unordered_map<unsigned long long, std::vector<size_t>> m_cells;
        std::vector<size_t> m_everywhere;
    };

    using Centres = std::unordered_map<unsigned long long, Shape*>;

    static bool IsLine(const Shape* pObject) { return pObject->m_objName == L"LINE"; }
    // Both numbers go in as their bit patterns: shifting a negative number
    // left is undefined, and objects left of or above the origin have
    // negative cells and centres.
    static unsigned long long Key(int x, int y)
    {
        return (static_cast<unsigned long long>(static_cast<unsigned int>(x)) << 32) |
               static_cast<unsigned int>(y);
    }
    // The point the file stores for an end on pObject, as Arrow::SaveToXml
    // writes it; the first object of a kind at a point keeps it.
    static void AddCentre(Centres& centres, Shape* pObject)
    {
        if (!pObject)
            return;
        const wxRect& r = pObject->m_rect;
        const long long x = static_cast<long long>(r.x) + r.width / 2;
        const long long y = static_cast<long long>(r.y) + r.height / 2;
        if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX)
            return;
        centres.emplace(Key(int(x), int(y)), pObject);
    }

    const std::vector<Cluster*>& m_clusters;
    const std::vector<Shape*>& m_shapes;
    size_t m_clustersSeen = 0;
    size_t m_shapesSeen = 0;
    Centres m_freeCentres;
    Centres m_memberCentres;
    Centres m_clusterCentres;
    Index m_clusterIndex;
    Index m_shapeIndex;
};

// Characters that XML 1.0 cannot carry, not even as references: the control
// characters but tab and the line ends, the halves of surrogate pairs, U+FFFE,
// U+FFFF and codes beyond Unicode. Written, any of them would make the whole
// file unreadable, so they are left out of every value of the element.
bool IsXmlCharacter(wxUint32 code)
{
    if (code < 0x20)
        return code == '\t' || code == '\n' || code == '\r';
    return code <= 0xD7FF || (code >= 0xE000 && code <= 0xFFFD) ||
           (code >= 0x10000 && code <= 0x10FFFF);
}

void DropCharactersXmlCannotHold(wxXmlNode& element)
{
    for (wxXmlAttribute* pAttr = element.GetAttributes(); pAttr; pAttr = pAttr->GetNext())
    {
        const wxString& value = pAttr->GetValue();
        const auto bad =
            std::find_if(value.begin(), value.end(),
                         [](const wxUniChar& c) { return !IsXmlCharacter(c.GetValue()); });
        if (bad == value.end())
            continue;
        wxString kept;
        for (const wxUniChar c : value)
            if (IsXmlCharacter(c.GetValue()))
                kept += c;
        pAttr->SetValue(kept);
    }
    for (wxXmlNode* pChild = element.GetChildren(); pChild; pChild = pChild->GetNext())
        DropCharactersXmlCannotHold(*pChild);
}

} // namespace

wxString ModelFile::FormatZoom(double zoom)
{
    // Neither printf nor the toolkit's "C" formatting ignores a comma locale.
    char text[64];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, zoom, std::chars_format::fixed, 6);
    return result.ec == std::errc() ? wxString(text, result.ptr - text) : wxString("1.000000");
}

double ModelFile::ParseZoom(const wxString& text)
{
    bool ok = false;
    const double zoom = ReadCNumber(text, &ok);
    // A page at zoom 0 or below draws nothing and cannot map the mouse.
    if (!ok || !(zoom > 0))
        return 1.0;
    return zoom;
}

namespace
{

// Written names are wide literals, as in Shape::SaveToXml.
wxXmlNode* MakeRoot(const ModelFile::Settings& settings)
{
    auto* pRoot = new wxXmlNode(wxXML_ELEMENT_NODE, "HexlumeModel");
    pRoot->AddAttribute(L"version", kModelVersion);
    pRoot->AddAttribute(L"zoom", ModelFile::FormatZoom(settings.zoom));
    pRoot->AddAttribute(L"scrollposV", IntText(settings.scrollV));
    pRoot->AddAttribute(L"scrollposH", IntText(settings.scrollH));
    pRoot->AddAttribute(L"solidColor", IntText(settings.solidColour ? 1 : 0));
    pRoot->AddAttribute(L"defaultClusterShape", IntText(settings.clusterShape));
    pRoot->AddAttribute(L"lastnumber", IntText(settings.lastNumber));
    return pRoot;
}

// The names by which an arrow's element says which cluster or member it ends
// on: "cluster 2" for the file's second cluster, "cluster 2 member 3" for
// that cluster's third member. The stored points alone cannot tell a cluster
// from a member centred where it is; a reader that knows no names goes by
// the points, which stay what they always were. Ends on free shapes are found
// by their points first and go unnamed.
class ArrowEndNames
{
public:
    explicit ArrowEndNames(const std::vector<Cluster*>& clusters) : m_clusters(clusters) {}

    void AddTo(wxXmlNode& element, const Arrow& arrow)
    {
        Add(element, L"headOn", arrow.m_head);
        Add(element, L"tailOn", arrow.m_tail);
    }

private:
    void Add(wxXmlNode& element, const wchar_t* attribute, const Shape* pEnd)
    {
        if (!pEnd || m_clusters.empty())
            return;
        if (!m_indexed)
            Index();
        const auto found = m_places.find(pEnd);
        if (found == m_places.end())
            return;
        wxString name = wxString::Format("cluster %zu", found->second.first);
        if (found->second.second)
            name += wxString::Format(" member %zu", found->second.second);
        element.AddAttribute(attribute, name);
    }

    // Counted as the file holds them: null entries are not written.
    void Index()
    {
        m_indexed = true;
        size_t cluster = 0;
        for (const Cluster* pCluster : m_clusters)
        {
            if (!pCluster)
                continue;
            m_places.emplace(pCluster, std::make_pair(++cluster, size_t(0)));
            size_t member = 0;
            for (const Shape* pMember : pCluster->m_members)
                if (pMember)
                    m_places.emplace(pMember, std::make_pair(cluster, ++member));
        }
    }

    const std::vector<Cluster*>& m_clusters;
    bool m_indexed = false;
    // Place of each cluster (member 0) and member, counted from 1.
    std::unordered_map<const Shape*, std::pair<size_t, size_t>> m_places;
};

// Calls write(element name, object, the object's arrow or null) for every
// object in document order.
template <class Write>
bool ForEachObject(const std::vector<Cluster*>& clusters, const std::vector<Shape*>& shapes,
                   const std::vector<Arrow*>& arrows, Write write)
{
    const wxString cluster("Cluster"), shape("Shape"), arrow("Arrow");
    for (Cluster* pCluster : clusters)
        if (pCluster && !write(cluster, pCluster, nullptr))
            return false;
    for (Shape* pShape : shapes)
        if (pShape && !write(shape, pShape, nullptr))
            return false;
    for (Arrow* pArrow : arrows)
        if (pArrow && !write(arrow, pArrow, pArrow))
            return false;
    return true;
}

// The object's element as the file holds it.
void FillElement(wxXmlNode& element, Shape* pObject, const Arrow* pArrow, ArrowEndNames& names)
{
    pObject->SaveToXml(&element);
    if (pArrow)
        names.AddTo(element, *pArrow);
    DropCharactersXmlCannotHold(element);
}

// The document as the toolkit's writer makes it, written element by element
// as each object fills its own; false where that writer must do it instead.
bool FormatDirectly(const ModelFile::Settings& settings, const std::vector<Cluster*>& clusters,
                    const std::vector<Shape*>& shapes, const std::vector<Arrow*>& arrows,
                    std::string& bytes)
{
    const std::unique_ptr<wxXmlNode> pRoot(MakeRoot(settings));
    XmlBytes::AppendDeclaration(bytes);
    if (!XmlBytes::AppendStartTag(bytes, *pRoot))
        return false;
    bool any = false;
    ArrowEndNames names(clusters);
    const bool written =
        ForEachObject(clusters, shapes, arrows,
                      [&](const wxString& name, Shape* pObject, const Arrow* pArrow)
                      {
                          if (!any)
                              bytes += '>';
                          any = true;
                          wxXmlNode node(wxXML_ELEMENT_NODE, name);
                          FillElement(node, pObject, pArrow, names);
                          XmlBytes::AppendIndentation(bytes, 2);
                          return XmlBytes::AppendElement(bytes, node, 2, 2);
                      });
    if (!written)
        return false;
    if (any)
    {
        XmlBytes::AppendIndentation(bytes, 0);
        bytes += "</HexlumeModel>";
    }
    else
    {
        bytes += "/>";
    }
    bytes += '\n';
    return true;
}

} // namespace

bool ModelFile::Format(const Settings& settings, const std::vector<Cluster*>& clusters,
                       const std::vector<Shape*>& shapes, const std::vector<Arrow*>& arrows,
                       std::string& bytes)
{
    bytes.clear();
    if (!FormatDirectly(settings, clusters, shapes, arrows, bytes))
    {
        // The toolkit's writer says what it cannot write (it may fail too).
        bytes.clear();
        wxXmlDocument doc;
        wxXmlNode* pRoot = MakeRoot(settings);
        doc.SetRoot(pRoot);
        // Appending after the last child keeps a big model linear.
        wxXmlNode* pLast = nullptr;
        ArrowEndNames names(clusters);
        ForEachObject(clusters, shapes, arrows,
                      [&](const wxString& name, Shape* pObject, const Arrow* pArrow)
                      {
                          auto* pNode = new wxXmlNode(wxXML_ELEMENT_NODE, name);
                          FillElement(*pNode, pObject, pArrow, names);
                          if (pLast)
                              pRoot->InsertChildAfter(pNode, pLast);
                          else
                              pRoot->AddChild(pNode);
                          pLast = pNode;
                          return true;
                      });
        ByteOutputStream stream(bytes);
        if (!doc.Save(stream, 2))
            return false;
    }
    return true;
}

bool ModelFile::Write(const wxString& path, const Settings& settings,
                      const std::vector<Cluster*>& clusters, const std::vector<Shape*>& shapes,
                      const std::vector<Arrow*>& arrows, wxString* reason)
{
    // The whole document is made in memory first: the file is replaced only
    // by a complete one.
    std::string bytes;
    if (!Format(settings, clusters, shapes, arrows, bytes))
    {
        if (reason)
            *reason = "The model could not be written as XML";
        return false;
    }
    AtomicFile::Failure failure;
    if (!AtomicFile::Write(path, bytes, &failure))
    {
        if (reason)
            *reason = failure.reason;
        return false;
    }
    return true;
}

bool ModelFile::ReadFile(const wxString& path, std::string& bytes)
{
    bytes.clear();
    wxLogNull quiet; // the caller says it
    wxFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, wxFile::read))
        return false;
    const wxFileOffset length = file.Length();
    if (length > 0)
    {
        bytes.resize(static_cast<size_t>(length));
        const ssize_t got = file.Read(bytes.data(), bytes.size());
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    return true;
}

namespace
{

// The settings the root element carries, each within what the page uses.
ModelFile::Settings SettingsOf(const XmlElement& root)
{
    using namespace ModelNumbers;
    ModelFile::Settings settings;
    settings.zoom = ModelFile::ParseZoom(root.Text("zoom"));
    // The view never starts beyond the model's range, in any unit of scroll.
    settings.scrollV = ReadTruncated(root.Value("scrollposV"), 0, kMaxPoint);
    settings.scrollH = ReadTruncated(root.Value("scrollposH"), 0, kMaxPoint);
    settings.solidColour = ReadInteger(root.Value("solidColor"), INT_MIN, INT_MAX) != 0;
    const int clusterShape = ReadInteger(root.Value("defaultClusterShape"), 0, 5);
    settings.clusterShape = clusterShape >= 1 && clusterShape <= 4 ? clusterShape : 2;
    // Pasting counts on from here: room to count is kept.
    settings.lastNumber = ReadInteger(root.Value("lastnumber"), 0, kMaxNumber);
    return settings;
}

// Builds the object of each child element of the root on host, in document
// order, appending it to the lists; an arrow is attached to the objects read
// before it that its stored ends lie on, and dropped when there are none.
class ObjectBuilder
{
public:
    ObjectBuilder(ShapeHost* host, std::vector<Cluster*>& clusters, std::vector<Shape*>& shapes,
                  std::vector<Arrow*>& arrows)
        : m_host(host), m_clusters(clusters), m_shapes(shapes), m_arrows(arrows),
          m_ends(clusters, shapes)
    {
    }

    void Add(const XmlElement& element)
    {
        using ModelNumbers::ReadCoordinate;
        using ModelNumbers::ReadPoint;
        const std::string_view name = element.Name();
        const std::string_view objName = element.Value("ObjName");
        if (name == "Shape" && ShapeFactory::IsFreeShapeKind(objName))
        {
            Shape* pShape = ShapeFactory::CreateFromElement(element, m_host);
            if (!pShape)
                return;
            // A free shape belongs to no cluster, whatever a damaged file says.
            pShape->m_isClustered = false;
            pShape->m_cluster = nullptr;
            m_shapes.push_back(pShape);
        }
        else if (name == "Cluster" && objName == "CLUSTER")
        {
            auto* pCluster = new Cluster(
                wxPoint(ReadCoordinate(element.Value("x")), ReadCoordinate(element.Value("y"))), 0,
                nullptr);
            pCluster->m_canvas = m_host;
            pCluster->InitDefaults();
            pCluster->LoadFromXml(element);
            pCluster->m_isClustered = false;
            pCluster->m_cluster = nullptr;
            m_clusters.push_back(pCluster);
        }
        else if (name == "Arrow" && objName == "ARROW")
        {
            const wxPoint headPt(ReadPoint(element.Value("headX")),
                                 ReadPoint(element.Value("headY")));
            const wxPoint tailPt(ReadPoint(element.Value("tailX")),
                                 ReadPoint(element.Value("tailY")));
            Shape* pHead = FindEnd(element.Value("headOn"), headPt);
            Shape* pTail = pHead ? FindEnd(element.Value("tailOn"), tailPt) : nullptr;
            if (!pHead || !pTail)
                return;
            auto* pArrow = new Arrow(
                pTail, pHead, ModelNumbers::ReadInteger(element.Value("style"), INT_MIN, INT_MAX));
            pArrow->m_text = element.Text("text");
            pArrow->LoadNoteAndLink(element);
            pArrow->m_canvas = m_host;
            m_arrows.push_back(pArrow);
        }
    }

private:
    // The end an arrow's element names (ArrowEndNames) when the name fits the
    // clusters read and the point stored for the end is that object's own, as
    // it is in every file written with the name; else the object the point
    // gives, as in files written without names.
    Shape* FindEnd(std::string_view name, const wxPoint& pt)
    {
        size_t cluster = 0;
        size_t member = 0;
        if (ParseEndName(name, cluster, member) && cluster <= m_clusters.size())
        {
            Cluster* pCluster = m_clusters[cluster - 1];
            Shape* pNamed = pCluster;
            if (member)
                pNamed = member <= pCluster->m_members.size() ? pCluster->m_members[member - 1]
                                                              : nullptr;
            if (pNamed && Arrow::StoredEndPoint(*pNamed) == pt)
                return pNamed;
        }
        return m_ends.Find(pt);
    }

    // "cluster N" or "cluster N member M", counted from 1; nothing else.
    static bool ParseEndName(std::string_view name, size_t& cluster, size_t& member)
    {
        member = 0;
        if (!TakeWord(name, "cluster ") || !TakeCount(name, cluster))
            return false;
        if (name.empty())
            return true;
        return TakeWord(name, " member ") && TakeCount(name, member) && name.empty();
    }
    static bool TakeWord(std::string_view& text, std::string_view word)
    {
        if (text.substr(0, word.size()) != word)
            return false;
        text.remove_prefix(word.size());
        return true;
    }
    // A count from 1 of up to nine digits, without a sign or leading zeros.
    static bool TakeCount(std::string_view& text, size_t& count)
    {
        size_t digits = 0;
        count = 0;
        for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits)
        {
            if (digits == 9)
                return false;
            count = count * 10 + size_t(text[digits] - '0');
        }
        if (digits == 0 || text[0] == '0')
            return false;
        text.remove_prefix(digits);
        return true;
    }

    ShapeHost* m_host;
    std::vector<Cluster*>& m_clusters;
    std::vector<Shape*>& m_shapes;
    std::vector<Arrow*>& m_arrows;
    ArrowEndFinder m_ends;
};

// Objects read from a document that turned out damaged further on: they go,
// arrows first (nothing else holds them), one object at a time.
void DeleteObjects(std::vector<Cluster*>& clusters, std::vector<Shape*>& shapes,
                   std::vector<Arrow*>& arrows)
{
    for (Arrow* pArrow : arrows)
    {
        pArrow->Detach();
        pArrow->m_deleting = true;
        delete pArrow;
    }
    arrows.clear();
    for (Shape* pShape : shapes)
    {
        pShape->m_deleting = true;
        delete pShape;
    }
    shapes.clear();
    for (Cluster* pCluster : clusters)
    {
        pCluster->m_deleting = true;
        delete pCluster;
    }
    clusters.clear();
}

} // namespace

bool ModelFile::Read(const std::string& bytes, ShapeHost* host, std::vector<Cluster*>& clusters,
                     std::vector<Shape*>& shapes, std::vector<Arrow*>& arrows, Settings& settings,
                     wxString* error)
{
    std::vector<Cluster*> newClusters;
    std::vector<Shape*> newShapes;
    std::vector<Arrow*> newArrows;
    ObjectBuilder builder(host, newClusters, newShapes, newArrows);
    Settings read;
    // Any other XML (a picture, another program's file) is no model: read as
    // an empty one and saved again, it would be lost.
    bool isModel = false;
    const bool ok = XmlElementReader::ReadElements(
        bytes.data(), bytes.size(), kMaxDepth,
        [&](const XmlElement& root)
        {
            isModel = root.Name() == "HexlumeModel";
            read = SettingsOf(root);
        },
        [&](const XmlElement& element)
        {
            if (isModel)
                builder.Add(element);
        },
        error);
    if (ok && !isModel && error)
        *error = "the root element is no model's";
    if (!ok || !isModel)
    {
        DeleteObjects(newClusters, newShapes, newArrows);
        return false;
    }
    clusters.insert(clusters.end(), newClusters.begin(), newClusters.end());
    shapes.insert(shapes.end(), newShapes.begin(), newShapes.end());
    arrows.insert(arrows.end(), newArrows.begin(), newArrows.end());
    settings = read;
    return true;
}
