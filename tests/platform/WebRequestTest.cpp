// The program's web requests against real local services: how each way a
// request can end shows in its states, that events come through the
// handler's queue on the main thread and never from inside Start, what goes
// on the wire, certificate checking, and requests that end quietly.
#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/thread.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeService.h"
#include "TestUtil.h"
#include "platform/WebRequestEvent.h"
#include "platform/WebSession.h"

namespace
{

// Remembers every state event it gets.
class RecordingHandler : public wxEvtHandler
{
public:
    struct Seen
    {
        WebRequest::State state;
        int id;
        bool hasResponse;
        int status;
        std::string body;
        wxString error;
        bool onMainThread;
    };

    RecordingHandler() { Bind(EVT_WEBREQUEST_STATE, &RecordingHandler::OnState, this); }

    bool Ended() const
    {
        if (m_seen.empty())
            return false;
        const WebRequest::State last = m_seen.back().state;
        return last != WebRequest::State_Idle && last != WebRequest::State_Active;
    }
    std::vector<WebRequest::State> States() const
    {
        std::vector<WebRequest::State> states;
        for (const Seen& seen : m_seen)
            states.push_back(seen.state);
        return states;
    }

    std::vector<Seen> m_seen;

private:
    void OnState(WebRequestEvent& event)
    {
        const WebResponse& response = event.GetResponse();
        m_seen.push_back({event.GetState(), event.GetId(), response.IsOk(), response.GetStatus(),
                          response.GetBody(), event.GetErrorDescription(), wxThread::IsMain()});
    }
};

using State = WebRequest::State;

class WebRequestTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_service.Started()); }

    // Starts a GET of url and waits until it ended.
    WebRequest Fetch(const wxString& url, long timeoutMs = 0, size_t maxSize = 0)
    {
        WebRequest request = WebSession::GetDefault().CreateRequest(&m_handler, url, 7001);
        EXPECT_TRUE(request.IsOk());
        if (timeoutMs)
            request.SetTimeouts(2000, timeoutMs);
        if (maxSize)
            request.SetMaxResponseSize(maxSize);
        request.Start();
        // Nothing is delivered from inside Start.
        EXPECT_TRUE(m_handler.m_seen.empty());
        EXPECT_TRUE(PumpUntil([this] { return m_handler.Ended(); }));
        return request;
    }

    FakeService m_service;
    RecordingHandler m_handler;
};

} // namespace

