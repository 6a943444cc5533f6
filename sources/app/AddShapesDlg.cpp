/*
 * Implements the dialog that asks how many shapes of each kind a new model should start with.
 * CreateControls asks CreateShapeKindColumns for one control per kind and builds a 0-to-100 spin
 * control for each. Each control is stored in m_spinCtrls at the slot kColumns gives for that
 * kind. GetCountCtrl reverses that mapping, and GetCounts reads the five values back in kind
 * order.
 */
#include "app/AddShapesDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "platform/DialogSteps.h"
#include "canvas/CommandIds.h"
#include "canvas/ShapeKindPictures.h"

namespace
{

// Per shape kind (1 to 5, the order of the columns): the control's id and its
// place in m_spinCtrls.
struct CountColumn
{
    // The window id given to the kind's spin control.
    int id;
    // The index into m_spinCtrls where that control is stored.
    size_t slot;
};

// Row k-1 belongs to kind k. For example, kind 3 (rectangles) gets ID_SPIN_RECTANGLES and slot 0,
// and kind 1 (hexagons) gets slot 2.
const CountColumn kColumns[] = {
    {ID_SPIN, 2},               // hexagons
    {ID_SPIN_FLAT_HEXAGONS, 1}, // flat hexagons
    {ID_SPIN_RECTANGLES, 0},    // rectangles
    {ID_SPIN_ROUNDED, 3},       // rounded rectangles
    {ID_SPIN_CIRCLES, 4},       // circles
};

} // namespace

AddShapesDlg::AddShapesDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool AddShapesDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos, const wxSize& size, long style)
{
    return CreateDialogWindow(this, parent, id, caption, pos, size, style);
}

void AddShapesDlg::CreateControls()
{
    auto* pTop = new wxBoxSizer(wxVERTICAL);

    auto* pBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Choose the shapes :");
    pTop->Add(pBox, 1, wxEXPAND | wxALL, 10);
    pBox->Add(CreateShapeKindColumns(this,
                                     [this](int kind)
                                     {
                                         // The kind passed in indexes kColumns directly, so it
                                         // must be 1 to 5.
                                         const CountColumn& column = kColumns[kind - 1];
                                         // Range 0 to 100, starting at 0.
                                         auto* pCount = new wxSpinCtrl(
                                             this, column.id, wxEmptyString, wxDefaultPosition,
                                             wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0,
                                             "wxSpinCtrl");
                                         m_spinCtrls[column.slot] = pCount;
                                         return pCount;
                                     }),
              1, wxEXPAND | wxALL, 10);

    pTop->Add(new wxStaticText(this, wxID_ANY,
                               "This will create a new Model allready filled with shapes:",
                               wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE, "staticText"),
              0, wxALIGN_CENTER | wxALL, 10);
    pTop->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                               "staticLine"),
              0, wxEXPAND | wxALL, 5);

    auto* pButtons = new wxStdDialogButtonSizer;
    auto* pOk = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "button");
    pButtons->AddButton(pOk);
    pButtons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize,
                                     0, wxDefaultValidator, "button"));
    // OK is the default item, so Enter confirms the counts.
    SetDefaultItem(pOk);
    pButtons->Realize();
    pTop->Add(pButtons, 0, wxALIGN_CENTER | wxALL, 10);

    SetSizerAndFit(pTop);
}

wxSpinCtrl* AddShapesDlg::GetCountCtrl(int kind) const
{
    // This guard keeps kColumns from being indexed out of range.
    if (kind < 1 || kind > kShapeKindCount)
        return nullptr;
    return m_spinCtrls[kColumns[kind - 1].slot];
}

NewModelLayout::Counts AddShapesDlg::GetCounts() const
{
    // Value-initialisation makes any kind without a control count 0. For example, a hexagon spin
    // set to 4 gives counts[0] = 4 and the rest stay 0.
    NewModelLayout::Counts counts{};
    for (int kind = 1; kind <= kShapeKindCount; ++kind)
        if (const wxSpinCtrl* pCount = GetCountCtrl(kind))
            counts[kind - 1] = pCount->GetValue();
    return counts;
}
