#include "platform/Launcher.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <vector>

namespace
{

class DesktopLauncher : public Launcher
{
public:
    bool OpenUrl(const wxString& url) override { return wxLaunchDefaultBrowser(url); }

    bool OpenFile(const wxString& path) override
    {
        const wxString absolute = AbsolutePath(path);
        if (absolute.empty())
            return false;
        // An argument vector, never a command line: a file name from a model
        // file cannot add arguments or commands.
        const wxScopedCharBuffer opener = wxString("xdg-open").utf8_str();
        const wxScopedCharBuffer file = absolute.fn_str();
        const char* argv[] = {opener.data(), file.data(), nullptr};
        return wxExecute(argv, wxEXEC_ASYNC) > 0;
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
