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

#include "app/HexlumeMain.h"
#include "platform/CommandLine.h"
#include "splash.xpm"

wxPrintData* g_printData = nullptr;
wxPageSetupDialogData* g_pageSetupData = nullptr;

// The program (main.cpp) and the tests each register their own factory.
HexlumeApp& wxGetApp()
{
    return *static_cast<HexlumeApp*>(wxApp::GetInstance());
}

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
    m_hasStartFile = parser.GetParamCount() > 0;
    m_startFile = m_hasStartFile ? parser.GetParam(0) : wxString();
    // The toolkit decoded the name in the locale's character set, which may
    // not hold it: the file's real name is in the argument's bytes.
    std::string bytes;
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
    m_frame = new HexlumeFrame(nullptr, wxID_ANY);
    CenterOnDisplay(m_frame);
    m_frame->Show(true);
    m_frame->Update();
    SetTopWindow(m_frame);

    const wxBitmap splash(splash_xpm);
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
    SetExitOnFrameDelete(true);
    CheckForUpdates(false);
}

void HexlumeApp::StartWithModel(const wxString& path)
{
    // Saving a picture and printing need these in this start-up as well.
    RegisterImageHandlers();
    CreatePrintSettings();

    auto* frame = new HexlumeFrame(nullptr, wxID_ANY);
    frame->Show(true);
    frame->OpenModelInNewPage(path);
}

int HexlumeApp::OnExit()
{
    delete g_printData;
    g_printData = nullptr;
    delete g_pageSetupData;
    g_pageSetupData = nullptr;
    return wxApp::OnExit();
}

void HexlumeApp::CheckForUpdates(bool)
{
    // The update manifest is fetched once the program has its web-request
    // layer; until then there is nothing to check.
}

void HexlumeApp::CenterOnDisplay(HexlumeFrame* frame)
{
    if (!frame)
        return;
    frame->Layout();
    const wxSize size = frame->GetSize();
    const wxRect area = wxDisplay(frame).GetClientArea();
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
    path = wxStandardPaths::Get().GetDocumentsDir() + wxFILE_SEP_PATH + name;
    bool made;
    {
        // The box below says it; the toolkit's own log record would repeat it.
        wxLogNull quiet;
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
    delete g_printData;
    g_printData = new wxPrintData;
    g_printData->SetOrientation(wxLANDSCAPE);
    g_printData->SetQuality(wxPRINT_QUALITY_HIGH);
    g_printData->SetPaperId(wxPAPER_A4);

    delete g_pageSetupData;
    g_pageSetupData = new wxPageSetupDialogData;
    g_pageSetupData->SetPrintData(*g_printData);
    g_pageSetupData->SetMarginTopLeft(wxPoint(15, 15));
    g_pageSetupData->SetMarginBottomRight(wxPoint(15, 15));
}
