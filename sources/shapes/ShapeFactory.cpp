#include "shapes/ShapeFactory.h"

#include <wx/xml/xml.h>

#include <cmath>
#include <cstdlib>

#include "shapes/Circle.h"
#include "shapes/ColourText.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

namespace
{

// Integers as the file stores them: leading blanks and a sign, then digits;
// anything else reads as 0.
int ReadInt(wxXmlNode* node, const wxString& name, const wxString& def = "0")
{
    return wxAtoi(node->GetAttribute(name, def));
}

// Circles and titles store their position as decimal numbers, truncated here.
int ReadTruncated(wxXmlNode* node, const wxString& name)
{
    const wxScopedCharBuffer text = node->GetAttribute(name, "").utf8_str();
    const double value = std::strtod(text.data(), nullptr);
    // Converting a double that an int cannot hold is undefined: a damaged
    // file's huge or "nan" value reads as 0 or as a far but harmless place
    // (the constructors still offset it without overflowing).
    constexpr double kFar = 1e9;
    if (std::isnan(value))
        return 0;
    if (value < -kFar)
        return static_cast<int>(-kFar);
    if (value > kFar)
        return static_cast<int>(kFar);
    return static_cast<int>(value);
}

// A line writes only its own attributes and reads none itself: the reader
// builds it from its end points and then sets label, colour and width.
Shape* ReadLine(wxXmlNode* node, ShapeHost* host)
{
    const wxPoint startPt(ReadInt(node, "startX"), ReadInt(node, "startY"));
    const wxPoint endPt(ReadInt(node, "endX"), ReadInt(node, "endY"));
    auto* pLine = new Line(startPt, endPt, host);
    pLine->m_text = node->GetAttribute("text", "");
    pLine->m_fillColour = ColourFromText(node->GetAttribute("fillColor", "#000000"));
    pLine->SetLineWidth(ReadInt(node, "lineWidth", "1"));
    return pLine;
}

} // namespace

bool ShapeFactory::IsFreeShapeKind(const wxString& objName)
{
    return objName == "RECTANGLE" || objName == "CIRCLE" || objName == "TITLE" ||
           objName == "LINE" || objName == "HEX" || objName == "FLATHEX";
}

Shape* ShapeFactory::CreateFromElement(wxXmlNode* node, ShapeHost* host)
{
    if (!node)
        return nullptr;
    const wxString objName = node->GetAttribute("ObjName", "");
    Shape* pShape = nullptr;
    if (objName == "RECTANGLE")
        pShape = new Shape(wxPoint(ReadInt(node, "x"), ReadInt(node, "y")), 0, nullptr);
    else if (objName == "CIRCLE")
        pShape = new Circle(wxPoint(ReadTruncated(node, "x"), ReadTruncated(node, "y")), host);
    else if (objName == "TITLE")
        pShape = new Title(wxString(), wxPoint(ReadTruncated(node, "x"), ReadTruncated(node, "y")),
                           host);
    else if (objName == "LINE")
        return ReadLine(node, host);
    else if (objName == "HEX" || objName == "FLATHEX")
        pShape = new Hex(wxPoint(ReadInt(node, "x"), ReadInt(node, "y")), 0, host);
    else
        return nullptr;

    pShape->m_canvas = host;
    pShape->LoadFromXml(node);
    return pShape;
}
