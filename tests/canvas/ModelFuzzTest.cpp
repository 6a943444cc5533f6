// Model files mutated from a seed corpus kept in the repository
// (tests/fuzz/models: every kind of element, clusters, arrows, long texts,
// odd numbers, negative and far coordinates). Each input is opened in a page
// of a real main window, painted into a memory picture and for print, hit
// tested, saved, opened again in a second page and saved again, and edited:
// nothing may crash or trip the sanitizers, a file that cannot be read is
// reported and nothing else, and what was saved once reads back and saves to
// the very same bytes.
//
// The mutations are drawn from a fixed seed, so every run tries the same
// inputs: HEXLUME_FUZZ_INPUTS sets how many (CI runs the default). An input
// that fails is written beside the test binary, and HEXLUME_FUZZ_FILE runs
// one file alone.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "canvas/ModelFile.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

namespace
{

constexpr int kDefaultInputs = 200;

// Answers the box of a file that cannot be read, and fails on any other.
class ReadErrorBoxes : public wxModalDialogHook
{
public:
    ReadErrorBoxes() { Register(); }
    ~ReadErrorBoxes() override { Unregister(); }
    int count = 0;

protected:
    int Enter(wxDialog* dlg) override
    {
        auto* pBox = dynamic_cast<wxMessageDialog*>(dlg);
        if (pBox && pBox->GetTitle() == "Error" &&
            pBox->GetMessage().StartsWith("Error reading : "))
        {
            ++count;
            return wxID_OK;
        }
        ADD_FAILURE() << "unexpected dialog: " << dlg->GetTitle().utf8_string() << " / "
                      << (pBox ? pBox->GetMessage().utf8_string() : std::string());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The same numbers on every machine (the standard distributions are not).
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed ? seed : 1) {}
    uint64_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
    bool OneIn(size_t n) { return Below(n) == 0; }
    template <class T> const T& Pick(const std::vector<T>& items)
    {
        return items[Below(items.size())];
    }

private:
    uint64_t m_state;
};

const std::vector<std::string> kNumbers = {
    "0",          "-1",         "1",           "7",        "2147483647",   "-2147483648",
    "2147483648", "4294967297", "99999999999", "1e308",    "-1e308",       "1e-300",
    "nan",        "inf",        "-inf",        "1e+06",    "1.23457e+06",  "0x7fffffff",
    "12abc",      "",           "  -5",        "10000000", "-10000000",    "9999999",
    "-0",         "3.9",        "60000",       "1001",     "-99999999999", "+5",
};

std::string LongText(Random& random)
{
    switch (random.Below(4))
    {
    case 0:
        return std::string(3000 + random.Below(6000), 'w');
    case 1:
    {
        std::string lines;
        const size_t count = 100 + random.Below(2000);
        for (size_t i = 0; i < count; ++i)
            lines += "line " + std::to_string(i) + "\n";
        return lines;
    }
    case 2:
    {
        std::string words;
        while (words.size() < 5000)
            words += "lorem ipsum dolor ";
        return words;
    }
    default:
        return "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x99\x82 \t\n\r end";
    }
}

std::string Value(Random& random, const wxString& attribute)
{
    if (attribute == "text" || attribute == "note" || random.OneIn(8))
        return random.OneIn(3) ? LongText(random) : random.Pick(kNumbers);
    if (attribute.Contains("Color") || random.OneIn(10))
        return random.Pick(std::vector<std::string>{"", "cyan", "CYAN", "#FF8000", "#GG0000",
                                                    "rgba(1, 2, 3, 0.5)", "rgb(999, -1, 3)",
                                                    "medium orchid", "not a colour"});
    if (attribute == "ObjName")
        return random.Pick(std::vector<std::string>{"RECTANGLE", "CIRCLE", "TITLE", "LINE", "HEX",
                                                    "FLATHEX", "CLUSTER", "ARROW", "hex", ""});
    if (random.OneIn(3))
        return std::to_string(static_cast<int64_t>(random.Next() % 4000000001ULL) - 2000000000);
    return random.Pick(kNumbers);
}

void CollectElements(wxXmlNode* pNode, std::vector<wxXmlNode*>& out)
{
    for (wxXmlNode* pChild = pNode->GetChildren(); pChild; pChild = pChild->GetNext())
        if (pChild->GetType() == wxXML_ELEMENT_NODE)
        {
            out.push_back(pChild);
            CollectElements(pChild, out);
        }
}

wxXmlNode* LastChild(wxXmlNode* pNode)
{
    wxXmlNode* pLast = pNode->GetChildren();
    while (pLast && pLast->GetNext())
        pLast = pLast->GetNext();
    return pLast;
}

// One change to the document's structure or values.
void MutateDocument(wxXmlDocument& doc, Random& random)
{
    wxXmlNode* pRoot = doc.GetRoot();
    std::vector<wxXmlNode*> elements;
    CollectElements(pRoot, elements);
    const size_t what = random.Below(10);
    if (elements.empty() || what == 0)
    {
        // The root's own attributes.
        const char* names[] = {"zoom",       "scrollposV",          "scrollposH",
                               "solidColor", "defaultClusterShape", "lastnumber"};
        const char* name = names[random.Below(6)];
        pRoot->DeleteAttribute(name);
        pRoot->AddAttribute(name, wxString::FromUTF8(Value(random, name)));
        return;
    }
    wxXmlNode* pNode = random.Pick(elements);
    switch (what)
    {
    case 1:
    case 2:
    case 3:
    {
        // A value of an attribute it has, or of one a shape may have.
        std::vector<wxString> names;
        for (wxXmlAttribute* a = pNode->GetAttributes(); a; a = a->GetNext())
            names.push_back(a->GetName());
        for (const char* extra : {"x", "y", "width", "height", "fontsize", "number", "style"})
            names.push_back(extra);
        const wxString name = random.Pick(names);
        pNode->DeleteAttribute(name);
        pNode->AddAttribute(name, wxString::FromUTF8(Value(random, name)));
        break;
    }
    case 4:
        pNode->DeleteAttribute(pNode->GetAttributes() ? pNode->GetAttributes()->GetName() : "");
        break;
    case 5:
        pNode->GetParent()->RemoveChild(pNode);
        delete pNode;
        break;
    case 6:
    {
        auto* pCopy = new wxXmlNode(*pNode);
        pNode->GetParent()->InsertChildAfter(pCopy, pNode);
        break;
    }
    case 7:
    {
        // Somewhere else: into another element, or first among the root's.
        wxXmlNode* pTarget = random.OneIn(2) ? pRoot : random.Pick(elements);
        bool inside = false;
        for (wxXmlNode* p = pTarget; p; p = p->GetParent())
            inside |= p == pNode;
        if (inside)
            break;
        pNode->GetParent()->RemoveChild(pNode);
        if (pTarget == pRoot && pRoot->GetChildren())
            pRoot->InsertChild(pNode, pRoot->GetChildren());
        else
            pTarget->AddChild(pNode);
        break;
    }
    case 8:
    {
        // Points added to or taken from an element.
        if (random.OneIn(2) && pNode->GetChildren())
        {
            wxXmlNode* pChild = pNode->GetChildren();
            pNode->RemoveChild(pChild);
            delete pChild;
        }
        else
        {
            auto* pPoint = new wxXmlNode(wxXML_ELEMENT_NODE, "Point");
            pPoint->AddAttribute("x", wxString::FromUTF8(Value(random, "x")));
            pPoint->AddAttribute("y", wxString::FromUTF8(Value(random, "y")));
            pNode->AddChild(pPoint);
        }
        break;
    }
    default:
    {
        // A new element of any kind, built from pieces of values.
        static const char* kinds[] = {"Shape", "Cluster", "Arrow", "Point", "Other"};
        auto* pNew = new wxXmlNode(wxXML_ELEMENT_NODE, kinds[random.Below(5)]);
        for (const char* name : {"ObjName", "x", "y", "width", "height", "IsVisible", "headX",
                                 "headY", "tailX", "tailY", "style", "text"})
            if (random.OneIn(2))
                pNew->AddAttribute(name, wxString::FromUTF8(Value(random, name)));
        if (wxXmlNode* pLast = LastChild(pNode))
            pNode->InsertChildAfter(pNew, pLast);
        else
            pNode->AddChild(pNew);
        break;
    }
    }
}

// One change to the bytes themselves.
void MutateBytes(std::string& bytes, Random& random)
{
    if (bytes.empty())
        return;
    switch (random.Below(6))
    {
    case 0:
        for (size_t i = 0, n = 1 + random.Below(8); i < n; ++i)
            bytes[random.Below(bytes.size())] ^= static_cast<char>(1 + random.Below(255));
        break;
    case 1:
        bytes.resize(random.Below(bytes.size()));
        break;
    case 2:
    {
        const size_t at = random.Below(bytes.size());
        bytes.erase(at, random.Below(bytes.size() - at));
        break;
    }
    case 3:
    {
        const size_t at = random.Below(bytes.size());
        const size_t length = random.Below(std::min<size_t>(bytes.size() - at, 400));
        bytes.insert(random.Below(bytes.size()), bytes.substr(at, length));
        break;
    }
    case 4:
    {
        // Elements nested deeper than a model ever is.
        const size_t depth = random.Pick(std::vector<size_t>{5, 40, 150000});
        std::string nest;
        for (size_t i = 0; i < depth; ++i)
            nest += "<Shape ObjName=\"RECTANGLE\">";
        for (size_t i = 0; i < depth; ++i)
            nest += "</Shape>";
        const size_t close = bytes.rfind("</HexlumeModel>");
        bytes.insert(close == std::string::npos ? bytes.size() / 2 : close, nest);
        break;
    }
    default:
        bytes.insert(random.Below(bytes.size()), random.Pick(std::vector<std::string>{
                                                     "&amp;", "<", "\xC3", "\xFF\xFE", "&#0;",
                                                     "&#x10FFFF;", "]]>", "<!--", "\"", "\n"}));
        break;
    }
}

int FailedParts()
{
    const testing::TestResult* pResult =
        testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < pResult->total_part_count(); ++i)
        failed += pResult->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

std::string Serialise(wxXmlDocument& doc)
{
    wxStringOutputStream out;
    doc.Save(out, 2);
    const wxScopedCharBuffer utf8 = out.GetString().utf8_str();
    return std::string(utf8.data(), utf8.length());
}

class ModelFuzzTest : public FramedCanvasTest
{
protected:
    void SetUp() override
    {
        FramedCanvasTest::SetUp();
        m_second = m_frame->CreateCanvas();
        // Scroll positions are kept within what the window shows: the same
        // window for both pages.
        m_second->SetSize(m_canvas->GetSize());
    }
    void TearDown() override
    {
        m_second->Destroy();
        FramedCanvasTest::TearDown();
    }

