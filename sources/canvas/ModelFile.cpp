#include "canvas/ModelFile.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <unordered_map>

#include "platform/AtomicFile.h"
#include "platform/ByteOutputStream.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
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

// A decimal number from the start of the text, truncated toward zero; 0 when
// the text does not start with one, the nearest int when it is out of range.
int ReadTruncated(const wxString& text)
{
    bool ok = false;
    const double value = ReadCNumber(text, &ok);
    if (!ok || std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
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
// first cluster that accepts the point, else the first free shape. A line is
// never an end (the arrow tools refuse lines). The objects are indexed, so
// that a file with many arrows does not test every object for every arrow;
// objects read after the last search are taken in before the next one.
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
            // Every kind but the line, which is no end, answers only inside
            // its rectangle.
            if (!pObject || IsLine(pObject))
                return;
            const wxRect box = pObject->m_rect;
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

    static bool IsLine(const Shape* pObject) { return pObject->m_objName == "LINE"; }
    static unsigned long long Key(long long x, long long y)
    {
        return (static_cast<unsigned long long>(x) << 32) ^ static_cast<unsigned int>(y);
    }
    // The point the file stores for an end on pObject, as Arrow::SaveToXml
    // writes it; the first object of a kind at a point keeps it.
    static void AddCentre(Centres& centres, Shape* pObject)
    {
        if (!pObject || IsLine(pObject))
            return;
        const wxRect& r = pObject->m_rect;
        const long long x = static_cast<long long>(r.x) + r.width / 2;
        const long long y = static_cast<long long>(r.y) + r.height / 2;
        if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX)
            return;
        centres.emplace(Key(x, y), pObject);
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

// Characters that XML 1.0 cannot carry, not even as references: written as
// they are, they would make the whole file unreadable. Their bytes never occur
// inside other characters' UTF-8 sequences.
void DropCharactersXmlCannotHold(std::string& bytes)
{
    bytes.erase(std::remove_if(bytes.begin(), bytes.end(),
                               [](char c)
                               {
                                   const auto u = static_cast<unsigned char>(c);
                                   return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
                               }),
                bytes.end());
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

bool ModelFile::Format(const Settings& settings, const std::vector<Cluster*>& clusters,
                       const std::vector<Shape*>& shapes, const std::vector<Arrow*>& arrows,
                       std::string& bytes)
{
    wxXmlDocument doc;
    auto* pRoot = new wxXmlNode(wxXML_ELEMENT_NODE, "HexlumeModel");
    doc.SetRoot(pRoot);
    pRoot->AddAttribute("version", kModelVersion);
    pRoot->AddAttribute("zoom", FormatZoom(settings.zoom));
    pRoot->AddAttribute("scrollposV", IntText(settings.scrollV));
    pRoot->AddAttribute("scrollposH", IntText(settings.scrollH));
    pRoot->AddAttribute("solidColor", IntText(settings.solidColour ? 1 : 0));
    pRoot->AddAttribute("defaultClusterShape", IntText(settings.clusterShape));
    pRoot->AddAttribute("lastnumber", IntText(settings.lastNumber));

    // Appending after the last child keeps a big model linear.
    wxXmlNode* pLast = nullptr;
    auto append = [&](const char* element, Shape* pObject)
    {
        if (!pObject)
            return;
        auto* pNode = new wxXmlNode(wxXML_ELEMENT_NODE, element);
        pObject->SaveToXml(pNode);
        if (pLast)
            pRoot->InsertChildAfter(pNode, pLast);
        else
            pRoot->AddChild(pNode);
        pLast = pNode;
    };
    for (Cluster* pCluster : clusters)
        append("Cluster", pCluster);
    for (Shape* pShape : shapes)
        append("Shape", pShape);
    for (Arrow* pArrow : arrows)
        append("Arrow", pArrow);

    bytes.clear();
    ByteOutputStream stream(bytes);
    if (!doc.Save(stream, 2))
        return false;
    DropCharactersXmlCannotHold(bytes);
    return true;
}

bool ModelFile::Write(const wxString& path, const Settings& settings,
                      const std::vector<Cluster*>& clusters, const std::vector<Shape*>& shapes,
                      const std::vector<Arrow*>& arrows)
{
    // The whole document is made in memory first: the file is replaced only
    // by a complete one.
    std::string bytes;
    if (!Format(settings, clusters, shapes, arrows, bytes))
        return false;
    wxString reason;
    if (!AtomicFile::Write(path, bytes, &reason))
    {
        wxLogDebug("Writing %s failed: %s", path, reason);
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

bool ModelFile::Parse(const std::string& bytes)
{
    wxLogNull quiet; // the parser's own message would be a second box
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    // Any other XML (a picture, another program's file) is no model: read as
    // an empty one and saved again, it would be lost.
    return m_doc.Load(stream, "UTF-8") && m_doc.GetRoot() &&
           m_doc.GetRoot()->GetName() == "HexlumeModel";
}

ModelFile::Settings ModelFile::GetSettings() const
{
    Settings settings;
    const wxXmlNode* pRoot = m_doc.GetRoot();
    if (!pRoot)
        return settings;
    settings.zoom = ParseZoom(pRoot->GetAttribute("zoom", ""));
    settings.scrollV = std::max(0, ReadTruncated(pRoot->GetAttribute("scrollposV", "")));
    settings.scrollH = std::max(0, ReadTruncated(pRoot->GetAttribute("scrollposH", "")));
    settings.solidColour = wxAtoi(pRoot->GetAttribute("solidColor", "")) != 0;
    const int clusterShape = wxAtoi(pRoot->GetAttribute("defaultClusterShape", ""));
    settings.clusterShape = clusterShape >= 1 && clusterShape <= 4 ? clusterShape : 2;
    settings.lastNumber = wxAtoi(pRoot->GetAttribute("lastnumber", ""));
    return settings;
}

void ModelFile::ReadObjects(ShapeHost* host, std::vector<Cluster*>& clusters,
                            std::vector<Shape*>& shapes, std::vector<Arrow*>& arrows) const
{
    const wxXmlNode* pRoot = m_doc.GetRoot();
    if (!pRoot)
        return;
    ArrowEndFinder ends(clusters, shapes);
    for (wxXmlNode* pNode = pRoot->GetChildren(); pNode; pNode = pNode->GetNext())
    {
        if (pNode->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString element = pNode->GetName();
        const wxString objName = pNode->GetAttribute("ObjName", "");
        if (element == "Shape" && ShapeFactory::IsFreeShapeKind(objName))
        {
            Shape* pShape = ShapeFactory::CreateFromElement(pNode, host);
            if (!pShape)
                continue;
            // A free shape belongs to no cluster, whatever a damaged file says.
            pShape->m_isClustered = false;
            pShape->m_cluster = nullptr;
            shapes.push_back(pShape);
        }
        else if (element == "Cluster" && objName == "CLUSTER")
        {
            auto* pCluster = new Cluster(
                wxPoint(wxAtoi(pNode->GetAttribute("x", "")), wxAtoi(pNode->GetAttribute("y", ""))),
                0, nullptr);
            pCluster->m_canvas = host;
            pCluster->InitDefaults();
            pCluster->LoadFromXml(pNode);
            pCluster->m_isClustered = false;
            pCluster->m_cluster = nullptr;
            clusters.push_back(pCluster);
        }
        else if (element == "Arrow" && objName == "ARROW")
        {
            const wxPoint headPt(wxAtoi(pNode->GetAttribute("headX", "")),
                                 wxAtoi(pNode->GetAttribute("headY", "")));
            const wxPoint tailPt(wxAtoi(pNode->GetAttribute("tailX", "")),
                                 wxAtoi(pNode->GetAttribute("tailY", "")));
            Shape* pHead = ends.Find(headPt);
            Shape* pTail = pHead ? ends.Find(tailPt) : nullptr;
            if (!pHead || !pTail)
                continue;
            auto* pArrow = new Arrow(pTail, pHead, wxAtoi(pNode->GetAttribute("style", "")));
            pArrow->m_text = pNode->GetAttribute("text", "");
            pArrow->m_canvas = host;
            arrows.push_back(pArrow);
        }
    }
}
