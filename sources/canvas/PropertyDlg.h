// The dialog that edits one object's colours, text, link, note and font
// sizes, and can give every shape of the model the same fill colour or text
// size. The caller runs it and, after OK, reads m_shapeColour, m_textColour,
// m_idea, m_link and m_note (taken from the controls by the OK button) and
// the two sizes and check boxes from their controls.
//
// Ownership: m_shape is the edited object, owned by the page, only read to
// fill the controls. The controls are child windows, owned and destroyed by
// the toolkit with the dialog.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

class Shape;
class wxCheckBox;
class wxColourPickerCtrl;
class wxCommandEvent;
class wxSpinCtrl;
class wxTextCtrl;

class PropertyDlg : public wxDialog
{
public:
    PropertyDlg(wxWindow* parent, Shape* shape);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();
    // Sets the pickers and spin controls from the shape.
    void UpdateControls();
    // OK: the colours and texts are read from the controls (ReadControls),
    // without the toolkit's validation, and the dialog ends with wxID_OK.
    void OnOK(wxCommandEvent& event);
    void ReadControls();

    // The sizes and choices as the controls hold them.
    int GetFontSize() const;
    int GetNumberFontSize() const;
    bool ApplyColourToAll() const;
    bool ApplyFontSizeToAll() const;
    // The link the "Link :" field shows: the one that opens, the web address
    // when the shape has one, else its file.
    static wxString ShownLink(const Shape& shape);
    // Whether m_link (as read on OK) differs from the link shown.
    bool LinkChanged() const;
    // Whether the user changed anything: a control that holds something else
    // than it showed when the dialog opened, or a ticked box.
    bool HasChanges() const;

    Shape* m_shape = nullptr;
    wxColour m_shapeColour;
    wxColour m_textColour;
    wxString m_idea;
    wxString m_note;
    wxString m_link;
    wxColourPickerCtrl* m_shapeColourPicker = nullptr;
    wxColourPickerCtrl* m_textColourPicker = nullptr;
    wxTextCtrl* m_ideaCtrl = nullptr;
    wxTextCtrl* m_linkCtrl = nullptr;
    wxTextCtrl* m_noteCtrl = nullptr;
    wxSpinCtrl* m_fontSizeSpin = nullptr;
    wxSpinCtrl* m_numberFontSizeSpin = nullptr;
    wxCheckBox* m_applyColourCheck = nullptr;
    wxCheckBox* m_applyFontSizeCheck = nullptr;

private:
    // What the colour, text and size controls hold.
    struct Values
    {
        wxColour fill;
        wxColour text;
        wxString idea;
        wxString link;
        wxString note;
        int fontSize = 0;
        int numberFontSize = 0;
        bool operator==(const Values& other) const;
    };
    Values ControlValues() const;
    // As the dialog opened.
    Values m_shown;
};
