// Models as text without a window: decoding and cutting a text file into
// lines, filling a page from it, and writing a page's outline.
#include <gtest/gtest.h>

#include <wx/dir.h>

#include <algorithm>
#include <string>

#include "FileSizeLimit.h"
#include "PageBuilder.h"
#include "app/ModelText.h"
#include "shapes/Cluster.h"

namespace
{

// Copies the array into a vector, so EXPECT_EQ can compare it with a braced list and print both
// sides.
std::vector<wxString> Lines(const wxArrayString& lines)
{
    return std::vector<wxString>(lines.begin(), lines.end());
}

class ModelTextPageTest : public PageTest
{
protected:
    // Each call writes a new file, text0.txt, text1.txt and so on, named from m_files, so files
    // made earlier in the same test stay as they were.
    wxString WriteText(const std::string& bytes)
    {
        const wxString path = m_dir.File(wxString::Format("text%d.txt", m_files++));
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    // The shapes' texts, in the page's order.
    std::vector<wxString> Texts() const
    {
        std::vector<wxString> texts;
        for (const Shape* pShape : m_canvas->m_shapes)
            texts.push_back(pShape->m_text);
        return texts;
    }

    TempDir m_dir;
    int m_files = 0;
};

} // namespace

TEST(ModelText, DecodesByMarkElseUtf8ElseLatin1)
{
    // Every case below must decode to this same four-letter text.
    const wxString cafe = wxString::FromUTF8("café");
    // Each case builds its bytes as a std::string with an explicit length, so the zero bytes of
    // UTF-16 and UTF-32 are kept rather than ending the string.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8", "caf\xC3\xA9"},
        {"ISO 8859-1", "caf\xE9"},
        {"UTF-8 with mark", "\xEF\xBB\xBF"
                            "caf\xC3\xA9"},
        {"UTF-16 LE", std::string("\xFF\xFE"
                                  "c\0a\0f\0\xE9\0",
                                  10)},
        {"UTF-16 BE", std::string("\xFE\xFF\0c\0a\0f\0\xE9", 10)},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0"
                                  "c\0\0\0a\0\0\0f\0\0\0\xE9\0\0\0",
                                  20)},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0c\0\0\0a\0\0\0f\0\0\0\xE9", 20)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString text;
        ASSERT_TRUE(ModelText::Decode(c.bytes, text));
        EXPECT_EQ(text, cafe);
    }

    // Starts non-empty, to show that decoding an empty input clears what the output held.
    wxString text = "left over";
    EXPECT_TRUE(ModelText::Decode("", text));
    EXPECT_TRUE(text.empty());
    // One byte that could begin a mark is a Latin-1 letter.
    EXPECT_TRUE(ModelText::Decode("\xFF", text));
    EXPECT_EQ(text, wxString::FromUTF8("ÿ"));
    // A mark whose text does not follow in its encoding: an odd number of
    // bytes of UTF-16, half a character.
    EXPECT_FALSE(ModelText::Decode(std::string("\xFF\xFE"
                                               "a\0b",
                                               5),
                                   text));

    // Half of a surrogate pair written as if it were a character (CESU-8, a
    // Java program's "modified UTF-8") is no UTF-8: the bytes are Latin-1.
    EXPECT_TRUE(ModelText::Decode("a\xED\xA0\x80z", text));
    // Each of the three bytes becomes the Latin-1 character of the same value; the expected text
    // writes those three characters in their UTF-8 form.
    EXPECT_EQ(text, wxString::FromUTF8("a\xC3\xAD\xC2\xA0\xC2\x80z"));
    // A UTF-32 code beyond Unicode, or half a surrogate pair, is no text.
    EXPECT_FALSE(ModelText::Decode(std::string("\xFF\xFE\0\0"
                                               "a\0\0\0\0\0\x11\0",
                                               12),
                                   text));
    EXPECT_FALSE(ModelText::Decode(std::string("\0\0\xFE\xFF\0\0\xD8\0", 8), text));
}

TEST(ModelText, CutsAtEveryLineEndAndTrimsNothing)
{
    using V = std::vector<wxString>;
    // A CR, an LF or a CRLF each end one line, and a last line end adds no empty line after it.
    // "\n\r" is two ends, with an empty line between them, while "\r\n" is one.
    const struct
    {
        const char* text;
        V lines;
    } cases[] = {
        {"A\r\nB\r\nC\r\n", {"A", "B", "C"}},
        {"A\nB\nC", {"A", "B", "C"}},
        {"A\rB\r", {"A", "B"}},
        {"A\r\rB", {"A", "", "B"}},
        {"A\n\nB\n", {"A", "", "B"}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"\n", {""}},
        {"", {}},
        {"  blanks \t\n\ttab", {"  blanks \t", "\ttab"}},
        {"mixed\n\rends\r\n", {"mixed", "", "ends"}},
    };
    for (const auto& c : cases)
    {
        // PrintToString quotes and escapes the text, so the CRs and LFs can be read in the trace.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(Lines(ModelText::SplitLines(c.text)), c.lines);
    }
}

