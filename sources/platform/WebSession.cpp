/*
 * Runs the requests of a session on one libcurl multi handle, driven by a user-interface timer.
 * Add registers a prepared transfer and starts the timer. On each tick, Drive cancels transfers
 * whose handler is gone, lets libcurl advance the rest, and passes each finished transfer through
 * Remove and then Finish. Remove and the destructor both take an easy handle out of the multi
 * handle before the transfer frees it, and the timer stops once no transfer is left. The address
 * checks all go through SplitUrl's libcurl parser.
 */
#include "platform/WebSession.h"

#include <wx/module.h>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/WebTransfer.h"

namespace
{

// How often the timer lets libcurl move the transfers on while any runs.
constexpr int kTickMs = 10;

WebSession* g_default = nullptr;

// libcurl's global setup must run once, before any other libcurl call, whether a session or an
// address check comes first.
void EnsureCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* handle)
{
    return static_cast<CURLM*>(handle);
}

// The scheme ("https") and host ("example.org", "[::1]") of an address, both
// in lower case; false when libcurl cannot read the address.
bool SplitUrl(const wxString& url, wxString& scheme, wxString& host)
{
    EnsureCurl();
    CURLU* parsed = curl_url();
    if (!parsed)
        return false;
    bool ok = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.utf8_str(), 0) == CURLUE_OK)
    {
        char* pScheme = nullptr;
        char* pHost = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &pScheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &pHost, 0) == CURLUE_OK)
        {
            scheme = wxString::FromUTF8(pScheme).Lower();
            host = wxString::FromUTF8(pHost).Lower();
            // An address that libcurl reads but whose host is empty is still refused.
            ok = !host.empty();
        }
        curl_free(pScheme);
        curl_free(pHost);
    }
    curl_url_cleanup(parsed);
    return ok;
}

// Ends the default session while the toolkit shuts down, so that its timer
// never outlives the toolkit.
class WebSessionModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { WebSession::DestroyDefault(); }

private:
    wxDECLARE_DYNAMIC_CLASS(WebSessionModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(WebSessionModule, wxModule);

} // namespace

WebSession::WebSession()
{
    EnsureCurl();
    // May be null when libcurl cannot make a multi handle; IsOpened then answers false and
    // CreateRequest hands out only invalid requests.
    m_multi = curl_multi_init();
    m_timer.Bind(wxEVT_TIMER, &WebSession::OnTimer, this);
}

WebSession::~WebSession()
{
    m_timer.Stop();
    // Running requests end here without a word: nobody waits for them.
    for (const auto& transfer : m_active)
    {
        // Each easy handle leaves the multi handle before curl_multi_cleanup, and Detach then
        // frees it and drops the transfer's pointer to this session.
        if (m_multi && transfer->GetEasyHandle())
            curl_multi_remove_handle(Multi(m_multi), static_cast<CURL*>(transfer->GetEasyHandle()));
        transfer->Detach();
    }
    m_active.clear();
    if (m_multi)
        curl_multi_cleanup(Multi(m_multi));
}

WebSession& WebSession::GetDefault()
{
    if (!g_default)
        g_default = new WebSession;
    return *g_default;
}

void WebSession::DestroyDefault()
{
    delete g_default;
    g_default = nullptr;
}

WebRequest WebSession::CreateRequest(wxEvtHandler* handler, const wxString& url, int id)
{
    if (!IsOpened() || !handler || url.empty())
        return WebRequest();
    return WebRequest(std::make_shared<WebTransfer>(this, handler, url, id));
}

bool WebSession::IsAllowedUrl(const wxString& url)
{
    wxString scheme, host;
    if (!SplitUrl(url, scheme, host))
        return false;
    return scheme == "https" || (scheme == "http" && IsLoopbackHost(host));
}

wxString WebSession::UrlHost(const wxString& url)
{
    wxString scheme, host;
    return SplitUrl(url, scheme, host) ? host : wxString();
}

bool WebSession::IsLoopbackHost(const wxString& host)
{
    return host == "127.0.0.1" || host == "[::1]";
}

bool WebSession::Add(const std::shared_ptr<WebTransfer>& transfer)
{
    if (!m_multi || !transfer->GetEasyHandle())
        return false;
    if (curl_multi_add_handle(Multi(m_multi), static_cast<CURL*>(transfer->GetEasyHandle())) !=
        CURLM_OK)
        return false;
    m_active.push_back(transfer);
    if (!m_timer.IsRunning())
        m_timer.Start(kTickMs);
    return true;
}

std::shared_ptr<WebTransfer> WebSession::Remove(WebTransfer* transfer)
{
    const auto found =
        std::find_if(m_active.begin(), m_active.end(),
                     [transfer](const auto& held) { return held.get() == transfer; });
    if (found == m_active.end())
        return nullptr;
    // Copied before the erase, so a transfer that only the session held still lives for the
    // caller.
    std::shared_ptr<WebTransfer> held = *found;
    m_active.erase(found);
    if (held->GetEasyHandle())
        curl_multi_remove_handle(Multi(m_multi), static_cast<CURL*>(held->GetEasyHandle()));
    if (m_active.empty())
        m_timer.Stop();
    return held;
}

void WebSession::OnTimer(wxTimerEvent&)
{
    Drive();
}

void WebSession::Drive()
{
    // A request whose handler is gone has nobody to tell: it ends quietly.
    std::vector<std::shared_ptr<WebTransfer>> orphans;
    // Collected first because Cancel calls Remove, which erases from m_active and would break a
    // loop running over it.
    for (const auto& transfer : m_active)
        if (!transfer->HasHandler())
            orphans.push_back(transfer);
    for (const auto& transfer : orphans)
        transfer->Cancel();

    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(m_multi), &left))
    {
        if (msg->msg != CURLMSG_DONE)
            continue;
        // The result goes with the message when the handle is removed.
        const CURLcode code = msg->data.result;
        char* pPrivate = nullptr;
        // Prepare stored the transfer's own address as the handle's private pointer, and that
        // pointer leads back to the transfer here.
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &pPrivate);
        // Null when the session no longer holds the transfer; Finish is then skipped.
        if (std::shared_ptr<WebTransfer> done = Remove(reinterpret_cast<WebTransfer*>(pPrivate)))
            done->Finish(code);
    }
    if (m_active.empty())
        m_timer.Stop();
}
