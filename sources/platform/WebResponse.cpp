/*
 * Reads a shared answer through accessors that also work on an invalid handle: status 0, no
 * headers, length -1, an empty body and no stream.
 */
#include "platform/WebResponse.h"

#include <wx/mstream.h>

WebResponse::Data::~Data() = default;

int WebResponse::GetStatus() const
{
    return m_data ? m_data->status : 0;
}

wxString WebResponse::GetHeader(const wxString& name) const
{
    if (!m_data)
        return wxString();
    for (const auto& [key, value] : m_data->headers)
        if (key.IsSameAs(name, false))
            return value;
    return wxString();
}

long long WebResponse::GetContentLength() const
{
    return m_data ? static_cast<long long>(m_data->body.size()) : -1;
}

const std::string& WebResponse::GetBody() const
{
    // A reference must outlive the call, so an invalid handle returns this one shared empty string
    // rather than a temporary.
    static const std::string empty;
    return m_data ? m_data->body : empty;
}

wxString WebResponse::AsString() const
{
    const std::string& body = GetBody();
    return wxString::FromUTF8(body.data(), body.size());
}

wxInputStream* WebResponse::GetStream() const
{
    if (!m_data)
        return nullptr;
    // Made once and kept in the shared answer, so every handle gets the same stream and its
    // position carries over between calls.
    if (!m_data->stream)
        m_data->stream =
            std::make_unique<wxMemoryInputStream>(m_data->body.data(), m_data->body.size());
    return m_data->stream.get();
}
