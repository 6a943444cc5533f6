// The desktop secret service (through libsecret), as the program uses it for
// the API keys: one password item per key name, found by the attributes
// "app" (the application name) and "service" (the key name) of the schema
// "org.hexlumeapp.SecretSchema", stored in the collection "default".
//
// Every call is bounded: it runs libsecret's asynchronous form on a private
// main context and gives up after TimeoutMs(). A call that timed out marks the
// service unusable for the rest of the process, so a hung service costs one
// timeout and not one per key. Texts go to libsecret as UTF-8. Nothing here
// logs; callers decide what to report, and never report a secret itself.
#pragma once

#include <wx/string.h>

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
