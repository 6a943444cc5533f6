// The 32 x 32 picture of each shape kind (1 pointy hexagon, 2 flat hexagon,
// 3 rectangle, 4 rounded rectangle, 5 circle), and the row of columns in
// which the dialogs that let the user choose kinds show them, in that order.
#pragma once

#include <wx/bitmap.h>

#include <array>
#include <functional>

class wxFlexGridSizer;
class wxRadioButton;
class wxWindow;

constexpr int kShapeKindCount = 5;

// The picture of kind 1 to 5; an invalid bitmap for any other number.
wxBitmap GetShapeKindPicture(int kind);

// One column per kind, in kind order, in a grid whose columns grow evenly:
// the kind's picture above the control that makeControl(kind) makes as a
// child of parent (a radio button, a count field). The caller adds the grid
// to its own sizer.
wxFlexGridSizer* CreateShapeKindColumns(wxWindow* parent,
                                        const std::function<wxWindow*(int kind)>& makeControl);

// The columns with one radio button each, the first one checked; radios
// receives the buttons in kind order (the toolkit owns them). The buttons
// form one exclusive group: they must be the only radio buttons of parent.
wxFlexGridSizer* CreateShapeKindRadios(wxWindow* parent,
                                       std::array<wxRadioButton*, kShapeKindCount>& radios);
