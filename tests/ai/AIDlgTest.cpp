// The "AI parameters" dialog: its defaults, the agents with their models and
// keys, the masked key field, and the checks of OK.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>

#include "AIDialogExpect.h"
#include "DialogExpect.h"
#include "TestUtil.h"
#include "ai/AIDlg.h"

namespace
{

// Two distinct 60-character keys, so a check can tell which agent's stored key the field is
// showing.
const wxString kOpenAIKey(60, 'o');
const wxString kClaudeKey(60, 'c');

class AIDlgTest : public testing::Test
{
protected:
    // A fresh dialog without a parent, with stored keys for the four agents in radio order (only
    // the first two set). The key field is filled by hand with the first key, matching the agent
    // the dialog opens on.
    void SetUp() override
    {
        m_dlg = std::make_unique<AIDlg>(nullptr);
        m_dlg->m_apiKeys = {kOpenAIKey, kClaudeKey, "", ""};
        m_dlg->m_apiKeyCtrl->SetValue(kOpenAIKey);
    }
    // Presses OK as a user would; Ended is true only when OK accepted the entries and set the OK
    // return code.
    void Ok() { ClickButton(m_dlg.get(), wxID_OK); }
    bool Ended() const { return m_dlg->GetReturnCode() == wxID_OK; }
    // The models offered for the current agent, as the choice control lists them.
    wxArrayString Models() const { return m_dlg->m_modelChoice->GetStrings(); }

    std::unique_ptr<AIDlg> m_dlg;
};

} // namespace

TEST_F(AIDlgTest, OpensWithItsDefaults)
{
    EXPECT_EQ(m_dlg->GetTitle(), "AI parameters");
    EXPECT_EQ(m_dlg->m_agent, "ChatGPT");
    EXPECT_TRUE(m_dlg->m_agentRadios[0]->GetValue());
    EXPECT_TRUE(m_dlg->m_formatRadios[1]->GetValue());
    // The second format radio is checked, yet the format string stays empty; the next test shows
    // OK leaves it empty while the radios are untouched.
    EXPECT_TRUE(m_dlg->m_answerFormat.empty());
    EXPECT_EQ(Models().size(), 6u);
    EXPECT_EQ(m_dlg->m_modelChoice->GetStringSelection(), "gpt-4.1-nano");
    EXPECT_EQ(m_dlg->m_countChoice->GetStringSelection(), "15");
    EXPECT_TRUE(m_dlg->m_questionCtrl->IsEmpty());
    // The key is a secret: shown masked, in a field that can be masked.
    EXPECT_TRUE(m_dlg->m_apiKeyCtrl->HasFlag(wxTE_PASSWORD));
    EXPECT_FALSE(m_dlg->m_apiKeyCtrl->IsMultiLine());
    // The dialog has no close box, so it can only end through its buttons.
    EXPECT_FALSE(m_dlg->HasFlag(wxCLOSE_BOX));
}

TEST_F(AIDlgTest, OkWithOnlyAQuestionKeepsTheDefaults)
{
    // The key is padded with blanks on both sides to show which ends OK trims.
    m_dlg->m_apiKeyCtrl->SetValue("  " + kOpenAIKey + "  \t");
    // A question of blanks only is accepted by OK, unlike an empty one, which the refusal test
    // rejects.
    m_dlg->m_questionCtrl->SetValue("   ");
    Ok();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(m_dlg->m_agent, "ChatGPT");
    EXPECT_EQ(m_dlg->m_model, "gpt-4.1-nano");
    EXPECT_EQ(m_dlg->m_answerCount, 15);
    EXPECT_TRUE(m_dlg->m_answerFormat.empty());
    // Only the right end is trimmed.
    EXPECT_EQ(m_dlg->m_apiKeys[0], "  " + kOpenAIKey);
}

