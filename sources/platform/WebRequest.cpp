/*
 * Forwards each WebRequest call to the WebTransfer it shares with its copies. A
 * default-constructed handle has no transfer, so its getters return wxID_NONE, State_Idle, an
 * empty response or 0, and its setters, Start and Cancel do nothing. Settings are written straight
 * into the transfer's fields.
 */
#include "platform/WebRequest.h"

#include "platform/WebTransfer.h"

WebRequest::WebRequest(std::shared_ptr<WebTransfer> transfer) : m_transfer(std::move(transfer)) {}

int WebRequest::GetId() const
{
    return m_transfer ? m_transfer->m_id : wxID_NONE;
}

WebRequest::State WebRequest::GetState() const
{
    return m_transfer ? m_transfer->m_state : State_Idle;
}

WebResponse WebRequest::GetResponse() const
{
    return m_transfer ? m_transfer->m_response : WebResponse();
}

size_t WebRequest::GetBytesReceived() const
{
    return m_transfer ? m_transfer->GetBytesReceived() : 0;
}

bool WebRequest::IsTooLarge() const
{
    return m_transfer && m_transfer->IsTooLarge();
}

void WebRequest::SetMethod(const wxString& method)
{
    if (m_transfer)
        m_transfer->m_method = method;
}

void WebRequest::SetHeader(const wxString& name, const wxString& value)
{
    if (!m_transfer)
        return;
    for (auto& header : m_transfer->m_headers)
    {
        // Names match without regard to case: setting "content-type" replaces the value of an
        // earlier "Content-Type" but keeps the earlier spelling.
        if (header.first.IsSameAs(name, false))
        {
            header.second = value;
            return;
        }
    }
    m_transfer->m_headers.emplace_back(name, value);
}

void WebRequest::SetData(const wxString& text, const wxString& contentType, const wxMBConv& conv)
{
    if (!m_transfer)
        return;
    const wxCharBuffer bytes = text.mb_str(conv);
    // length() excludes the terminator, so the body carries no trailing NUL.
    m_transfer->m_data.assign(bytes.data(), bytes.length());
    // Goes through SetHeader, so a Content-Type set earlier is replaced, not duplicated.
    SetHeader("Content-Type", contentType);
}

void WebRequest::SetTimeouts(long connectMs, long totalMs)
{
    if (!m_transfer)
        return;
    // Not validated here; the values are passed on to the transfer as given.
    m_transfer->m_connectTimeoutMs = connectMs;
    m_transfer->m_timeoutMs = totalMs;
}

void WebRequest::SetMaxResponseSize(size_t bytes)
{
    if (m_transfer)
        m_transfer->m_maxResponseSize = bytes;
}

void WebRequest::Start()
{
    if (m_transfer)
        m_transfer->Start();
}

void WebRequest::Cancel()
{
    if (m_transfer)
        m_transfer->Cancel();
}
