// "Ask your AI" against a real local service standing in for the AI
// services: what each request carries, the ideas that come back as hexagons
// on the page that asked, and every other way a request ends, each told to
// the user and each stopping the "Working..." animation.
#include <gtest/gtest.h>

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/testing.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "DialogExpect.h"
#include "FakeService.h"
#include "TestUtil.h"
#include "ai/AIAssistant.h"
#include "ai/AIReply.h"
#include "ai/AIRequestBuilder.h"
#include "platform/WebRequestEvent.h"
#include "platform/WebSession.h"
#include "shapes/Shape.h"

namespace
{

const wxString kKey = "sk-" + wxString(57, 'k');
const char kOpenAIPath[] = "/v1/chat/completions";
const char kAnthropicPath[] = "/v1/messages";
const char kNoIdeas[] = "The answer of the AI service held no ideas.";
const char kUnreadable[] = "The answer of the AI service could not be read: it held no ideas.";

// An event handler that owns its assistant, as the main window does, and
// hands it the state events with the page it calls current.
class AssistantHost : public wxEvtHandler
{
public:
    AssistantHost() : m_assistant(this)
    {
        Bind(EVT_WEBREQUEST_STATE,
             [this](WebRequestEvent& event)
             {
                 m_bytesReceived = event.GetRequest().GetBytesReceived();
                 m_assistant.OnRequestState(event, m_current);
             });
    }
    AIAssistant m_assistant;
    HexlumeCanvas* m_current = nullptr;
    size_t m_bytesReceived = 0; // of the body of the last request that reported
};

// The toolkit's own log target of the window, which the program keeps: what
// it logs as an error, a warning or a message becomes a box when the log is
// flushed (at idle time), so that such a box is seen by the dialog hooks as
// any other. Every record is kept as well.
class WindowLog : public wxLogGui
{
public:
    WindowLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~WindowLog() override { wxLog::SetActiveTarget(m_previous); }

    bool Contains(const wxString& part) const
    {
        for (const auto& record : m_records)
            if (record.text.Contains(part))
                return true;
        return false;
    }
    // Records that a window's log target can show in a box (messages of the
    // informational level too, with the command line's "verbose").
    int CountShowable() const
    {
        int count = 0;
        for (const auto& record : m_records)
            if (record.level <= wxLOG_Info && record.level != wxLOG_Status)
                ++count;
        return count;
    }
    std::vector<LogCapture::Record> m_records;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        m_records.push_back({level, msg});
        wxLogGui::DoLogRecord(level, msg, info);
    }

private:
    wxLog* m_previous;
};

std::string OpenAIReply(const std::string& text)
{
    return nlohmann::json{{"choices", {{{"message", {{"content", text}}}}}}}.dump();
}

// An error box whose text starts with a given part; the whole text is kept.
class ExpectErrorStartingWith : public wxExpectModalBase<wxMessageDialog, ExpectErrorStartingWith>
{
public:
    ExpectErrorStartingWith(const wxString& start, wxString* seen) : m_start(start), m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Error");
        EXPECT_TRUE(dlg->GetMessageDialogStyle() & wxICON_ERROR);
        EXPECT_TRUE(dlg->GetMessage().StartsWith(m_start)) << dlg->GetMessage().utf8_string();
        *m_seen = dlg->GetMessage();
        return wxID_OK;
    }

private:
    wxString m_start;
    wxString* m_seen;
};

class AIAssistantTest : public LoneCanvasTest
{
protected:
    void SetUp() override
    {
        LoneCanvasTest::SetUp();
        ASSERT_TRUE(m_service->Started());
        m_window->Show();
        PumpEvents(20);
    }
    void TearDown() override
    {
        m_host.reset();
        wxLog::FlushActive();
        LoneCanvasTest::TearDown();
    }