    // Opens, paints, hit tests, saves, reopens, saves again and edits one
    // input; false (with a failure reported) when it does not hold.
    bool RoundTrip(const std::string& bytes, const std::string& what)
    {
        SCOPED_TRACE(what);
        const int failedBefore = FailedParts();
        const wxString input = m_dir.File("input.hxm");
        if (!WriteFileBytes(input, bytes))
            return false;
        const int boxes = m_boxes.count;
        m_canvas->LoadModel(input, true);
        const bool unreadable = m_boxes.count > boxes;
        m_unreadable += unreadable ? 1 : 0;
        Exercise(m_canvas);
        if (unreadable)
        {
            EXPECT_TRUE(m_canvas->m_shapes.empty() && m_canvas->m_clusters.empty() &&
                        m_canvas->m_arrows.empty())
                << "an unreadable file leaves the page empty";
            EXPECT_TRUE(m_canvas->m_fileName.empty()) << "nor does the page take its name";
            return FailedParts() == failedBefore;
        }

        wxString first = m_dir.File("first.hxm");
        EXPECT_TRUE(m_canvas->SaveModel(first));
        m_second->LoadModel(first, true);
        EXPECT_EQ(m_boxes.count, boxes) << "a saved model reads back";
        EXPECT_EQ(m_second->m_shapes.size(), m_canvas->m_shapes.size());
        EXPECT_EQ(m_second->m_clusters.size(), m_canvas->m_clusters.size());
        EXPECT_EQ(m_second->m_arrows.size(), m_canvas->m_arrows.size());
        // Written again (in memory: the disk was tried once), the same bytes.
        ModelFile::Settings settings;
        settings.zoom = m_second->m_zoom;
        settings.solidColour = m_second->m_solidColour;
        settings.clusterShape = m_frame->m_clusterShape;
        settings.lastNumber = m_second->m_lastNumber;
        m_second->GetViewStart(&settings.scrollH, &settings.scrollV);
        std::string again;
        EXPECT_TRUE(ModelFile::Format(settings, m_second->m_clusters, m_second->m_shapes,
                                      m_second->m_arrows, again));
        const std::string saved = ReadFileBytes(first);
        EXPECT_TRUE(again == saved) << "saved twice, the model changed";
        if (again != saved)
        {
            // Both saves beside the test binary, to compare.
            WriteFileBytes("fuzz-failure-first.hxm", saved);
            WriteFileBytes("fuzz-failure-again.hxm", again);
        }
        for (Shape* pShape : m_second->m_shapes)
            pShape->Move(wxPoint(13, -7));
        for (Cluster* pCluster : m_second->m_clusters)
            pCluster->Move(wxPoint(-5, 11));
        PaintToImage(m_second, 320, 240);
        ++m_read;
        return FailedParts() == failedBefore;
    }