TEST_F(ModelTextPageTest, ImportMakesOneShapeOfTheKindPerNonEmptyLine)
{
    // CRLF line ends, one empty line, and lines padded with spaces or a tab, which must keep that
    // padding.
    const wxString path = WriteText("First\r\n\r\n  second  \r\n\tthird\r\n");
    // The kind argument 5 gives circles, as the checks below show.
    ASSERT_TRUE(ModelText::Import(*m_canvas, path, 5));
    EXPECT_EQ(Texts(), (std::vector<wxString>{"First", "  second  ", "\tthird"}));
    for (const Shape* pShape : m_canvas->m_shapes)
        EXPECT_EQ(pShape->m_objName, "CIRCLE");
    // The empty second line is skipped without using up a number, so the third shape is number 3.
    EXPECT_EQ(m_canvas->m_shapes[2]->m_number, 3) << "empty lines take no number";
    EXPECT_TRUE(m_canvas->m_modified);
    EXPECT_TRUE(m_canvas->m_history.CanUndo());
    // The page gets no file name from the imported file.
    EXPECT_TRUE(m_canvas->m_fileName.empty());

    // One undo step takes the whole import back.
    m_canvas->Undo();
    EXPECT_TRUE(m_canvas->m_shapes.empty());
    EXPECT_FALSE(m_canvas->m_history.CanUndo());
}

TEST_F(ModelTextPageTest, ImportOfAFileWithoutTextChangesNothing)
{
    // An empty file, one holding only line ends, and one holding only a UTF-8 mark: each reads
    // without error yet gives no line.
    for (const char* bytes : {"", "\r\n\n\r", "\xEF\xBB\xBF"})
    {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        // Import reports success, but adds no shape, no undo step and no modified mark.
        ASSERT_TRUE(ModelText::Import(*m_canvas, WriteText(bytes), 1));
        EXPECT_TRUE(m_canvas->m_shapes.empty());
        EXPECT_FALSE(m_canvas->m_history.CanUndo());
        EXPECT_FALSE(m_canvas->m_modified);
    }
}

TEST_F(ModelTextPageTest, AFileThatCannotBeReadLeavesThePageAlone)
{
    // A missing file, a folder, and a UTF-16 BE mark followed by an odd count of bytes; each fails
    // to read.
    for (const wxString& path :
         {m_dir.File("missing.txt"), m_dir.Path(), WriteText(std::string("\xFE\xFF\0a\0", 5))})
    {
        SCOPED_TRACE(path.utf8_string());
        wxArrayString lines;
        EXPECT_FALSE(ModelText::ReadLines(path, lines));
        EXPECT_FALSE(ModelText::Import(*m_canvas, path, 1));
        EXPECT_TRUE(m_canvas->m_shapes.empty());
        EXPECT_FALSE(m_canvas->m_history.CanUndo());
    }
}

TEST_F(ModelTextPageTest, ALongImportGivesEveryLineAPlaceOfItsOwnInRowsGoingOnBelowThePage)
{
    // More hexagons than the page's area has room for (eight rows of nine):
    // the rows go on below it, each shape placed as if added alone.
    std::string bytes;
    wxArrayString texts;
    // 500 lines, "idea 0" to "idea 499", far more than the 72 places the page's area holds.
    for (int i = 0; i < 500; ++i)
    {
        bytes += "idea " + std::to_string(i) + "\n";
        texts.Add(wxString::Format("idea %d", i));
    }
    ASSERT_TRUE(ModelText::Import(*m_canvas, WriteText(bytes), 1));
    ASSERT_EQ(m_canvas->m_shapes.size(), 500u);
    int bottom = 0;
    for (size_t i = 0; i < m_canvas->m_shapes.size(); ++i)
    {
        const wxRect r = m_canvas->m_shapes[i]->m_rect;
        // Nine columns 223 apart and rows 251 apart, both from 50. Shape 499 is in column 4 (499 %
        // 9) of row 55 (499 / 9), so its corner is (942, 13855).
        EXPECT_EQ(r.GetTopLeft(), wxPoint(50 + 223 * int(i % 9), 50 + 251 * int(i / 9)))
            << "shape " << i;
        bottom = std::max(bottom, r.GetBottom());
    }

    // A second page with the same preferences, filled one line per call, must give every shape the
    // same box.
    HexlumeCanvas* one = new HexlumeCanvas(m_window);
    one->ApplyPreferences();
    for (const wxString& text : texts)
        one->AddShapes(wxArrayString(1, &text), 1, false);
    ASSERT_EQ(one->m_shapes.size(), m_canvas->m_shapes.size());
    for (size_t i = 0; i < one->m_shapes.size(); ++i)
        EXPECT_EQ(one->m_shapes[i]->m_rect, m_canvas->m_shapes[i]->m_rect) << "shape " << i;
    // The window was made with new and a parent, so Destroy ends it rather than delete.
    one->Destroy();

    // The page scrolls as far as the last row.
    EXPECT_GT(m_canvas->GetVirtualSize().y, bottom);
    m_canvas->Scroll(0, m_canvas->GetVirtualSize().y);
    // After scrolling as far as it goes, the visible area reaches below the last shape's bottom.
    EXPECT_GT(m_canvas->ViewOrigin().y + m_canvas->GetClientSize().y, bottom);
}

