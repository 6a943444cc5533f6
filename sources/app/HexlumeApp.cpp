/*
 * Defines the application object. It parses an optional model file from the command line and
 * starts in one of two ways: the normal start shows the frame, splash screen, document folders and
 * print settings and runs a silent update check; the model start opens that file in a new page.
 * Update checks send a GET for the manifest through the shared web session. The state events are
 * bound by request id, and a completed manifest is compared with m_version before the user is
 * offered the download page. The global print settings are owned here and deleted at exit.
 */
#include "app/HexlumeApp.h"

#include <wx/cmdline.h>
#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>

#include "app/HelpPages.h"
#include "app/HexlumeMain.h"
#include "app/PrintCommands.h"
#include "app/UpdateCheck.h"
#include "platform/CommandLine.h"
#include "platform/Launcher.h"
#include "platform/WebRequestEvent.h"
#include "platform/WebSession.h"
#include "splash.xpm"

// These are freed in OnExit and CreatePrintSettings; both reset them to null after deleting.
wxPrintData* g_printData = nullptr;
wxPageSetupDialogData* g_pageSetupData = nullptr;

namespace
{

// The id of the last update request; the first check of a run uses 6090.
int g_updateRequestId = 6089;

} // namespace

// The program (main.cpp) and the tests each register their own factory.
HexlumeApp& wxGetApp()
{
    // This assumes the registered application object really is a HexlumeApp.
    return *static_cast<HexlumeApp*>(wxApp::GetInstance());
}

// This string is compared with the manifest's latest version to decide whether an update is
// offered.
HexlumeApp::HexlumeApp() : m_version("1.1.0") {}

void HexlumeApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("model file to open", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool HexlumeApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (!wxApp::OnCmdLineParsed(parser))
        return false;
    // The parameter is optional, so no argument means the normal start.
    m_hasStartFile = parser.GetParamCount() > 0;
    m_startFile = m_hasStartFile ? parser.GetParam(0) : wxString();
    // The toolkit decoded the name in the locale's character set, which may
    // not hold it: the file's real name is in the argument's bytes.
    std::string bytes;
    // When the raw bytes are available they replace the toolkit's decoding; otherwise the parsed
    // value is kept.
    if (m_hasStartFile && CommandLine::Positional(0, &bytes))
        m_startFile = CommandLine::DecodeFileName(bytes);
    return true;
}

bool HexlumeApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    SetVendorName("HexlumeSoft");
    SetAppName("HexlumePro");
    if (m_hasStartFile)
        StartWithModel(m_startFile);
    else
        StartNormal();
    return true;
}

void HexlumeApp::StartNormal()
{
    RegisterImageHandlers();
    // Only this path stores the frame in m_frame; SiteUrl relies on that and falls back to the top
    // window otherwise.
    m_frame = new HexlumeFrame(nullptr, wxID_ANY);
    CenterOnDisplay(m_frame);
    m_frame->Show(true);
    m_frame->Update();
    SetTopWindow(m_frame);

    const wxBitmap splash(splash_xpm);
    // A splash image that fails to load only skips the splash screen; start-up continues.
    if (splash.IsOk())
    {
        // Closes and deletes itself after the time-out.
        new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 2000, nullptr,
                           wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    }

    CreateTemplatesFolder();
    CreateModelsFolder();
    CreatePrintSettings();
    // This ends the program once the main frame is deleted.
    SetExitOnFrameDelete(true);
    // false makes the check silent: a missing site or an up-to-date version shows nothing.
    CheckForUpdates(false);
}

void HexlumeApp::StartWithModel(const wxString& path)
{
    // Saving a picture and printing need these in this start-up as well.
    RegisterImageHandlers();
    CreatePrintSettings();

    // This start skips the splash screen, the document folders and the update check.
    auto* frame = new HexlumeFrame(nullptr, wxID_ANY);
    frame->Show(true);
    frame->OpenModelInNewPage(path);
}

int HexlumeApp::OnExit()
{
    // Quitting never waits for the network: running requests end here.
    WebSession::DestroyDefault();
    // This deletes the print settings and resets the pointers so nothing still holding them sees
    // freed memory as live.
    delete g_printData;
    g_printData = nullptr;
    delete g_pageSetupData;
    g_pageSetupData = nullptr;
    return wxApp::OnExit();
}

void HexlumeApp::CheckForUpdates(bool manual)
{
    const wxString site = SiteUrl();
    if (!HelpPages::HasSite(site))
    {
        // A silent check has nothing to say about a site nobody set.
        if (manual)
            wxLogWarning("Update request failed : %s",
                         "no update site is set (\"siteurl\" in the preferences file)");
        return;
    }
    WebSession& session = WebSession::GetDefault();
    // Pre-increment gives every check a fresh id, starting at 6090, so the handlers of two checks
    // never take each other's events.
    const int id = ++g_updateRequestId;
    WebRequest request = session.CreateRequest(this, UpdateCheck::ManifestUrl(site), id);
    if (!request.IsOk())
    {
        wxLogError("Unable to create the update query.");
        return;
    }
    // These three headers ask every cache on the way not to serve a stale manifest.
    request.SetHeader("Cache-Control", "no-cache, no-store, must-revalidate");
    request.SetHeader("Pragma", "no-cache");
    request.SetHeader("Expires", "0");
    request.SetMethod("GET");
    request.SetTimeouts(UpdateCheck::kConnectTimeoutMs, UpdateCheck::kTimeoutMs);
    // This limits how large a manifest the response may be.
    request.SetMaxResponseSize(UpdateCheck::kMaxManifestSize);
    // The lambda captures the id and whether the check was manual, so each request's events are
    // judged with its own settings.
    Bind(
        EVT_WEBREQUEST_STATE,
        [this, id, manual](WebRequestEvent& event) { OnUpdateRequestState(event, id, manual); },
        id);
    request.Start();
}

