// "Ask your AI" from the main window: the dialog opened with the stored keys,
// the cleaning and saving of every key, the service chosen, and the ideas
// that come back from a local service standing in for the AI services.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <nlohmann/json.hpp>

#include "AIDialogExpect.h"
#include "DialogExpect.h"
#include "FakeService.h"
#include "FrameTestUtil.h"
#include "TestUtil.h"
#include "ai/AIAssistant.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "platform/KeyStore.h"
#include "platform/WebSession.h"
#include "shapes/Shape.h"

namespace
{

const wxString kKey = "sk-" + wxString(57, 'a');

// The keyring is shared by every test process of a run, and other suites
// check what it holds under the program's name: here the keys stay in the
// window. A lookup that times out makes the key store give up for the rest
// of this process (each suite runs as a process of its own), so every later
// lookup and store fails at once.
class KeyringOff
{
public:
    KeyringOff()
    {
        const int saved = KeyStore::TimeoutMs();
        KeyStore::SetTimeoutMs(0);
        for (int i = 0; i < 5 && !KeyStore::GaveUp(); ++i)
            KeyStore::Find("HexlumePro", "gptapikey");
        KeyStore::SetTimeoutMs(saved);
    }
};

class AskAITest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(KeyStore::GaveUp());
        ASSERT_TRUE(m_service.Started());
        // Whether a test saved the preferences shows in the file.
        if (wxFileName::FileExists(PreferencesPath()))
            wxRemoveFile(PreferencesPath());
        m_frame->m_openAIUrl = m_service.BaseUrl();
        m_frame->m_anthropicUrl = m_service.BaseUrl();
        m_service.Route("/v1/chat/completions",
                        {200, R"({"choices":[{"message":{"content":"Idea one\nIdea two"}}]})"});
        m_service.Route("/v1/messages", {200, R"({"content":[{"type":"text","text":"Claude"}]})"});
    }

    void AskAI()
    {
        wxCommandEvent event(wxEVT_MENU, ID_ASK_AI);
        m_frame->ProcessWindowEvent(event);
    }
    HexlumeCanvas* Page() { return m_frame->GetCurrentCanvas(); }
    bool WaitForAnswers()
    {
        return PumpUntil([this] { return !m_frame->m_ai || m_frame->m_ai->GetPendingCount() == 0; },
                         20000);
    }
    static void Theme(AIDlg* dlg) { dlg->m_questionCtrl->SetValue("Gardens"); }

    KeyringOff m_keyringOff; // before the window reads its keys
    FakeService m_service;
    FrameGuard m_frame;
};

} // namespace

TEST_F(AskAITest, IdeasArriveOnThePageWithTheStoredKey)
{
    m_frame->m_gptApiKey = kKey;
    m_frame->m_claudeApiKey = "c" + wxString(59, 'c');
    wxTEST_DIALOG(AskAI(), ExpectAIDlg(
                               [this](AIDlg* dlg)
                               {
                                   // Opened with the stored keys, the OpenAI one in the
                                   // masked field.
                                   EXPECT_EQ(dlg->GetParent(), m_frame.get());
                                   EXPECT_EQ(dlg->m_apiKeyCtrl->GetValue(), kKey);
                                   EXPECT_EQ(dlg->m_apiKeys[1], "c" + wxString(59, 'c'));
                                   EXPECT_TRUE(dlg->m_apiKeyCtrl->HasFlag(wxTE_PASSWORD));
                                   Theme(dlg);
                               }));
    EXPECT_TRUE(Page()->IsWorking());
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_FALSE(Page()->IsWorking());
    ASSERT_EQ(Page()->m_shapes.size(), 2u);
    EXPECT_EQ(Page()->m_shapes[0]->m_text, "Idea one");
    EXPECT_EQ(Page()->m_shapes[1]->m_text, "Idea two");

    const auto requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/v1/chat/completions");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer " + kKey.utf8_string());
    const nlohmann::json body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["model"], "gpt-4.1-nano");
    EXPECT_EQ(body["max_tokens"], 150);
    // The preferences were written when the dialog closed.
    EXPECT_TRUE(wxFileName::FileExists(PreferencesPath()));
}

TEST_F(AskAITest, ClaudeIsAskedAtItsOwnAddress)
{
    m_frame->m_claudeApiKey = kKey;
    wxTEST_DIALOG(AskAI(), ExpectAIDlg(
                               [](AIDlg* dlg)
                               {
                                   ClickRadio(dlg->m_agentRadios[1]);
                                   dlg->m_modelChoice->SetStringSelection("claude-opus-4-1");
                                   Theme(dlg);
                               }));
    ASSERT_TRUE(WaitForAnswers());
    const auto requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/v1/messages");
    EXPECT_EQ(requests[0].Header("x-api-key"), kKey.utf8_string());
    EXPECT_FALSE(requests[0].Has("Authorization"));
    EXPECT_EQ(nlohmann::json::parse(requests[0].body)["model"], "claude-opus-4-1-20250805");
    ASSERT_EQ(Page()->m_shapes.size(), 1u);
    EXPECT_EQ(Page()->m_shapes[0]->m_text, "Claude");
}

TEST_F(AskAITest, CancelChangesAndSavesNothing)
{
    m_frame->m_gptApiKey = kKey;
    wxTEST_DIALOG(AskAI(), ExpectAIDlg(
                               [](AIDlg* dlg)
                               {
                                   dlg->m_apiKeyCtrl->SetValue(wxString(60, 'z'));
                                   Theme(dlg);
                               },
                               wxID_CANCEL));
    EXPECT_EQ(m_frame->m_gptApiKey, kKey);
    EXPECT_FALSE(wxFileName::FileExists(PreferencesPath()));
    PumpEvents(50);
    EXPECT_TRUE(m_service.Requests().empty());
}

