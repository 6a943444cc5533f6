// The program's web session: every WebRequest runs inside one, on libcurl's
// multi interface, driven by a timer on the user-interface thread. There is
// no thread of its own: the timer runs only while transfers are pending, and
// each tick lets libcurl move every transfer on without waiting, then ends
// the transfers that are done and queues their state events.
//
// Ownership: the session owns libcurl's multi handle, the timer and one
// handle to each running request (released when the request ends). The
// default session is made on first use and destroyed when the toolkit shuts
// down (or by DestroyDefault): its running requests then end quietly, without
// events, so quitting never waits for the network.
#pragma once

#include <wx/string.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

#include "platform/WebRequest.h"

class wxEvtHandler;

class WebSession
{
public:
    WebSession();
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    static WebSession& GetDefault();
    static void DestroyDefault();

    bool IsOpened() const { return m_multi != nullptr; }

    // A new idle request for url whose events go to handler with the given
    // id; invalid when the session is not opened, there is no handler or the
    // address is empty. Whether the address may be used is decided at Start.
    WebRequest CreateRequest(wxEvtHandler* handler, const wxString& url, int id = wxID_ANY);

    // A file of certificate authorities that replaces the system's for the
    // requests started afterwards (tests use a throw-away one); empty for the
    // system's. Certificates are checked either way.
    void SetCAFile(const wxString& path) { m_caFile = path; }
    const wxString& GetCAFile() const { return m_caFile; }

    // Number of requests running now.
    size_t GetActiveCount() const { return m_active.size(); }

    // Whether an address may be asked at all: https, or plain http on a
    // loopback address (127.0.0.1 or [::1]).
    static bool IsAllowedUrl(const wxString& url);
    // Why an address that IsAllowedUrl refuses is not used.
    static constexpr const char* kRefusedUrlReason =
        "only https addresses are accepted (plain http only on 127.0.0.1 and [::1])";
    // The host of an address in lower case ("[::1]" for IPv6), or empty when
    // the address cannot be read.
    static wxString UrlHost(const wxString& url);
    static bool IsLoopbackHost(const wxString& host);

    // For WebTransfer: adds a prepared transfer to the running ones, or
    // removes one (false when it was not running).
    bool Add(const std::shared_ptr<WebTransfer>& transfer);
    std::shared_ptr<WebTransfer> Remove(WebTransfer* transfer);

private:
    void OnTimer(wxTimerEvent& event);
    // Moves every transfer on and ends those that are done.
    void Drive();

    void* m_multi = nullptr; // CURLM*
    wxTimer m_timer;
    std::vector<std::shared_ptr<WebTransfer>> m_active;
    wxString m_caFile;
};
