/*
 * Implements the shape chooser. CreateControls builds the radio group and the buttons. On "Ok",
 * OnOK reads the selected radio into m_shapeKind before ending the modal loop, so the caller can
 * read the kind after ShowModal returns. Cancel is not bound here and does not read the radios.
 */
#include "app/ChooseShapeDlg.h"
#include "platform/DialogSteps.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>

ChooseShapeDlg::ChooseShapeDlg(wxWindow* parent)
{
    Create(parent, wxID_ANY, "Choose a shapes :", wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

bool ChooseShapeDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                            const wxPoint& pos, const wxSize& size, long style)
{
    return CreateDialogWindow(this, parent, id, title, pos, size, style);
}

void ChooseShapeDlg::CreateControls()
{
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    pTop->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    auto* pBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "SECOND : Choose a shape :");
    pTop->Add(pBox, 1, wxEXPAND | wxALL, 10);
    // The radio buttons are the dialog's only ones: one exclusive group.
    pBox->Add(CreateShapeKindRadios(this, m_shapeRadios), 1, wxEXPAND | wxALL, 10);

    pTop->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    auto* pButtons = new wxStdDialogButtonSizer;
    auto* pOk = new wxButton(this, wxID_OK, "Ok");
    pOk->Bind(wxEVT_BUTTON, &ChooseShapeDlg::OnOK, this);
    pButtons->AddButton(pOk);
    pButtons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    pButtons->Realize();
    pTop->Add(pButtons, 0, wxALIGN_CENTRE | wxALL, 10);

    SetSizerAndFit(pTop);
    SetDefaultItem(pOk);
}

void ChooseShapeDlg::GetSelectedShapeKind()
{
    // Kinds run from 1 to 5 across the radio array; the first radio that is on decides.
    for (int kind = 1; kind <= kShapeKindCount; ++kind)
    {
        if (m_shapeRadios[kind - 1] && m_shapeRadios[kind - 1]->GetValue())
        {
            m_shapeKind = kind;
            return;
        }
    }
}

// The kind is read before closing so it is set by the time ShowModal returns.
void ChooseShapeDlg::OnOK(wxCommandEvent&)
{
    GetSelectedShapeKind();
    // EndModal applies only when shown modally; otherwise the code is set and the dialog is
    // hidden.
    if (IsModal())
    {
        EndModal(wxID_OK);
    }
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
