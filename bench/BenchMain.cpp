// Runs Google Benchmark inside a real wx application, so that pages, fonts and
// device contexts are the toolkit's own (under Xvfb when there is no display).
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/log.h>

namespace
{

class BenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return true;
    }
    int OnRun() override
    {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    return wxEntry(argc, argv);
}
