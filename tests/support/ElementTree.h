// Elements that tests build as toolkit nodes, handed to the shapes' readers
// the way the model file's reader hands elements over: as the XmlElement of
// a tree. Only elements go in, as the reader keeps no text; a repeated
// attribute name (which no parsed document has) keeps its first value, as
// wxXmlNode::GetAttribute finds it.
#pragma once

#include <wx/xml/xml.h>

#include <string>

#include "platform/XmlElement.h"

namespace elementtree
{

inline void Add(XmlElementTree& tree, const wxXmlNode& node)
{
    tree.Open(std::string(node.GetName().utf8_str()));
    for (const wxXmlAttribute* pAttr = node.GetAttributes(); pAttr; pAttr = pAttr->GetNext())
    {
        bool first = true;
        for (const wxXmlAttribute* pBefore = node.GetAttributes(); pBefore != pAttr;
             pBefore = pBefore->GetNext())
            first = first && pBefore->GetName() != pAttr->GetName();
        if (first)
            tree.AddAttribute(std::string(pAttr->GetName().utf8_str()),
                              std::string(pAttr->GetValue().utf8_str()));
    }
    for (const wxXmlNode* pChild = node.GetChildren(); pChild; pChild = pChild->GetNext())
        if (pChild->GetType() == wxXML_ELEMENT_NODE)
            Add(tree, *pChild);
    tree.Close();
}

} // namespace elementtree

// The tree of node with the elements inside it; its Root() is node's element.
inline XmlElementTree TreeOf(const wxXmlNode& node)
{
    XmlElementTree tree;
    elementtree::Add(tree, node);
    return tree;
}
