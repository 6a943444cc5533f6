/*
 * Carries one request through its life. Start checks the session and the address, Prepare turns
 * the settings into a libcurl easy handle, and the session drives it until Finish or Cancel ends
 * it; Detach ends it without an event when the session goes. OnHeader and OnBody fill a fresh
 * shared answer while libcurl runs, and Finish publishes it as m_response only when no transfer
 * error occurred. Every state change that is reported goes through SetState, which queues one
 * event holding a handle to this transfer. ReleaseEasy clears its pointers after freeing, so
 * calling it again does nothing.
 */
#include "platform/WebTransfer.h"

#include <wx/app.h>
#include <wx/event.h>

#include <curl/curl.h>

#include "platform/WebRequestEvent.h"
#include "platform/WebSession.h"

namespace
{

CURL* Easy(void* handle)
{
    return static_cast<CURL*>(handle);
}

// A header line as the server sent it, without its line end.
wxString HeaderText(const char* data, size_t size)
{
    while (size > 0 && (data[size - 1] == '\n' || data[size - 1] == '\r'))
        --size;
    const wxString text = wxString::FromUTF8(data, size);
    // When the bytes are not valid UTF-8 the decode comes back empty, and the line is then read as
    // Latin-1 so that no header is lost; an empty line stays empty.
    return text.empty() && size > 0 ? wxString(data, wxConvISO8859_1, size) : text;
}

bool HoldsLineBreak(const wxString& text)
{
    return text.find_first_of("\r\n") != wxString::npos;
}

// A method is a token of capital letters ("GET", "POST", "PUT", ...).
bool IsMethod(const wxString& method)
{
    if (method.empty())
        return false;
    for (const wxUniChar c : method)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

} // namespace

WebTransfer::WebTransfer(WebSession* session, wxEvtHandler* handler, const wxString& url, int id)
    : m_id(id), m_url(url), m_session(session), m_handler(handler)
{
}

WebTransfer::~WebTransfer()
{
    ReleaseEasy();
}

void WebTransfer::ReleaseEasy()
{
    if (m_easy)
        curl_easy_cleanup(Easy(m_easy));
    m_easy = nullptr;
    if (m_headerList)
        curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
    m_headerList = nullptr;
}

void WebTransfer::Start()
{
    // Start works only once: a started, ended or cancelled transfer ignores it.
    if (m_state != WebRequest::State_Idle)
        return;
    wxString error;
    if (!m_session || !m_session->IsOpened())
        error = "no web session";
    else if (!WebSession::IsAllowedUrl(m_url))
        error = WebSession::kRefusedUrlReason;
    else if (Prepare(error) && !m_session->Add(shared_from_this()))
        error = "the transfer could not be started";
    if (!error.empty())
    {
        // Frees an easy handle that Prepare may have built before Add refused it.
        ReleaseEasy();
        SetState(WebRequest::State_Failed, error);
        return;
    }
    SetState(WebRequest::State_Active);
}

bool WebTransfer::Prepare(wxString& error)
{
    // With no method set, a request without data gives "GET" and one with any data gives "POST".
    const wxString method = m_method.empty() ? wxString(m_data.empty() ? "GET" : "POST") : m_method;
    if (!IsMethod(method))
    {
        error = "the method is not a valid HTTP method";
        return false;
    }
    // Checked before the easy handle exists, so a refused header leaves nothing to free.
    for (const auto& [name, value] : m_headers)
    {
        // A line break would start a header (or a body) of its own.
        if (name.empty() || name.Contains(":") || HoldsLineBreak(name) || HoldsLineBreak(value))
        {
            error = "a request header is not valid";
            return false;
        }
    }

    CURL* easy = curl_easy_init();
    if (!easy)
    {
        error = "libcurl could not make a transfer";
        return false;
    }
    m_easy = easy;
    m_received = std::make_shared<WebResponse::Data>();

    // libcurl copies string options, so the temporary UTF-8 buffers here may go once each call
    // returns.
    curl_easy_setopt(easy, CURLOPT_URL, static_cast<const char*>(m_url.utf8_str()));
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A key header must never travel to another host.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (m_session && !m_session->GetCAFile().empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO,
                         static_cast<const char*>(m_session->GetCAFile().fn_str()));
    // A local service is asked directly, whatever proxy the desktop names.
    if (WebSession::IsLoopbackHost(WebSession::UrlHost(m_url)))
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     m_connectTimeoutMs > 0 ? m_connectTimeoutMs
                                            : WebRequest::kDefaultConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     m_timeoutMs > 0 ? m_timeoutMs : WebRequest::kDefaultTimeoutMs);
    // Lets libcurl refuse an answer whose announced length is too big; OnBody enforces the same
    // limit when no length is announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxResponseSize));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    const wxString agent = wxTheApp ? wxTheApp->GetAppName() : wxString("HexlumePro");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, static_cast<const char*>(agent.utf8_str()));

