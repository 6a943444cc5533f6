// Which links open how: a web address in the default browser, a linked model
// in a new page of the main window, any other file with the desktop's opener.
// Links come from model files, which may come from anyone: only web addresses
// of the schemes http, https and mailto reach the browser (one without a
// scheme is taken as http, never as a local file), and a file reaches the
// opener as one absolute path in an argument vector (platform/Launcher.h).
#pragma once

#include <wx/string.h>

#include <optional>

class CanvasHost;

class LinkOpener
{
public:
    // The address to hand to the browser for a shape's web address, or none
    // when it may not be opened (another scheme, a leading dash, control
    // characters, nothing but blanks). Blanks around it are dropped and
    // blanks inside it are written %20, so that it stays one word.
    static std::optional<wxString> BrowserAddress(const wxString& url);

    // Whether a link typed as text is a web address rather than a file: it
    // names a scheme ("https://...", "mailto:...", a host and its port) or
    // starts with "www."; a path that starts with "/", "~" or "." is a file.
    // Any other text (a bare "example.org" or "notes.txt") is taken to be of
    // the kind of the link it replaces, web when replacingWeb.
    static bool IsTypedWebAddress(const wxString& text, bool replacingWeb);

    // A linked model file: the extension hxm, in any letter case.
    static bool IsModelFile(const wxString& path);

    // Opens a shape's link as a double-click on its link icon does: the web
    // address when there is one, else the file. A page without main window
    // (host null) opens no model. Says "Impossible d'ouvrir le fichier " when
    // an address is refused or a file or model cannot be opened, also when
    // the opener started and then failed; an address that the browser could
    // not open is told as Launcher::OpenUrlOrSay tells it.
    static void Open(const wxString& url, const wxString& fileName, CanvasHost* host);

    // Opens a linked model in a new page: from its path, else under its name
    // in the default models folder. The page is titled with the file's name
    // without folder and extension. A file that a page holds already is shown
    // in that page instead. False, with the box above and no page added, when
    // it is found in neither place.
    static bool OpenModel(CanvasHost* host, const wxString& path);

    // Hands a file to the desktop's opener; false when the opener did not
    // start. An opener that starts and then fails to open the file is told
    // later, with the box of ReportCannotOpen.
    static bool OpenFile(const wxString& path);

    static void ReportCannotOpen();
};
