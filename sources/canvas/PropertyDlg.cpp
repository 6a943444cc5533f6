/*
 * Builds and runs the modal editor for a single shape. The constructor creates the window, fills
 * the pickers and spins from the shape, and then records what every control shows, so that later
 * comparisons have a baseline. The OK handler copies the colours and texts into public members.
 * The sizes and check boxes stay in their controls and are read through getters, which works as
 * long as the dialog object lives. HasChanges and LinkChanged compare against the recorded values,
 * so a caller can tell an untouched OK from a real edit.
 */
#include "canvas/PropertyDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "canvas/CommandIds.h"
#include "platform/DialogSteps.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Shape.h"

// Order matters here: UpdateControls writes into the controls that Create built, and m_shown must
// be taken after it, or the shape's own values would count as changes.
PropertyDlg::PropertyDlg(wxWindow* parent, Shape* shape) : m_shape(shape)
{
    Create(parent, wxID_ANY, "Edit shapes properties", wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    UpdateControls();
    m_shown = ControlValues();
}

bool PropertyDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    return CreateDialogWindow(this, parent, id, caption, pos, size, style);
}

void PropertyDlg::CreateControls()
{
    auto* pTop = new wxBoxSizer(wxVERTICAL);

    auto* pColourBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Colour : :");
    wxWindow* pColourParent = pColourBox->GetStaticBox();
    // The rows' widgets are children of the box's static box rather than of the dialog, as the
    // toolkit expects for controls inside a static box sizer.
    auto addColourRow = [&](const wxString& label, wxColourPickerCtrl*& picker)
    {
        auto* pRow = new wxBoxSizer(wxHORIZONTAL);
        pRow->Add(new wxStaticText(pColourParent, wxID_STATIC, label, wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Black is only a start value: UpdateControls replaces it whenever there is a shape, so
        // with no shape both pickers stay black.
        picker = new wxColourPickerCtrl(pColourParent, wxID_ANY, *wxBLACK, wxDefaultPosition,
                                        wxDefaultSize, wxCLRP_DEFAULT_STYLE);
        pRow->Add(picker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        pColourBox->Add(pRow, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    addColourRow("Shape colour:", m_shapeColourPicker);
    addColourRow("Text colour:", m_textColourPicker);
    pTop->Add(pColourBox, 0, wxEXPAND | wxALL, 5);

    m_applyColourCheck =
        new wxCheckBox(this, wxID_ANY, "Apply shape colour to all the shapes in the model");
    pTop->Add(m_applyColourCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    pTop->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    auto addTextBox = [&](const wxString& label, const wxSize& size, long style)
    {
        auto* pBox = new wxStaticBoxSizer(wxVERTICAL, this, label);
        auto* pCtrl = new wxTextCtrl(pBox->GetStaticBox(), wxID_ANY, wxEmptyString,
                                     wxDefaultPosition, size, style);
        pBox->Add(pCtrl, 0, wxEXPAND | wxALL, 10);
        pTop->Add(pBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
        return pCtrl;
    };
    // Return starts a new line in the idea and the note; in the one-line link
    // it presses OK.
    m_ideaCtrl =
        addTextBox("Idea :", wxSize(400, 60), wxTE_MULTILINE | wxTE_CENTRE | wxTE_WORDWRAP);
    m_linkCtrl = addTextBox("Link :", wxSize(400, 30), wxTE_CENTRE);
    m_noteCtrl = addTextBox("Note :", wxSize(400, 100), wxTE_MULTILINE);
    // ChangeValue fills the texts without sending text events; with no shape the three fields stay
    // empty.
    if (m_shape)
    {
        m_ideaCtrl->ChangeValue(m_shape->m_text);
        m_linkCtrl->ChangeValue(ShownLink(*m_shape));
        m_noteCtrl->ChangeValue(m_shape->m_note);
    }
    // The cursor starts after the existing text, so typing adds to it rather than inserting at the
    // start.
    for (wxTextCtrl* pCtrl : {m_ideaCtrl, m_linkCtrl, m_noteCtrl})
        pCtrl->SetInsertionPointEnd();
    pTop->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    auto* pSizeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Font size :");
    wxWindow* pSizeParent = pSizeBox->GetStaticBox();
    pSizeBox->AddSpacer(30);
    auto addSpin = [&](const wxString& label)
    {
        pSizeBox->Add(new wxStaticText(pSizeParent, wxID_STATIC, label), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Any size a model file can hold, so that an object keeps its own:
        // a size of 0 would be read back from the file as another size.
        auto* pSpin = new wxSpinCtrl(pSizeParent, ID_SPIN, "1", wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, 1, ModelNumbers::kMaxFontSize, 1);
        pSizeBox->Add(pSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
        return pSpin;
    };
    m_fontSizeSpin = addSpin("Shape font size :");
    m_numberFontSizeSpin = addSpin("Number font size :");
    pTop->Add(pSizeBox, 0, wxEXPAND | wxALL, 5);

    m_applyFontSizeCheck =
        new wxCheckBox(this, wxID_ANY, "Apply new font size to all the shapes in the model");
    pTop->Add(m_applyFontSizeCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    pTop->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    // OK is the default button and Cancel answers Escape.
    pTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_CENTER_HORIZONTAL | wxALL,
              10);
    // Binding wxID_OK to OnOK replaces the dialog's default OK handling, so the values are copied
    // before the dialog ends.
    Bind(wxEVT_BUTTON, &PropertyDlg::OnOK, this, wxID_OK);
    SetSizer(pTop);
}

void PropertyDlg::UpdateControls()
{
    // With no shape, the pickers and spins keep the values CreateControls gave them (black, and
    // 1).
    if (!m_shape)
        return;
    // An unset colour (from a damaged file) shows as the colour it is drawn in.
    const wxColour fill = m_shape->m_fillColour;
    const wxColour text = m_shape->m_textColour;
    m_shapeColourPicker->SetColour(fill.IsOk() ? fill : *wxWHITE);
    m_textColourPicker->SetColour(text.IsOk() ? text : *wxBLACK);
    m_fontSizeSpin->SetValue(m_shape->m_fontSize);
    m_numberFontSizeSpin->SetValue(m_shape->m_numberFontSize);
}

void PropertyDlg::OnOK(wxCommandEvent&)
{
    ReadControls();
    EndDialog(wxID_OK);
}

// Only the colours and texts are copied; the two sizes and the check boxes are read live from
// their controls.
void PropertyDlg::ReadControls()
{
    m_shapeColour = m_shapeColourPicker->GetColour();
    m_textColour = m_textColourPicker->GetColour();
    m_idea = m_ideaCtrl->GetValue();
    m_note = m_noteCtrl->GetValue();
    m_link = m_linkCtrl->GetValue();
}

int PropertyDlg::GetFontSize() const
{
    return m_fontSizeSpin->GetValue();
}

int PropertyDlg::GetNumberFontSize() const
{
    return m_numberFontSizeSpin->GetValue();
}

bool PropertyDlg::ApplyColourToAll() const
{
    return m_applyColourCheck->IsChecked();
}

bool PropertyDlg::ApplyFontSizeToAll() const
{
    return m_applyFontSizeCheck->IsChecked();
}

// Example: a shape with both a web address and a file shows the web address; one with only a file
// shows the file name; one with neither shows an empty field.
wxString PropertyDlg::ShownLink(const Shape& shape)
{
    // The web address is the one a double-click opens.
    return shape.m_url.empty() ? shape.m_fileName : shape.m_url;
}

// This is meaningful only after OK, since m_link is empty before ReadControls runs. For a shape
// with both a web address and a file, leaving the shown web address unchanged returns false, so
// its file is left alone.
bool PropertyDlg::LinkChanged() const
{
    return m_link != m_shown.link;
}

// This compares the live controls, not the members ReadControls filled, so it gives the same
// answer before and after OK. A ticked apply box counts as a change even when every value is as
// shown.
bool PropertyDlg::HasChanges() const
{
    return !(ControlValues() == m_shown) || ApplyColourToAll() || ApplyFontSizeToAll();
}

bool PropertyDlg::Values::operator==(const Values& other) const
{
    return fill == other.fill && text == other.text && idea == other.idea && link == other.link &&
           note == other.note && fontSize == other.fontSize &&
           numberFontSize == other.numberFontSize;
}

PropertyDlg::Values PropertyDlg::ControlValues() const
{
    Values values;
    values.fill = m_shapeColourPicker->GetColour();
    values.text = m_textColourPicker->GetColour();
    values.idea = m_ideaCtrl->GetValue();
    values.link = m_linkCtrl->GetValue();
    values.note = m_noteCtrl->GetValue();
    values.fontSize = GetFontSize();
    values.numberFontSize = GetNumberFontSize();
    return values;
}
