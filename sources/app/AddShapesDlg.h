// The dialog of a new model filled with shapes: how many hexagons, flat
// hexagons, rectangles, rounded rectangles and circles it should hold, each
// count below the picture of its kind, 0 to 100.
//
// Ownership: the count controls are child windows of the dialog, destroyed
// with it; m_spinCtrls only points to them.
#pragma once

#include <wx/dialog.h>

#include <array>

#include "app/NewModelLayout.h"

class wxSpinCtrl;

class AddShapesDlg : public wxDialog
{
public:
    AddShapesDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style);
    ~AddShapesDlg() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    // The five counts in shape-kind order (hexagons first).
    NewModelLayout::Counts GetCounts() const;
    // The count control of a shape kind (1 to 5); null for any other number.
    wxSpinCtrl* GetCountCtrl(int kind) const;

    // The count controls in this order: rectangles, flat hexagons, hexagons,
    // rounded rectangles, circles. Reach them by kind through GetCountCtrl.
    std::array<wxSpinCtrl*, 5> m_spinCtrls{};
};
