#include "ai/AIReply.h"

#include <wx/string.h>

#include <nlohmann/json.hpp>

#include "ai/SplitIdeas.h"

namespace
{

using nlohmann::json;

// The "text" of every object of parts that has one, each followed by a line
// break.
std::string JoinTextParts(const json& parts)
{
    std::string text;
    for (const json& part : parts)
    {
        if (part.is_object() && part.contains("text"))
        {
            text += part.at("text").get<std::string>();
            text += '\n';
        }
    }
    return text;
}

} // namespace

namespace AIReply
{

std::string Text(const json& reply)
{
    if (!reply.is_object())
        return std::string();
    if (reply.contains("completion") && reply["completion"].is_string())
        return reply["completion"].get<std::string>();
    if (reply.contains("output_text") && reply["output_text"].is_string())
        return reply["output_text"].get<std::string>();
    if (reply.contains("content") && reply["content"].is_array())
        return JoinTextParts(reply["content"]);
    if (reply.contains("choices") && reply["choices"].is_array() && !reply["choices"].empty())
    {
        const json& first = reply["choices"][0];
        if (first.is_object() && first.contains("message") && first["message"].is_object() &&
            first["message"].contains("content"))
        {
            const json& content = first["message"]["content"];
            if (content.is_string())
                return content.get<std::string>();
            if (content.is_array())
                return JoinTextParts(content);
        }
    }
    return std::string();
}

std::string BodyText(const std::string& bytes)
{
    const wxString decoded = wxString::FromUTF8(bytes.data(), bytes.size());
    const wxScopedCharBuffer utf8 = decoded.utf8_str();
    return utf8.data() ? std::string(utf8.data()) : std::string();
}

wxArrayString Ideas(const std::string& body)
{
    const json reply = json::parse(body);
    const std::string text = Text(reply);
    return SplitIdeas(wxString::FromUTF8(text.data(), text.size()));
}

} // namespace AIReply
