#include "HexlumeApp.h"

#include "HexlumeMain.h"

// The program (main.cpp) and the tests each register their own factory.
HexlumeApp& wxGetApp()
{
    return *static_cast<HexlumeApp*>(wxApp::GetInstance());
}

HexlumeApp::HexlumeApp() : m_version("1.1.0") {}

bool HexlumeApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    SetVendorName("HexlumeSoft");
    SetAppName("HexlumePro");
    m_frame = new HexlumeFrame(nullptr, wxID_ANY);
    m_frame->Show();
    SetTopWindow(m_frame);
    return true;
}

int HexlumeApp::OnExit()
{
    return wxApp::OnExit();
}
