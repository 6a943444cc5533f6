// One HTTP request of a WebSession, made the way the toolkit's web requests
// are: created by WebSession::CreateRequest for an event handler and an id,
// given its method, headers and body, then started. Every change of its state
// reaches the handler later as a WebRequestEvent (EVT_WEBREQUEST_STATE)
// through the handler's event queue, never from inside Start or Cancel.
//
// States: Idle until started, then Active, and at the end one of Completed
// (an HTTP status below 400), Unauthorized (401 or 407), Failed (any other
// status of 400 or more, or no answer: refused connection, time-out, a body
// over the size limit, an address that is not allowed) or Cancelled.
//
// Safety that no caller can switch off: the server's certificate and host
// name are always checked; only https addresses are accepted, plain http only
// for the loopback addresses 127.0.0.1 and [::1]; no redirect is followed;
// every request has a connect and a total time-out and a bounded body; a
// header holding a line break is refused; nothing of a transfer is ever
// logged.
//
// Ownership: a WebRequest is a handle; copies share one request. The session
// keeps a running request alive until it ends; each state event carries a
// handle too. The handler is only watched (a weak reference): a request whose
// handler is destroyed ends quietly, without events.
#pragma once

#include <wx/strconv.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>

#include "platform/WebResponse.h"

class WebTransfer;

class WebRequest
{
public:
    enum State
    {
        State_Idle,
        State_Unauthorized,
        State_Active,
        State_Completed,
        State_Failed,
        State_Cancelled
    };

    static constexpr long kDefaultConnectTimeoutMs = 15000;
    static constexpr long kDefaultTimeoutMs = 120000;
    static constexpr size_t kDefaultMaxResponseSize = 8 * 1024 * 1024;

    // An invalid request.
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<WebTransfer> transfer);

    bool IsOk() const { return m_transfer != nullptr; }
    bool operator==(const WebRequest& other) const { return m_transfer == other.m_transfer; }
    bool operator!=(const WebRequest& other) const { return !(*this == other); }

    // The id given to CreateRequest; the id of every event of the request.
    int GetId() const;
    State GetState() const;
    // The answer once one arrived (Completed, Unauthorized, or Failed with an
    // HTTP status); invalid otherwise.
    WebResponse GetResponse() const;
    // Bytes of the body received and kept so far (those of a request that
    // failed too).
    size_t GetBytesReceived() const;
    // Whether the request failed because the body was larger than the limit
    // (SetMaxResponseSize): the answer was not read to its end.
    bool IsTooLarge() const;

    // Settings, before Start. The method defaults to GET, or POST when the
    // request has data. A header set twice keeps its first place and takes
    // the second value.
    void SetMethod(const wxString& method);
    void SetHeader(const wxString& name, const wxString& value);
    // The body: text converted with conv, sent with the header Content-Type.
    void SetData(const wxString& text, const wxString& contentType,
                 const wxMBConv& conv = wxConvUTF8);
    void SetTimeouts(long connectMs, long totalMs);
    void SetMaxResponseSize(size_t bytes);

    void Start();
    // Ends an idle or running request in the state Cancelled.
    void Cancel();

private:
    std::shared_ptr<WebTransfer> m_transfer;
};
