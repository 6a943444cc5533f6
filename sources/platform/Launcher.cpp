#include "platform/Launcher.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <glib.h>

#include <string>
#include <vector>

namespace
{

// Starts args[0], looked for in PATH, with the arguments as they are: no
// shell and no splitting ever reads them. GLib reaps the program when it
// ends and, unlike the toolkit's wxExecute, says when it could not be
// started at all (no such program, not executable).
bool StartProgram(const std::vector<std::string>& args)
{
    std::vector<gchar*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<gchar*>(arg.c_str()));
    argv.push_back(nullptr);
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                       nullptr, &error))
    {
        wxLogDebug("Starting %s failed: %s", args[0],
                   error ? wxString::FromUTF8(error->message) : wxString());
        g_clear_error(&error);
        return false;
    }
    return true;
}

class DesktopLauncher : public Launcher
{
public:
    bool OpenUrl(const wxString& url) override { return wxLaunchDefaultBrowser(url); }

    bool OpenFile(const wxString& path) override
    {
        const wxString absolute = AbsolutePath(path);
        if (absolute.empty())
            return false;
        // The file name as the file system spells it, held for the whole call.
        const wxCharBuffer file = absolute.fn_str();
        if (!file.data() || !*file.data())
            return false;
        return StartProgram({"xdg-open", std::string(file.data())});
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
