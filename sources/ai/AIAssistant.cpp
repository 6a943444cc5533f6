/*
 * Sends a page's request for ideas to an AI web service and turns the answer into shapes on that
 * page. AskQuestion gathers the theme, format, model, count and keys from a dialog. The Ask
 * methods check the key and hand built request parts to Send, which starts the page's waiting
 * animation, keeps a Pending record and starts a POST. OnRequestState, fed with the request state
 * events, finds the matching record and removes it, then reports a failure or reads the body
 * through AIReply and adds the ideas as shapes. A page's animation stops only when no request of
 * that page is left pending.
 */
#include "ai/AIAssistant.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stream.h>
#include <wx/textctrl.h>
#include <wx/tracker.h>

#include <algorithm>

#include "ai/AIDlg.h"
#include "ai/AIReply.h"
#include "ai/AIRequestBuilder.h"
#include "canvas/HexlumeCanvas.h"
#include "platform/WebRequestEvent.h"
#include "platform/WebSession.h"

namespace
{

// The smallest key any of the services hands out.
constexpr size_t kMinKeyLength = 50;

// The box is modal: the call returns only once the user closes it.
void ShowError(const wxString& message)
{
    wxMessageBox(message, "Error", wxOK | wxICON_ERROR);
}

// Integer division by 1024: a limit of 262144 bytes reads as 256.
wxString TooLongMessage()
{
    return wxString::Format("The answer of the AI service is longer than any answer of ideas can "
                            "be (more than %zu KB): it was not read, and no ideas came.",
                            AIAssistant::kMaxReplySize / 1024);
}

// The message for a request that ended without an answer to read, or empty
// for one that completed with one. Never names the key.
wxString FailureMessage(const WebRequestEvent& event)
{
    // With no response object the status is 0, which sends the failure cases to the error
    // description at the end.
    const int status = event.GetResponse().IsOk() ? event.GetResponse().GetStatus() : 0;
    switch (event.GetState())
    {
    // A completed request with a 2xx or 4xx status gives an empty text here; only 300 to 399 count
    // as a failure. For example 301 gives the redirect message.
    case WebRequest::State_Completed:
        // Redirects are not followed (the key would go along): the address
        // set for the service is most likely an old one.
        if (status >= 300 && status < 400)
            return wxString::Format("The AI service answered with a redirect (HTTP %d), which is "
                                    "not followed: no ideas came. Check the address set for the "
                                    "AI service.",
                                    status);
        return wxString();
    case WebRequest::State_Cancelled:
        return "AI request cancelled.";
    case WebRequest::State_Unauthorized:
    case WebRequest::State_Failed:
        // The size limit is tested first, so an answer that was too large is reported as such and
        // not by its status.
        if (event.GetRequest().IsTooLarge())
            return TooLongMessage();
        // Checked in this order: 429 or 529 gives a rate limit, 401, 403 or 407 a refused key, any
        // other non-zero status such as 500 a plain HTTP failure, and 0 the transport's error
        // text.
        if (status == 429 || status == 529)
            return wxString::Format("Rate limit exceeded (HTTP %d)", status);
        if (status == 401 || status == 403 || status == 407)
            return wxString::Format("The AI service refused the API key (HTTP %d).", status);
        if (status != 0)
            return wxString::Format("AI request failed (HTTP %d)", status);
        return wxString::Format("AI request failed: %s", event.GetErrorDescription());
    // Idle and Active also land here, but OnRequestState filters them out before calling.
    default:
        return wxString();
    }
}

// The whole stream.
std::string ReadBody(wxInputStream& stream)
{
    // Sizes the buffer from the reported length, reads once, then trims to the count actually
    // read, so a short read leaves no trailing zero bytes. A stream reporting no positive length
    // gets no Read call.
    const wxFileOffset size = stream.GetLength();
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (!bytes.empty())
        stream.Read(&bytes[0], bytes.size());
    bytes.resize(stream.LastRead());
    return bytes;
}

// Why an answer added nothing, or empty when it gave ideas.
wxString NoIdeasMessage(const AIReply::Reading& reading)
{
    // Any outcome not listed, including one that gave ideas, yields an empty text.
    switch (reading.outcome)
    {
    case AIReply::Reading::NoIdeas:
        return "The answer of the AI service held no ideas.";
    case AIReply::Reading::Unreadable:
        return "The answer of the AI service could not be read: it held no ideas.";
    case AIReply::Reading::NotUtf8:
        return "The answer of the AI service is not UTF-8 text: it could not be read and held "
               "no ideas.";
    case AIReply::Reading::TooLong:
        return TooLongMessage();
    default:
        return wxString();
    }
}

// What was cut from an answer that gave ideas, or empty when nothing was.
wxString CutMessage(const AIReply::Reading& reading)
{
    // Both notes can appear, joined by a newline. The wording follows the count: shortened 3 gives
    // "3 ideas were longer than ...".
    wxString message;
    if (reading.tooMany)
        message = wxString::Format("The answer of the AI service held more than %zu ideas: only "
                                   "the first %zu were taken.",
                                   AIReply::kMaxIdeas, AIReply::kMaxIdeas);
    if (reading.shortened > 0)
    {
        if (!message.empty())
            message += "\n";
        message +=
            reading.shortened == 1
                ? wxString::Format("One idea was longer than %zu characters: it was cut after "
                                   "its first %zu.",
                                   AIReply::kMaxIdeaLength, AIReply::kMaxIdeaLength)
                : wxString::Format("%zu ideas were longer than %zu characters: each was cut "
                                   "after its first %zu.",
                                   reading.shortened, AIReply::kMaxIdeaLength,
                                   AIReply::kMaxIdeaLength);
    }
    return message;
}

} // namespace