TEST_F(ModelTextPageTest, OutlineListsClustersWithTheirMembersThenFreeShapes)
{
    Shape* a = AddRect(wxRect(0, 0, 100, 80), 0, "A");
    Shape* b = AddRect(wxRect(0, 100, 100, 80), 0, "B");
    AddRect(wxRect(200, 0, 100, 80), 0, "C");
    AddCluster(wxRect(0, 0, 300, 300), {a, b})->m_text = "Plan";
    // A and B lie in the cluster, so they follow its text one tab deeper; C belongs to no cluster
    // and comes last, one tab in.
    EXPECT_EQ(ModelText::Outline(m_canvas->m_clusters, m_canvas->m_shapes),
              "\tPlan\n\t\tA\n\t\tB\n\tC\n");

    // Texts as they are: empty, over two lines, not ASCII; a line without a
    // label gives a lone tab.
    m_canvas->m_shapes[0]->m_text = wxString::FromUTF8("deux\nlignes é");
    AddLineFrom(wxPoint(0, 500), wxPoint(100, 500));
    // With the cluster's text gone, its line is a lone tab as well.
    m_canvas->m_clusters[0]->m_text.clear();
    EXPECT_EQ(ModelText::Outline(m_canvas->m_clusters, m_canvas->m_shapes),
              "\t\n\t\tA\n\t\tB\n\tdeux\nlignes \xC3\xA9\n\t\n");
    // No clusters and no shapes give an empty outline.
    EXPECT_EQ(ModelText::Outline({}, {}), "");
}

TEST_F(ModelTextPageTest, WritingAnOutlineReplacesTheFileOnlyWhenAllOfItIsWritten)
{
    // Each line is a tab, 35 characters and an LF, 37 bytes, so the outline takes 74000 bytes,
    // well past the 4096-byte limit below.
    for (int i = 0; i < 2000; ++i)
        AddRect(wxRect(i * 10, 0, 100, 80), 0, "a text long enough to fill the disk");
    const wxString path = m_dir.File("outline.txt");
    const std::string old = "the old outline\n";
    ASSERT_TRUE(WriteFileBytes(path, old));

    ModelText::WriteResult result;
    {
        // The limit is scoped to this block; the write after it succeeds.
        FileSizeLimit limit(4096);
        result = ModelText::WriteOutline(path, m_canvas->m_clusters, m_canvas->m_shapes);
    }
    EXPECT_EQ(result, ModelText::WriteResult::NotWritten);
    EXPECT_EQ(ReadFileBytes(path), old) << "byte for byte";
    wxArrayString left;
    // Hidden files are listed as well, so a temporary file whose name starts with a dot would be
    // counted.
    wxDir::GetAllFiles(m_dir.Path(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 1u) << "no temporary file stays";

    // The same call writes in full once the limit is gone.
    EXPECT_EQ(ModelText::WriteOutline(path, m_canvas->m_clusters, m_canvas->m_shapes),
              ModelText::WriteResult::Written);
    EXPECT_EQ(ReadFileBytes(path), ModelText::Outline(m_canvas->m_clusters, m_canvas->m_shapes));

    // A folder that does not exist and a path that is a folder both give NotCreated, not
    // NotWritten.
    for (const wxString& nowhere : {m_dir.File("no such folder/outline.txt"), m_dir.Path()})
    {
        SCOPED_TRACE(nowhere.utf8_string());
        EXPECT_EQ(ModelText::WriteOutline(nowhere, m_canvas->m_clusters, m_canvas->m_shapes),
                  ModelText::WriteResult::NotCreated);
    }
}

TEST_F(ModelTextPageTest, AnExportedOutlineImportsAsOneShapePerLineWithItsTabs)
{
    const wxString path = m_dir.File("round.txt");
    AddRect(wxRect(0, 0, 100, 80), 0, wxString::FromUTF8("Idée"));
    AddRect(wxRect(200, 0, 100, 80), 0, "Next");
    ASSERT_EQ(ModelText::WriteOutline(path, m_canvas->m_clusters, m_canvas->m_shapes),
              ModelText::WriteResult::Written);
    // One line per shape with a leading tab, UTF-8 without a mark, and LF line ends.
    EXPECT_EQ(ReadFileBytes(path), "\tId\xC3\xA9"
                                   "e\n\tNext\n")
        << "UTF-8, no mark, LF";

    HexlumeCanvas* other = new HexlumeCanvas(m_window);
    other->ApplyPreferences();
    ASSERT_TRUE(ModelText::Import(*other, path, 3));
    ASSERT_EQ(other->m_shapes.size(), 2u);
    // The import trims nothing, so the outline's tab stays at the front of each text.
    EXPECT_EQ(other->m_shapes[0]->m_text, wxString::FromUTF8("\tIdée"));
    EXPECT_EQ(other->m_shapes[1]->m_text, "\tNext");
    other->Destroy();
}