    bool AskOpenAI(HexlumeCanvas* page, const wxString& theme = "Gardens")
    {
        return m_host->m_assistant.AskOpenAI(m_service->BaseUrl(), kKey, page, theme,
                                             "A short phrase", "gpt-4.1-nano", 15);
    }
    bool AskAnthropic(HexlumeCanvas* page)
    {
        return m_host->m_assistant.AskAnthropic(m_service->BaseUrl(), kKey, page, "Gardens",
                                                "A single word", "claude-3-haiku", 5);
    }
    // Waits until every request ended and the log showed what it holds, as
    // the window's idle time does.
    bool WaitForAnswers()
    {
        const bool ended = PumpUntil([this] { return m_host->m_assistant.GetPendingCount() == 0; });
        wxLog::FlushActive();
        return ended;
    }
    bool Working(const HexlumeCanvas* page) const { return page->IsWorking(); }

    std::unique_ptr<FakeService> m_service = std::make_unique<FakeService>();
    std::unique_ptr<AssistantHost> m_host = std::make_unique<AssistantHost>();
    WindowLog m_log;
};

} // namespace

TEST_F(AIAssistantTest, EachServiceGetsItsRequest)
{
    m_service->Route("*", {200, OpenAIReply("Idea")});
    ASSERT_TRUE(AskOpenAI(m_canvas, wxString::FromUTF8("Thé")));
    ASSERT_TRUE(AskAnthropic(m_canvas));
    ASSERT_TRUE(WaitForAnswers());

    const auto requests = m_service->Requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto& openAI = requests[0].path == kOpenAIPath ? requests[0] : requests[1];
    const auto& anthropic = requests[0].path == kOpenAIPath ? requests[1] : requests[0];

    const AIRequestParts openAIParts = AIRequestBuilder::OpenAI(
        "", kKey, wxString::FromUTF8("Thé"), "A short phrase", "gpt-4.1-nano", 15);
    EXPECT_EQ(openAI.method, "POST");
    EXPECT_EQ(openAI.path, kOpenAIPath);
    EXPECT_EQ(openAI.Header("Content-Type"), "application/json");
    EXPECT_EQ(openAI.Header("Accept"), "application/json");
    EXPECT_EQ(openAI.Header("Authorization"), "Bearer " + kKey.utf8_string());
    EXPECT_EQ(openAI.body, openAIParts.body);
    EXPECT_NE(openAI.body.find("Th\xC3\xA9"), std::string::npos) << "sent as UTF-8";

    const AIRequestParts anthropicParts =
        AIRequestBuilder::Anthropic("", kKey, "Gardens", "A single word", "claude-3-haiku", 5);
    EXPECT_EQ(anthropic.method, "POST");
    EXPECT_EQ(anthropic.path, kAnthropicPath);
    EXPECT_EQ(anthropic.Header("x-api-key"), kKey.utf8_string());
    EXPECT_EQ(anthropic.Header("anthropic-version"), "2023-06-01");
    EXPECT_EQ(anthropic.Header("Content-Type"), "application/json");
    EXPECT_FALSE(anthropic.Has("Authorization"));
    EXPECT_EQ(anthropic.body, anthropicParts.body);
    std::vector<std::string> order;
    for (const auto& header : anthropic.headers)
        if (header.first == "x-api-key" || header.first == "anthropic-version" ||
            header.first == "Content-Type")
            order.push_back(header.first);
    EXPECT_EQ(order, (std::vector<std::string>{"x-api-key", "anthropic-version", "Content-Type"}));
}

TEST_F(AIAssistantTest, IdeasBecomeHexagonsOnThePageThatAsked)
{
    auto* other = new HexlumeCanvas(m_window);
    other->ApplyPreferences();
    m_host->m_current = other; // the user switched pages meanwhile
    m_service->Route(kOpenAIPath, {200, OpenAIReply("Idea one\nIdea two")});

    ASSERT_TRUE(AskOpenAI(m_canvas));
    EXPECT_TRUE(Working(m_canvas));
    ASSERT_TRUE(WaitForAnswers());

    EXPECT_FALSE(Working(m_canvas));
    ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
    EXPECT_TRUE(other->m_shapes.empty());
    for (size_t i = 0; i < 2; ++i)
    {
        const Shape* pShape = m_canvas->m_shapes[i];
        EXPECT_EQ(pShape->m_objName, "HEX");
        EXPECT_EQ(pShape->m_text, i == 0 ? "Idea one" : "Idea two");
        EXPECT_EQ(pShape->m_number, int(i) + 1);
        EXPECT_FALSE(pShape->m_selected);
    }
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_TRUE(m_canvas->m_modified);
    m_canvas->Undo();
    EXPECT_TRUE(m_canvas->m_shapes.empty()) << "one undo step for the whole answer";
}