// Each way a request can end, as its events and its final state show it.
TEST_F(WebRequestTest, StatesOfEveryEnding)
{
    struct Case
    {
        const char* name;
        FakeService::Answer answer;
        State state;
        int status; // 0: no response
        std::string body;
        long timeoutMs = 0;
        size_t maxSize = 0;
    };
    // 2 MB of headers: libcurl reads no more than 300 KB of them.
    std::vector<std::pair<std::string, std::string>> flood;
    for (int i = 0; i < 2000; ++i)
        flood.emplace_back("X-Flood-" + std::to_string(i), std::string(1000, 'v'));
    const Case cases[] = {
        {"ok", {200, "hello"}, State::State_Completed, 200, "hello"},
        {"not modified", {304, ""}, State::State_Completed, 304, ""},
        {"not found", {404, "missing"}, State::State_Failed, 404, "missing"},
        {"rate limit",
         {429, "{\"error\":\"slow down\"}"},
         State::State_Failed,
         429,
         "{\"error\":\"slow down\"}"},
        {"server error", {500, "oops"}, State::State_Failed, 500, "oops"},
        {"refused key", {401, "who?"}, State::State_Unauthorized, 401, "who?"},
        {"proxy key", {407, ""}, State::State_Unauthorized, 407, ""},
        {"no answer", {200, "", 0, true}, State::State_Failed, 0, ""},
        {"stalled", {200, "late", 30}, State::State_Failed, 0, "", 700},
        {"too large", {200, std::string(5000, 'x')}, State::State_Failed, 0, "", 0, 1000},
        {"too large unsized",
         {200, std::string(5000, 'x'), 0, false, {}, true},
         State::State_Failed,
         0,
         "",
         0,
         1000},
        {"at the cap",
         {200, std::string(1000, 'x')},
         State::State_Completed,
         200,
         std::string(1000, 'x'),
         0,
         1000},
        {"at the cap unsized",
         {200, std::string(1000, 'x'), 0, false, {}, true},
         State::State_Completed,
         200,
         std::string(1000, 'x'),
         0,
         1000},
        {"header flood", {200, "x", 0, false, flood}, State::State_Failed, 0, ""},
        // A redirection is the answer: it is never followed (a key header
        // must not travel to another host).
        {"moved",
         {302, "moved", 0, false, {{"Location", "/ok"}}},
         State::State_Completed,
         302,
         "moved"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_handler.m_seen.clear();
        wxString path = wxString("/") + c.name;
        path.Replace(" ", "-");
        m_service.Route(path, c.answer);
        const WebRequest request = Fetch(m_service.BaseUrl() + path, c.timeoutMs, c.maxSize);

        EXPECT_EQ(m_handler.States(), (std::vector<State>{State::State_Active, c.state}));
        EXPECT_EQ(request.GetState(), c.state);
        const RecordingHandler::Seen& last = m_handler.m_seen.back();
        EXPECT_EQ(last.id, 7001);
        EXPECT_EQ(last.hasResponse, c.status != 0);
        EXPECT_EQ(last.status, c.status);
        EXPECT_EQ(last.body, c.body);
        EXPECT_EQ(request.GetResponse().GetStatus(), c.status);
        // A body over the limit is not read to its end, whether its length
        // came first or not.
        const bool tooLarge = std::string(c.name).rfind("too large", 0) == 0;
        EXPECT_EQ(request.IsTooLarge(), tooLarge);
        if (tooLarge)
        {
            EXPECT_LE(request.GetBytesReceived(), c.maxSize);
        }
        else
        {
            EXPECT_EQ(request.GetBytesReceived(), c.body.size());
        }
        if (c.state == State::State_Failed)
        {
            EXPECT_FALSE(last.error.empty());
        }
        for (const auto& seen : m_handler.m_seen)
        {
            EXPECT_TRUE(seen.onMainThread);
        }
    }
    EXPECT_EQ(WebSession::GetDefault().GetActiveCount(), 0u);
}

TEST_F(WebRequestTest, RefusedPortFailsWithoutResponse)
{
    // Nothing listens on port 1 of the loopback address.
    const WebRequest request = Fetch("http://127.0.0.1:1/");
    EXPECT_EQ(m_handler.States(), (std::vector<State>{State::State_Active, State::State_Failed}));
    EXPECT_FALSE(request.GetResponse().IsOk());
    EXPECT_FALSE(m_handler.m_seen.back().error.empty());
}

TEST_F(WebRequestTest, CancelEndsTheRequestOnce)
{
    m_service.Route("/slow", {200, "late", 30});
    WebRequest request =
        WebSession::GetDefault().CreateRequest(&m_handler, m_service.BaseUrl() + "/slow");
    request.Start();
    ASSERT_TRUE(PumpUntil([this] { return !m_service.Requests().empty(); }));
    const size_t before = m_handler.m_seen.size();
    request.Cancel();
    EXPECT_EQ(m_handler.m_seen.size(), before) << "delivered from inside Cancel";
    EXPECT_EQ(request.GetState(), State::State_Cancelled);
    ASSERT_TRUE(PumpUntil([this] { return m_handler.Ended(); }));
    PumpEvents(100);
    EXPECT_EQ(m_handler.States(),
              (std::vector<State>{State::State_Active, State::State_Cancelled}));
    EXPECT_EQ(WebSession::GetDefault().GetActiveCount(), 0u);
    // A second cancel changes nothing.
    request.Cancel();
    PumpEvents(50);
    EXPECT_EQ(m_handler.m_seen.size(), 2u);
}

// What the service receives: the method, the headers in their order with the
// last value of a header set twice, and the body's bytes.
TEST_F(WebRequestTest, SendsMethodHeadersAndBody)
{
    m_service.Route("/post", {200, "{}"});
    WebRequest request =
        WebSession::GetDefault().CreateRequest(&m_handler, m_service.BaseUrl() + "/post");
    request.SetMethod("POST");
    request.SetHeader("Content-Type", "text/plain");
    request.SetHeader("X-First", "1");
    request.SetData(wxString::FromUTF8("{\"theme\":\"été\"}"), "application/json");
    request.Start();
    ASSERT_TRUE(PumpUntil([this] { return m_handler.Ended(); }));

    const auto requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/post");
    EXPECT_EQ(requests[0].body, "{\"theme\":\"\xC3\xA9t\xC3\xA9\"}");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("X-First"), "1");
    EXPECT_FALSE(requests[0].Has("Expect"));
    EXPECT_FALSE(requests[0].Has("Authorization"));
    // Content-Type keeps the place it was first given.
    std::vector<std::string> names;
    for (const auto& header : requests[0].headers)
        if (header.first == "Content-Type" || header.first == "X-First")
            names.push_back(header.first);
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Type", "X-First"}));
}

