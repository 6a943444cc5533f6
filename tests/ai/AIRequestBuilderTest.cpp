// The requests of the two AI services as they go on the wire: addresses,
// headers, and the JSON bodies byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ai/AIRequestBuilder.h"

namespace
{

using Headers = std::vector<std::pair<wxString, wxString>>;

// One 60-character key serves both services.
const wxString kKey(60, 'k');

} // namespace

TEST(AIRequestBuilder, OpenAIRequest)
{
    // The base address ends with a slash, and the URL still has a single slash before "v1".
    const AIRequestParts parts = AIRequestBuilder::OpenAI(
        "https://api.openai.com/", kKey, wxString::FromUTF8("Théâtre"), "A sentence", "gpt-4o", 5);
    // The theme here is accented and must reach the body as its UTF-8 bytes.
    EXPECT_EQ(parts.url, "https://api.openai.com/v1/chat/completions");
    EXPECT_EQ(parts.headers, (Headers{{"Content-Type", "application/json"},
                                      {"Accept", "application/json"},
                                      {"Authorization", "Bearer " + kKey}}));
    // Keys appear in alphabetical order at every level. The system message comes first, then the
    // prompt, then the language and no-numbering instructions. 5 sentences at 30 tokens each give
    // max_tokens 150.
    EXPECT_EQ(parts.body,
              "{\"max_tokens\":150,\"messages\":["
              "{\"cache_control\":{\"type\":\"persist\"},\"content\":\"You are a helpful "
              "assistant. Follow the requested format strictly.\",\"role\":\"system\"},"
              "{\"content\":\"Generate 5 original ideas on the theme: Th\xC3\xA9\xC3\xA2tre. Each "
              "idea must be expressed as A sentence.\",\"role\":\"user\"},"
              "{\"content\":\"Respond in French if the prompt is in French, otherwise respond "
              "in English.\",\"role\":\"user\"},"
              "{\"content\":\"Do not include any numbering or bullet points in your "
              "response.\",\"role\":\"user\"}],"
              "\"model\":\"gpt-4o\"}");
}

TEST(AIRequestBuilder, AnthropicRequest)
{
    // Here the base address has no trailing slash, and one is added before "v1".
    const AIRequestParts parts = AIRequestBuilder::Anthropic("http://127.0.0.1:9", kKey, "Cities",
                                                             "A single word", "claude-opus-4", 10);
    EXPECT_EQ(parts.url, "http://127.0.0.1:9/v1/messages");
    EXPECT_EQ(parts.headers, (Headers{{"x-api-key", kKey},
                                      {"anthropic-version", "2023-06-01"},
                                      {"Content-Type", "application/json"}}));
    // Unlike the OpenAI body, the system text is a top-level field, each message's content is a
    // list of text parts, and the prompt comes last. 10 single words at 3 tokens each give 30, and
    // the short model name is replaced by its full id.
    EXPECT_EQ(parts.body,
              "{\"max_tokens\":30,\"messages\":["
              "{\"content\":[{\"text\":\"Respond in French if the prompt is in French, "
              "otherwise respond in English.\",\"type\":\"text\"}],\"role\":\"user\"},"
              "{\"content\":[{\"text\":\"Do not include any numbering or bullet points in your "
              "response.\",\"type\":\"text\"}],\"role\":\"user\"},"
              "{\"content\":[{\"text\":\"Generate 10 original ideas on the theme: Cities. Each "
              "idea must be expressed as A single word.\",\"type\":\"text\"}],\"role\":\"user\"}],"
              "\"model\":\"claude-opus-4-20250514\","
              "\"system\":\"You are a helpful assistant. Follow the requested format strictly.\"}");
}

// Percent signs and format codes in the theme are copied literally, never read as a format.
TEST(AIRequestBuilder, ThemeIsNeverAFormat)
{
    const wxString prompt = AIRequestBuilder::Prompt(3, "100% %s %d", "A short phrase");
    EXPECT_EQ(prompt, "Generate 3 original ideas on the theme: 100% %s %d. Each idea must be "
                      "expressed as A short phrase.");
}

TEST(AIRequestBuilder, TokenBudgets)
{
    struct Case
    {
        const char* form;
        int count;
        const char* model;
        int openAI;
        int anthropic;
    };
    // Forms and models match regardless of case. The per-idea budget is 3 for a word, 10 for a
    // phrase and 30 for a sentence, and an unknown form gets a flat 20. Only the OpenAI budget is
    // capped per model: 300 sentences give 9000, cut to 8000 for gpt-4o and 4000 for
    // gpt-3.5-turbo.
    const Case cases[] = {
        {"A single word", 5, "gpt-4.1-nano", 15, 15},
        {"a SINGLE word", 5, "gpt-4.1", 15, 15},
        {"A short phrase", 15, "gpt-4o-mini", 150, 150},
        {"A sentence", 50, "gpt-4o", 1500, 1500},
        {"A sentence", 50, "gpt-3.5-turbo", 1500, 1500},
        {"A sentence", 300, "GPT-4O", 8000, 9000},
        {"A sentence", 300, "gpt-3.5-turbo", 4000, 9000},
        {"A sentence", 300, "gpt-4.1", 9000, 9000},
        {"A poem", 50, "gpt-4.1", 20, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.form) + " " + c.model);
        EXPECT_EQ(AIRequestBuilder::OpenAIMaxTokens(c.form, c.count, c.model), c.openAI);
        EXPECT_EQ(AIRequestBuilder::MaxTokens(c.form, c.count), c.anthropic);
    }
}

TEST(AIRequestBuilder, AnthropicModelIds)
{
    // Names match regardless of case. The two opus names, one a prefix of the other, each map to
    // their own id, and an unknown name is sent unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"claude-sonnet-4-5", "claude-sonnet-4-5-20250929"},
        {"claude-3-5-haiku", "claude-3-5-haiku-20241022"},
        {"claude-3-7-sonnet", "claude-3-7-sonnet-20250219"},
        {"claude-opus-4-1", "claude-opus-4-1-20250805"},
        {"claude-opus-4", "claude-opus-4-20250514"},
        {"claude-3-haiku", "claude-3-haiku-20240307"},
        {"CLAUDE-OPUS-4", "claude-opus-4-20250514"},
        {"claude-next", "claude-next"},
    };
    for (const auto& [name, id] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(AIRequestBuilder::AnthropicModelId(name), id);
    }
    // The id sent is stripped of blanks at both ends.
    const AIRequestParts parts =
        AIRequestBuilder::Anthropic("https://a.example", kKey, "t", "A sentence", " custom ", 1);
    EXPECT_NE(parts.body.find("\"model\":\"custom\""), std::string::npos);
}