    // What a user's session does with a model besides saving it.
    void Exercise(HexlumeCanvas* pPage)
    {
        PaintToImage(pPage, 320, 240);
        wxBitmap printed(320, 240, 24);
        {
            wxMemoryDC dc(printed);
            pPage->DrawModel(&dc, wxRect(-100000, -100000, 200000, 200000));
        }
        for (Shape* pShape : pPage->m_shapes)
            pPage->HitTest(pShape->GetCenter());
        for (Cluster* pCluster : pPage->m_clusters)
            pPage->HitTest(pCluster->GetCenter());
        for (Arrow* pArrow : pPage->m_arrows)
            pArrow->Contains(pArrow->m_headPt);
    }

    HexlumeCanvas* m_second = nullptr;
    TempDir m_dir;
    ReadErrorBoxes m_boxes;
    int m_read = 0;
    int m_unreadable = 0;
};

std::vector<std::pair<wxString, std::string>> Seeds()
{
    std::vector<std::pair<wxString, std::string>> seeds;
    const wxString folder = wxString(HEXLUME_SOURCE_DIR) + "/tests/fuzz/models";
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.hxm", wxDIR_FILES);
    files.Sort();
    for (const wxString& file : files)
        seeds.emplace_back(file.AfterLast('/'), ReadFileBytes(file));
    return seeds;
}

} // namespace