// Requests that can never be sent fail, without a connection and through
// the queue like every other ending.
TEST_F(WebRequestTest, RefusesUnsafeRequestsWithoutSending)
{
    const wxString port = wxString::Format("%d", m_service.Port());
    struct Case
    {
        const char* name;
        wxString url;
        wxString headerValue;
    };
    const Case cases[] = {
        {"plain http to a name", "http://localhost:" + port + "/", "x"},
        {"plain http elsewhere", "http://192.0.2.1/", "x"},
        {"plain http, another loopback address", "http://127.0.0.2:" + port + "/", "x"},
        {"plain http, a name beginning alike", "http://127.0.0.1.example:" + port + "/", "x"},
        {"plain http, the loopback address as user", "http://127.0.0.1@localhost:" + port + "/",
         "x"},
        {"plain http, the loopback address in the path", "http://localhost:" + port + "/127.0.0.1",
         "x"},
        {"another scheme", "ftp://127.0.0.1:" + port + "/", "x"},
        {"header with a line break", m_service.BaseUrl() + "/", "x\r\nX-Injected: 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_handler.m_seen.clear();
        WebRequest request = WebSession::GetDefault().CreateRequest(&m_handler, c.url);
        ASSERT_TRUE(request.IsOk());
        request.SetHeader("X-Value", c.headerValue);
        request.Start();
        EXPECT_TRUE(m_handler.m_seen.empty());
        ASSERT_TRUE(PumpUntil([this] { return m_handler.Ended(); }));
        EXPECT_EQ(m_handler.States(), std::vector<State>{State::State_Failed});
    }
    EXPECT_TRUE(m_service.Requests().empty());
    EXPECT_FALSE(WebSession::IsAllowedUrl("http://localhost/"));
    EXPECT_TRUE(WebSession::IsAllowedUrl("http://[::1]:8080/"));
    EXPECT_TRUE(WebSession::IsAllowedUrl("HTTP://127.0.0.1:8080/"));
    EXPECT_FALSE(WebSession::IsAllowedUrl("http://[::2]:8080/"));
    EXPECT_TRUE(WebSession::IsAllowedUrl("https://api.openai.com"));
    EXPECT_FALSE(WebSession::IsAllowedUrl("api.openai.com"));
    EXPECT_FALSE(WebSession::IsAllowedUrl(""));
}

// A request whose handler goes ends quietly; a session that goes ends its
// requests without events and without waiting for them.
TEST_F(WebRequestTest, RequestsEndQuietlyWhenTheirHandlerOrSessionGoes)
{
    m_service.Route("/slow", {200, "late", 30});
    {
        auto handler = std::make_unique<RecordingHandler>();
        WebRequest request =
            WebSession::GetDefault().CreateRequest(handler.get(), m_service.BaseUrl() + "/slow");
        request.Start();
        ASSERT_TRUE(PumpUntil([this] { return !m_service.Requests().empty(); }));
        handler.reset();
        ASSERT_TRUE(PumpUntil([] { return WebSession::GetDefault().GetActiveCount() == 0; }));
        EXPECT_EQ(request.GetState(), State::State_Cancelled);
    }

    auto session = std::make_unique<WebSession>();
    WebRequest request = session->CreateRequest(&m_handler, m_service.BaseUrl() + "/slow");
    request.Start();
    ASSERT_TRUE(PumpUntil([this] { return m_service.Requests().size() == 2; }));
    session.reset();
    PumpEvents(100);
    EXPECT_EQ(m_handler.States(), std::vector<State>{State::State_Active});
    EXPECT_EQ(request.GetState(), State::State_Cancelled);
}

// Over TLS the service's certificate is always checked: a throw-away
// authority given to the session is trusted, an unknown one is refused.
TEST(WebRequestTls, ChecksTheServersCertificate)
{
    FakeService service(FakeService::Scheme::Https);
    ASSERT_TRUE(service.Started());
    service.Route("*", {200, "secure"});
    RecordingHandler handler;

    {
        WebRequest request = WebSession::GetDefault().CreateRequest(&handler, service.BaseUrl());
        request.Start();
        ASSERT_TRUE(PumpUntil([&] { return handler.Ended(); }));
        EXPECT_EQ(request.GetState(), State::State_Failed);
        EXPECT_FALSE(request.GetResponse().IsOk());
        EXPECT_TRUE(service.Requests().empty());
    }

    TrustCertificate trust(service.CertificateFile());
    handler.m_seen.clear();
    WebRequest request = WebSession::GetDefault().CreateRequest(&handler, service.BaseUrl() + "/");
    request.Start();
    ASSERT_TRUE(PumpUntil([&] { return handler.Ended(); }));
    EXPECT_EQ(request.GetState(), State::State_Completed);
    EXPECT_EQ(request.GetResponse().GetBody(), "secure");
    EXPECT_EQ(service.Requests().size(), 1u);
}

// A certificate from a trusted authority is still refused when it was made
// for another host than the one asked.
TEST(WebRequestTls, RefusesACertificateForAnotherHost)
{
    FakeService service(FakeService::Scheme::Https, "DNS:other.example");
    ASSERT_TRUE(service.Started());
    service.Route("*", {200, "secure"});
    TrustCertificate trust(service.CertificateFile());
    RecordingHandler handler;
    WebRequest request = WebSession::GetDefault().CreateRequest(&handler, service.BaseUrl() + "/");
    request.Start();
    ASSERT_TRUE(PumpUntil([&] { return handler.Ended(); }));
    EXPECT_EQ(request.GetState(), State::State_Failed);
    EXPECT_FALSE(request.GetResponse().IsOk());
    EXPECT_FALSE(handler.m_seen.back().error.empty());
    EXPECT_TRUE(service.Requests().empty());
}