void HexlumeApp::OnUpdateRequestState(WebRequestEvent& event, int requestId, bool manual)
{
    // Events of other requests are passed on untouched.
    if (event.GetId() != requestId)
    {
        event.Skip();
        return;
    }
    switch (event.GetState())
    {
    case WebRequest::State_Failed:
        wxLogWarning("Update request failed : %s", event.GetErrorDescription());
        return;
    case WebRequest::State_Cancelled:
        wxLogWarning("Request cancelled.");
        return;
    case WebRequest::State_Completed:
        break;
    // Any other state is not final, so nothing is done until a later event arrives.
    default:
        return;
    }
    const WebResponse response = event.GetResponse();
    // Any status other than 200, redirects included, counts as a failure.
    if (response.GetStatus() != 200)
    {
        wxLogWarning("Error HTTP: %d", response.GetStatus());
        return;
    }
    wxInputStream* stream = response.GetStream();
    if (!stream || !stream->IsOk())
        return;
    // The body is parsed only after the stream was checked; an unreadable manifest ends in a
    // warning and no dialog.
    const std::optional<UpdateCheck::Manifest> manifest =
        UpdateCheck::ReadManifest(response.GetBody());
    if (!manifest)
    {
        wxLogWarning("FetchUpdateInfo: XML parsing failure");
        return;
    }
    ShowUpdateResult(manifest->latestVersion, manifest->downloadUrl, manual);
}

void HexlumeApp::ShowUpdateResult(const wxString& latestVersion, const wxString& downloadUrl,
                                  bool manual)
{
    m_latestVersion = latestVersion;
    m_downloadUrl = downloadUrl;
    // The fetched values are stored first, so they are kept even when no update is offered.
    if (!IsNewerVersion(m_version, m_latestVersion))
    {
        if (manual)
            wxMessageBox("The application is up to date.", "Update");
        return;
    }
    const int answer = wxMessageBox(
        wxString::Format("A new version  (%s) is available.\nWould you like to download it ?",
                         m_latestVersion),
        "New version available", wxYES_NO | wxICON_INFORMATION);
    if (answer != wxYES)
        return;
    // The manifest comes from the network: only a secure page is opened.
    if (!WebSession::IsAllowedUrl(m_downloadUrl))
    {
        wxLogWarning("The download address is not an https address; it was not opened: %s",
                     m_downloadUrl);
        return;
    }
    // The confirmation is shown only when the launcher reports success.
    if (Launcher::OpenUrlOrSay(m_downloadUrl))
        wxMessageBox(wxString::Format("The download page of the new version has been opened in "
                                      "your browser: %s -> %s\nYou can download and install it "
                                      "from there. \nYou will need to log out of your current "
                                      "session.",
                                      m_version, m_latestVersion),
                     "New version download", wxICON_INFORMATION);
}

bool HexlumeApp::IsNewerVersion(const wxString& current, const wxString& latest) const
{
    return UpdateCheck::IsNewerVersion(current, latest);
}

wxString HexlumeApp::SiteUrl() const
{
    // The model start never sets m_frame, so the top window is tried; without a frame the site is
    // empty and HasSite fails.
    const HexlumeFrame* frame = m_frame ? m_frame : dynamic_cast<HexlumeFrame*>(GetTopWindow());
    return frame ? frame->m_siteUrl : wxString();
}

void HexlumeApp::CenterOnDisplay(HexlumeFrame* frame)
{
    if (!frame)
        return;
    frame->Layout();
    const wxSize size = frame->GetSize();
    const wxRect area = wxDisplay(frame).GetClientArea();
    // The frame is centred in the display's client area. For example, an area of 1920 by 1040 at
    // (0, 0) and a frame of 800 by 600 give (560, 220).
    frame->Move(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
}

void HexlumeApp::CreateTemplatesFolder()
{
    CreateDocumentsFolder("HexlumeTemplates", m_templatesDir);
}

void HexlumeApp::CreateModelsFolder()
{
    CreateDocumentsFolder("HexlumeModels", m_modelsDir);
}

void HexlumeApp::CreateDocumentsFolder(const wxString& name, wxString& path)
{
    // The folder lives under the user's documents directory, and path receives it even when
    // creation fails.
    path = wxStandardPaths::Get().GetDocumentsDir() + wxFILE_SEP_PATH + name;
    bool made;
    {
        // The box below says it; the toolkit's own log record would repeat it.
        wxLogNull quiet;
        // wxPATH_MKDIR_FULL creates missing parent folders too.
        made = wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    if (!made)
        wxMessageBox(wxString::FromUTF8("Impossible de créer le dossier : ") + path, "Erreur",
                     wxOK | wxICON_ERROR);
}

void HexlumeApp::RegisterImageHandlers()
{
    // JPEG is not among the handlers the toolkit registers by itself.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
}

void HexlumeApp::CreatePrintSettings()
{
    // Any earlier settings are freed and nulled before EnsurePrintSettings runs, so both start-up
    // paths begin from the same state.
    delete g_printData;
    g_printData = nullptr;
    delete g_pageSetupData;
    g_pageSetupData = nullptr;
    PrintCommands::EnsurePrintSettings();
}
