// The application object: start-up, shut-down and the values other parts
// read through wxGetApp (folder paths, versions from the update manifest).
#pragma once

#include <wx/app.h>
#include <wx/string.h>

class HexlumeFrame;

class HexlumeApp : public wxApp
{
public:
    HexlumeApp();
    bool OnInit() override;
    int OnExit() override;

    wxString m_templatesDir;
    wxString m_modelsDir;
    HexlumeFrame* m_frame = nullptr;
    wxString m_version;
    wxString m_latestVersion;
    wxString m_downloadUrl;
};

wxDECLARE_APP(HexlumeApp);
