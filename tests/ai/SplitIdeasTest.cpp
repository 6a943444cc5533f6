// Cutting an AI service's reply into ideas, finding the reply's text in each
// form of answer the services give, and reading a whole answer: why it gave
// no ideas, its nesting bounded before parsing, and its ideas few and short.
#include <gtest/gtest.h>

#include <wx/regex.h>

#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

#include "ai/AIAssistant.h"
#include "ai/AIReply.h"
#include "ai/SplitIdeas.h"

namespace
{

using Ideas = std::vector<std::string>;

Ideas Utf8(const wxArrayString& ideas)
{
    Ideas texts;
    for (const wxString& idea : ideas)
        texts.push_back(idea.utf8_string());
    return texts;
}

Ideas Split(const std::string& text)
{
    return Utf8(SplitIdeas(wxString::FromUTF8(text.c_str())));
}

// The splitting written the plain way, with the toolkit's own splitting and
// regular expression run again on the rest of the line for every piece: the
// rules as they read, and too slow for long lines. The scanner of the program
// must give the same ideas.
wxArrayString SplitIdeasByRegex(const wxString& text)
{
    wxString lines = text;
    lines.Replace(wxString::FromUTF8("\u2022"), "\n");
    lines.Replace(" - ", "\n");
    lines.Replace("; ", "\n");
    static const wxRegEx sentence("([^.?!]+[.?!]*)");
    wxArrayString ideas;
    for (wxString line : wxSplit(lines, '\n'))
    {
        line.Trim(true).Trim(false);
        size_t pos = 0;
        while (pos < line.length())
        {
            const wxString rest = line.Mid(pos);
            size_t start = 0, length = 0;
            if (!sentence.Matches(rest) || !sentence.GetMatch(&start, &length, 0) || length == 0)
                break;
            pos += start + length;
            wxString piece = rest.Mid(start, length);
            piece.Trim(true).Trim(false);
            while (!piece.empty())
            {
                const bool numbered = piece[0] >= '0' && piece[0] <= '9' &&
                                      (piece.Contains(".") || piece.Contains(")"));
                if (!numbered && piece[0] != '-' && piece[0] != '*')
                    break;
                int cut = piece.Find('.');
                if (cut == wxNOT_FOUND)
                    cut = piece.Find(')');
                if (cut == wxNOT_FOUND)
                    cut = 0;
                piece = piece.Mid(cut + 1);
                piece.Trim(true);
            }
            if (!piece.empty())
                ideas.Add(piece);
        }
    }
    return ideas;
}

} // namespace

