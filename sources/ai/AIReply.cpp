/*
 * Turns the raw bytes of an AI service's answer into a bounded list of ideas. Read runs a fixed
 * pipeline: it checks the size first, then decodes with BodyText, screens nesting with
 * NestsDeeperThan, parses the JSON, pulls the reply text with Text, splits it with SplitIdeas and
 * caps the ideas' count and length. Every exception raised along the way is caught in Read and
 * becomes an Unreadable outcome.
 */
#include "ai/AIReply.h"

#include <wx/string.h>

#include <nlohmann/json.hpp>

#include <exception>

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
            // get<std::string> throws a JSON type error when "text" is not a string; Read catches
            // it.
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
        // Only the first choice is read; later choices are ignored.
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

std::optional<std::string> BodyText(const std::string& bytes)
{
    const wxString decoded = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for invalid UTF-8, so an empty result from non-empty input
    // means the bytes were not UTF-8.
    if (decoded.empty() && !bytes.empty())
        return std::nullopt;
    const wxScopedCharBuffer utf8 = decoded.utf8_str();
    // Building the string from the C pointer stops at the first NUL, so "ab\0cd" becomes "ab".
    return utf8.data() ? std::string(utf8.data()) : std::string();
}

bool NestsDeeperThan(const std::string& text, size_t depth)
{
    size_t open = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
        {
            // Inside a string, a backslash makes the next character inert, so \" does not end the
            // string and brackets stay uncounted.
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            // For example, with "[[1]]" and depth 1, the second bracket makes open 2, which is
            // greater than 1, so the function returns true. Closers seen while open is 0 are
            // ignored.
            if (++open > depth)
                return true;
        }
        else if ((c == ']' || c == '}') && open > 0)
        {
            --open;
        }
    }
    return false;
}

Reading Read(const std::string& bytes)
{
    Reading reading;
    // The size check comes before decoding, so an oversized body is never copied or scanned.
    if (bytes.size() > kMaxBodySize)
    {
        reading.outcome = Reading::TooLong;
        return reading;
    }
    try
    {
        const std::optional<std::string> body = BodyText(bytes);
        if (!body)
        {
            reading.outcome = Reading::NotUtf8;
            return reading;
        }
        // The parser would build every level before any message: millions
        // of them for a body of brackets.
        if (NestsDeeperThan(*body, kMaxDepth))
        {
            reading.outcome = Reading::Unreadable;
            reading.error =
                "arrays and objects nested more than " + std::to_string(kMaxDepth) + " deep";
            return reading;
        }
        const std::string text = Text(json::parse(*body));
        // One idea more than taken tells that some were left out.
        reading.ideas = SplitIdeas(wxString::FromUTF8(text.data(), text.size()), kMaxIdeas + 1);
    }
    catch (const std::exception& e)
    {
        reading.outcome = Reading::Unreadable;
        reading.error = e.what();
        return reading;
    }
    if (reading.ideas.size() > kMaxIdeas)
    {
        // With 101 ideas split, the one at index 100 is dropped and tooMany is set.
        reading.ideas.RemoveAt(kMaxIdeas, reading.ideas.size() - kMaxIdeas);
        reading.tooMany = true;
    }
    for (wxString& idea : reading.ideas)
    {
        if (idea.length() > kMaxIdeaLength)
        {
            // The limit counts wxString characters, not bytes. For example, a 620-character idea
            // becomes 500 characters and shortened grows by 1.
            idea.Truncate(kMaxIdeaLength);
            ++reading.shortened;
        }
    }
    // Parsed JSON that yields no reply text, or only text that splits into nothing, ends up as
    // NoIdeas rather than Unreadable.
    reading.outcome = reading.ideas.empty() ? Reading::NoIdeas : Reading::Ideas;
    return reading;
}

} // namespace AIReply
