// The program's own clipboard of shapes, one for the whole process, so that a
// copy made on one page can be pasted on any page, any number of times.
//
// Ownership: the clipboard owns the copies it holds; nobody else points to
// them. A held copy belongs to no page: its canvas pointer (and its members')
// is cleared when it is taken, and a free copy points to no cluster, so the
// page it came from may close at any time. CloneShapes hands out fresh copies
// placed on the page that asks for them; the caller owns those. Arrows are
// never held.
#pragma once

#include <vector>

class Shape;
class ShapeHost;

class ShapeClipboard
{
public:
    ShapeClipboard() = default;
    ~ShapeClipboard();
    ShapeClipboard(const ShapeClipboard&) = delete;
    ShapeClipboard& operator=(const ShapeClipboard&) = delete;

    // Replaces the contents by copies of the given objects, arrows left out.
    void CopyShapes(const std::vector<Shape*>& shapes);
    // Fresh copies of the held objects, in held order, on the given page.
    std::vector<Shape*> CloneShapes(ShapeHost* target) const;
    bool IsEmpty() const { return m_shapes.empty(); }
    void Clear();

    const std::vector<Shape*>& Held() const { return m_shapes; }

private:
    std::vector<Shape*> m_shapes;
};

extern ShapeClipboard g_shapeClipboard;
