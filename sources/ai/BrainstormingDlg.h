// The dialog "Brainstorming mode": the user writes a theme, picks a shape kind
// and types ideas one at a time into a list. "Create shapes now" turns the
// listed ideas into shapes on the page at once, "Create a cluster now" also
// groups them into a cluster, and "OK (Create shapes)" creates the shapes for
// the ideas still listed, puts the theme as a free title near the top of the
// page and closes. The dialog writes into the page itself while it is open.
//
// Ownership: the controls are children of the dialog, destroyed with it.
// m_canvas only points to the page, which outlives the (modal) dialog; Run
// makes the dialog on the stack, so it is destroyed as soon as it closes.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include "canvas/ShapeKindPictures.h"

#include <array>

class HexlumeCanvas;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;

class BrainstormingDlg : public wxDialog
{
public:
    BrainstormingDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style);
    ~BrainstormingDlg() override;

    // Shows the dialog for page and then makes the selection tool current
    // on that page, whatever the answer.
    static void Run(wxWindow* parent, HexlumeCanvas* page);
    // Whether brainstorming may use page as it is: it holds no shape and no
    // cluster.
    static bool IsEmptyPage(const HexlumeCanvas* page);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();
    void GetSelectedShapeKind();
    bool TransferDataFromWindow() override;

    void OnIdeaEnter(wxCommandEvent& event);
    void OnCreateShapesNow(wxCommandEvent& event);
    void OnCreateClusterNow(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* m_ideaCtrl = nullptr;
    wxTextCtrl* m_themeCtrl = nullptr;
    wxListBox* m_ideaList = nullptr;
    wxArrayString m_ideas;
    wxString m_theme;
    int m_shapeKind = 0;
    std::array<wxRadioButton*, kShapeKindCount> m_shapeRadios{};
    HexlumeCanvas* m_canvas = nullptr;

private:
    // Moves the listed ideas into m_ideas, reading the kind and the theme;
    // false when there is no page.
    bool TakeIdeas();
};
