// Answers for the modal boxes the page opens, for use with wxTEST_DIALOG:
//   wxTEST_DIALOG(page->CreateCluster(2), wxExpectModal<wxTextEntryDialog>("Ideas"));
//   wxTEST_DIALOG(page->ArrangeSelection(), ExpectPageMessage("Error", "Objects should ..."));
#pragma once

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

// A text-entry box answered with a text and OK, or with Cancel. The box's
// message and caption are checked when given.
template <> class wxExpectModal<wxTextEntryDialog> : public wxExpectModalBase<wxTextEntryDialog>
{
public:
    explicit wxExpectModal(const wxString& answer, int id = wxID_OK) : m_answer(answer), m_id(id) {}
    // A copy: wxTEST_DIALOG keeps its expectations alive, not a reference.
    wxExpectModal Expecting(const wxString& caption, const wxString& message) const
    {
        wxExpectModal copy(*this);
        copy.m_caption = caption;
        copy.m_message = message;
        return copy;
    }

protected:
    int OnInvoked(wxTextEntryDialog* dlg) const override
    {
        if (!m_caption.empty())
        {
            EXPECT_EQ(dlg->GetTitle().utf8_string(), m_caption.utf8_string());
        }
        if (!m_message.empty())
        {
            EXPECT_TRUE(ShowsText(dlg, m_message)) << "no text " << m_message.utf8_string();
        }
        if (m_id == wxID_OK)
            dlg->SetValue(m_answer);
        return m_id;
    }

private:
    // The box has no getter for its message: look for it among its labels.
    static bool ShowsText(const wxWindow* window, const wxString& text)
    {
        for (const wxWindow* pChild : window->GetChildren())
        {
            if (auto* pLabel = dynamic_cast<const wxStaticText*>(pChild))
                if (pLabel->GetLabel() == text)
                    return true;
            if (ShowsText(pChild, text))
                return true;
        }
        return false;
    }

    wxString m_answer;
    int m_id;
    wxString m_caption;
    wxString m_message;
};

// A message box with the given title and text (and, when given, icon flag),
// answered with OK.
class ExpectPageMessage : public wxExpectModalBase<wxMessageDialog, ExpectPageMessage>
{
public:
    ExpectPageMessage(const wxString& title, const wxString& message, long icon = 0)
        : m_title(title), m_message(message), m_icon(icon)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle().utf8_string(), m_title.utf8_string());
        EXPECT_EQ(dlg->GetMessage().utf8_string(), m_message.utf8_string());
        if (m_icon)
        {
            EXPECT_TRUE(dlg->GetMessageDialogStyle() & m_icon);
        }
        return wxID_OK;
    }

private:
    wxString m_title;
    wxString m_message;
    long m_icon;
};
