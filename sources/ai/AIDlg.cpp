/*
 * Builds the "AI parameters" dialog and checks its fields when OK is pressed; it sends nothing.
 * The kAgents table drives both the agent radios and the model list, and its order must match
 * m_apiKeys and m_agentRadios. Picking an agent refills the model choice and the key field from
 * that table and m_apiKeys. OnOK is the only place that writes a key back into m_apiKeys, and it
 * closes the dialog only when every check passes.
 */
#include "ai/AIDlg.h"
#include "platform/DialogSteps.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{

// One row per agent radio: the label doubles as the agent name that UpdateModelChoice matches
// against.
struct Agent
{
    const char* name;
    std::vector<const char*> models;
    int selected; // the model chosen when the list is filled
};

// selected is an index into models. For example, ChatGPT's 2 picks "gpt-4.1-nano" and Claude's 0
// picks "claude-sonnet-4-5".
const Agent kAgents[AIDlg::kAgentCount] = {
    {"ChatGPT",
     {"gpt-4.1", "gpt-4.1-mini", "gpt-4.1-nano", "gpt-4o", "gpt-4o-mini", "gpt-3.5-turbo"},
     2},
    {"Claude",
     {"claude-sonnet-4-5", "claude-3-5-haiku", "claude-3-7-sonnet", "claude-opus-4-1",
      "claude-opus-4", "claude-3-haiku"},
     0},
    {"Gemini", {"Gemini 2.5 Pro", "Gemini 2.5 Flash", "Gemini 2.5 Flash-lite"}, 0},
    {"Mistral",
     {"Mistral Small (Mistral 7B)", "Mistral Medium (Mixtral)", "Mistral Large (2025)"},
     0},
};

// The loop in CreateControls indexes this by m_formatRadios.size(), so it must keep exactly three
// entries.
const char* const kFormats[] = {"A single word", "A short phrase", "A sentence"};
// Index 2 ("15") is what CreateControls selects, which is also OnOK's fallback count.
const char* const kCounts[] = {"5", "10", "15", "20", "30", "50"};

void ShowError(const wxString& message)
{
    wxMessageBox(message, "Erreur", wxICON_ERROR);
}

wxStaticLine* Separator(wxWindow* parent)
{
    return new wxStaticLine(parent, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
}

wxString ModelLabel(const wxString& agent)
{
    return wxString::Format("Choose a %s model :", agent);
}

} // namespace

