// Placeholder declaration: the arrow kind is being built.
#pragma once

#include "Shape.h"

class Arrow : public Shape
{
public:
    using Shape::Shape;
    Shape* m_tail = nullptr;
    Shape* m_head = nullptr;
    void Recompute() {}
};
