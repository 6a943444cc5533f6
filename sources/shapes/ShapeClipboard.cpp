/*
 * Keeps the process-wide clipboard of shape copies, which it owns and deletes in Clear; the
 * destructor and CopyShapes both call Clear. CopyShapes replaces the contents with detached clones
 * (no host, no cluster), skipping null entries, arrows and failed clones. CloneShapes hands out
 * fresh clones of the held copies, each set on the target host, and the caller owns them.
 */
#include "shapes/ShapeClipboard.h"

#include "shapes/Cluster.h"
#include "shapes/Shape.h"

ShapeClipboard g_shapeClipboard;

namespace
{

// A copy of pShape on host (null for none), members included.
Shape* CopyOnto(Shape* pShape, ShapeHost* host)
{
    Shape* pCopy = pShape->Clone();
    if (!pCopy)
        return nullptr;
    // The host is set on a cluster's members as well, so a held cluster refers to no page at any
    // depth.
    pCopy->m_canvas = host;
    if (auto* pCluster = dynamic_cast<Cluster*>(pCopy))
    {
        for (Shape* pMember : pCluster->m_members)
            pMember->m_canvas = host;
    }
    return pCopy;
}

} // namespace

ShapeClipboard::~ShapeClipboard()
{
    Clear();
}

void ShapeClipboard::Clear()
{
    for (Shape* pShape : m_shapes)
    {
        pShape->m_deleting = true;
        delete pShape;
    }
    m_shapes.clear();
}

void ShapeClipboard::CopyShapes(const std::vector<Shape*>& shapes)
{
    Clear();
    for (Shape* pShape : shapes)
    {
        if (!pShape || pShape->m_objName == "ARROW")
            continue;
        // A null host detaches the copy from the page it came from.
        Shape* pCopy = CopyOnto(pShape, nullptr);
        if (!pCopy)
            continue;
        // A copied member is no longer in its cluster, which may go away.
        pCopy->m_cluster = nullptr;
        m_shapes.push_back(pCopy);
    }
}

std::vector<Shape*> ShapeClipboard::CloneShapes(ShapeHost* target) const
{
    std::vector<Shape*> copies;
    copies.reserve(m_shapes.size());
    for (Shape* pShape : m_shapes)
    {
        if (!pShape)
            continue;
        if (Shape* pCopy = CopyOnto(pShape, target))
            copies.push_back(pCopy);
    }
    return copies;
}