// One running request and the page it was sent for. The record registers
// itself with the page, so that it hears when the page is destroyed: the
// request is then cancelled and its end passes unseen.
struct AIAssistant::Pending : public wxTrackerNode
{
    // m_hadPage remembers that a page was given, so OnRequestState can tell a request sent without
    // a page from one whose page pointer is in use.
    Pending(const WebRequest& request, HexlumeCanvas* page)
        : m_request(request), m_page(page), m_hadPage(page != nullptr)
    {
        if (m_page)
            m_page->AddNode(this);
    }
    // Unregisters only while the page lives; OnObjectDestroy nulls m_page so a destroyed page is
    // never touched.
    ~Pending() override
    {
        if (m_page)
            m_page->RemoveNode(this);
    }
    // Called by the page while it is being destroyed. Any state event that follows the cancel is
    // dropped because m_quiet is set.
    void OnObjectDestroy() override
    {
        m_page = nullptr;
        m_quiet = true;
        m_request.Cancel();
    }

    WebRequest m_request;
    HexlumeCanvas* m_page;
    bool m_hadPage;
    bool m_quiet = false;
};

// Request events are sent to requestHandler, not to this object.
AIAssistant::AIAssistant(wxEvtHandler* requestHandler) : m_handler(requestHandler) {}

// Each record then goes with m_pending and unregisters from its page.
AIAssistant::~AIAssistant()
{
    // Nobody is left to hear the answers: they end without a word.
    for (const auto& pending : m_pending)
    {
        pending->m_quiet = true;
        pending->m_request.Cancel();
    }
}

