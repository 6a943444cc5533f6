// The desktop secret service (through libsecret), as the program uses it for
// the API keys: one password item per key name, found by the attributes
// "app" (the application name) and "service" (the key name) of the schema
// "org.hexlumeapp.SecretSchema", stored in the collection "default".
//
// Every call is bounded: it runs libsecret's asynchronous form on a private
// main context and gives up after TimeoutMs(). A call that timed out marks the
// service unusable for the rest of the process, so a hung service costs one
// timeout and not one per key. FindLater does not wait at all: it reports on
// the main loop. Texts go to libsecret as UTF-8. Nothing here logs; callers
// decide what to report, and never report a secret itself.
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>

namespace KeyStore
{

enum class Status
{
    Ok,       // the call succeeded (a lookup found an item)
    NotFound, // a lookup found no item, or the collection is locked
    Failed,   // the service answered with an error, or cannot be reached
    TimedOut  // no answer within the time limit
};

struct Lookup
{
    Status status = Status::NotFound;
    wxString secret; // only set for Status::Ok
    wxString error;  // the service's error message for Failed and TimedOut
};

Lookup Find(const wxString& appName, const wxString& keyName);

// A lookup that nobody waits on: it runs on the program's main loop (the
// toolkit's event loop) and reports there, within the time limit, to done.
// Destroying the handle before that drops the report; the call itself is
// left to end on its own (cancelled, the process's first call would take
// GLib's shared bus connection down with it).
class PendingLookup
{
public:
    struct State;
    explicit PendingLookup(State* state) : m_state(state) {}
    ~PendingLookup();
    PendingLookup(const PendingLookup&) = delete;
    PendingLookup& operator=(const PendingLookup&) = delete;

private:
    State* m_state;
};

std::unique_ptr<PendingLookup> FindLater(const wxString& appName, const wxString& keyName,
                                         std::function<void(const Lookup&)> done);

// Creates or replaces the item; error receives the message on failure.
Status Store(const wxString& appName, const wxString& keyName, const wxString& secret,
             wxString* error = nullptr);

// Removes the item if there is one (no item is success).
Status Remove(const wxString& appName, const wxString& keyName, wxString* error = nullptr);

// Time limit of one call in milliseconds (default 5000).
int TimeoutMs();
void SetTimeoutMs(int ms);

// True after a call timed out: later calls fail at once without trying.
bool GaveUp();
// Forgets that a call timed out, for tests. (Had that call been the first of
// the process, GLib keeps its cancelled bus connection and every later call
// still fails.)
void Reset();

} // namespace KeyStore
