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

// Names are wide literals, as in Shape::SaveToXml.
// Positions as the file stores them: integers for most kinds, decimal numbers
// truncated for circles and titles; kept within the model's range either way
// (the ends of a line within the wider range of points).
int ReadCoordinate(wxXmlNode* node, const wxString& name)
{
    return ModelNumbers::ReadCoordinate(node->GetAttribute(name, L"0"));
}

int ReadPoint(wxXmlNode* node, const wxString& name)
{
    return ModelNumbers::ReadPoint(node->GetAttribute(name, L"0"));
}

int ReadTruncated(wxXmlNode* node, const wxString& name)
{
    return ModelNumbers::ReadCoordinateTruncated(node->GetAttribute(name, L""));
}

// A line writes only its own attributes and reads none itself: the reader
// builds it from its end points and then sets label, colour, width, note and
// link.
Shape* ReadLine(wxXmlNode* node, ShapeHost* host)
{
    const wxPoint startPt(ReadPoint(node, L"startX"), ReadPoint(node, L"startY"));
    const wxPoint endPt(ReadPoint(node, L"endX"), ReadPoint(node, L"endY"));
    auto* pLine = new Line(startPt, endPt, host);
    pLine->m_text = node->GetAttribute(L"text", L"");
    pLine->m_fillColour = ColourFromText(node->GetAttribute(L"fillColor", L"#000000"));
    pLine->SetLineWidth(ModelNumbers::ReadLineWidth(node->GetAttribute(L"lineWidth", L"1"), 1));
    pLine->LoadNoteAndLink(node);
    return pLine;
}

} // namespace

bool ShapeFactory::IsFreeShapeKind(const wxString& objName)
{
    return objName == L"RECTANGLE" || objName == L"CIRCLE" || objName == L"TITLE" ||
           objName == L"LINE" || objName == L"HEX" || objName == L"FLATHEX";
}

Shape* ShapeFactory::CreateFromElement(wxXmlNode* node, ShapeHost* host)
{
    if (!node)
        return nullptr;
    const wxString objName = node->GetAttribute(L"ObjName", L"");
    Shape* pShape = nullptr;
    if (objName == L"RECTANGLE")
        pShape =
            new Shape(wxPoint(ReadCoordinate(node, L"x"), ReadCoordinate(node, L"y")), 0, nullptr);
    else if (objName == L"CIRCLE")
        pShape = new Circle(wxPoint(ReadTruncated(node, L"x"), ReadTruncated(node, L"y")), host);
    else if (objName == L"TITLE")
        pShape = new Title(wxString(),
                           wxPoint(ReadTruncated(node, L"x"), ReadTruncated(node, L"y")), host);
    else if (objName == L"LINE")
        return ReadLine(node, host);
    else if (objName == L"HEX" || objName == L"FLATHEX")
        pShape = new Hex(wxPoint(ReadCoordinate(node, L"x"), ReadCoordinate(node, L"y")), 0, host);
    else
        return nullptr;

    pShape->m_canvas = host;
    pShape->LoadFromXml(node);
    return pShape;
}
