// Builds the object that a "Shape" element of a model file describes, with
// the kind its ObjName names, and lets it read the element. The model file's
// reader and the cluster's member reader both go through here, so that a title
// or a line comes back as a title or a line wherever it was stored.
#pragma once

#include <string_view>

class Shape;
class ShapeHost;
class XmlElement;

class ShapeFactory
{
public:
    // The new object, read from element and placed on host (which may be
    // null); the caller owns it. Null when ObjName names no free shape:
    // "CLUSTER", "ARROW", an unknown name or a name in other letter case.
    static Shape* CreateFromElement(const XmlElement& element, ShapeHost* host);

    // True for the type names that CreateFromElement builds.
    static bool IsFreeShapeKind(std::string_view objName);
};
