// Reading what an AI service answered: the text of the reply, whichever of
// the known reply forms holds it, and the ideas in it.
#pragma once

#include <wx/arrstr.h>

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace AIReply
{

// The reply text of a parsed answer, in UTF-8: a "completion" or an
// "output_text" string; else the "text" of every element of a "content" array
// (each followed by a line break); else the first choice's message content
// (a string, or an array read like "content"); else empty. Throws the JSON
// library's type error for a "text" that is not a string.
std::string Text(const nlohmann::json& reply);

// The body bytes as the reply handling reads them: decoded as UTF-8 (nothing
// when they are not UTF-8) and cut at the first NUL character.
std::string BodyText(const std::string& bytes);

// The ideas of a body: parsed as JSON, its text taken and split. Throws what
// the JSON library throws for a body that is no JSON.
wxArrayString Ideas(const std::string& body);

} // namespace AIReply
