/*
 * Encodes element nodes directly into UTF-8 bytes. AppendElement writes the start tag through
 * AppendStartTag, which writes names through AppendName and attribute values through
 * AppendAttributeValue. It then recurses into each child, with the indentation grown by
 * indentStep. Every code point must pass IsEncodable before AppendUtf8 turns it into one to four
 * bytes.
 */
#include "platform/XmlBytes.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

namespace
{

void AppendUtf8(std::string& out, unsigned long code)
{
    // Example: U+00E9 is below 0x800, so it gives 0xC0|0x03 and 0x80|0x29, the two bytes C3 A9.
    if (code < 0x80)
    {
        out += char(code);
    }
    else if (code < 0x800)
    {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    else
    {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Unicode scalar values, which UTF-8 holds and the toolkit encodes plainly.
bool IsEncodable(unsigned long code)
{
    return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// A name as it stands (names are never escaped).
bool AppendName(std::string& out, const wxString& name)
{
    // Unlike values, names have no character escaped; only a code point that cannot be encoded
    // stops the write.
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
    {
        const unsigned long code = static_cast<unsigned long>((*it).GetValue());
        if (!IsEncodable(code))
            return false;
        AppendUtf8(out, code);
    }
    return true;
}

} // namespace

namespace XmlBytes
{

void AppendDeclaration(std::string& out)
{
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void AppendIndentation(std::string& out, int indent)
{
    out += '\n';
    // A negative indent writes just the line end.
    out.append(size_t(indent > 0 ? indent : 0), ' ');
}

bool AppendAttributeValue(std::string& out, const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const unsigned long code = static_cast<unsigned long>((*it).GetValue());
        switch (code)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        // Only the double quote is escaped, because every value is written between double quotes;
        // the apostrophe passes through unchanged.
        case '"':
            out += "&quot;";
            break;
        // Tab, line feed and carriage return become character references, so a reader's
        // attribute-value normalisation, which would turn them into spaces, keeps them.
        case '\t':
            out += "&#x9;";
            break;
        case '\n':
            out += "&#xA;";
            break;
        case '\r':
            out += "&#xD;";
            break;
        default:
            if (!IsEncodable(code))
                return false;
            AppendUtf8(out, code);
        }
    }
    return true;
}

bool AppendStartTag(std::string& out, const wxXmlNode& element)
{
    if (element.GetType() != wxXML_ELEMENT_NODE)
        return false;
    out += '<';
    if (!AppendName(out, element.GetName()))
        return false;
    for (const wxXmlAttribute* pAttr = element.GetAttributes(); pAttr; pAttr = pAttr->GetNext())
    {
        out += ' ';
        if (!AppendName(out, pAttr->GetName()))
            return false;
        out += "=\"";
        if (!AppendAttributeValue(out, pAttr->GetValue()))
            return false;
        out += '"';
    }
    return true;
}

bool AppendElement(std::string& out, const wxXmlNode& element, int indent, int indentStep)
{
    if (!AppendStartTag(out, element))
        return false;
    // A child that is not an element, such as text, makes the nested AppendStartTag answer false.
    const wxXmlNode* pChild = element.GetChildren();
    // An element without children closes itself, as in "<a x="1"/>", with no closing tag.
    if (!pChild)
    {
        out += "/>";
        return true;
    }
    out += '>';
    for (; pChild; pChild = pChild->GetNext())
    {
        // Example with indent 2 and step 2: "<a>", then each child on a new line after 4 spaces,
        // then a new line, 2 spaces and "</a>".
        AppendIndentation(out, indent + indentStep);
        if (!AppendElement(out, *pChild, indent + indentStep, indentStep))
            return false;
    }
    AppendIndentation(out, indent);
    out += "</";
    if (!AppendName(out, element.GetName()))
        return false;
    out += '>';
    return true;
}

} // namespace XmlBytes