TEST_F(AIAssistantTest, WithoutAPageTheIdeasAreShownOrGoToThePageOpenedSince)
{
    m_service->Route(kAnthropicPath, {200, R"({"content":[{"type":"text","text":"A\nB"}]})"});
    ASSERT_TRUE(AskAnthropic(nullptr));
    wxTEST_DIALOG(ASSERT_TRUE(WaitForAnswers()),
                  ExpectBox(wxString::FromUTF8("Idées du modèle"), "A\nB"));

    // What was cut is told in the same box.
    std::string ideas;
    for (size_t i = 1; i <= AIReply::kMaxIdeas + 1; ++i)
        ideas += "Idea " + std::to_string(i) + "\n";
    m_service->Route(kOpenAIPath, {200, OpenAIReply(ideas)});
    ASSERT_TRUE(AskOpenAI(nullptr));
    wxArrayString taken = wxSplit(wxString::FromUTF8(ideas), '\n');
    taken.RemoveAt(AIReply::kMaxIdeas, taken.size() - AIReply::kMaxIdeas);
    wxTEST_DIALOG(ASSERT_TRUE(WaitForAnswers()),
                  ExpectBox(wxString::FromUTF8("Idées du modèle"),
                            wxJoin(taken, '\n') +
                                wxString::Format("\n\nThe answer of the AI service held more "
                                                 "than %zu ideas: only the first %zu were taken.",
                                                 AIReply::kMaxIdeas, AIReply::kMaxIdeas)));

    // An answer without ideas says so.
    m_service->Route(kAnthropicPath, {200, R"({"content":[]})"});
    ASSERT_TRUE(AskAnthropic(nullptr));
    wxTEST_DIALOG(ASSERT_TRUE(WaitForAnswers()), ExpectErrorBox(kNoIdeas));

    // A page opened after asking receives them.
    m_service->Route(kAnthropicPath, {200, R"({"content":[{"type":"text","text":"A\nB"}]})"});
    ASSERT_TRUE(AskAnthropic(nullptr));
    m_host->m_current = m_canvas;
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_EQ(m_canvas->m_shapes.size(), 2u);
}

