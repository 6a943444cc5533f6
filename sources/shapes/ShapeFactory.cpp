#include "shapes/ShapeFactory.h"

#include "platform/XmlElement.h"
#include "shapes/Circle.h"
#include "shapes/ColourText.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

namespace
{

// Positions as the file stores them: integers for most kinds, decimal numbers
// truncated for circles and titles; kept within the model's range either way
// (the ends of a line within the wider range of points).
int ReadCoordinate(const XmlElement& element, std::string_view name)
{
    return ModelNumbers::ReadCoordinate(element.Value(name, "0"));
}

int ReadPoint(const XmlElement& element, std::string_view name)
{
    return ModelNumbers::ReadPoint(element.Value(name, "0"));
}

int ReadTruncated(const XmlElement& element, std::string_view name)
{
    return ModelNumbers::ReadCoordinateTruncated(element.Value(name));
}

// A line writes only its own attributes and reads none itself: the reader
// builds it from its end points and then sets label, colour, width, note and
// link.
Shape* ReadLine(const XmlElement& element, ShapeHost* host)
{
    const wxPoint startPt(ReadPoint(element, "startX"), ReadPoint(element, "startY"));
    const wxPoint endPt(ReadPoint(element, "endX"), ReadPoint(element, "endY"));
    auto* pLine = new Line(startPt, endPt, host);
    pLine->m_text = element.Text("text");
    pLine->m_fillColour = ColourFromText(element.Value("fillColor", "#000000"));
    pLine->SetLineWidth(ModelNumbers::ReadLineWidth(element.Value("lineWidth", "1"), 1));
    pLine->LoadNoteAndLink(element);
    return pLine;
}

} // namespace

bool ShapeFactory::IsFreeShapeKind(std::string_view objName)
{
    return objName == "RECTANGLE" || objName == "CIRCLE" || objName == "TITLE" ||
           objName == "LINE" || objName == "HEX" || objName == "FLATHEX";
}

Shape* ShapeFactory::CreateFromElement(const XmlElement& element, ShapeHost* host)
{
    if (!element)
        return nullptr;
    const std::string_view objName = element.Value("ObjName");
    Shape* pShape = nullptr;
    if (objName == "RECTANGLE")
        pShape = new Shape(wxPoint(ReadCoordinate(element, "x"), ReadCoordinate(element, "y")), 0,
                           nullptr);
    else if (objName == "CIRCLE")
        pShape =
            new Circle(wxPoint(ReadTruncated(element, "x"), ReadTruncated(element, "y")), host);
    else if (objName == "TITLE")
        pShape = new Title(wxPoint(ReadTruncated(element, "x"), ReadTruncated(element, "y")), host);
    else if (objName == "LINE")
        return ReadLine(element, host);
    else if (objName == "HEX" || objName == "FLATHEX")
        pShape =
            new Hex(wxPoint(ReadCoordinate(element, "x"), ReadCoordinate(element, "y")), 0, host);
    else
        return nullptr;

    pShape->m_canvas = host;
    pShape->LoadFromXml(element);
    return pShape;
}
