/*
 * Builds, without sending anything, the address, headers and JSON body of one idea-generating
 * request for either the OpenAI chat-completions service or the Anthropic messages service. Both
 * builders share Prompt for the user's request and MaxTokens for the answer's length budget.
 * OpenAI also caps that budget per model through OpenAIMaxTokens, and Anthropic first maps a short
 * model name to its full id. Text is turned into UTF-8 by Utf8 before it enters the JSON, and
 * Serialise writes the result as one compact string.
 */
#include "ai/AIRequestBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{

using nlohmann::json;

// This is sent as a system-role message to OpenAI and as the top-level "system" field to
// Anthropic.
const char kSystemText[] = "You are a helpful assistant. Follow the requested format strictly.";
const char kLanguageText[] =
    "Respond in French if the prompt is in French, otherwise respond in English.";
const char kFormatText[] = "Do not include any numbering or bullet points in your response.";

// UTF-8 bytes of a text; empty when it cannot be converted.
std::string Utf8(const wxString& text)
{
    // utf8_str gives a buffer whose data is null when the conversion failed, which is why that
    // case is tested before copying.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

std::string Serialise(const json& body)
{
    // Indent -1 gives compact output with no newlines. ensure_ascii false keeps non-ASCII text as
    // raw UTF-8 bytes. The replace handler substitutes invalid UTF-8 with U+FFFD instead of
    // throwing.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

wxString Endpoint(const wxString& baseUrl, const char* path)
{
    wxString base = baseUrl;
    while (base.EndsWith("/"))
        base.RemoveLast();
    return base + path;
}

} // namespace

namespace AIRequestBuilder
{

wxString Prompt(int count, const wxString& theme, const wxString& answerFormat)
{
    // The theme is an argument of the format, never a format itself.
    return wxString::Format("Generate %d original ideas on the theme: %s. Each idea must be "
                            "expressed as %s.",
                            count, theme, answerFormat);
}

// The form is compared exactly but ignoring case. For example, "a short phrase" with 5 ideas gives
// 50. Any other form gives 20 whatever the count.
int MaxTokens(const wxString& answerFormat, int count)
{
    if (answerFormat.IsSameAs("A single word", false))
        return 3 * count;
    if (answerFormat.IsSameAs("A short phrase", false))
        return 10 * count;
    if (answerFormat.IsSameAs("A sentence", false))
        return 30 * count;
    return 20;
}

int OpenAIMaxTokens(const wxString& answerFormat, int count, const wxString& model)
{
    const int tokens = MaxTokens(answerFormat, count);
    // For example, "A sentence" with 300 ideas gives 9000, which becomes 8000 for gpt-4o and 4000
    // for gpt-3.5-turbo. Other model names keep the uncapped figure.
    if (model.IsSameAs("gpt-4o", false) || model.IsSameAs("gpt-4o-mini", false))
        return std::min(tokens, 8000);
    if (model.IsSameAs("gpt-3.5-turbo", false))
        return std::min(tokens, 4000);
    return tokens;
}

wxString AnthropicModelId(const wxString& model)
{
    static const char* const kIds[][2] = {
        {"claude-sonnet-4-5", "claude-sonnet-4-5-20250929"},
        {"claude-3-5-haiku", "claude-3-5-haiku-20241022"},
        {"claude-3-7-sonnet", "claude-3-7-sonnet-20250219"},
        {"claude-opus-4-1", "claude-opus-4-1-20250805"},
        {"claude-opus-4", "claude-opus-4-20250514"},
        {"claude-3-haiku", "claude-3-haiku-20240307"},
    };
    // Matching is whole-name and case-insensitive, so "claude-opus-4" never matches the
    // "claude-opus-4-1" row and the order of rows does not matter.
    for (const auto& id : kIds)
        if (model.IsSameAs(id[0], false))
            return id[1];
    return model;
}

AIRequestParts OpenAI(const wxString& baseUrl, const wxString& key, const wxString& theme,
                      const wxString& answerFormat, const wxString& model, int count)
{
    AIRequestParts parts;
    parts.url = Endpoint(baseUrl, "/v1/chat/completions");
    parts.headers = {{"Content-Type", "application/json"},
                     {"Accept", "application/json"},
                     {"Authorization", "Bearer " + key}};

    json body;
    body["model"] = Utf8(model);
    // The order is system, then the prompt, then the language rule, then the format rule.
    body["messages"] = json::array({
        {{"role", "system"}, {"content", kSystemText}, {"cache_control", {{"type", "persist"}}}},
        {{"role", "user"}, {"content", Utf8(Prompt(count, theme, answerFormat))}},
        {{"role", "user"}, {"content", kLanguageText}},
        {{"role", "user"}, {"content", kFormatText}},
    });
    body["max_tokens"] = OpenAIMaxTokens(answerFormat, count, model);
    parts.body = Serialise(body);
    return parts;
}

AIRequestParts Anthropic(const wxString& baseUrl, const wxString& key, const wxString& theme,
                         const wxString& answerFormat, const wxString& model, int count)
{
    AIRequestParts parts;
    parts.url = Endpoint(baseUrl, "/v1/messages");
    parts.headers = {{"x-api-key", key},
                     {"anthropic-version", "2023-06-01"},
                     {"Content-Type", "application/json"}};

    // Each Anthropic message carries its text as a one-element array of text parts, all with the
    // user role.
    auto message = [](const std::string& text)
    {
        json part = {{"type", "text"}, {"text", text}};
        return json{{"role", "user"}, {"content", json::array({part})}};
    };
    json body;
    // Whitespace around the mapped id is trimmed before it is sent.
    body["model"] = Utf8(AnthropicModelId(model).Strip(wxString::both));
    body["max_tokens"] = MaxTokens(answerFormat, count);
    body["system"] = kSystemText;
    // Here the prompt comes last, after the language and format rules, unlike the OpenAI order.
    body["messages"] = json::array({message(kLanguageText), message(kFormatText),
                                    message(Utf8(Prompt(count, theme, answerFormat)))});
    parts.body = Serialise(body);
    return parts;
}

} // namespace AIRequestBuilder
