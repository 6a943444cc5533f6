/*
 * Wraps libsecret's asynchronous password calls so that each ends within a time limit. Find, Store
 * and Remove go through RunBounded, which starts the call on a fresh thread-default context and
 * iterates only that context until OnReady sets Pending::done or the timer fires. FindLater
 * instead puts its timer and callback on the default main context and returns a handle at once.
 * Both paths share g_gaveUp: a timeout on either sets it, and from then on each call reports
 * TimedOut without contacting the service until Reset clears it. State that a callback may outlive
 * is reference-counted and freed by its last holder.
 */
#include "platform/KeyStore.h"

#include <libsecret/secret.h>

#include <functional>

namespace
{

// Read when each call starts, so SetTimeoutMs only affects later calls; zero or negative values
// become a zero-length timer.
int g_timeoutMs = 5000;
// Set by RunBounded's timeout branch and by OnLookupExpired, read first by RunBounded and
// FindLater, and cleared only by Reset.
bool g_gaveUp = false;

// After a cancel, a well-behaved service call ends at once; this is how long
// we still wait for it before leaving it behind.
constexpr int kCancelGraceMs = 1000;

// Built once on first use; the attribute names "app" and "service" must match the names passed in
// every varargs call below, and the zeroed slots left by s{} end libsecret's attribute list.
const SecretSchema* Schema()
{
    static const SecretSchema schema = []
    {
        SecretSchema s{};
        s.name = "org.hexlumeapp.SecretSchema";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"app", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// Shared between the waiting caller and libsecret's completion callback. When
// the caller gives up before the callback ran, the callback may still come
// later, so the state is counted and freed by whichever side is last.
struct Pending
{
    // One share for the waiting caller, released at the end of RunBounded, and one for OnReady.
    int refs = 2;
    bool done = false;
    // A reference owned by Pending, taken in OnReady and dropped by the last Release.
    GAsyncResult* result = nullptr;
};

void Release(Pending* pending)
{
    if (--pending->refs > 0)
        return;
    if (pending->result)
        g_object_unref(pending->result);
    delete pending;
}

// Takes its own reference to result so that finish can still read it from RunBounded after this
// callback has returned.
void OnReady(GObject*, GAsyncResult* result, gpointer data)
{
    auto* pending = static_cast<Pending*>(data);
    pending->result = G_ASYNC_RESULT(g_object_ref(result));
    pending->done = true;
    Release(pending);
}

// Returning G_SOURCE_REMOVE makes the timer fire at most once.
gboolean OnExpired(gpointer data)
{
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}

// Iterates ctx until the call is done or ms pass.
void WaitOn(GMainContext* ctx, const Pending* pending, int ms)
{
    bool expired = false;
    // The timer is attached to ctx, so it only fires while this loop iterates ctx; blocking
    // iteration sleeps until some source is ready, and the timer guarantees a wake-up.
    GSource* timer = g_timeout_source_new(static_cast<guint>(ms > 0 ? ms : 0));
    g_source_set_callback(timer, OnExpired, &expired, nullptr);
    g_source_attach(timer, ctx);
    while (!pending->done && !expired)
        g_main_context_iteration(ctx, TRUE);
    // The timer is still attached when the call finished first; without destroying it, it would
    // later write to the dead local expired.
    g_source_destroy(timer);
    g_source_unref(timer);
}

using StartCall = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;
using FinishCall = std::function<KeyStore::Status(GAsyncResult*, GError**)>;

// Runs one asynchronous libsecret call on a private main context, as the
// library's own synchronous calls do, but with a time limit.
KeyStore::Status RunBounded(const StartCall& start, const FinishCall& finish, wxString* error)
{
    if (g_gaveUp)
    {
        if (error)
            *error = "the secret service did not answer earlier";
        return KeyStore::Status::TimedOut;
    }

    // Pushing ctx as thread default sends libsecret's callback to ctx, so sources of the caller's
    // own main loop do not run during the wait.
    GMainContext* ctx = g_main_context_new();
    g_main_context_push_thread_default(ctx);
    GCancellable* cancellable = g_cancellable_new();
    auto* pending = new Pending;

    // start must pass OnReady and pending through unchanged, because OnReady casts its user data
    // back to Pending.
    start(cancellable, OnReady, pending);
    WaitOn(ctx, pending, g_timeoutMs);

    KeyStore::Status status;
    if (pending->done)
    {
        GError* err = nullptr;
        // finish may set err and still decide the status itself; for example, Remove returns
        // Failed only when err is set.
        status = finish(pending->result, &err);
        if (err)
        {
            if (error)
                *error = wxString::FromUTF8(err->message);
            g_error_free(err);
        }
    }
    else
    {
        // Cancelling and waiting briefly lets a cooperative call deliver its callback now; if it
        // does not, OnReady frees Pending whenever it finally runs.
        g_cancellable_cancel(cancellable);
        WaitOn(ctx, pending, kCancelGraceMs);
        // Set even if the cancelled call answered during the grace period; the status stays
        // TimedOut either way.
        g_gaveUp = true;
        status = KeyStore::Status::TimedOut;
        if (error)
            *error = "the secret service did not answer in time";
    }

    // Drops the caller's share; when OnReady has not run, Pending lives on until it does.
    Release(pending);
    g_object_unref(cancellable);
    // Pops in reverse order of the push, on the same thread.
    g_main_context_pop_thread_default(ctx);
    g_main_context_unref(ctx);
    return status;
}

} // namespace

namespace KeyStore
{

// Shared between the handle, the time limit and libsecret's callback; freed
// by whichever of the three is last.
struct PendingLookup::State
{
    // One share each for the handle's destructor, the timer, and OnLookupReady; the path taken
    // after g_gaveUp has no timer and sets this to 2.
    int refs = 3;
    bool wanted = true; // the handle still wants the report
    // Makes OnLookupReady report TimedOut for the cancellation error that follows the timer.
    bool expired = false;
    bool answered = false;
    // Source id on the default context; 0 once it has fired or been removed, which tells
    // OnLookupReady whether it still holds the timer's share.
    guint timer = 0;
    GCancellable* cancellable = nullptr;
    std::function<void(const Lookup&)> done;

    void Release()
    {
        if (--refs > 0)
            return;
        g_object_unref(cancellable);
        delete this;
    }
};

namespace
{

// Zeroes timer first, so that OnLookupReady does not remove a source that is already ending, then
// releases the timer's share.
gboolean OnLookupExpired(gpointer data)
{
    auto* state = static_cast<PendingLookup::State*>(data);
    state->timer = 0;
    if (!state->answered)
    {
        // The answer that comes after this is the cancellation.
        state->expired = true;
        g_gaveUp = true;
        g_cancellable_cancel(state->cancellable);
    }
    state->Release();
    return G_SOURCE_REMOVE;
}

void OnLookupReady(GObject*, GAsyncResult* result, gpointer data)
{
    auto* state = static_cast<PendingLookup::State*>(data);
    state->answered = true;
    // If the timer is still pending, removes it and releases its share on its behalf, so exactly
    // one of the two callbacks drops that reference.
    if (state->timer)
    {
        g_source_remove(state->timer);
        state->timer = 0;
        state->Release();
    }
    GError* err = nullptr;
    gchar* secret = secret_password_lookup_finish(result, &err);
    Lookup lookup;
    // Checked before secret: once the timer has fired, the report is TimedOut even if a secret
    // arrived.
    if (state->expired)
    {
        lookup.status = Status::TimedOut;
        lookup.error = "the secret service did not answer in time";
    }
    else if (secret)
    {
        lookup.status = Status::Ok;
        lookup.secret = wxString::FromUTF8(secret);
    }
    else
    {
        // A null secret without an error means that no item matched.
        lookup.status = err ? Status::Failed : Status::NotFound;
        if (err)
            lookup.error = wxString::FromUTF8(err->message);
    }
    if (secret)
        secret_password_free(secret);
    if (err)
        g_error_free(err);
    // Taken out first: the report may destroy its own handle.
    const std::function<void(const Lookup&)> done = std::move(state->done);
    if (state->wanted && done)
        done(lookup);
    // Drops the callback's share; the state may be freed here.
    state->Release();
}

} // namespace

// Does not cancel the call; clearing done frees the caller's callback and its captures now, not
// when the last share goes.
PendingLookup::~PendingLookup()
{
    m_state->wanted = false;
    m_state->done = nullptr;
    m_state->Release();
}

std::unique_ptr<PendingLookup> FindLater(const wxString& appName, const wxString& keyName,
                                         std::function<void(const Lookup&)> done)
{
    auto* state = new PendingLookup::State;
    state->done = std::move(done);
    state->cancellable = g_cancellable_new();
    auto handle = std::make_unique<PendingLookup>(state);
    // With no timer and no service call, only the handle and the idle callback hold shares, hence
    // 2.
    if (g_gaveUp)
    {
        // Reported from the main loop like any answer, never from in here.
        state->refs = 2;
        state->expired = true;
        g_idle_add(
            [](gpointer data)
            {
                auto* pending = static_cast<PendingLookup::State*>(data);
                Lookup lookup;
                lookup.status = Status::TimedOut;
                lookup.error = "the secret service did not answer earlier";
                const std::function<void(const Lookup&)> done = std::move(pending->done);
                if (pending->wanted && done)
                    done(lookup);
                pending->Release();
                return G_SOURCE_REMOVE;
            },
            state);
        return handle;
    }
    const wxScopedCharBuffer app = appName.utf8_str();
    const wxScopedCharBuffer key = keyName.utf8_str();
    // On the default main context, which the toolkit's event loop runs.
    state->timer = g_timeout_add(static_cast<guint>(g_timeoutMs > 0 ? g_timeoutMs : 0),
                                 OnLookupExpired, state);
    // The trailing nullptr ends the attribute list.
    secret_password_lookup(Schema(), state->cancellable, OnLookupReady, state, "app", app.data(),
                           "service", key.data(), nullptr);
    return handle;
}

// The lambdas capture by reference, which holds only because RunBounded calls them before it
// returns; on a timeout finish never runs, so secret stays empty.
Lookup Find(const wxString& appName, const wxString& keyName)
{
    const wxScopedCharBuffer app = appName.utf8_str();
    const wxScopedCharBuffer key = keyName.utf8_str();
    Lookup lookup;
    lookup.status = RunBounded(
        [&](GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data)
        {
            secret_password_lookup(Schema(), cancellable, callback, data, "app", app.data(),
                                   "service", key.data(), nullptr);
        },
        [&](GAsyncResult* result, GError** err)
        {
            gchar* secret = secret_password_lookup_finish(result, err);
            if (!secret)
                return *err ? Status::Failed : Status::NotFound;
            lookup.secret = wxString::FromUTF8(secret);
            secret_password_free(secret);
            return Status::Ok;
        },
        &lookup.error);
    return lookup;
}

Status Store(const wxString& appName, const wxString& keyName, const wxString& secret,
             wxString* error)
{
    const wxScopedCharBuffer app = appName.utf8_str();
    const wxScopedCharBuffer key = keyName.utf8_str();
    const wxScopedCharBuffer value = secret.utf8_str();
    return RunBounded(
        [&](GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data)
        {
            // Stores into the "default" collection alias, with the application name as the item's
            // label.
            secret_password_store(Schema(), "default", app.data(), value.data(), cancellable,
                                  callback, data, "app", app.data(), "service", key.data(),
                                  nullptr);
        },
        [](GAsyncResult* result, GError** err)
        { return secret_password_store_finish(result, err) ? Status::Ok : Status::Failed; },
        error);
}

Status Remove(const wxString& appName, const wxString& keyName, wxString* error)
{
    const wxScopedCharBuffer app = appName.utf8_str();
    const wxScopedCharBuffer key = keyName.utf8_str();
    return RunBounded(
        [&](GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data)
        {
            secret_password_clear(Schema(), cancellable, callback, data, "app", app.data(),
                                  "service", key.data(), nullptr);
        },
        [](GAsyncResult* result, GError** err)
        {
            // FALSE without an error only means there was nothing to remove.
            secret_password_clear_finish(result, err);
            return *err ? Status::Failed : Status::Ok;
        },
        error);
}

int TimeoutMs()
{
    return g_timeoutMs;
}

// Not checked; values of 0 or less act as a zero-length timer.
void SetTimeoutMs(int ms)
{
    g_timeoutMs = ms;
}

bool GaveUp()
{
    return g_gaveUp;
}

// Only clears the flag; it neither cancels nor waits for any call still running.
void Reset()
{
    g_gaveUp = false;
}

} // namespace KeyStore
