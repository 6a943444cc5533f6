// Elements of an XML document as XmlElementReader::ReadElements hands them
// over: names and attribute values as the parser gives them (UTF-8, entities
// expanded), and the elements inside each one. No text.
//
// An XmlElementTree holds one element with everything inside it in three flat
// arrays that it reuses from one tree to the next: reading a document of a
// hundred thousand elements makes no object per element or per attribute,
// and freeing a tree, however deep, recurses nowhere. An XmlElement is a
// small handle on one element of a tree; it points into the tree and is valid
// until the tree is cleared or destroyed.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class XmlElementTree;

class XmlElement
{
public:
    // An element of no tree: false, with no name, attribute or child.
    XmlElement() = default;

    explicit operator bool() const { return m_tree != nullptr; }

    std::string_view Name() const;

    // The value of the attribute called name, or fallback when the element
    // has none (as wxXmlNode::GetAttribute answers). Attribute names are
    // unique within an element: the parser refuses a repeated one.
    std::string_view Value(std::string_view name, std::string_view fallback = {}) const;
    bool Has(std::string_view name) const;
    // Value as a wxString.
    wxString Text(std::string_view name, std::string_view fallback = {}) const;

    // The elements inside this one, in document order: the first, then each
    // one's next; a false element past the last.
    XmlElement FirstChild() const;
    XmlElement Next() const;

    // UTF-8 text as a wxString: plain ASCII, which names and most values are,
    // is copied as it is, the toolkit's decoder costing several times more.
    static wxString ToString(std::string_view utf8);

private:
    friend class XmlElementTree;
    XmlElement(const XmlElementTree& tree, std::size_t index, std::size_t limit)
        : m_tree(&tree), m_index(index), m_limit(limit)
    {
    }

    // Index of the attribute called name in the tree, or npos.
    std::size_t Find(std::string_view name) const;

    const XmlElementTree* m_tree = nullptr;
    std::size_t m_index = 0;
    // Where the elements inside this element's parent end.
    std::size_t m_limit = 0;
    // Where the next search starts: an element's attributes are mostly asked
    // for in the order they are written in, so each is found at once.
    mutable std::size_t m_cursor = 0;
};

class XmlElementTree
{
public:
    XmlElementTree() = default;

    // Makes the tree empty, keeping its memory for the next one.
    void Clear();
    // Building, in document order: Open starts an element inside the innermost
    // open one (the top element, in an empty tree), AddAttribute gives the
    // element opened last an attribute, Close ends the innermost open element.
    // A tree holds one top element.
    void Open(std::string_view name);
    void AddAttribute(std::string_view name, std::string_view value);
    void Close();

    // The top element (false for an empty tree).
    XmlElement Root() const;

private:
    friend class XmlElement;

    struct Piece
    {
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    struct Element
    {
        Piece name;
        std::size_t firstAttribute = 0;
        std::size_t attributeCount = 0;
        // Index past the last element inside this one.
        std::size_t end = 0;
    };
    struct Attribute
    {
        Piece name;
        Piece value;
    };

    Piece Store(std::string_view text);
    std::string_view View(const Piece& piece) const
    {
        return std::string_view(m_text.data() + piece.offset, piece.size);
    }

    std::vector<Element> m_elements;
    std::vector<Attribute> m_attributes;
    std::string m_text;
    // The elements opened and not closed yet, innermost last.
    std::vector<std::size_t> m_open;
};
