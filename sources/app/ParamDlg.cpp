/*
 * A dialog for the default colours, the default cluster shape and four default font sizes, with
 * EditPreferences as the round trip between the main frame and the dialog. EditPreferences copies
 * the frame's values into the dialog's fields and spin controls, UpdateControls puts the fields
 * into the pickers and radios, and ShowModal runs it. OnOK, reached from the OK button or from
 * Return in a size field, copies pickers and radios back into the fields and ends the dialog. Only
 * on OK does EditPreferences write the fields and the ReadSize results back into the frame, save
 * the settings and give three sizes to the current page.
 */
#include "app/ParamDlg.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

#include "app/HexlumeMain.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "platform/DialogSteps.h"
#include "shapes/ModelNumbers.h"

namespace
{

// The cluster shape each radio button stands for, in their order.
const int kRadioShapes[3] = {3, 2, 4};

wxStaticLine* NewLine(wxWindow* parent)
{
    // A horizontal rule between the dialog's sections.
    return new wxStaticLine(parent, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                            "staticLine");
}

wxStaticText* NewLabel(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}

// The number a spin control's text starts with, as strtol reads it: what the
// user typed counts, also when the control has not taken it as its value.
// It is brought into the control's range, as the control does once it takes
// the text: a size of 0 could not be read back from the preferences. A text
// that starts with no number is no size: the earlier one stays.
int ReadSize(const wxSpinCtrl* spin, int earlier)
{
    // The text is converted with the C library's encoding; a conversion that gives no data is read
    // as an empty text, and so as no number.
    const wxCharBuffer text = spin->GetTextValue().mb_str(wxConvLibc);
    const char* start = text.data() ? text.data() : "";
    char* end = nullptr;
    const long size = std::strtol(start, &end, 10);
    // Example: "24pt" gives 24 and "  7" gives 7, since strtol skips leading spaces. "abc" or an
    // empty field keep earlier, and "0" becomes the minimum, 1.
    if (end == start)
        return earlier;
    return static_cast<int>(std::clamp<long>(size, spin->GetMin(), spin->GetMax()));
}

} // namespace

