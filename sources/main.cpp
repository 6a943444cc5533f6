#include <wx/app.h>
#include <wx/log.h>

#include <vector>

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
    // its bytes, and a file named "-notes.hxm" reaches the toolkit's parser
    // as a file, not as an option.
    CommandLine::Record(argc, argv);
    std::vector<char*> arguments = CommandLine::Arguments();
    int count = static_cast<int>(arguments.size()) - 1;
    return wxEntry(count, arguments.data());
}
