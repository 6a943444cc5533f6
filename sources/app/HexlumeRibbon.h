// The main window's ribbon bar: its three pages ("Shapes", "Model",
// "Display"), sixteen panels and their controls, and the work of the handlers
// that the ribbon's own controls are bound to. The frame keeps those handlers
// as its members and passes each call on to a HexlumeRibbon.
//
// Ownership: every window made here is a child of the frame's ribbon and is
// destroyed with it by the toolkit; the frame's bar, panel and control fields
// only point to them. A HexlumeRibbon holds nothing but a reference to its
// frame: the frame makes one whenever it needs one.
#pragma once

#include <wx/colour.h>

#include "canvas/CommandIds.h"

class HexlumeFrame;
class HexlumeCanvas;
class wxMenu;
class wxObject;
class wxRibbonButtonBarEvent;

// The tool toggles of the Shapes bar (with the Line button, which shows its
// tool the same way) and of the Actions bar: the one pressed is the current
// tool's.
inline constexpr int kShapesBarTools[] = {ID_CIRCLE,       ID_RECTANGLE,         ID_HEXAGON,
                                          ID_FLAT_HEXAGON, ID_ROUNDED_RECTANGLE, ID_FREE_TITLE,
                                          ID_LINE};
inline constexpr int kActionsBarTools[] = {ID_SELECTION,  ID_DELETE,   ID_LINK,
                                           ID_BREAK_LINK, ID_ADD_NOTE, ID_ERASE_NOTE};

class HexlumeRibbon
{
public:
    explicit HexlumeRibbon(HexlumeFrame& frame) : m_frame(frame) {}

    // Builds the ribbon, binds the handlers of its controls and makes the
    // selection tool the frame's current tool. When the toolkit cannot make
    // the ribbon, or a picture that a whole panel needs cannot be made, it
    // says so once in the log, removes what it had built and returns false:
    // the frame then has no ribbon and none of its bar, panel or control
    // fields is set.
    bool Build();

    // The colour toggles: their tool becomes current and the page's selection
    // takes the page's current colour (the toggle's own state is not read).
    void ShapeColourToggled();
    void TextColourToggled();
    // A colour picked: the page's colour for new objects, and its selection.
    void ShapeColourPicked(const wxColour& colour);
    void TextColourPicked(const wxColour& colour);
    // The colour pickers show the colours that page gives new objects.
    void ShowPageColours(const HexlumeCanvas& page);
    // One of the fill-style radio buttons was chosen.
    void FillStyleChosen(const wxObject* source);
    void ClusterButton(int id);
    void ConnectorButton(int tool);
    void ShowIconsClicked();
    void ShowNumbersClicked();
    // Opens the drop-down menu of a hybrid button below it.
    void ShowDropDownMenu(wxRibbonButtonBarEvent& event);
    // The items of the drop-down menu of the hybrid button id (6018 Cluster,
    // 6034 Save as picture, 6076 Line); none for any other id.
    static void FillDropDownMenu(wxMenu& menu, int id);
    // The Alignment buttons are enabled while two or more objects are
    // selected on the current page.
    void UpdateAlignButtons();
    // The toggle of a tool (ribbon tool toggles, colour toggles) shows
    // whether its tool is the current one; a toggle that already does is not
    // touched.
    void ShowToolPressed(int id);

    // Makes colour the page's fill (or text) colour for new objects and gives
    // it to the selected objects. Recolouring a selection is one undo step
    // and modifies the model, so that closing the page asks to save it.
    static void SetPageColour(HexlumeCanvas& page, bool fill, const wxColour& colour);

private:
    HexlumeCanvas* Page();
    // Clears every field of the frame that points into the ribbon.
    void Forget();

    HexlumeFrame& m_frame;
};