TEST_F(AIAssistantTest, EveryFailureIsToldWithoutTheKeyAndStopsTheAnimation)
{
    struct Case
    {
        const char* name;
        FakeService::Answer answer;
        const char* message; // the start of the box's text
    };
    const Case cases[] = {
        {"rate limit",
         {429, R"({"error":{"message":"slow down"}})"},
         "Rate limit exceeded (HTTP 429)"},
        {"overloaded", {529, ""}, "Rate limit exceeded (HTTP 529)"},
        {"wrong key",
         {401, R"({"error":"invalid key"})"},
         "The AI service refused the API key (HTTP 401)."},
        {"forbidden", {403, ""}, "The AI service refused the API key (HTTP 403)."},
        {"proxy", {407, ""}, "The AI service refused the API key (HTTP 407)."},
        {"server error", {500, "oops"}, "AI request failed (HTTP 500)"},
        {"no answer", {200, "", 0, true}, "AI request failed: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_service->Route(kOpenAIPath, c.answer);
        ASSERT_TRUE(AskOpenAI(m_canvas));
        EXPECT_TRUE(Working(m_canvas));
        wxString seen;
        wxTEST_DIALOG(ASSERT_TRUE(WaitForAnswers()), ExpectErrorStartingWith(c.message, &seen));
        EXPECT_FALSE(seen.Contains(kKey));
        EXPECT_FALSE(Working(m_canvas));
        EXPECT_TRUE(m_canvas->m_shapes.empty());
    }

    // A service that cannot be reached at all.
    wxString seen;
    ASSERT_TRUE(m_host->m_assistant.AskOpenAI("http://127.0.0.1:1", kKey, m_canvas, "Gardens",
                                              "A sentence", "gpt-4.1", 5));
    wxTEST_DIALOG(ASSERT_TRUE(WaitForAnswers()),
                  ExpectErrorStartingWith("AI request failed: ", &seen));
    EXPECT_FALSE(Working(m_canvas));
}

// Each answer that gives no ideas says why in plain words, in one box, and
// stops the animation; the parser's own message only goes to the log, below
// the levels that a window's log target shows in a box.
TEST_F(AIAssistantTest, AnswerWithoutIdeasIsToldInPlainWords)
{
    struct Case
    {
        const char* name;
        FakeService::Answer answer;
        wxString message;
        bool parseError; // "JSON parse error: ..." logged
    };
    // As long as an answer may be.
    const size_t half = AIAssistant::kMaxReplySize / 2;
    const std::string deeplyNested = std::string(half, '[') + std::string(half, ']');
    const Case cases[] = {
        {"content a number", {200, R"({"choices":[{"message":{"content":5}}]})"}, kNoIdeas, false},
        {"choices a string", {200, R"({"choices":"x"})"}, kNoIdeas, false},
        {"an array", {200, "[]"}, kNoIdeas, false},
        {"null", {200, "null"}, kNoIdeas, false},
        {"a string", {200, R"("string")"}, kNoIdeas, false},
        {"no choices", {200, R"({"choices":[]})"}, kNoIdeas, false},
        {"a null choice", {200, R"({"choices":[null]})"}, kNoIdeas, false},
        {"completion an array", {200, R"({"completion":["a"]})"}, kNoIdeas, false},
        {"content an object", {200, R"({"content":{"text":"a"}})"}, kNoIdeas, false},
        {"an empty object", {200, "{}"}, kNoIdeas, false},
        {"no reply form", {200, R"({"id":"x","object":"chat.completion"})"}, kNoIdeas, false},
        {"a text that is a number", {200, R"({"content":[{"text":5}]})"}, kUnreadable, true},
        {"a page of HTML", {200, "<html>Bad gateway</html>"}, kUnreadable, true},
        {"nothing but [", {200, std::string(AIAssistant::kMaxReplySize, '[')}, kUnreadable, true},
        {"half a million nested arrays", {200, deeplyNested}, kUnreadable, true},
        {"not UTF-8",
         {200, "{\"completion\":\"caf\xE9 cr\xE8me\"}"},
         "The answer of the AI service is not UTF-8 text: it could not be read and held no ideas.",
         false},
        {"a redirect",
         {302, "", 0, false, {{"Location", "https://elsewhere.example/v1/chat/completions"}}},
         "The AI service answered with a redirect (HTTP 302), which is not followed: no ideas "
         "came. Check the address set for the AI service.",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.m_records.clear();
        m_service->Route(kOpenAIPath, c.answer);
        ASSERT_TRUE(AskOpenAI(m_canvas));
        EXPECT_TRUE(Working(m_canvas));
        wxTEST_DIALOG(ASSERT_TRUE(WaitForAnswers()), ExpectErrorBox(c.message));
        EXPECT_FALSE(Working(m_canvas));
        EXPECT_TRUE(m_canvas->m_shapes.empty());
        EXPECT_FALSE(m_canvas->m_modified);
        EXPECT_EQ(m_log.Contains("JSON parse error: "), c.parseError);
        EXPECT_EQ(m_log.CountShowable(), 0);
    }
}

// An answer is a handful of short ideas: one line as long as an answer may
// be makes one hexagon of a short paragraph, an answer full of ideas makes as
// many hexagons as the dialog could ask for, twice over; the user is told
// what was cut.
TEST_F(AIAssistantTest, AnswerIsCutToAHandfulOfShortIdeas)
{
    // Each line break takes two bytes in JSON.
    std::string manyIdeas;
    for (size_t i = 1, escaped = 0; escaped + 64 < AIAssistant::kMaxReplySize - 100; ++i)
    {
        const std::string idea = "Idea " + std::to_string(i);
        manyIdeas += idea + "\n";
        escaped += idea.size() + 2;
    }
    struct Case
    {
        const char* name;
        std::string text;
        size_t shapes;
        wxString lastText;
        wxString message;
    };
    const Case cases[] = {
        {"one line of 8 MB", std::string(AIAssistant::kMaxReplySize - 100, 'a'), 1,
         wxString(AIReply::kMaxIdeaLength, 'a'),
         wxString::Format(
             "One idea was longer than %zu characters: it was cut after its first %zu.",
             AIReply::kMaxIdeaLength, AIReply::kMaxIdeaLength)},
        {"ideas up to the limit", manyIdeas, AIReply::kMaxIdeas,
         wxString::Format("Idea %zu", AIReply::kMaxIdeas),
         wxString::Format("The answer of the AI service held more than %zu ideas: only the first "
                          "%zu were taken.",
                          AIReply::kMaxIdeas, AIReply::kMaxIdeas)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string body = OpenAIReply(c.text);
        ASSERT_LE(body.size(), AIAssistant::kMaxReplySize);
        m_service->Route(kOpenAIPath, {200, body});
        ASSERT_TRUE(AskOpenAI(m_canvas));
        wxTEST_DIALOG(ASSERT_TRUE(WaitForAnswers()),
                      ExpectBox("Warning", c.message, wxID_OK, wxICON_WARNING));
        EXPECT_FALSE(Working(m_canvas));
        ASSERT_EQ(m_canvas->m_shapes.size(), c.shapes);
        // Lengths first: a failure would print texts of megabytes.
        const wxString& last = m_canvas->m_shapes.back()->m_text;
        ASSERT_EQ(last.length(), c.lastText.length());
        EXPECT_TRUE(last == c.lastText);
        m_canvas->Undo();
        EXPECT_TRUE(m_canvas->m_shapes.empty());
    }
}

// The most an answer can usefully hold is as many ideas as are taken, each as
// long as an idea may be and written with JSON's longest escapes (a character
// beyond the BMP as two "\uXXXX"), in the envelope of a service's answer:
// such an answer is read whole. An answer of 8 MB is not: reading stops at
// the limit, sent with its length or without (as the services send theirs),
// and the user is told in one box; nothing on the page changes.
TEST_F(AIAssistantTest, AnswerLongerThanIdeasCanBeIsNotRead)
{
    const size_t longestEscaped = AIReply::kMaxIdeas * AIReply::kMaxIdeaLength * 12;
    EXPECT_GE(AIAssistant::kMaxReplySize, longestEscaped);
    EXPECT_LE(AIAssistant::kMaxReplySize, 2 * longestEscaped);

    std::string fullest;
    const std::string emojiIdea =
        wxString(AIReply::kMaxIdeaLength, wxUniChar(0x1F331)).utf8_string();
    for (size_t i = 0; i < AIReply::kMaxIdeas; ++i)
        fullest += emojiIdea + "\n";
    const nlohmann::json envelope = {
        {"id", "chatcmpl-" + std::string(29, 'x')},
        {"object", "chat.completion"},
        {"created", 1760000000},
        {"model", "gpt-4.1-nano-2025-04-14"},
        {"choices",
         {{{"index", 0},
           {"message", {{"role", "assistant"}, {"content", fullest}, {"refusal", nullptr}}},
           {"logprobs", nullptr},
           {"finish_reason", "stop"}}}},
        {"usage", {{"prompt_tokens", 70}, {"completion_tokens", 1500}, {"total_tokens", 1570}}},
        {"service_tier", "default"},
        {"system_fingerprint", "fp_" + std::string(10, 'f')}};
    const std::string fullestBody = envelope.dump(-1, ' ', true);
    ASSERT_GT(fullestBody.size(), longestEscaped);
    m_service->Route(kOpenAIPath, {200, fullestBody, 0, false, {}, true});
    ASSERT_TRUE(AskOpenAI(m_canvas));
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_EQ(m_host->m_bytesReceived, fullestBody.size());
    ASSERT_EQ(m_canvas->m_shapes.size(), AIReply::kMaxIdeas);
    EXPECT_EQ(m_canvas->m_shapes.back()->m_text.utf8_string(), emojiIdea);
    m_canvas->Undo();
    m_canvas->m_modified = false;

    std::string manyIdeas;
    for (int i = 1; i <= 600000; ++i)
        manyIdeas += "Idea " + std::to_string(i) + "\n";
    struct Case
    {
        const char* name;
        std::string text;
    };
    const Case cases[] = {{"one idea line of 8 MB", std::string(8000000, 'a')},
                          {"600,000 short ideas", manyIdeas}};
    const wxString tooLong = wxString::Format(
        "The answer of the AI service is longer than any answer of ideas can be (more than %zu "
        "KB): it was not read, and no ideas came.",
        AIAssistant::kMaxReplySize / 1024);
    for (const Case& c : cases)
    {
        for (const bool unsized : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (unsized ? ", without its length" : ", sized"));
            m_log.m_records.clear();
            m_service->Route(kOpenAIPath, {200, OpenAIReply(c.text), 0, false, {}, unsized});
            ASSERT_TRUE(AskOpenAI(m_canvas));
            EXPECT_TRUE(Working(m_canvas));
            wxTEST_DIALOG(ASSERT_TRUE(WaitForAnswers()), ExpectErrorBox(tooLong));
            EXPECT_LE(m_host->m_bytesReceived, AIAssistant::kMaxReplySize);
            EXPECT_FALSE(Working(m_canvas));
            EXPECT_TRUE(m_canvas->m_shapes.empty());
            EXPECT_FALSE(m_canvas->m_modified);
            EXPECT_EQ(m_log.CountShowable(), 0);
        }
    }
}

// Two requests of one page: the animation runs until the last has ended.
TEST_F(AIAssistantTest, AnimationRunsUntilThePagesLastRequestEnds)
{
    m_service->Route(kAnthropicPath, {200, "{}", 30});
    m_service->Route(kOpenAIPath, {200, OpenAIReply("Quick idea")});
    ASSERT_TRUE(AskAnthropic(m_canvas));
    ASSERT_TRUE(PumpUntil([this] { return m_service->Requests().size() == 1; }));
    ASSERT_TRUE(AskOpenAI(m_canvas));
    ASSERT_TRUE(PumpUntil([this] { return m_canvas->m_shapes.size() == 1; }));
    EXPECT_TRUE(Working(m_canvas));

    // The stalled service goes away: the second request fails.
    wxString seen;
    wxTEST_DIALOG(
        {
            m_service.reset();
            ASSERT_TRUE(WaitForAnswers());
        },
        ExpectErrorStartingWith("AI request failed: ", &seen));
    EXPECT_FALSE(Working(m_canvas));
}

// A page closed while its request runs, or an assistant that goes, ends the
// request without a word.
TEST_F(AIAssistantTest, RequestsEndQuietlyWhenTheirPageOrAssistantGoes)
{
    m_service->Route("*", {200, "{}", 30});
    auto* page = new HexlumeCanvas(m_window);
    page->ApplyPreferences();
    ASSERT_TRUE(AskOpenAI(page));
    ASSERT_TRUE(PumpUntil([this] { return m_service->Requests().size() == 1; }));
    page->Destroy();
    ASSERT_TRUE(WaitForAnswers());
    ASSERT_TRUE(PumpUntil([] { return WebSession::GetDefault().GetActiveCount() == 0; }));

    ASSERT_TRUE(AskOpenAI(m_canvas));
    ASSERT_TRUE(AskOpenAI(nullptr));
    ASSERT_TRUE(PumpUntil([this] { return m_service->Requests().size() == 3; }));
    m_host.reset();
    ASSERT_TRUE(PumpUntil([] { return WebSession::GetDefault().GetActiveCount() == 0; }));
    PumpEvents(50);
}

TEST_F(AIAssistantTest, MissingKeySendsNothing)
{
    wxTEST_DIALOG(EXPECT_FALSE(m_host->m_assistant.AskOpenAI(m_service->BaseUrl(), "", m_canvas,
                                                             "t", "A sentence", "gpt-4.1", 5)),
                  ExpectErrorBox("No valid OpenAI Key!!"));
    wxTEST_DIALOG(EXPECT_FALSE(m_host->m_assistant.AskAnthropic(m_service->BaseUrl(), "", m_canvas,
                                                                "t", "A sentence", "x", 5)),
                  ExpectErrorBox("No valid Anthropic API Key!!"));
    EXPECT_FALSE(Working(m_canvas));
    PumpEvents(50);
    EXPECT_TRUE(m_service->Requests().empty());
    EXPECT_EQ(m_host->m_assistant.GetPendingCount(), 0u);
}
