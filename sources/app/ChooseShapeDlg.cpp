#include "app/ChooseShapeDlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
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
    if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void ChooseShapeDlg::CreateControls()
{
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    pTop->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    auto* pBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "SECOND : Choose a shape :");
    pTop->Add(pBox, 1, wxEXPAND | wxALL, 10);
    auto* pGrid = new wxFlexGridSizer(2, kShapeKindCount, 5, 5);
    for (int column = 0; column < kShapeKindCount; ++column)
        pGrid->AddGrowableCol(column, 0);
    pBox->Add(pGrid, 1, wxEXPAND | wxALL, 10);

    // The radio buttons are the dialog's only ones: one exclusive group.
    for (int kind = 1; kind <= kShapeKindCount; ++kind)
    {
        auto* pColumn = new wxBoxSizer(wxVERTICAL);
        pGrid->Add(pColumn, 1, wxEXPAND | wxALL, 5);
        const wxBitmap picture = GetShapeKindPicture(kind);
        if (picture.IsOk())
            pColumn->Add(new wxStaticBitmap(this, wxID_ANY, picture), 0, wxALIGN_CENTRE | wxBOTTOM,
                         5);
        auto* pRadio = new wxRadioButton(this, wxID_ANY, wxEmptyString);
        pColumn->Add(pRadio, 0, wxALIGN_CENTRE | wxTOP, 5);
        m_shapeRadios[kind - 1] = pRadio;
    }
    m_shapeRadios[0]->SetValue(true);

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
    for (int kind = 1; kind <= kShapeKindCount; ++kind)
    {
        if (m_shapeRadios[kind - 1] && m_shapeRadios[kind - 1]->GetValue())
        {
            m_shapeKind = kind;
            return;
        }
    }
}

void ChooseShapeDlg::OnOK(wxCommandEvent&)
{
    GetSelectedShapeKind();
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
