// Placeholder declaration: the cluster kind is being built; painting and the
// page's teardown only need to know that a cluster is a shape with members.
#pragma once

#include <vector>

#include "Shape.h"

class Cluster : public Shape
{
public:
    using Shape::Shape;
    std::vector<Shape*> m_members;
    bool m_expanded = true;
};
