// Reads an XML document held in memory in one pass of the XML parser
// (expat) and hands it over element by element: first the root element with
// its attributes, then each child element of the root, with everything inside
// it. Read hands each as a small toolkit tree (wxXmlNode) that is freed once
// the handler returns, unless the handler takes it; ReadElements hands each as
// an XmlElement of a tree that is reused for the next one (XmlElement.h), which
// costs a fraction of the toolkit's nodes for documents of many elements.
//
// Why not the toolkit's wxXmlDocument: it feeds the parser a kilobyte at a
// time, and a token longer than that (a text of a few megabytes) is scanned
// again for every kilobyte, which takes time growing with the square of its
// length; it holds the whole document as a tree, ten times the file's size;
// and it frees that tree recursively, so a document of 150,000 nested
// elements overflows the stack. Here the document is parsed in one piece, in
// time proportional to its length, one child of the root is held at a time,
// and nesting deeper than the caller allows stops the parse before any
// element that deep is made.
//
// Like the toolkit's reader: UTF-8, UTF-16, ISO-8859-1 and US-ASCII, and any
// single-byte encoding the toolkit converts; internal entities are expanded
// (the parser refuses runaway expansions); external entities and DTDs are
// never fetched. Text is not kept (a model file has none) unless the caller
// asks Read for it: then the text inside the root's children is kept as the
// toolkit's reader keeps it (see Text::Kept).
//
// Ownership: each element tree belongs to the reader until its handler
// returns; a handler of Read that wants to keep it moves it out of the
// pointer it is given, and owns it from then on. The elements ReadElements
// hands over are valid only while their handler runs.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/XmlElement.h"

class wxXmlNode;

class XmlElementReader
{
public:
    // The root element, with its attributes and no children.
    using RootHandler = std::function<void(const wxXmlNode& root)>;
    // One child element of the root, with everything inside it.
    using ElementHandler = std::function<void(std::unique_ptr<wxXmlNode>& element)>;

    enum class Text
    {
        // Elements hold elements only.
        Dropped,
        // Inside the root's children, each run of text becomes a text node
        // and each CDATA section a CDATA node, in document order, as in the
        // toolkit's tree: a run whose first piece is only blanks and line
        // ends is dropped, and references to entities of the document's own
        // DTD are left out of the text rather than expanded.
        Kept,
    };

    // Parses size bytes at data. Elements may be nested maxDepth deep (the
    // root counts as 1). False, with what went wrong and on which line in
    // error, for a document that is not well-formed, that nests deeper, or
    // that has no root element; the handlers may have run for what came
    // before the fault.
    static bool Read(const char* data, std::size_t size, int maxDepth, const RootHandler& onRoot,
                     const ElementHandler& onElement, wxString* error = nullptr,
                     Text text = Text::Dropped);

    // The root element, with its attributes and no children.
    using RootElementHandler = std::function<void(const XmlElement& root)>;
    // One child element of the root, with everything inside it.
    using ChildElementHandler = std::function<void(const XmlElement& element)>;

    // As Read, handing over XmlElements; no text is kept.
    static bool ReadElements(const char* data, std::size_t size, int maxDepth,
                             const RootElementHandler& onRoot, const ChildElementHandler& onElement,
                             wxString* error = nullptr);
};