ParamDlg::ParamDlg(wxWindow* parent)
{
    Create(parent, wxID_ANY, "Default parameters", wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

ParamDlg::~ParamDlg() = default;

bool ParamDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                      const wxSize& size, long style)
{
    return CreateDialogWindow(this, parent, id, title, pos, size, style);
}

void ParamDlg::CreateControls()
{
    // Each picker starts black; UpdateControls later sets the ones whose colour is valid.
    auto picker = [this]()
    {
        return new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                      wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    };
    // The picker order matches the colour arrays in UpdateControls and OnOK: shape, cluster, text,
    // line.
    m_colourPickers[0] = picker();
    m_colourPickers[1] = picker();
    wxStaticText* shapeLabel = NewLabel(this, "Default shape colour :");
    wxStaticText* clusterLabel = NewLabel(this, "Default cluster colour :");
    m_colourPickers[2] = picker();
    m_colourPickers[3] = picker();
    wxStaticText* textLabel = NewLabel(this, "Default colour text :");
    wxStaticText* lineLabel = NewLabel(this, "Default colour line :");

    // Index i here is the radio for kRadioShapes[i].
    const char* const radioLabels[3] = {"Rectangle        ", "Rounded rectangle",
                                        "Ellipse          "};
    for (int i = 0; i < 3; ++i)
        m_clusterShapeRadios[i] =
            new wxRadioButton(this, wxID_ANY, radioLabels[i], wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "radioButton");

    // Return in a size field confirms the dialog, as in the other fields of
    // a GTK dialog: the spin control would keep the key to itself. The range
    // holds every size the preferences file may give.
    for (wxSpinCtrl*& spin : m_spinCtrls)
        spin = new wxSpinCtrl(this, ID_SPIN, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 1, ModelNumbers::kMaxFontSize,
                              1, "wxSpinCtrl");
    // The labels are in the spin controls' order, which EditPreferences follows for the shape,
    // cluster, title and number sizes.
    const char* const sizeLabels[4] = {"Shape : ", "Cluster : ", "Title : ", "Numbers : "};
    wxStaticText* spinLabels[4];
    for (int i = 0; i < 4; ++i)
        spinLabels[i] = NewLabel(this, sizeLabels[i]);

    auto* ok = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");

    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* colours = new wxBoxSizer(wxHORIZONTAL);
    // Two rows of label and picker in a two-column grid with 10-pixel gaps.
    auto grid = [](wxStaticText* label1, wxColourPickerCtrl* picker1, wxStaticText* label2,
                   wxColourPickerCtrl* picker2)
    {
        auto* sizer = new wxFlexGridSizer(2, 10, 10);
        sizer->Add(label1, 0, wxALIGN_CENTER_VERTICAL);
        sizer->Add(picker1, 0, wxEXPAND);
        sizer->Add(label2, 0, wxALIGN_CENTER_VERTICAL);
        sizer->Add(picker2, 0, wxEXPAND);
        return sizer;
    };
    colours->Add(grid(shapeLabel, m_colourPickers[0], clusterLabel, m_colourPickers[1]), 1,
                 wxEXPAND | wxALL, 10);
    colours->Add(grid(textLabel, m_colourPickers[2], lineLabel, m_colourPickers[3]), 1,
                 wxEXPAND | wxALL, 10);
    top->Add(colours, 0, wxEXPAND | wxALL, 5);

    top->Add(NewLine(this), 0, wxEXPAND | wxALL, 5);

    // The three radios in one column, centred in their box: their labels,
    // padded to one length, line up only in a font of fixed width.
    auto* shapes = new wxStaticBoxSizer(wxVERTICAL, this, "Default cluster shape :");
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (wxRadioButton* radio : m_clusterShapeRadios)
        column->Add(radio, 0, wxTOP, 5);
    shapes->Add(column, 0, wxALIGN_CENTER);
    top->Add(shapes, 0, wxEXPAND | wxALL, 5);

    top->Add(NewLine(this), 0, wxEXPAND | wxALL, 5);

    auto* sizes = new wxStaticBoxSizer(wxHORIZONTAL, this, "Default font size :");
    sizes->AddSpacer(10);
    for (int i = 0; i < 4; ++i)
    {
        sizes->Add(spinLabels[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        sizes->Add(m_spinCtrls[i], 0, wxALIGN_CENTER | wxALL, 10);
    }
    top->Add(sizes, 0, wxEXPAND | wxALL, 5);

    top->Add(NewLine(this), 0, wxEXPAND | wxALL, 5);
    top->Add(NewLine(this), 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 10);

    // Bound on the button itself and not skipped, so OnOK ends the dialog in place of the dialog's
    // standard OK handling.
    ok->Bind(wxEVT_BUTTON, &ParamDlg::OnOK, this);
    for (wxSpinCtrl* spin : m_spinCtrls)
        spin->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) { OnOK(event); });
    SetDefaultItem(ok);
    SetSizer(top);
    Fit();
    // The OK button holds the focus first, so Return confirms at once.
    ok->SetFocus();
}

void ParamDlg::UpdateControls()
{
    const wxColour* colours[4] = {&m_shapeColour, &m_clusterColour, &m_textColour, &m_lineColour};
    for (int i = 0; i < 4; ++i)
        if (colours[i]->IsOk())
            m_colourPickers[i]->SetColour(*colours[i]);
    for (int i = 0; i < 3; ++i)
        if (m_clusterShape == kRadioShapes[i])
            m_clusterShapeRadios[i]->SetValue(true);
}

void ParamDlg::OnOK(wxCommandEvent&)
{
    wxColour* colours[4] = {&m_shapeColour, &m_clusterColour, &m_textColour, &m_lineColour};
    for (int i = 0; i < 4; ++i)
        *colours[i] = m_colourPickers[i]->GetColour();
    // The first checked radio wins; with none checked, the field keeps the value it had.
    for (int i = 0; i < 3; ++i)
        if (m_clusterShapeRadios[i]->GetValue())
        {
            m_clusterShape = kRadioShapes[i];
            break;
        }
    // Both branches give wxID_OK to the caller: ShowModal returns it, and a dialog shown without
    // modality keeps it as its return code.
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void ParamDlg::EditPreferences(HexlumeFrame& frame)
{
    ParamDlg dlg(&frame);
    dlg.m_shapeColour = frame.m_shapeColour;
    dlg.m_clusterColour = frame.m_clusterColour;
    dlg.m_textColour = frame.m_textColour;
    dlg.m_lineColour = frame.m_lineColour;
    dlg.m_clusterShape = frame.m_clusterShape;
    // Same order as the spin controls and their labels: shape, cluster, title, numbers.
    const int sizes[4] = {frame.m_shapeFontSize, frame.m_clusterFontSize, frame.m_titleFontSize,
                          frame.m_numberFontSize};
    for (int i = 0; i < 4; ++i)
        dlg.m_spinCtrls[i]->SetValue(sizes[i]);
    dlg.UpdateControls();
    if (dlg.ShowModal() != wxID_OK)
        return;

    frame.m_shapeColour = dlg.m_shapeColour;
    frame.m_textColour = dlg.m_textColour;
    frame.m_clusterColour = dlg.m_clusterColour;
    frame.m_lineColour = dlg.m_lineColour;
    frame.m_clusterShape = dlg.m_clusterShape;
    // Sizes come from the text, not from GetValue, so a number typed but not yet taken by the
    // control counts; the frame's earlier size stays when the text holds none.
    frame.m_shapeFontSize = ReadSize(dlg.m_spinCtrls[0], frame.m_shapeFontSize);
    frame.m_clusterFontSize = ReadSize(dlg.m_spinCtrls[1], frame.m_clusterFontSize);
    frame.m_titleFontSize = ReadSize(dlg.m_spinCtrls[2], frame.m_titleFontSize);
    frame.m_numberFontSize = ReadSize(dlg.m_spinCtrls[3], frame.m_numberFontSize);
    // Called after every field is set, so the settings saved are the new ones.
    frame.SaveSettings();

    // When no page is open this is null, and then only the frame and the saved settings change.
    if (HexlumeCanvas* page = frame.GetCurrentCanvas())
    {
        page->m_shapeFontSize = frame.m_shapeFontSize;
        page->m_clusterFontSize = frame.m_clusterFontSize;
        page->m_titleFontSize = frame.m_titleFontSize;
    }
}
