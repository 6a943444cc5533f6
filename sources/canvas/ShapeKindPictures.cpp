/*
 * Maps each shape kind number to its built-in XPM picture and lays out one column per kind,
 * holding the picture and a control. CreateShapeKindRadios is CreateShapeKindColumns with a
 * callback that makes radio buttons and stores them as it goes.
 */
#include "canvas/ShapeKindPictures.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "shape_circle.xpm"
#include "shape_flat_hexagon.xpm"
#include "shape_hexagon.xpm"
#include "shape_rectangle.xpm"
#include "shape_rounded_rectangle.xpm"

wxBitmap GetShapeKindPicture(int kind)
{
    // The table is indexed by kind minus one, so kind 1 is the first entry; the range check below
    // keeps any other number out of the table.
    static const char* const* const pictures[kShapeKindCount] = {
        shape_hexagon_xpm, shape_flat_hexagon_xpm, shape_rectangle_xpm,
        shape_rounded_rectangle_xpm, shape_circle_xpm};
    if (kind < 1 || kind > kShapeKindCount)
        return wxBitmap();
    return wxBitmap(pictures[kind - 1]);
}

wxFlexGridSizer* CreateShapeKindColumns(wxWindow* parent,
                                        const std::function<wxWindow*(int kind)>& makeControl)
{
    // The grid has two rows of five columns, and the five cells fill the first row. Every column
    // gets the same growth proportion, so extra width is shared equally.
    auto* pGrid = new wxFlexGridSizer(2, kShapeKindCount, 5, 5);
    for (int column = 0; column < kShapeKindCount; ++column)
        pGrid->AddGrowableCol(column, 0);
    for (int kind = 1; kind <= kShapeKindCount; ++kind)
    {
        auto* pColumn = new wxBoxSizer(wxVERTICAL);
        pGrid->Add(pColumn, 1, wxEXPAND | wxALL, 5);
        const wxBitmap picture = GetShapeKindPicture(kind);
        // A kind without a valid picture still gets its control, only without the image above it.
        if (picture.IsOk())
            pColumn->Add(new wxStaticBitmap(parent, wxID_ANY, picture, wxDefaultPosition,
                                            wxDefaultSize, 0, "staticBitmap"),
                         0, wxALIGN_CENTRE | wxBOTTOM, 5);
        pColumn->Add(makeControl(kind), 0, wxALIGN_CENTRE | wxTOP, 5);
    }
    return pGrid;
}

wxFlexGridSizer* CreateShapeKindRadios(wxWindow* parent,
                                       std::array<wxRadioButton*, kShapeKindCount>& radios)
{
    wxFlexGridSizer* pGrid = CreateShapeKindColumns(parent,
                                                    [&](int kind)
                                                    {
                                                        radios[kind - 1] = new wxRadioButton(
                                                            parent, wxID_ANY, wxEmptyString);
                                                        return radios[kind - 1];
                                                    });
    // The callback has filled every slot by now, so radios[0] is the kind 1 button.
    radios[0]->SetValue(true);
    return pGrid;
}