    curl_slist* list = nullptr;
    for (const auto& [name, value] : m_headers)
    {
        // "Name;" is libcurl's way of sending a header with an empty value.
        const wxString line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.utf8_str());
    }
    if (!m_data.empty())
        list = curl_slist_append(list, "Expect:"); // no 100-continue round trip
    // libcurl keeps using the list while the transfer runs, so it is freed only in ReleaseEasy.
    m_headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    // A GET that carries data falls through to the last branch: the data is sent as a body, with
    // "GET" as a custom method.
    if (method == "GET" && m_data.empty())
    {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    else if (method == "HEAD")
    {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    else
    {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_data.size()));
        // libcurl keeps only a pointer to m_data, so the data must not change while the transfer
        // runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_data.data());
        if (method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST,
                             static_cast<const char*>(method.utf8_str()));
    }
    return true;
}

size_t WebTransfer::OnBody(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<WebTransfer*>(self);
    const size_t n = size * count;
    std::string& body = transfer->m_received->body;
    // Tested before appending, so the body never exceeds the limit: with a limit of 10 and 8 bytes
    // already held, a 4-byte chunk makes 12 and ends the transfer.
    if (body.size() + n > transfer->m_maxResponseSize)
    {
        transfer->m_tooLarge = true;
        return 0; // libcurl ends the transfer with a write error
    }
    body.append(data, n);
    transfer->m_bytesReceived = body.size();
    return n;
}

size_t WebTransfer::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<WebTransfer*>(self);
    const size_t n = size * count;
    const wxString line = HeaderText(data, n);
    if (line.StartsWith("HTTP/"))
    {
        // A new status line: only the headers of the last answer count.
        transfer->m_received->headers.clear();
        // "HTTP/1.1 404 Not Found" gives "Not Found"; "HTTP/2 200" has no second space and gives
        // an empty reason.
        transfer->m_reason = line.AfterFirst(' ').AfterFirst(' ').Strip(wxString::both);
        return n;
    }
    const int colon = line.Find(':');
    // A colon position above 0 needs a name before it; lines without one, such as the blank line
    // that ends the headers, are skipped.
    if (colon > 0)
        transfer->m_received->headers.emplace_back(line.Left(colon).Strip(wxString::both),
                                                   line.Mid(colon + 1).Strip(wxString::both));
    return n;
}

void WebTransfer::Finish(int curlCode)
{
    if (m_state != WebRequest::State_Active)
        return;
    const CURLcode code = static_cast<CURLcode>(curlCode);
    long status = 0;
    if (code == CURLE_OK)
        curl_easy_getinfo(Easy(m_easy), CURLINFO_RESPONSE_CODE, &status);
    wxString error;
    if (code == CURLE_FILESIZE_EXCEEDED)
        m_tooLarge = true;
    // Checked first because OnBody's refusal reaches here as a write error, and libcurl's message
    // for it would not say why.
    if (m_tooLarge)
        error = wxString::Format("the answer is larger than %zu bytes", m_maxResponseSize);
    else if (code != CURLE_OK)
        error = m_errorBuffer[0] ? wxString::FromUTF8(m_errorBuffer)
                                 : wxString::FromUTF8(curl_easy_strerror(code));
    ReleaseEasy();

    if (!error.empty())
    {
        m_received.reset();
        SetState(WebRequest::State_Failed, error);
        return;
    }
    m_received->status = static_cast<int>(status);
    // Set before the event, so HTTP error states also carry the answer's headers and body.
    m_response = WebResponse(m_received);
    // 3xx answers count as completed, since redirects are not followed.
    if (status < 400)
        SetState(WebRequest::State_Completed);
    else if (status == 401 || status == 407)
        SetState(WebRequest::State_Unauthorized);
    else
        SetState(WebRequest::State_Failed,
                 m_reason.empty() ? wxString::Format("HTTP error %ld", status)
                                  : wxString::Format("HTTP error %ld (%s)", status, m_reason));
}

void WebTransfer::Cancel()
{
    if (m_state != WebRequest::State_Idle && m_state != WebRequest::State_Active)
        return;
    // Keeps this transfer alive while the session lets go of it.
    const std::shared_ptr<WebTransfer> self = shared_from_this();
    if (m_session)
        m_session->Remove(this);
    ReleaseEasy();
    m_received.reset();
    SetState(WebRequest::State_Cancelled);
}

void WebTransfer::Detach()
{
    ReleaseEasy();
    m_received.reset();
    m_session = nullptr;
    // Changed without SetState, so no event is queued for a transfer that the session ends.
    if (m_state == WebRequest::State_Idle || m_state == WebRequest::State_Active)
        m_state = WebRequest::State_Cancelled;
}

void WebTransfer::SetState(WebRequest::State state, const wxString& error)
{
    m_state = state;
    wxEvtHandler* handler = m_handler.get();
    if (!handler)
        return;
    // The event holds a handle to this transfer, which keeps it alive until the event is handled;
    // shared_from_this needs a shared_ptr to own the transfer already.
    WebRequestEvent event(EVT_WEBREQUEST_STATE, m_id, state, WebRequest(shared_from_this()),
                          m_response, error);
    event.SetEventObject(nullptr);
    handler->QueueEvent(event.Clone());
}