TEST_F(ModelFuzzTest, SeedsAndMutatedModelsOpenSafelyAndRoundTrip)
{
    if (const char* file = getenv("HEXLUME_FUZZ_FILE"))
    {
        // One input again, for a closer look.
        EXPECT_TRUE(RoundTrip(ReadFileBytes(file), file));
        return;
    }
    const auto seeds = Seeds();
    ASSERT_GE(seeds.size(), 5u) << "the seed corpus is missing";
    for (const auto& [name, bytes] : seeds)
    {
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(RoundTrip(bytes, "seed " + name.utf8_string())) << name;
    }

    const char* count = getenv("HEXLUME_FUZZ_INPUTS");
    const int inputs = count ? std::atoi(count) : kDefaultInputs;
    Random random(0x5eed1e55);
    int failures = 0;
    for (int i = 0; i < inputs && failures < 5; ++i)
    {
        const auto& [name, seed] = seeds[random.Below(seeds.size())];
        std::string bytes = seed;
        wxXmlDocument doc;
        {
            wxLogNull quiet;
            wxStringInputStream in(wxString::FromUTF8(seed.data(), seed.size()));
            if (doc.Load(in) && doc.GetRoot())
            {
                for (size_t m = 0, n = 1 + random.Below(4); m < n; ++m)
                    MutateDocument(doc, random);
                bytes = Serialise(doc);
            }
        }
        if (random.OneIn(4))
            MutateBytes(bytes, random);
        const std::string what = "input " + std::to_string(i) + " from " + name.utf8_string();
        if (!RoundTrip(bytes, what))
        {
            ++failures;
            std::ofstream("fuzz-failure-" + std::to_string(i) + ".hxm", std::ios::binary) << bytes;
        }
    }
    // The mutations must leave most inputs readable to test anything past
    // the parser.
    EXPECT_GT(m_read, inputs / 2) << m_unreadable << " inputs were unreadable";
}