std::optional<AIQuestion> AIAssistant::AskQuestion(wxWindow* parent, AIKeys& keys)
{
    // keys[0] is read, so keys must not be empty.
    AIDlg dlg(parent);
    for (size_t i = 0; i < keys.size(); ++i)
        dlg.m_apiKeys[i] = keys[i];
    dlg.m_apiKeyCtrl->SetValue(keys[0]);
    // On cancel, or with an empty theme, nothing is returned and keys are left as they were. Only
    // a question with a theme writes the dialog's keys back.
    if (dlg.ShowModal() != wxID_OK)
        return std::nullopt;

    AIQuestion question;
    question.theme = dlg.m_questionCtrl->GetValue();
    // An empty format or agent from the dialog falls back to a built-in default.
    question.answerFormat =
        dlg.m_answerFormat.empty() ? wxString("A short phrase") : dlg.m_answerFormat;
    question.model = dlg.m_model;
    question.count = dlg.m_answerCount;
    question.agent = dlg.m_agent.empty() ? wxString("ChatGPT") : dlg.m_agent;
    if (question.theme.empty())
        return std::nullopt;
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = dlg.m_apiKeys[i];
    return question;
}

// An empty key fails without a message. Spaces are trimmed at both ends, and CR and LF are removed
// anywhere. A key that is blank only after this is reported as empty, and one under kMinKeyLength
// characters is rejected, so 49 characters fail and 50 pass. The key is replaced by the cleaned
// text only on success.
bool AIAssistant::ValidateApiKey(wxString& key)
{
    if (key.empty())
        return false;
    wxString cleaned = key;
    cleaned.Trim(true).Trim(false);
    cleaned.Replace("\r", "");
    cleaned.Replace("\n", "");
    if (cleaned.empty())
    {
        ShowError("API Key is empty after cleaning.");
        return false;
    }
    if (cleaned.length() < kMinKeyLength)
    {
        ShowError("API Key seems too short.");
        return false;
    }
    key = cleaned;
    return true;
}

// Always shows an error box, with an empty key or not.
void AIAssistant::CheckKey(const wxString& serviceName, const wxString& key)
{
    if (key.empty())
        ShowError(wxString::Format("No valid %s API Key!!", serviceName));
    else
        // Nothing is sent: silence would read as a request under way.
        ShowError(wxString::Format("%s cannot be asked by this version of Hexlume Pro: no "
                                   "request was sent. Choose ChatGPT or Claude.",
                                   serviceName));
}

// An empty key gives an error and false with nothing sent; otherwise the result is Send's.
bool AIAssistant::AskOpenAI(const wxString& baseUrl, const wxString& key, HexlumeCanvas* page,
                            const wxString& theme, const wxString& answerFormat,
                            const wxString& model, int count)
{
    if (key.empty())
    {
        ShowError("No valid OpenAI Key!!");
        return false;
    }
    return Send(AIRequestBuilder::OpenAI(baseUrl, key, theme, answerFormat, model, count), page);
}

bool AIAssistant::AskAnthropic(const wxString& baseUrl, const wxString& key, HexlumeCanvas* page,
                               const wxString& theme, const wxString& answerFormat,
                               const wxString& model, int count)
{
    if (key.empty())
    {
        ShowError("No valid Anthropic API Key!!");
        return false;
    }
    return Send(AIRequestBuilder::Anthropic(baseUrl, key, theme, answerFormat, model, count), page);
}

// Both early failures return before StartAnim, so no animation is left running without a request.
bool AIAssistant::Send(const AIRequestParts& parts, HexlumeCanvas* page)
{
    WebSession& session = WebSession::GetDefault();
    if (!session.IsOpened())
    {
        ShowError("Failed to create a web session.");
        return false;
    }
    WebRequest request = session.CreateRequest(m_handler, parts.url);
    if (!request.IsOk())
    {
        ShowError("Failed to create a web request.");
        return false;
    }
    if (page)
        page->StartAnim();
    request.SetMethod("POST");
    for (const auto& [name, value] : parts.headers)
        request.SetHeader(name, value);
    // The UTF-8 body becomes a wxString and is encoded back to UTF-8 when sent, so non-ASCII text
    // survives.
    request.SetData(wxString::FromUTF8(parts.body.data(), parts.body.size()), "application/json",
                    wxConvUTF8);
    request.SetTimeouts(kConnectTimeoutMs, kTimeoutMs);
    // An answer over this size fails; FailureMessage detects this through IsTooLarge.
    request.SetMaxResponseSize(kMaxReplySize);
    // The record is stored before Start, so OnRequestState can find it whenever the request's
    // events arrive.
    m_pending.push_back(std::make_unique<Pending>(request, page));
    request.Start();
    return true;
}

