// Hands web addresses to the default browser and other files to the desktop's
// opener. Everything that leaves the program for another one goes through
// here, so tests can put a recording double in its place and no test ever
// starts a real browser or opener.
//
// Ownership: Get returns the installed launcher, or the desktop's own (a
// static object); an installed launcher is not owned and must outlive its
// installation.
#pragma once

#include <wx/string.h>

class Launcher
{
public:
    virtual ~Launcher() = default;

    // Opens a web address in the default browser; false when no browser could
    // be started. The caller decides which addresses may be opened.
    virtual bool OpenUrl(const wxString& url) = 0;

    // Opens a file with the desktop's opener ("xdg-open"), started with an
    // argument vector: the file's absolute path is one argument that no shell
    // ever parses. A relative path is made absolute against the current
    // folder first. False when the opener could not be started.
    virtual bool OpenFile(const wxString& path) = 0;

    static Launcher& Get();
    // Makes launcher the one Get returns (null: the desktop's again) and
    // returns the one it replaces (null for the desktop's).
    static Launcher* Install(Launcher* launcher);

    // The absolute form of path, as OpenFile hands it to the opener.
    static wxString AbsolutePath(const wxString& path);
};
