// "Ask your AI": the dialog that prepares a question, the cleaning of the API
// keys, the requests to the OpenAI and Anthropic services and the handling of
// their answers, which become idea hexagons on the page that asked.
//
// The main window keeps the keys, the services' base addresses and the
// notebook; it passes them in. Requests are addressed to the event handler
// given to the constructor (the main window), which hands their state events
// back to OnRequestState.
//
// Every way a request ends is told to the user and stops the "Working..."
// animation of the page that asked (once no other request of that page runs):
// ideas, a refused key, a rate limit, any other HTTP error, a redirect, a
// transport failure or time-out, a cancel, an answer that cannot be read or
// holds no ideas, or is longer than any answer of ideas (its reading stops
// at kMaxReplySize). An answer cut to its first ideas, or with ideas cut
// short (see AIReply), says so too. One answer gives one box: what went wrong
// inside goes to the log only at the debug level, which no log target of the
// window shows in a box. A request whose page closes is cancelled quietly,
// and so is every request still running when the assistant goes.
//
// Ownership: the assistant owns one record per running request, holding the
// request and watching its page (never owning it: the record learns when the
// page is destroyed). The handler must own the assistant, or outlive it and
// drop the events that arrive after it: cancelled requests still report to it.
#pragma once

#include <wx/string.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "ai/AIReply.h"

class HexlumeCanvas;
class WebRequestEvent;
class wxEvtHandler;
class wxWindow;
struct AIRequestParts;

// The API keys of OpenAI, Anthropic, Gemini and Mistral, in that order.
using AIKeys = std::array<wxString, 4>;

// What the user asked for in the dialog.
struct AIQuestion
{
    wxString theme;
    wxString answerFormat; // "A short phrase" when none was picked
    wxString model;
    int count = 0;
    wxString agent; // "ChatGPT", "Claude", "Gemini" or "Mistral"
};

class AIAssistant
{
public:
    // Limits of one request.
    static constexpr long kConnectTimeoutMs = 15000;
    static constexpr long kTimeoutMs = 120000;
    // Reading stops here: no answer of ideas is longer.
    static constexpr size_t kMaxReplySize = AIReply::kMaxBodySize;

    explicit AIAssistant(wxEvtHandler* requestHandler);
    ~AIAssistant();
    AIAssistant(const AIAssistant&) = delete;
    AIAssistant& operator=(const AIAssistant&) = delete;

    // Shows the dialog with the stored keys. On OK with a theme, keys receives
    // the dialog's keys (not yet cleaned) and the question is returned.
    static std::optional<AIQuestion> AskQuestion(wxWindow* parent, AIKeys& keys);
    // Trims the key, removes its line breaks and tells whether it is usable
    // (an empty key is not, silently; a short one is not, with a message).
    static bool ValidateApiKey(wxString& key);
    // For the services that get no request: complains about a missing key,
    // and with a key says that the service cannot be asked.
    static void CheckKey(const wxString& serviceName, const wxString& key);

    // Start a request for page (null: no page open); false when nothing was
    // sent, after a message saying why.
    bool AskOpenAI(const wxString& baseUrl, const wxString& key, HexlumeCanvas* page,
                   const wxString& theme, const wxString& answerFormat, const wxString& model,
                   int count);
    bool AskAnthropic(const wxString& baseUrl, const wxString& key, HexlumeCanvas* page,
                      const wxString& theme, const wxString& answerFormat, const wxString& model,
                      int count);

    // A state event of a request addressed to the handler. currentPage
    // receives the ideas of a request sent while no page was open.
    void OnRequestState(WebRequestEvent& event, HexlumeCanvas* currentPage);

    // Requests sent and not yet answered.
    size_t GetPendingCount() const { return m_pending.size(); }

private:
    struct Pending;

    bool Send(const AIRequestParts& parts, HexlumeCanvas* page);
    bool HasPendingFor(const HexlumeCanvas* page) const;
    // Stops page's animation unless another request of it still runs.
    void StopAnimation(HexlumeCanvas* page);

    wxEvtHandler* m_handler;
    std::vector<std::unique_ptr<Pending>> m_pending;
};
