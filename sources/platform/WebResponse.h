// What a web server answered to a WebRequest: the HTTP status, the headers of
// the final answer and the body, kept whole in memory (its size is bounded by
// the request, see WebRequest::SetMaxResponseSize).
//
// Ownership: a WebResponse is a handle; copies share one answer, which lives
// as long as the last handle (the request keeps one, every state event one).
// The stream GetStream returns belongs to the shared answer.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class WebResponse
{
public:
    // The answer itself, filled by the transfer that receives it.
    struct Data
    {
        int status = 0;
        std::vector<std::pair<wxString, wxString>> headers;
        std::string body;
        std::unique_ptr<wxInputStream> stream;
        ~Data();
    };

    // An invalid response: the request got no answer (yet).
    WebResponse() = default;
    explicit WebResponse(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

    bool IsOk() const { return m_data != nullptr; }
    int GetStatus() const;
    // The value of the first header of that name (case ignored), or empty.
    wxString GetHeader(const wxString& name) const;
    long long GetContentLength() const;
    // The body's bytes exactly as received.
    const std::string& GetBody() const;
    // The body decoded as UTF-8 (empty when it is not UTF-8).
    wxString AsString() const;
    // The body as a stream positioned at its start on the first call; null
    // for an invalid response.
    wxInputStream* GetStream() const;

private:
    std::shared_ptr<Data> m_data;
};