// A record whose page was destroyed holds null and so matches no page.
bool AIAssistant::HasPendingFor(const HexlumeCanvas* page) const
{
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [page](const auto& pending) { return pending->m_page == page; });
}

// The finished record is already erased when this runs: with two requests pending for a page, the
// first to end leaves the animation running.
void AIAssistant::StopAnimation(HexlumeCanvas* page)
{
    if (page && !HasPendingFor(page))
        page->StopAnim();
}

// Idle and Active leave the record in place. Events for requests that have no record are ignored.
void AIAssistant::OnRequestState(WebRequestEvent& event, HexlumeCanvas* currentPage)
{
    const WebRequest::State state = event.GetState();
    if (state == WebRequest::State_Idle || state == WebRequest::State_Active)
        return;
    const auto found =
        std::find_if(m_pending.begin(), m_pending.end(),
                     [&event](const auto& p) { return p->m_request == event.GetRequest(); });
    if (found == m_pending.end())
        return;
    // Moved out and erased before any box can open, so the record is no longer in m_pending while
    // errors show; it is destroyed at return, unregistering from its page.
    const std::unique_ptr<Pending> pending = std::move(*found);
    m_pending.erase(found);
    if (pending->m_quiet)
        return;
    HexlumeCanvas* asker = pending->m_page;

    const wxString failure = FailureMessage(event);
    // A non-completed state with no message, such as an unlisted state, still stops the animation
    // silently.
    if (state != WebRequest::State_Completed || !failure.empty())
    {
        StopAnimation(asker);
        if (!failure.empty())
            ShowError(failure);
        return;
    }

    // One answer gives one box, in plain words: what went wrong inside goes
    // to the log below the levels that the window's log target shows as a
    // box (it would open a second one, over the first).
    const WebResponse response = event.GetResponse();
    wxInputStream* stream = response.IsOk() ? response.GetStream() : nullptr;
    if (!stream || !stream->IsOk())
    {
        wxLogDebug(response.IsOk() ? "Response stream invalid" : "Invalid response object!");
        StopAnimation(asker);
        AIReply::Reading unread;
        unread.outcome = AIReply::Reading::Unreadable;
        ShowError(NoIdeasMessage(unread));
        return;
    }

    // Ideas are read even when the outcome is not a success; the error text goes only to the debug
    // log.
    const AIReply::Reading reading = AIReply::Read(ReadBody(*stream));
    if (reading.outcome == AIReply::Reading::Unreadable)
        wxLogDebug("JSON parse error: %s", reading.error);
    const wxArrayString& ideas = reading.ideas;

    // The page that asked, or with none open then, the page in front now.
    HexlumeCanvas* target = pending->m_hadPage ? asker : currentPage;
    if (target)
    {
        target->AddShapes(ideas, 1, false);
        StopAnimation(target);
        target->Refresh(true);
    }

    const wxString noIdeas = NoIdeasMessage(reading);
    const wxString cut = CutMessage(reading);
    // A no-ideas error comes first. Otherwise, with no target page, the ideas go into one box
    // together with any cut note, and a page that got its ideas shows only a cut warning.
    if (!noIdeas.empty())
        ShowError(noIdeas);
    else if (!target)
        // The ideas and what was cut from them, in the one box.
        wxMessageBox(cut.empty() ? wxJoin(ideas, '\n') : wxJoin(ideas, '\n') + "\n\n" + cut,
                     wxString::FromUTF8("Idées du modèle"), wxOK | wxCENTRE);
    else if (!cut.empty())
        wxMessageBox(cut, "Warning", wxOK | wxICON_WARNING);
}