TEST_F(AskAITest, KeysAreCleanedBeforeUse)
{
    struct Case
    {
        const char* name;
        wxString key;
        bool usable;
        wxString cleaned;
        const char* box; // nullptr: none
    };
    const wxString k50(50, 'k');
    const Case cases[] = {
        {"empty", "", false, "", nullptr},
        {"only blanks and breaks", " \t\r\n ", false, " \t\r\n ",
         "API Key is empty after cleaning."},
        {"49 characters", wxString(49, 'k'), false, wxString(49, 'k'), "API Key seems too short."},
        {"50 characters", k50, true, k50, nullptr},
        {"pasted with a break", " " + k50 + "\r\n", true, k50, nullptr},
        {"broken over lines", wxString(25, 'a') + "\r\n" + wxString(25, 'b') + "\n", true,
         wxString(25, 'a') + wxString(25, 'b'), nullptr},
        {"blank inside", wxString(25, 'a') + " \t" + wxString(25, 'b'), true,
         wxString(25, 'a') + " \t" + wxString(25, 'b'), nullptr},
        {"short once joined", wxString(30, 'a') + "\n\n\n" + wxString(18, 'b'), false,
         wxString(30, 'a') + "\n\n\n" + wxString(18, 'b'), "API Key seems too short."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString key = c.key;
        bool usable = false;
        if (c.box)
        {
            wxTEST_DIALOG(usable = m_frame->ValidateApiKey(key), ExpectErrorBox(c.box));
        }
        else
        {
            usable = m_frame->ValidateApiKey(key);
        }
        EXPECT_EQ(usable, c.usable);
        EXPECT_EQ(key, c.cleaned);
    }
}

// A key that is too short is refused and saved empty: nothing is sent.
TEST_F(AskAITest, TooShortKeySendsNothing)
{
    wxTEST_DIALOG(AskAI(),
                  ExpectAIDlg(
                      [](AIDlg* dlg)
                      {
                          dlg->m_apiKeyCtrl->SetValue(wxString(49, 'k'));
                          Theme(dlg);
                      }),
                  ExpectErrorBox("API Key seems too short."),
                  ExpectErrorBox("No valid OpenAI Key!!"));
    EXPECT_TRUE(m_frame->m_gptApiKey.empty());
    EXPECT_FALSE(Page()->IsWorking());
    PumpEvents(100);
    EXPECT_TRUE(m_service.Requests().empty());
    EXPECT_TRUE(wxFileName::FileExists(PreferencesPath()));
}

// Every key is cleaned at OK, not only the chosen service's.
TEST_F(AskAITest, AnotherServicesShortKeyIsDroppedWhileTheRequestGoes)
{
    m_frame->m_gptApiKey = kKey;
    m_frame->m_geminiApiKey = "0123456789";
    wxTEST_DIALOG(AskAI(), ExpectAIDlg(&Theme), ExpectErrorBox("API Key seems too short."));
    EXPECT_TRUE(m_frame->m_geminiApiKey.empty());
    EXPECT_EQ(m_frame->m_gptApiKey, kKey);
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_EQ(m_service.Requests().size(), 1u);
}

// Gemini and Mistral are offered and keep their keys, but nothing is sent,
// and the user is told so rather than left waiting.
TEST_F(AskAITest, GeminiAndMistralSendNothingAndSaySo)
{
    for (int agent : {2, 3})
    {
        SCOPED_TRACE(agent);
        const wxString key(52, agent == 2 ? 'g' : 'm');
        const wxString service = agent == 2 ? "Gemini" : "Mistral";
        wxTEST_DIALOG(AskAI(),
                      ExpectAIDlg(
                          [agent, key](AIDlg* dlg)
                          {
                              ClickRadio(dlg->m_agentRadios[agent]);
                              dlg->m_apiKeyCtrl->SetValue(key);
                              Theme(dlg);
                          }),
                      ExpectErrorBox(service + " cannot be asked by this version of Hexlume Pro: "
                                               "no request was sent. Choose ChatGPT or Claude."));
        EXPECT_EQ(agent == 2 ? m_frame->m_geminiApiKey : m_frame->m_mistralApiKey, key);
        EXPECT_FALSE(Page()->IsWorking());
    }
    // A refused key leaves the service without one, which it says.
    wxTEST_DIALOG(AskAI(),
                  ExpectAIDlg(
                      [](AIDlg* dlg)
                      {
                          ClickRadio(dlg->m_agentRadios[3]);
                          dlg->m_apiKeyCtrl->SetValue("short");
                          Theme(dlg);
                      }),
                  ExpectErrorBox("API Key seems too short."),
                  ExpectErrorBox("No valid Mistral API Key!!"));
    PumpEvents(100);
    EXPECT_TRUE(m_service.Requests().empty());
}

// The window goes while its request runs: the request ends quietly.
TEST_F(AskAITest, ClosingTheWindowCancelsItsRequestQuietly)
{
    m_service.Route("/v1/chat/completions", {200, "{}", 30});
    m_frame->m_gptApiKey = kKey;
    wxTEST_DIALOG(AskAI(), ExpectAIDlg(&Theme));
    ASSERT_TRUE(PumpUntil([this] { return m_service.Requests().size() == 1; }));
    ASSERT_TRUE(m_frame.Close());
    ASSERT_TRUE(PumpUntil([] { return WebSession::GetDefault().GetActiveCount() == 0; }));
}
