// The page's editing commands: colouring the selection, deleting objects with
// everything that goes with them, copy, cut and paste through the shape
// clipboard, the pop-up menus of an object and of the empty page, and shapes
// made in bulk from a list of texts.
//
// Ownership: the page owns its EditingCommands, which works on the page's
// lists and selection. Deleted objects leave every list and pointer of the
// page before they are destroyed; pasted copies are made for the page and
// owned by its lists from then on.
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <vector>

class HexlumeCanvas;
class Shape;
class wxMouseEvent;

class EditingCommands
{
public:
    explicit EditingCommands(HexlumeCanvas& page) : m_page(page) {}
    EditingCommands(const EditingCommands&) = delete;
    EditingCommands& operator=(const EditingCommands&) = delete;

    void SetFillColour(const wxColour& colour);
    void SetTextColour(const wxColour& colour);
    void SetClusterColour(const wxColour& colour);
    void ApplyFillColour();
    void ApplyTextColour();
    void DeleteShape(Shape* obj);
    void Copy();
    void Paste();
    void Cut();
    void ShowShapeMenu(Shape* obj, const wxPoint& pos);
    void ShowCanvasMenu(const wxMouseEvent& event);
    void AddShapes(const wxArrayString& texts, int kind, bool select);
    void SetAllFillColour(const wxColour& colour);
    void SetAllFontSize(int size);

private:
    // Colours the selection's objects (one undo step), or with nothing
    // selected takes up the colour tool.
    void ApplyColour(int tool, wxColour Shape::*slot, const wxColour& colour);
    // Deletes the objects of the list that belong to the page, each once,
    // with what goes with them, then lays out once each cluster that lost
    // members. Records no snapshot.
    void DeleteObjects(std::vector<Shape*> objects);

    HexlumeCanvas& m_page;
};
