#include "shapes/ShapeFactory.h"

#include <wx/xml/xml.h>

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
int ReadCoordinate(wxXmlNode* node, const wxString& name)
{
    return ModelNumbers::ReadCoordinate(node->GetAttribute(name, "0"));
}

int ReadPoint(wxXmlNode* node, const wxString& name)
{
    return ModelNumbers::ReadPoint(node->GetAttribute(name, "0"));
}

int ReadTruncated(wxXmlNode* node, const wxString& name)
{
    return ModelNumbers::ReadCoordinateTruncated(node->GetAttribute(name, ""));
}

// A line writes only its own attributes and reads none itself: the reader
// builds it from its end points and then sets label, colour, width, note and
// link.
Shape* ReadLine(wxXmlNode* node, ShapeHost* host)
{
    const wxPoint startPt(ReadPoint(node, "startX"), ReadPoint(node, "startY"));
    const wxPoint endPt(ReadPoint(node, "endX"), ReadPoint(node, "endY"));
    auto* pLine = new Line(startPt, endPt, host);
    pLine->m_text = node->GetAttribute("text", "");
    pLine->m_fillColour = ColourFromText(node->GetAttribute("fillColor", "#000000"));
    pLine->SetLineWidth(ModelNumbers::ReadLineWidth(node->GetAttribute("lineWidth", "1"), 1));
    pLine->LoadNoteAndLink(node);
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
        pShape =
            new Shape(wxPoint(ReadCoordinate(node, "x"), ReadCoordinate(node, "y")), 0, nullptr);
    else if (objName == "CIRCLE")
        pShape = new Circle(wxPoint(ReadTruncated(node, "x"), ReadTruncated(node, "y")), host);
    else if (objName == "TITLE")
        pShape = new Title(wxString(), wxPoint(ReadTruncated(node, "x"), ReadTruncated(node, "y")),
                           host);
    else if (objName == "LINE")
        return ReadLine(node, host);
    else if (objName == "HEX" || objName == "FLATHEX")
        pShape = new Hex(wxPoint(ReadCoordinate(node, "x"), ReadCoordinate(node, "y")), 0, host);
    else
        return nullptr;

    pShape->m_canvas = host;
    pShape->LoadFromXml(node);
    return pShape;
}
