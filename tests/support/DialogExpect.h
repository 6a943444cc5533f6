// Expected modal dialogs for wxTEST_DIALOG: a message box with its title,
// text and icon, a file dialog with what it was opened with, and a text-entry
// box, each given the answer the test chooses:
//   wxTEST_DIALOG(page->CreateCluster(2), wxExpectModal<wxTextEntryDialog>("Ideas"));
//   wxTEST_DIALOG(page->ArrangeSelection(), ExpectBox("Error", "Objects should ..."));
// and any dialog of the program answered by a function that plays the user:
//   wxTEST_DIALOG(page->EditNote(), ExpectDialog<NoteDlg>([](NoteDlg* d) { ...; return wxID_OK;
//   }));
#pragma once

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <functional>
#include <optional>
#include <utility>

class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox>
{
public:
    // icon: the wxICON_* flag the box must carry, or 0 to leave it unchecked.
    ExpectBox(const wxString& title, const wxString& message, int answer = wxID_OK, long icon = 0)
        : m_title(title), m_message(message), m_answer(answer), m_icon(icon)
    {
    }
    // A copy that sets *shown once the box has come up: for a box that comes
    // later, out of the event loop, which a test runs until then.
    ExpectBox Noting(bool* shown) const
    {
        ExpectBox copy(*this);
        copy.m_shown = shown;
        return copy;
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle().utf8_string(), m_title.utf8_string());
        EXPECT_EQ(dlg->GetMessage().utf8_string(), m_message.utf8_string());
        if (m_icon)
        {
            EXPECT_TRUE(dlg->GetMessageDialogStyle() & m_icon) << "icon " << m_icon;
        }
        if (m_shown)
            *m_shown = true;
        return m_answer;
    }

private:
    wxString m_title;
    wxString m_message;
    int m_answer;
    long m_icon;
    bool* m_shown = nullptr;
};

inline ExpectBox ExpectErrorBox(const wxString& message)
{
    return ExpectBox("Error", message, wxID_OK, wxICON_ERROR);
}

// The "Model has changed" question, answered with wxID_YES or wxID_NO.
inline ExpectBox ExpectSaveQuestion(int answer)
{
    return ExpectBox("Model has changed", "Do you want to save your modifications ?", answer,
                     wxICON_QUESTION);
}

class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog>
{
public:
    // Answers with path (wxID_OK) or cancels (an empty path); checks the
    // dialog's message, wildcard and style, and its start folder when given.
    ExpectFileDialog(const wxString& message, const wxString& wildcard, long style,
                     const wxString& path, std::optional<wxString> folder = std::nullopt)
        : m_message(message), m_wildcard(wildcard), m_style(style), m_path(path),
          m_folder(std::move(folder))
    {
    }

protected:
    int OnInvoked(wxFileDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetMessage(), m_message);
        EXPECT_EQ(dlg->GetWildcard(), m_wildcard);
        EXPECT_EQ(dlg->GetWindowStyle() & m_style, m_style);
        if (m_folder)
        {
            EXPECT_EQ(dlg->GetDirectory().utf8_string(), m_folder->utf8_string());
        }
        if (m_path.empty())
            return wxID_CANCEL;
        dlg->SetPath(m_path);
        return wxID_OK;
    }

private:
    wxString m_message;
    wxString m_wildcard;
    long m_style;
    wxString m_path;
    std::optional<wxString> m_folder;
};

inline ExpectFileDialog ExpectSaveDialog(const wxString& path)
{
    return ExpectFileDialog("Save the current model", "Hexlume Model (*.hxm)|*.hxm",
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT, path);
}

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

// A dialog of type T answered by a function that plays the user on it (the
// dialog is never shown: the function fills its controls itself, runs what
// OK would run, and returns the button's id).
template <class T> class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>>
{
public:
    explicit ExpectDialog(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(T* dlg) const override { return m_answer(dlg); }

private:
    std::function<int(T*)> m_answer;
};
