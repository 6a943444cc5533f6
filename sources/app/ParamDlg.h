// The "Default parameters" dialog: the default colours of shapes, clusters,
// texts and new lines, the default cluster shape and the four default font
// sizes. The caller fills the colour and shape fields and the spin controls,
// shows the dialog and reads the fields and the spin controls back after OK.
//
// Ownership: the controls are children of the dialog and go with it; the
// pointer fields only point to them (null until CreateControls).
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

class HexlumeFrame;
class wxColourPickerCtrl;
class wxRadioButton;
class wxSpinCtrl;

class ParamDlg : public wxDialog
{
public:
    explicit ParamDlg(wxWindow* parent);
    ~ParamDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();
    // Shows the colour fields and the cluster shape in the controls.
    void UpdateControls();
    void OnOK(wxCommandEvent& event);

    // The main window's preferences command: runs the dialog on the frame's
    // values; OK stores them, saves the preferences and gives the current
    // page its new font sizes for shapes, clusters and titles.
    static void EditPreferences(HexlumeFrame& frame);

    wxColour m_shapeColour;
    wxColour m_clusterColour;
    wxColour m_textColour;
    wxColour m_lineColour;
    // 3 rectangle, 2 rounded rectangle, 4 ellipse.
    int m_clusterShape = 0;
    // Shape, cluster, text and line colour.
    wxColourPickerCtrl* m_colourPickers[4] = {};
    // "Rectangle", "Rounded rectangle", "Ellipse".
    wxRadioButton* m_clusterShapeRadios[3] = {};
    // Font sizes of shapes, clusters, titles and numbers.
    wxSpinCtrl* m_spinCtrls[4] = {};
};
