// Writes XML elements into a byte string exactly as the toolkit's document
// writer (wxXmlDocument::Save, UTF-8, indented) writes them, a few times
// faster: the writer converts every name and value to a string of its own
// before encoding it, and a document must be built whole before it writes.
// A big model's elements can then be written one by one as they are made.
//
// Only element nodes and their attributes are written. Each function answers
// false, leaving what it wrote in place, when it meets anything else: another
// kind of node, or a character that is no Unicode scalar value (a surrogate,
// or beyond U+10FFFF), which the toolkit's writer encodes in its own way or
// refuses. The caller then writes the document with the toolkit.
#pragma once

#include <string>

class wxString;
class wxXmlNode;

namespace XmlBytes
{

// The declaration line that opens a UTF-8 document, with its line end.
void AppendDeclaration(std::string& out);
// "<name" and the attributes of element, as its start tag begins.
bool AppendStartTag(std::string& out, const wxXmlNode& element);
// The whole element, indented as a child at depth indent (in spaces) with
// indentStep more spaces per level below it; the caller writes the line end
// and the indentation before it.
bool AppendElement(std::string& out, const wxXmlNode& element, int indent, int indentStep);
// The line end and indent spaces that the writer puts before a child.
void AppendIndentation(std::string& out, int indent);
// text in UTF-8, escaped for an attribute value.
bool AppendAttributeValue(std::string& out, const wxString& text);

} // namespace XmlBytes