// Agents are visited in turn and the last case returns to the first agent, so its stored key must
// reappear after the others were shown.
TEST_F(AIDlgTest, EachAgentHasItsModelsAndKey)
{
    struct Case
    {
        int agent;
        size_t models;
        const char* selected;
        wxString key;
    };
    const Case cases[] = {
        {1, 6, "claude-sonnet-4-5", kClaudeKey},
        {2, 3, "Gemini 2.5 Pro", ""},
        {3, 3, "Mistral Small (Mistral 7B)", ""},
        {0, 6, "gpt-4.1-nano", kOpenAIKey},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selected);
        ClickRadio(m_dlg->m_agentRadios[c.agent]);
        // The agent's name is taken from the label of the radio clicked.
        EXPECT_EQ(m_dlg->m_agent, m_dlg->m_agentRadios[c.agent]->GetLabel());
        EXPECT_EQ(Models().size(), c.models);
        EXPECT_EQ(m_dlg->m_modelChoice->GetStringSelection(), c.selected);
        EXPECT_EQ(m_dlg->m_apiKeyCtrl->GetValue(), c.key);
    }
}

TEST_F(AIDlgTest, TypedKeyGoesToTheSelectedAgentOnly)
{
    // A key typed and not confirmed is replaced when the agent changes.
    m_dlg->m_apiKeyCtrl->SetValue("typed for ChatGPT");
    // Switching away and back drops the unconfirmed text; the field shows the first agent's stored
    // key again.
    ClickRadio(m_dlg->m_agentRadios[1]);
    ClickRadio(m_dlg->m_agentRadios[0]);
    EXPECT_EQ(m_dlg->m_apiKeyCtrl->GetValue(), kOpenAIKey);

    ClickRadio(m_dlg->m_agentRadios[3]);
    const wxString mistralKey(55, 'm');
    m_dlg->m_apiKeyCtrl->SetValue(mistralKey);
    ClickRadio(m_dlg->m_formatRadios[2]);
    // Selection 5 of the count choice reads as 50 on OK.
    m_dlg->m_countChoice->SetSelection(5);
    m_dlg->m_questionCtrl->SetValue("Theme");
    Ok();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(m_dlg->m_agent, "Mistral");
    EXPECT_EQ(m_dlg->m_model, "Mistral Small (Mistral 7B)");
    EXPECT_EQ(m_dlg->m_answerFormat, "A sentence");
    EXPECT_EQ(m_dlg->m_answerCount, 50);
    // OK writes the typed key into the fourth agent's slot only; the other slots keep what SetUp
    // stored.
    EXPECT_EQ(m_dlg->m_apiKeys[0], kOpenAIKey);
    EXPECT_EQ(m_dlg->m_apiKeys[1], kClaudeKey);
    EXPECT_EQ(m_dlg->m_apiKeys[2], "");
    EXPECT_EQ(m_dlg->m_apiKeys[3], mistralKey);
}

// Each case must make OK show an error box and keep the dialog open.
TEST_F(AIDlgTest, OkRefusesMissingEntries)
{
    struct Case
    {
        const char* name;
        wxString key;
        bool clearModels;
        wxString question;
        const char* message;
    };
    const Case cases[] = {
        {"no key", "", false, "Theme", "Please enter an API key for the selected AI Agent. "},
        {"blank key", " \t ", false, "Theme",
         "Please enter an API key for the selected AI Agent. "},
        {"no model", kOpenAIKey, true, "Theme", "You have to choose a model! "},
        {"no question", kOpenAIKey, false, "",
         "Please enter a question or the theme of your brainstorming ! "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp is run again so every case starts from a fresh dialog; assigning the new one to
        // the unique pointer destroys the previous dialog.
        SetUp();
        m_dlg->m_apiKeyCtrl->SetValue(c.key);
        // Clearing the model choice leaves no model selected.
        if (c.clearModels)
            m_dlg->m_modelChoice->Clear();
        m_dlg->m_questionCtrl->SetValue(c.question);
        // Selection 0 of the count choice reads as 5, which the last check expects even though OK
        // was refused.
        m_dlg->m_countChoice->SetSelection(0);
        // The box must carry the title "Erreur", the case's message with its trailing blank, and
        // the error icon; it is answered with OK.
        wxTEST_DIALOG(Ok(), ExpectBox("Erreur", c.message, wxID_OK, wxICON_ERROR));
        EXPECT_FALSE(Ended());
        // The count is taken before any check.
        EXPECT_EQ(m_dlg->m_answerCount, 5);
    }
}
