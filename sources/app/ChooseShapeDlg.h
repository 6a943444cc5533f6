// The shape chooser: the five shape kinds, each picture above its radio
// button, and "Ok" and "Cancel". It changes nothing by itself; the caller
// shows it modally and reads m_shapeKind afterwards.
//
// Ownership: the radio buttons are child windows of the dialog, destroyed with
// it; m_shapeRadios only points to them.
#pragma once

#include <wx/dialog.h>

#include <array>

#include "canvas/ShapeKindPictures.h"

class wxCommandEvent;
class wxRadioButton;

class ChooseShapeDlg : public wxDialog
{
public:
    explicit ChooseShapeDlg(wxWindow* parent);
    ~ChooseShapeDlg() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    // Reads the kind (1 to 5) of the radio button that is on into
    // m_shapeKind; leaves it alone when none is.
    void GetSelectedShapeKind();
    void OnOK(wxCommandEvent& event);

    // Hexagon, flat hexagon, rectangle, rounded rectangle, circle.
    std::array<wxRadioButton*, kShapeKindCount> m_shapeRadios{};
    // The chosen kind once "Ok" was pressed; 0 before, and after Cancel.
    int m_shapeKind = 0;
};
