// Reading what an AI service answered: the text of the reply, whichever of
// the known reply forms holds it, and the ideas in it. An answer is hostile
// until read: its length and nesting are bounded before it is parsed, and
// what it gives is a handful of short ideas at most.
#pragma once

#include <wx/arrstr.h>

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace AIReply
{

// Ideas taken from one answer: twice the most the AI dialog asks for, room
// for ideas that the splitting cuts in two.
constexpr size_t kMaxIdeas = 100;
// Characters of one idea: a short paragraph.
constexpr size_t kMaxIdeaLength = 500;
// Arrays and objects inside one another; the services' answers need fewer
// than ten.
constexpr size_t kMaxDepth = 32;
// Bytes of an answer worth reading: kMaxIdeas ideas of kMaxIdeaLength
// characters, each written with JSON's longest escape (12 bytes: a character
// beyond the BMP as two "\uXXXX"), and three quarters as much again for what
// lies between and around them (line breaks, numbering, the service's
// envelope). The services' answers to the dialog's questions take a few KB;
// reading a longer one would only block the window.
constexpr size_t kMaxBodySize = 1024 * 1024;
static_assert(kMaxBodySize >= kMaxIdeas * kMaxIdeaLength * 12,
              "an answer of the most and longest ideas must be read whole");

// The reply text of a parsed answer, in UTF-8: a "completion" or an
// "output_text" string; else the "text" of every element of a "content" array
// (each followed by a line break); else the first choice's message content
// (a string, or an array read like "content"); else empty. Throws the JSON
// library's type error for a "text" that is not a string.
std::string Text(const nlohmann::json& reply);

// The body bytes as the reply handling reads them, cut at the first NUL
// character; none when they are not UTF-8.
std::optional<std::string> BodyText(const std::string& bytes);

// Whether JSON text holds arrays and objects more than depth deep, found in
// one pass over its bytes (brackets inside strings do not count).
bool NestsDeeperThan(const std::string& text, size_t depth);

// What one answer gave.
struct Reading
{
    enum Outcome
    {
        Ideas,      // at least one idea
        NoIdeas,    // JSON that held no reply text, or no idea in its text
        Unreadable, // no JSON, nested too deeply, or a "text" that is no string
        NotUtf8,
        TooLong // more than kMaxBodySize bytes: not looked at
    };
    Outcome outcome = NoIdeas;
    wxArrayString ideas;  // at most kMaxIdeas, each at most kMaxIdeaLength long
    std::string error;    // what made it Unreadable
    bool tooMany = false; // ideas after the first kMaxIdeas were left out
    size_t shortened = 0; // ideas cut to kMaxIdeaLength
};

// Reads a body: never throws.
Reading Read(const std::string& bytes);

} // namespace AIReply
