/*
 * Keeps a parsed tree in three flat arrays: elements in document order, their attributes in
 * contiguous runs, and all names and values in one text buffer addressed by offset and size.
 * XmlElementTree builds the tree through Open, AddAttribute and Close. Each element's end is the
 * index just past its last descendant, which is all XmlElement needs to step to a first child or a
 * next sibling. Attributes must be added right after their element opens and before any child,
 * because AddAttribute counts them on the last stored element.
 */
#include "platform/XmlElement.h"

#include <cstring>

std::string_view XmlElement::Name() const
{
    if (!m_tree)
        return {};
    return m_tree->View(m_tree->m_elements[m_index].name);
}

std::size_t XmlElement::Find(std::string_view name) const
{
    if (!m_tree)
        return std::string_view::npos;
    const XmlElementTree::Element& element = m_tree->m_elements[m_index];
    const std::size_t count = element.attributeCount;
    // Starts at the attribute after the last match and wraps around, so attributes read in stored
    // order are each found on the first try: with x, y, z, finding x leaves the cursor at 1, where
    // y is compared first.
    std::size_t i = m_cursor < count ? m_cursor : 0;
    for (std::size_t tried = 0; tried < count; ++tried, i = i + 1 < count ? i + 1 : 0)
    {
        const XmlElementTree::Attribute& attribute =
            m_tree->m_attributes[element.firstAttribute + i];
        if (attribute.name.size == name.size() &&
            std::memcmp(m_tree->m_text.data() + attribute.name.offset, name.data(), name.size()) ==
                0)
        {
            m_cursor = i + 1;
            return element.firstAttribute + i;
        }
    }
    return std::string_view::npos;
}

std::string_view XmlElement::Value(std::string_view name, std::string_view fallback) const
{
    const std::size_t found = Find(name);
    if (found == std::string_view::npos)
        return fallback;
    return m_tree->View(m_tree->m_attributes[found].value);
}

bool XmlElement::Has(std::string_view name) const
{
    return Find(name) != std::string_view::npos;
}

wxString XmlElement::Text(std::string_view name, std::string_view fallback) const
{
    return ToString(Value(name, fallback));
}

XmlElement XmlElement::FirstChild() const
{
    if (!m_tree)
        return XmlElement();
    const std::size_t end = m_tree->m_elements[m_index].end;
    if (m_index + 1 >= end)
        return XmlElement();
    // The child's siblings are bounded by this element's end.
    return XmlElement(*m_tree, m_index + 1, end);
}

XmlElement XmlElement::Next() const
{
    if (!m_tree)
        return XmlElement();
    const std::size_t next = m_tree->m_elements[m_index].end;
    // Example: a holds b and c; b sits at 1 with end 2 and c at 2 with end 3, so b's next is c,
    // and c's next reaches a's end, 3, and is invalid.
    if (next >= m_limit)
        return XmlElement();
    return XmlElement(*m_tree, next, m_limit);
}

wxString XmlElement::ToString(std::string_view utf8)
{
    wchar_t wide[128];
    // Pure ASCII of up to 128 bytes is widened byte by byte; longer text, or text with a byte of
    // 0x80 or above, is decoded as UTF-8.
    if (utf8.size() <= sizeof wide / sizeof wide[0])
    {
        std::size_t i = 0;
        for (; i < utf8.size(); ++i)
        {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if (c >= 0x80)
                break;
            wide[i] = c;
        }
        if (i == utf8.size())
            return wxString(wide, utf8.size());
    }
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

void XmlElementTree::Clear()
{
    m_elements.clear();
    m_attributes.clear();
    m_text.clear();
    m_open.clear();
}

XmlElementTree::Piece XmlElementTree::Store(std::string_view text)
{
    Piece piece;
    // Pieces hold offsets, not pointers, so they stay valid when the buffer grows.
    piece.offset = m_text.size();
    piece.size = text.size();
    m_text.append(text.data(), text.size());
    return piece;
}

void XmlElementTree::Open(std::string_view name)
{
    Element element;
    element.name = Store(name);
    element.firstAttribute = m_attributes.size();
    m_open.push_back(m_elements.size());
    m_elements.push_back(element);
}

void XmlElementTree::AddAttribute(std::string_view name, std::string_view value)
{
    if (m_elements.empty())
        return;
    Attribute attribute;
    attribute.name = Store(name);
    attribute.value = Store(value);
    m_attributes.push_back(attribute);
    ++m_elements.back().attributeCount;
}

void XmlElementTree::Close()
{
    if (m_open.empty())
        return;
    // Every element opened since this one is already stored, so the current size is one past its
    // last descendant.
    m_elements[m_open.back()].end = m_elements.size();
    m_open.pop_back();
}

XmlElement XmlElementTree::Root() const
{
    if (m_elements.empty())
        return XmlElement();
    return XmlElement(*this, 0, m_elements[0].end);
}
