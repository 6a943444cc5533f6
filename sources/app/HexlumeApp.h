// The application object: start-up, shut-down and the values other parts
// read through wxGetApp (folder paths, versions from the update manifest).
//
// Ownership: the toolkit owns the main window (m_frame only points to it and
// is cleared by the window's destructor; it stays null after a start with a
// model file). g_printData and
// g_pageSetupData are owned here: created by the start-up (or, where missing,
// by the print commands, PrintCommands.h), deleted and cleared by OnExit.
#pragma once

#include <wx/app.h>
#include <wx/string.h>

class HexlumeFrame;
class WebRequestEvent;
class wxCmdLineParser;
class wxPageSetupDialogData;
class wxPrintData;

// Process-wide print and page-setup settings (null until start-up made them).
extern wxPrintData* g_printData;
extern wxPageSetupDialogData* g_pageSetupData;

class HexlumeApp : public wxApp
{
public:
    HexlumeApp();
    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Asks the maker's site (the main window's "siteurl") for the update
    // manifest and offers to open the download page of a newer version;
    // manual checks also report that there is none. A site nobody configured
    // (the placeholder under "example") is not asked.
    void CheckForUpdates(bool manual);
    // A state event of the check whose request has requestId.
    void OnUpdateRequestState(WebRequestEvent& event, int requestId, bool manual);
    void ShowUpdateResult(const wxString& latestVersion, const wxString& downloadUrl, bool manual);
    bool IsNewerVersion(const wxString& current, const wxString& latest) const;

    // The two start-ups that OnInit chooses between, public so that each can
    // be run alone.
    void StartNormal();
    void StartWithModel(const wxString& path);

    // What the command line asked for.
    bool HasStartFile() const { return m_hasStartFile; }
    const wxString& StartFile() const { return m_startFile; }

    wxString m_templatesDir;
    wxString m_modelsDir;
    HexlumeFrame* m_frame = nullptr;
    wxString m_version;
    wxString m_latestVersion;
    wxString m_downloadUrl;

private:
    void CenterOnDisplay(HexlumeFrame* frame);
    void CreateTemplatesFolder();
    void CreateModelsFolder();
    void CreateDocumentsFolder(const wxString& name, wxString& path);
    void RegisterImageHandlers();
    void CreatePrintSettings();
    // The maker's site as the main window read it from the preferences;
    // empty without a main window.
    wxString SiteUrl() const;

    // The model file named on the command line; empty for the normal start.
    wxString m_startFile;
    bool m_hasStartFile = false;
};

wxDECLARE_APP(HexlumeApp);
