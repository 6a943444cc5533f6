// The AI dialog answered as a user would: a function fills in what the user
// types and picks, then OK is pressed (its checks run, and the boxes they
// show need expectations of their own after this one), or Cancel.
//   wxTEST_DIALOG(frame->OnAskAI(), ExpectAIDlg([](AIDlg* dlg) { Type(dlg->m_questionCtrl, "x");
//   }));
#pragma once

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <utility>

#include "ai/AIDlg.h"

// A click on a radio button: it becomes selected and its handlers run.
inline void ClickRadio(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->ProcessWindowEvent(event);
}

// A click on a button of a dialog.
inline void ClickButton(wxWindow* dialog, int id)
{
    auto* button = wxDynamicCast(dialog->FindWindow(id), wxButton);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

class ExpectAIDlg : public wxExpectModalBase<AIDlg, ExpectAIDlg>
{
public:
    explicit ExpectAIDlg(std::function<void(AIDlg*)> fill, int button = wxID_OK)
        : m_fill(std::move(fill)), m_button(button)
    {
    }

protected:
    int OnInvoked(AIDlg* dlg) const override
    {
        if (m_fill)
            m_fill(dlg);
        if (m_button != wxID_OK)
            return m_button;
        dlg->SetReturnCode(wxID_NONE);
        ClickButton(dlg, wxID_OK);
        // OK that passed its checks ended the dialog with wxID_OK.
        return dlg->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

private:
    std::function<void(AIDlg*)> m_fill;
    int m_button;
};
