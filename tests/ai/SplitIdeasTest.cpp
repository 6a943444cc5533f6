// Cutting an AI service's reply into ideas, and finding the reply's text in
// each form of answer the services give.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ai/AIReply.h"
#include "ai/SplitIdeas.h"

namespace
{

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> ideas;
    for (const wxString& idea : SplitIdeas(wxString::FromUTF8(text.c_str())))
        ideas.push_back(std::string(idea.utf8_str()));
    return ideas;
}

using Ideas = std::vector<std::string>;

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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Split(c.text), c.ideas);
    }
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

TEST(AIReplyText, BodiesThatAreNoIdeas)
{
    // Not JSON at all, or a "text" that is not a string: the JSON library's
    // errors, which the reply handling reports.
    EXPECT_THROW(AIReply::Ideas("<html>Bad gateway</html>"), std::exception);
    EXPECT_THROW(AIReply::Ideas(R"({"content":[{"text":5}]})"), std::exception);
    EXPECT_THROW(AIReply::Ideas(""), std::exception);
    // A body that is not UTF-8 reads as nothing; a NUL ends it.
    EXPECT_EQ(AIReply::BodyText("{\"completion\":\"\xFF\"}"), "");
    EXPECT_EQ(AIReply::BodyText(std::string("{}\0garbage", 10)), "{}");
    const wxArrayString ideas = AIReply::Ideas(R"({"output_text":"One; Two"})");
    ASSERT_EQ(ideas.size(), 2u);
    EXPECT_EQ(ideas[0], "One");
    EXPECT_EQ(ideas[1], "Two");
}
