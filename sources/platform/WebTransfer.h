// The inside of one WebRequest: its settings, its libcurl easy handle while
// it runs, what the server answers, and its state. Only WebRequest and
// WebSession use it.
//
// Ownership: shared by the WebRequest handles, the running session and the
// queued state events; the easy handle and its header list are owned here and
// freed when the transfer ends or goes. The session and the handler are only
// pointed to: the session clears its pointer when it goes (Detach), the
// handler is a weak reference.
#pragma once

#include <wx/string.h>
#include <wx/weakref.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/WebRequest.h"
#include "platform/WebResponse.h"

class WebSession;
class wxEvtHandler;

class WebTransfer : public std::enable_shared_from_this<WebTransfer>
{
public:
    WebTransfer(WebSession* session, wxEvtHandler* handler, const wxString& url, int id);
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    void Start();
    void Cancel();
    // libcurl is done with the transfer (the session removed it first).
    void Finish(int curlCode);
    // The session goes: the transfer ends without an event.
    void Detach();
    bool HasHandler() const { return m_handler.get() != nullptr; }
    void* GetEasyHandle() const { return m_easy; }
    size_t GetBytesReceived() const { return m_bytesReceived; }
    bool IsTooLarge() const { return m_tooLarge; }

    int m_id;
    wxString m_url;
    wxString m_method;
    std::vector<std::pair<wxString, wxString>> m_headers;
    std::string m_data;
    long m_connectTimeoutMs = WebRequest::kDefaultConnectTimeoutMs;
    long m_timeoutMs = WebRequest::kDefaultTimeoutMs;
    size_t m_maxResponseSize = WebRequest::kDefaultMaxResponseSize;
    WebRequest::State m_state = WebRequest::State_Idle;
    WebResponse m_response;

private:
    // Builds the easy handle; false with a reason when the request cannot
    // be sent as it is.
    bool Prepare(wxString& error);
    void ReleaseEasy();
    // Sets the state and queues its event for the handler, if it still lives.
    void SetState(WebRequest::State state, const wxString& error = wxString());

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    WebSession* m_session;
    wxWeakRef<wxEvtHandler> m_handler;
    void* m_easy = nullptr;       // CURL*
    void* m_headerList = nullptr; // curl_slist*
    std::shared_ptr<WebResponse::Data> m_received;
    wxString m_reason; // the reason phrase of the last status line
    bool m_tooLarge = false;
    size_t m_bytesReceived = 0;   // of the body, kept
    char m_errorBuffer[256] = {}; // CURL_ERROR_SIZE
};
