// Hands web addresses to the default browser and other files to the desktop's
// opener. Everything that leaves the program for another one goes through
// here, so tests can put a recording double in its place and no test ever
// starts a real browser or opener.
//
// The opener ("xdg-open") starts at once and says only later, by its exit
// status, whether it could open what it was given (status 4 on a desktop
// without a browser): the launcher watches it without waiting for it and
// tells the caller on the user-interface thread once it has ended.
//
// Ownership: Get returns the installed launcher, or the desktop's own (a
// static object); an installed launcher is not owned and must outlive its
// installation.
#pragma once

#include <wx/string.h>

#include <functional>

class Launcher
{
public:
    // Called once, on the user-interface thread, when a started opener has
    // ended: opened is false when it ended with a status other than 0 or was
    // killed. Never called for an opener that did not start (the open call
    // returned false), nor while it runs (an opener may wait for the program
    // it started).
    using Ended = std::function<void(bool opened)>;

    virtual ~Launcher() = default;

    // Opens a web address in the default browser, through the desktop's
    // opener started with the address as its one argument; false when the
    // opener could not be started. The caller decides which addresses may be
    // opened.
    virtual bool OpenUrl(const wxString& url, Ended ended = Ended()) = 0;

    // Opens a file with the desktop's opener ("xdg-open"), started with an
    // argument vector: the file's absolute path is one argument that no shell
    // ever parses. A relative path is made absolute against the current
    // folder first. False when the opener could not be started.
    virtual bool OpenFile(const wxString& path, Ended ended = Ended()) = 0;

    // Opens a web address as OpenUrl does and tells the user, in a box, when
    // it could not be opened: at once when no opener started, or once the
    // opener has ended without opening it. False when nothing started.
    static bool OpenUrlOrSay(const wxString& url);
    // The box that says the browser could not open url.
    static void SayUrlNotOpened(const wxString& url);

    static Launcher& Get();
    // Makes launcher the one Get returns (null: the desktop's again) and
    // returns the one it replaces (null for the desktop's).
    static Launcher* Install(Launcher* launcher);

    // The absolute form of path, as OpenFile hands it to the opener.
    static wxString AbsolutePath(const wxString& path);
};
