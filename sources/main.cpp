#include <wx/app.h>
#include <wx/log.h>

#include "app/HexlumeApp.h"
#include "platform/CommandLine.h"

static wxAppConsole* CreateHexlumeApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Hexlume Pro");
    return new HexlumeApp;
}
static wxAppInitializer s_appInitializer(CreateHexlumeApp);

int main(int argc, char** argv)
{
    // Shipped builds show and trap no assertions.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    // Before the toolkit decodes them: a file argument is read again from
    // its bytes.
    CommandLine::Record(argc, argv);
    return wxEntry(argc, argv);
}
