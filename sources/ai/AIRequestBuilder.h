// The requests sent to the two AI services that answer: the OpenAI
// chat-completions API and the Anthropic messages API. Building a request
// sends nothing; AIAssistant starts it.
#pragma once

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

// One request as it goes on the wire.
struct AIRequestParts
{
    wxString url;
    // In the order they are set.
    std::vector<std::pair<wxString, wxString>> headers;
    // Compact JSON in UTF-8, keys sorted.
    std::string body;
};

namespace AIRequestBuilder
{

// "Generate <count> original ideas on the theme: <theme>. Each idea must be
// expressed as <form>."
wxString Prompt(int count, const wxString& theme, const wxString& answerFormat);

// The answer's length budget: 3, 10 or 30 tokens per idea for a word, a
// short phrase or a sentence (the form compared ignoring case), 20 in all for
// any other form.
int MaxTokens(const wxString& answerFormat, int count);
// The OpenAI budget capped by what the model allows.
int OpenAIMaxTokens(const wxString& answerFormat, int count, const wxString& model);
// The dated model id the Anthropic service expects for a model name of the
// dialog; other names unchanged.
wxString AnthropicModelId(const wxString& model);

// baseUrl is the service's address without path ("https://api.openai.com").
AIRequestParts OpenAI(const wxString& baseUrl, const wxString& key, const wxString& theme,
                      const wxString& answerFormat, const wxString& model, int count);
AIRequestParts Anthropic(const wxString& baseUrl, const wxString& key, const wxString& theme,
                         const wxString& answerFormat, const wxString& model, int count);

} // namespace AIRequestBuilder
