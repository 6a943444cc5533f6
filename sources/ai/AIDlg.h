// The dialog "AI parameters" in which the user prepares one request to an AI
// service: the agent, its model, the agent's API key, the question or theme,
// the form and the number of answers. It sends and stores nothing: the caller
// fills m_apiKeys and the key field before showing it and reads the fields
// after OK.
//
// The key field is a single-line password field: the stored key is shown
// masked (a multi-line field cannot be masked) and can still be replaced.
//
// Ownership: the controls are children of the dialog, destroyed with it; the
// pointer fields only point to them.
#pragma once

#include <wx/dialog.h>

#include <array>

class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class AIDlg : public wxDialog
{
public:
    // The agents in the order of their radio buttons and of m_apiKeys.
    static constexpr int kAgentCount = 4;

    explicit AIDlg(wxWindow* parent);
    ~AIDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();
    void SetDefaults();
    // Fills the model choice and the key field for an agent ("ChatGPT",
    // "Claude", "Gemini" or "Mistral"; any other name changes nothing).
    void UpdateModelChoice(const wxString& agent);

    void OnAgentSelected(wxCommandEvent& event);
    void OnFormatSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxString m_agent;
    // The label of the form radio last clicked; empty while none was.
    wxString m_answerFormat;
    wxString m_model;
    // OpenAI, Anthropic, Gemini, Mistral.
    std::array<wxString, kAgentCount> m_apiKeys;
    int m_answerCount = 0;
    wxTextCtrl* m_questionCtrl = nullptr;
    wxTextCtrl* m_apiKeyCtrl = nullptr;
    wxChoice* m_countChoice = nullptr;
    wxChoice* m_modelChoice = nullptr;
    std::array<wxRadioButton*, 3> m_formatRadios{};
    std::array<wxRadioButton*, kAgentCount> m_agentRadios{};
    // "Choose a <agent> model :", following the agent picked.
    wxStaticText* m_modelLabel = nullptr;
};
