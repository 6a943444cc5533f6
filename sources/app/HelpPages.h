// The Help menu: help pages on the program's web site (the "siteurl"
// preference), opened in the default browser through the launcher
// (platform/Launcher.h), and the About box.
#pragma once

#include <wx/string.h>

class HelpPages
{
public:
    enum class Page
    {
        Tutorial,
        KeyboardShortcuts,
        AllFunctions,
        HowTo
    };

    // The page's path on the site, from its root ("/usingHexlume.html").
    static wxString Path(Page page);
    // The page's address under the site's base address; a slash that ends
    // the base address is not doubled.
    static wxString Address(const wxString& siteUrl, Page page);
    // Whether a site was set: not empty, and not the placeholder that can
    // never answer.
    static bool HasSite(const wxString& siteUrl);
    // Hands the page's address to the browser, and tells the user when it
    // could not be opened (Launcher::OpenUrlOrSay). Without a site, or with
    // an address the web layer would refuse (plain http but on the
    // loopback), it opens nothing and says so.
    static void Open(const wxString& siteUrl, Page page);

    // The About text: the program's version, then the toolkit's.
    static wxString AboutText(const wxString& version);
    static void ShowAbout(const wxString& version);
};