AIDlg::AIDlg(wxWindow* parent)
{
    Create(parent, wxID_ANY, "AI parameters", wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    // SetDefaults checks the radio pointers for null, so it tolerates running before the controls
    // exist.
    SetDefaults();
}

AIDlg::~AIDlg() = default;

bool AIDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
{
    return CreateDialogWindow(this, parent, id, title, pos, size, style);
}

void AIDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    top->Add(Separator(this), 0, wxEXPAND | wxALL, 5);
    auto* agentBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Choose your AI Agent :");
    agentBox->AddSpacer(60);
    // Only the first radio gets wxRB_GROUP, which makes the four radios exclusive with one
    // another.
    for (int i = 0; i < kAgentCount; ++i)
    {
        m_agentRadios[i] = new wxRadioButton(this, wxID_ANY, kAgents[i].name, wxDefaultPosition,
                                             wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        m_agentRadios[i]->Bind(wxEVT_RADIOBUTTON, &AIDlg::OnAgentSelected, this);
        agentBox->Add(m_agentRadios[i], 0, wxALIGN_CENTRE | wxALL, 5);
    }
    top->Add(agentBox, 0, wxEXPAND, 0);

    top->Add(Separator(this), 0, wxEXPAND | wxALL, 5);
    auto* paramBox = new wxStaticBoxSizer(wxVERTICAL, this, "AI Agent parameters :");
    auto* keySizer = new wxBoxSizer(wxVERTICAL);
    keySizer->Add(new wxStaticText(this, wxID_STATIC, "Enter your API Key : ", wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE),
                  0, wxALIGN_CENTRE | wxALL, 5);
    // Masked: the key is a secret, and only a single-line field can hide it.
    m_apiKeyCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 30),
                                  wxTE_PASSWORD | wxTE_CENTRE);
    keySizer->Add(m_apiKeyCtrl, 0, wxEXPAND, 0);
    paramBox->Add(keySizer, 1, wxEXPAND | wxALL, 5);
    auto* modelSizer = new wxBoxSizer(wxHORIZONTAL);
    m_modelLabel = new wxStaticText(this, wxID_STATIC, ModelLabel(kAgents[0].name),
                                    wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    modelSizer->Add(m_modelLabel, 0, wxALIGN_CENTRE | wxALL, 5);
    m_modelChoice = new wxChoice(this, wxID_ANY);
    // The dialog opens on agent 0, so its models and label are filled here directly rather than
    // through UpdateModelChoice.
    for (const char* model : kAgents[0].models)
        m_modelChoice->Append(model);
    m_modelChoice->SetSelection(kAgents[0].selected);
    modelSizer->Add(m_modelChoice, 0, wxALIGN_CENTRE | wxALL, 5);
    paramBox->Add(modelSizer, 0, wxALIGN_CENTRE | wxALL, 5);
    top->Add(paramBox, 0, wxEXPAND | wxALL, 5);

    top->Add(Separator(this), 0, wxEXPAND | wxALL, 5);
    auto* questionBox = new wxStaticBoxSizer(
        wxHORIZONTAL, this, "Enter a question or the theme of your brainstorming :");
    m_questionCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxSize(400, 30), wxTE_CENTRE);
    questionBox->Add(m_questionCtrl, 1, wxALIGN_CENTRE | wxALL, 5);
    m_questionCtrl->SetInsertionPointEnd();
    top->Add(questionBox, 0, wxEXPAND | wxALL, 5);

    top->Add(Separator(this), 0, wxEXPAND | wxALL, 5);
    auto* formatBox = new wxStaticBoxSizer(wxVERTICAL, this, "Answer format :");
    for (size_t i = 0; i < m_formatRadios.size(); ++i)
    {
        m_formatRadios[i] = new wxRadioButton(this, wxID_ANY, kFormats[i], wxDefaultPosition,
                                              wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        m_formatRadios[i]->Bind(wxEVT_RADIOBUTTON, &AIDlg::OnFormatSelected, this);
        formatBox->Add(m_formatRadios[i], 0, wxALIGN_CENTRE | wxTOP, 5);
    }
    top->Add(formatBox, 0, wxEXPAND | wxALL, 5);

    top->Add(Separator(this), 0, wxEXPAND | wxALL, 5);
    auto* countBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Number of answers (max 50) :");
    countBox->AddStretchSpacer(1);
    m_countChoice = new wxChoice(this, wxID_ANY);
    for (const char* count : kCounts)
        m_countChoice->Append(count);
    // Preselects "15".
    m_countChoice->SetSelection(2);
    countBox->Add(m_countChoice, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    countBox->AddStretchSpacer(1);
    top->Add(countBox, 0, wxEXPAND | wxALL, 5);

    top->Add(Separator(this), 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->Bind(wxEVT_BUTTON, &AIDlg::OnOK, this);
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 10);
    // The default item, also for GTK: Return in a field presses OK.
    ok->SetDefault();
    SetDefaultItem(ok);

    SetSizer(top);
    ok->SetFocus();
    // SetValue raises no radio event, so m_agent comes from SetDefaults, not from OnAgentSelected.
    m_agentRadios[0]->SetValue(true);
}

void AIDlg::SetDefaults()
{
    m_agent = kAgents[0].name;
    // The middle format, "A short phrase", is checked on screen, but m_answerFormat stays empty
    // until the user clicks a format radio.
    if (m_formatRadios[1])
        m_formatRadios[1]->SetValue(true);
    if (m_agentRadios[0])
        m_agentRadios[0]->SetValue(true);
}

void AIDlg::UpdateModelChoice(const wxString& agent)
{
    // The list is cleared before a name is matched, so an unknown agent name leaves it empty, and
    // OnOK then reports that no model is chosen.
    m_modelChoice->Clear();
    for (int i = 0; i < kAgentCount; ++i)
    {
        if (agent != kAgents[i].name)
            continue;
        for (const char* model : kAgents[i].models)
            m_modelChoice->Append(model);
        m_modelChoice->SetSelection(kAgents[i].selected);
        // This replaces whatever was typed in the key field: a key reaches m_apiKeys only through
        // OnOK, so a key typed before switching agents is lost.
        m_apiKeyCtrl->SetValue(m_apiKeys[i]);
        m_modelLabel->SetLabel(ModelLabel(agent));
        break;
    }
    Layout();
    m_modelChoice->Refresh();
}

void AIDlg::OnAgentSelected(wxCommandEvent& event)
{
    auto* pRadio = wxDynamicCast(event.GetEventObject(), wxRadioButton);
    if (!pRadio)
        return;
    // The label is one of the kAgents names, and UpdateModelChoice compares against exactly these
    // names.
    m_agent = pRadio->GetLabelText();
    UpdateModelChoice(m_agent);
}

void AIDlg::OnFormatSelected(wxCommandEvent& event)
{
    if (auto* pRadio = wxDynamicCast(event.GetEventObject(), wxRadioButton))
        m_answerFormat = pRadio->GetLabelText();
}

void AIDlg::OnOK(wxCommandEvent&)
{
    long count = 0;
    // A selection that does not parse (for example, none selected, giving an empty string) falls
    // back to 15.
    m_answerCount = m_countChoice->GetStringSelection().ToLong(&count) ? int(count) : 15;

    wxString key = m_apiKeyCtrl->GetValue();
    // Trim(true) removes trailing whitespace only; leading spaces and inner line breaks stay in
    // the stored key.
    key.Trim(true);
    // Only the checked agent's slot is written, and the key of every other agent keeps its stored
    // value.
    for (int i = 0; i < kAgentCount; ++i)
    {
        if (!m_agentRadios[i]->GetValue())
            continue;
        // Returning without EndModal keeps the dialog open so the user can fix the field.
        if (key.empty())
        {
            ShowError("Please enter an API key for the selected AI Agent. ");
            return;
        }
        m_apiKeys[i] = key;
        break;
    }

    m_model = m_modelChoice->GetStringSelection();
    if (m_model.empty())
    {
        ShowError("You have to choose a model! ");
        return;
    }
    // The question is not trimmed, so a question made only of spaces passes this check.
    if (m_questionCtrl->GetValue().empty())
    {
        ShowError("Please enter a question or the theme of your brainstorming ! ");
        return;
    }

    // Both branches leave wxID_OK as the return code, whether the dialog was shown modally or
    // modelessly.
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
