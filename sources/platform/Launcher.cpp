#include "platform/Launcher.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <glib.h>

#include <string>
#include <vector>

namespace
{

// Tells the opener's caller how it ended. Runs on the user-interface thread,
// where GLib dispatches the watch of a child; the answer goes through the
// application's event queue, so that a box it shows is not opened from
// inside GLib's dispatch.
void OnOpenerEnded(GPid pid, gint status, gpointer data)
{
    g_spawn_close_pid(pid);
    const Launcher::Ended& ended = *static_cast<Launcher::Ended*>(data);
    if (!ended)
        return;
    const bool opened = g_spawn_check_wait_status(status, nullptr);
    if (wxTheApp)
        wxTheApp->CallAfter([ended, opened] { ended(opened); });
    else
        ended(opened);
}

// Starts args[0], looked for in PATH, with the arguments as they are: no
// shell and no splitting ever reads them. Unlike the toolkit's wxExecute,
// GLib says when it could not be started at all (no such program, not
// executable); once started, its end is watched without waiting for it, and
// GLib reaps it then.
bool StartProgram(const std::vector<std::string>& args, Launcher::Ended ended)
{
    std::vector<gchar*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<gchar*>(arg.c_str()));
    argv.push_back(nullptr);
    GError* error = nullptr;
    GPid pid = 0;
    if (!g_spawn_async(nullptr, argv.data(), nullptr,
                       GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                       nullptr, &pid, &error))
    {
        wxLogDebug("Starting %s failed: %s", args[0],
                   error ? wxString::FromUTF8(error->message) : wxString());
        g_clear_error(&error);
        return false;
    }
    g_child_watch_add_full(G_PRIORITY_DEFAULT, pid, OnOpenerEnded,
                           new Launcher::Ended(std::move(ended)),
                           [](gpointer data) { delete static_cast<Launcher::Ended*>(data); });
    return true;
}

class DesktopLauncher : public Launcher
{
public:
    bool OpenUrl(const wxString& url, Ended ended) override
    {
        const wxScopedCharBuffer address = url.utf8_str();
        if (!address.data() || !*address.data())
            return false;
        return StartProgram({"xdg-open", std::string(address.data())}, std::move(ended));
    }

    bool OpenFile(const wxString& path, Ended ended) override
    {
        const wxString absolute = AbsolutePath(path);
        if (absolute.empty())
            return false;
        // The file name as the file system spells it, held for the whole call.
        const wxCharBuffer file = absolute.fn_str();
        if (!file.data() || !*file.data())
            return false;
        return StartProgram({"xdg-open", std::string(file.data())}, std::move(ended));
    }
};

Launcher* g_installed = nullptr;

} // namespace

Launcher& Launcher::Get()
{
    static DesktopLauncher desktop;
    return g_installed ? *g_installed : desktop;
}

Launcher* Launcher::Install(Launcher* launcher)
{
    Launcher* previous = g_installed;
    g_installed = launcher;
    return previous;
}

wxString Launcher::AbsolutePath(const wxString& path)
{
    if (path.empty())
        return wxString();
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

bool Launcher::OpenUrlOrSay(const wxString& url)
{
    const bool started = Get().OpenUrl(url,
                                       [url](bool opened)
                                       {
                                           if (!opened)
                                               SayUrlNotOpened(url);
                                       });
    if (!started)
        SayUrlNotOpened(url);
    return started;
}

void Launcher::SayUrlNotOpened(const wxString& url)
{
    wxMessageBox("The browser could not open the address:\n" + url, "Error", wxOK | wxICON_ERROR);
}
