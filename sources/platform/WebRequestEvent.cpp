/*
 * Defines EVT_WEBREQUEST_STATE and a constructor that stores the state, the request and response
 * handles, and the error description.
 */
#include "platform/WebRequestEvent.h"

wxDEFINE_EVENT(EVT_WEBREQUEST_STATE, WebRequestEvent);

WebRequestEvent::WebRequestEvent(wxEventType type, int id, WebRequest::State state,
                                 const WebRequest& request, const WebResponse& response,
                                 const wxString& errorDescription)
    : wxEvent(id, type), m_state(state), m_request(request), m_response(response),
      m_errorDescription(errorDescription)
{
}