TEST(SplitIdeas, EdgeCases)
{
    struct Case
    {
        const char* text;
        Ideas ideas;
    };
    const Case cases[] = {
        {"Idea one\nIdea two", {"Idea one", "Idea two"}},
        {"A; B - C", {"A", "B", "C"}},
        {"\xE2\x80\xA2 First\n\xE2\x80\xA2 Second", {"First", "Second"}},
        {"\xE2\x80\xA2"
         "A\xE2\x80\xA2"
         "B",
         {"A", "B"}},
        {"1. First idea.\n2. Second idea.", {"First idea.", "Second idea."}},
        {"First. Second", {"First.", "Second"}},
        {"Idea one. Idea two", {"Idea one.", "Idea two"}},
        {"What?! Really.", {"What?!", "Really."}},
        {"...Hello", {"Hello"}},
        {"!!!", {}},
        {"- Idea", {" Idea"}},
        {"* Idea", {" Idea"}},
        {"- Idea.", {}},
        {"1) Idea.", {}},
        {"1) Idea", {" Idea"}},
        {"2024 plans", {"2024 plans"}},
        {"3D printing.", {}},
        {"Version 2.0 released", {"Version 2.", "0 released"}},
        {"  padded idea  \r\n\n\n", {"padded idea"}},
        {"line\\\nbreak kept", {"line\nbreak kept"}},
        {"a\\b", {"a\\b"}},
        {"", {}},
        {"Caf\xC3\xA9 cr\xC3\xA8me", {"Caf\xC3\xA9 cr\xC3\xA8me"}},
        // The escape character of the line splitting: an escaped backslash
        // is one backslash and escapes nothing after it.
        {"a\\\\\nb", {"a\\", "b"}},
        {"a\\\\\\\nb", {"a\\\nb"}},
        {"end\\", {"end\\"}},
        {"\\\n  x", {"x"}},
        // Marks cut again and again, each cut from the first "." or else ")".
        {"1)2)3) Idea", {" Idea"}},
        {"-*-*- Idea", {" Idea"}},
        {"1)2. x", {"x"}},
        {"1...", {".."}},
        {"- 1) x", {" x"}},
        {"-1) x", {" x"}},
        {"  !a", {"a"}},
        {"a\tb?!. c", {"a\tb?!.", "c"}},
        {"x\xE2\x80\xA2 - ; y", {"x", "y"}},
        {"one - two - three; four", {"one", "two", "three", "four"}},
        {" - - x", {" x"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Split(c.text), c.ideas);
        EXPECT_EQ(Utf8(SplitIdeasByRegex(wxString::FromUTF8(c.text))), c.ideas);
    }
}

// Many short random texts made of what the rules look at (sentence marks,
// digits, ")", "-", "*", blanks, bullets, "; ", " - ", backslashes, line
// breaks) among letters, accented and wide characters and NULs: the scanner
// finds the ideas the regular expression finds.
TEST(SplitIdeas, SameIdeasAsTheRegularExpression)
{
    std::vector<wxString> pieces = {
        L".",      L"?",          L"!",      L"...",     L"?!",     L")",    L"-",    L"*", L" ",
        L"  ",     L"\t",         L"\r",     L"\n",      L"\\",     L"\\\n", L"\\\\", L";", L"; ",
        L" - ",    L"1",          L"7",      L"1.",      L"2)",     L"a",    L"b",    L"Z", L"x y",
        L"\u00e9", L"\U0001F600", L"\u2022", L"\u2022 ", L"\u00a0", L"\x1c"};
    // A JSON reply may hold NULs ("\u0000").
    pieces.push_back(wxString(wxUniChar(0)));
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(0, 16);
    for (int i = 0; i < 50000; ++i)
    {
        wxString text;
        for (int n = count(random); n > 0; --n)
            text += pieces[pick(random)];
        const Ideas ideas = Utf8(SplitIdeas(text));
        const Ideas expected = Utf8(SplitIdeasByRegex(text));
        if (ideas != expected)
        {
            EXPECT_EQ(ideas, expected) << "text: " << testing::PrintToString(text.utf8_string());
            break;
        }
    }
}

// A reply of one line as long as a reply may be is split in one pass (the
// splitting that scanned the rest of the line again for each piece took
// hours here): every idea of it is found, the last one too.
TEST(SplitIdeas, AReplyOfOneLongLine)
{
    std::string line;
    size_t count = 0;
    while (line.size() + 64 < AIAssistant::kMaxReplySize - 32)
        line += "Idea number " + std::to_string(++count) + " of a long line. ";
    const wxArrayString ideas = SplitIdeas(wxString::FromUTF8(line));
    ASSERT_EQ(ideas.size(), count);
    EXPECT_EQ(ideas[0], "Idea number 1 of a long line.");
    EXPECT_EQ(ideas.back(), wxString::Format("Idea number %zu of a long line.", count));
}

TEST(AIReplyText, EveryReplyForm)
{
    struct Case
    {
        const char* json;
        const char* text;
    };
    const Case cases[] = {
        // OpenAI chat completions.
        {R"({"choices":[{"message":{"content":"Idea one\nIdea two"}}]})", "Idea one\nIdea two"},
        {R"({"choices":[{"message":{"content":[{"type":"text","text":"A"},{"x":1},{"text":"B"}]}}]})",
         "A\nB\n"},
        {R"({"choices":[{"message":{"content":"first"}},{"message":{"content":"second"}}]})",
         "first"},
        {R"({"choices":[]})", ""},
        {R"({"choices":[{"message":{"content":7}}]})", ""},
        // Anthropic messages.
        {R"({"content":[{"type":"text","text":"A\nB"}]})", "A\nB\n"},
        {R"({"content":[{"type":"text","text":"X"}],"choices":[{"message":{"content":"Y"}}]})",
         "X\n"},
        {R"({"content":[],"choices":[{"message":{"content":"Y"}}]})", ""},
        // The simpler forms win over everything.
        {R"({"completion":"C","output_text":"O","content":[{"text":"X"}]})", "C"},
        {R"({"completion":3,"output_text":"O"})", "O"},
        {R"({"completion":null,"content":[{"text":"X"}]})", "X\n"},
        {R"({"content":"not an array","choices":[{"message":{"content":"Y"}}]})", "Y"},
        {R"({"error":"nothing here"})", ""},
        {R"([{"completion":"C"}])", ""},
        {R"("just a string")", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(AIReply::Text(nlohmann::json::parse(c.json)), c.text);
    }
}

// What a body gives, read whole: its ideas, or why it gave none. Reading
// never throws.
TEST(AIReply, BodiesAndTheirOutcome)
{
    using R = AIReply::Reading;
    struct Case
    {
        const char* name;
        std::string body;
        R::Outcome outcome;
        Ideas ideas;
    };
    const std::string deep = std::string(33, '[') + std::string(33, ']');
    const Case cases[] = {
        {"ideas", R"({"output_text":"One; Two"})", R::Ideas, {"One", "Two"}},
        {"no JSON", "<html>Bad gateway</html>", R::Unreadable, {}},
        {"empty", "", R::Unreadable, {}},
        {"text no string", R"({"content":[{"text":5}]})", R::Unreadable, {}},
        {"no reply form", R"({"id":"x"})", R::NoIdeas, {}},
        {"no idea in the text", R"({"completion":"!!!"})", R::NoIdeas, {}},
        {"an array", "[]", R::NoIdeas, {}},
        {"not UTF-8", "{\"completion\":\"caf\xE9\"}", R::NotUtf8, {}},
        {"a NUL ends it", std::string("{}\0garbage", 10), R::NoIdeas, {}},
        {"too deep", deep, R::Unreadable, {}},
        {"unclosed brackets", std::string(AIReply::kMaxBodySize, '['), R::Unreadable, {}},
        // Not even looked at: as brackets, or as ideas.
        {"longer than an answer may be",
         std::string(AIReply::kMaxBodySize + 1, '['),
         R::TooLong,
         {}},
        {"ideas longer than an answer may be",
         R"({"output_text":")" + std::string(AIReply::kMaxBodySize, 'a') + R"("})",
         R::TooLong,
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const R reading = AIReply::Read(c.body);
        EXPECT_EQ(reading.outcome, c.outcome);
        EXPECT_EQ(Utf8(reading.ideas), c.ideas);
        EXPECT_EQ(reading.outcome == R::Unreadable, !reading.error.empty());
        EXPECT_FALSE(reading.tooMany);
        EXPECT_EQ(reading.shortened, 0u);
    }
}

// Nesting is measured before parsing, in one pass: brackets inside strings
// do not count, nor do arrays that closed before the next opened.
TEST(AIReply, DepthIsBoundedBeforeParsing)
{
    const size_t limit = AIReply::kMaxDepth;
    const auto nested = [](size_t depth)
    { return std::string(depth, '[') + std::string(depth, ']'); };
    // The reply's object is one level.
    const auto reply = [](const std::string& extra)
    { return R"({"completion":"Idea","extra":)" + extra + "}"; };
    struct Case
    {
        const char* name;
        std::string body;
        bool tooDeep;
    };
    std::string siblings = "[";
    for (int i = 0; i < 1000; ++i)
        siblings += (i ? "," : "") + nested(limit - 2);
    siblings += "]";
    const Case cases[] = {
        {"at the limit", reply(nested(limit - 1)), false},
        {"one past", reply(nested(limit)), true},
        {"brackets in a string", reply("\"" + std::string(1000, '[') + "\""), false},
        {"escaped quote in a string", reply(R"("a\")" + std::string(limit + 1, '[') + "\""), false},
        {"escaped backslash ends a string", reply(R"(["\\",)" + nested(limit - 1) + "]"), true},
        {"many shallow siblings", reply(siblings), false},
        {"objects count", reply(std::string(limit, '{')), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AIReply::NestsDeeperThan(c.body, limit), c.tooDeep);
        const AIReply::Reading reading = AIReply::Read(c.body);
        if (c.tooDeep)
        {
            EXPECT_EQ(reading.outcome, AIReply::Reading::Unreadable);
            EXPECT_NE(reading.error.find("nested"), std::string::npos) << reading.error;
        }
        else
        {
            EXPECT_EQ(Utf8(reading.ideas), Ideas{"Idea"}) << reading.error;
        }
    }
    // Arrays nested as deep as an answer's length allows are valid JSON:
    // they are refused, not parsed.
    const AIReply::Reading deepest = AIReply::Read(nested(AIReply::kMaxBodySize / 2));
    EXPECT_EQ(deepest.outcome, AIReply::Reading::Unreadable);
    EXPECT_NE(deepest.error.find("nested"), std::string::npos);
}

// An answer gives at most kMaxIdeas ideas of at most kMaxIdeaLength
// characters each, and tells what it left out.
TEST(AIReply, IdeasAreFewAndShort)
{
    const size_t most = AIReply::kMaxIdeas;
    const size_t longest = AIReply::kMaxIdeaLength;
    const auto answer = [](const std::string& text) {
        return nlohmann::json{{"completion", text}}.dump();
    };
    const auto lines = [](size_t count)
    {
        std::string text;
        for (size_t i = 1; i <= count; ++i)
            text += "Idea " + std::to_string(i) + "\n";
        return text;
    };
    // Wide characters count as one character each.
    const std::string wide = "\xC3\xA9";
    std::string wideIdea;
    for (size_t i = 0; i <= longest; ++i)
        wideIdea += wide;

    struct Case
    {
        const char* name;
        std::string body;
        size_t ideas;
        bool tooMany;
        size_t shortened;
    };
    const Case cases[] = {
        {"as many as taken", answer(lines(most)), most, false, 0},
        {"one more", answer(lines(most + 1)), most, true, 0},
        {"as many as an answer holds", answer(lines(AIReply::kMaxBodySize / 16)), most, true, 0},
        {"as long as taken", answer(std::string(longest, 'a')), 1, false, 0},
        {"one character more", answer(std::string(longest + 1, 'a')), 1, false, 1},
        {"wide characters", answer(wideIdea), 1, false, 1},
        {"a line as long as an answer", answer(std::string(AIReply::kMaxBodySize - 32, 'a')), 1,
         false, 1},
        {"both", answer(std::string(2 * longest, 'b') + "\n" + lines(most)), most, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AIReply::Reading reading = AIReply::Read(c.body);
        EXPECT_EQ(reading.outcome, AIReply::Reading::Ideas);
        ASSERT_EQ(reading.ideas.size(), c.ideas);
        EXPECT_EQ(reading.tooMany, c.tooMany);
        EXPECT_EQ(reading.shortened, c.shortened);
        for (const wxString& idea : reading.ideas)
            EXPECT_LE(idea.length(), longest);
    }
    // The first ideas are kept, in order; a cut idea keeps its start.
    const AIReply::Reading many = AIReply::Read(answer(lines(most + 1)));
    EXPECT_EQ(many.ideas[0], "Idea 1");
    EXPECT_EQ(many.ideas.Last(), wxString::Format("Idea %zu", most));
    const AIReply::Reading cut = AIReply::Read(answer(wideIdea));
    EXPECT_EQ(cut.ideas[0], wxString::FromUTF8(wideIdea).Left(longest));
}
