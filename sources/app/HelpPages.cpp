/*
 * Maps each help page to its path on the program's site and joins it to the site's base address.
 * Before anything reaches the browser, Open checks that a site is set and that the web layer
 * accepts the address. It also builds and shows the About text.
 */
#include "app/HelpPages.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>

#include "app/UpdateCheck.h"
#include "platform/Launcher.h"
#include "platform/WebSession.h"

wxString HelpPages::Path(Page page)
{
    switch (page)
    {
    case Page::Tutorial:
        return "/usingHexlume.html";
    case Page::KeyboardShortcuts:
        return "/keyboardshortcutsWIN.html";
    case Page::AllFunctions:
        return "/allfunctionsWIN.html";
    case Page::HowTo:
        return "/howtowin.html";
    }
    // This is reached only by a value outside the enumeration; the empty path makes Address return
    // the bare base.
    return wxString();
}

wxString HelpPages::Address(const wxString& siteUrl, Page page)
{
    wxString base = siteUrl;
    while (base.EndsWith("/"))
        base.RemoveLast();
    return base + Path(page);
}

bool HelpPages::HasSite(const wxString& siteUrl)
{
    // An empty value is rejected first; otherwise UpdateCheck decides whether the value is the
    // placeholder.
    return !siteUrl.empty() && !UpdateCheck::IsPlaceholderSite(siteUrl);
}

void HelpPages::Open(const wxString& siteUrl, Page page)
{
    if (!HasSite(siteUrl))
    {
        // Said as the update check says it; the placeholder can never
        // answer, so no browser is started for it.
        wxLogWarning("Help page not opened : %s",
                     "no help site is set (\"siteurl\" in the preferences file)");
        return;
    }
    // The same rule as for every address the program asks itself.
    const wxString address = Address(siteUrl, page);
    if (!WebSession::IsAllowedUrl(address))
    {
        wxLogWarning("Help page not opened : %s", WebSession::kRefusedUrlReason);
        return;
    }
    // The launcher reports the failure itself when the browser cannot be started.
    Launcher::OpenUrlOrSay(address);
}

wxString HelpPages::AboutText(const wxString& version)
{
    return wxString::Format("HexlumePro version: %s", version) + "\n" +
           wxGetLibraryVersionInfo().GetVersionString();
}

void HelpPages::ShowAbout(const wxString& version)
{
    wxMessageBox(AboutText(version), "HexlumePro info", wxOK | wxICON_INFORMATION);
}
