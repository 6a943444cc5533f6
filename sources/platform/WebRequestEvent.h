// The event that tells a request's handler that the request changed state
// (EVT_WEBREQUEST_STATE). Its id is the request's id; it carries handles to
// the request and to the answer, and for a failure a short description
// (never a header or the body of the request).
#pragma once

#include <wx/event.h>

#include "platform/WebRequest.h"
#include "platform/WebResponse.h"

class WebRequestEvent : public wxEvent
{
public:
    WebRequestEvent(wxEventType type = wxEVT_NULL, int id = wxID_ANY,
                    WebRequest::State state = WebRequest::State_Idle,
                    const WebRequest& request = WebRequest(),
                    const WebResponse& response = WebResponse(),
                    const wxString& errorDescription = wxString());

    WebRequest::State GetState() const { return m_state; }
    const WebRequest& GetRequest() const { return m_request; }
    const WebResponse& GetResponse() const { return m_response; }
    const wxString& GetErrorDescription() const { return m_errorDescription; }

    wxEvent* Clone() const override { return new WebRequestEvent(*this); }

private:
    WebRequest::State m_state;
    WebRequest m_request;
    WebResponse m_response;
    wxString m_errorDescription;
};

wxDECLARE_EVENT(EVT_WEBREQUEST_STATE, WebRequestEvent);
