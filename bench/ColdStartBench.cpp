// The main window started in a fresh process, as a user starts the program:
// with the 10,000-object model of BigModel.h and with its empty first page
// alone, several times each. Each start runs this benchmark program again
// with HEXLUME_BENCH_COLD_START set (to the model's path, or to "-" for the
// empty start), where the window is made, shown, given the model and waited
// for until its page has painted; nothing was measured, laid out or loaded in
// that process before. Counters (medians, milliseconds): from the process's
// start to the painted page (start_ms), from the window's making to it
// (window_ms), the opening of the file alone (open_ms), and what the model
// adds to an empty start (more_ms).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BigModel.h"
#include "app/HexlumeMain.h"

extern char** environ;

namespace
{

using Clock = std::chrono::steady_clock;

const char kModeVariable[] = "HEXLUME_BENCH_COLD_START";
const char kOutVariable[] = "HEXLUME_BENCH_COLD_OUT";

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double SinceEpoch(Clock::time_point at)
{
    return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

// In the fresh process: the window made and shown, the model opened, until
// the page has painted. Writes "painted-at window open" (milliseconds, the
// first on the steady clock that every process shares) to the out file.
void ColdStartChild(benchmark::State& state)
{
    const wxString path = wxString::FromUTF8(std::getenv(kModeVariable));
    const char* out = std::getenv(kOutVariable);
    for (auto _ : state)
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        const Clock::time_point start = Clock::now();
        auto* pFrame = new HexlumeFrame(nullptr, wxID_ANY);
        pFrame->Show(true);
        double open = 0.0;
        if (path != "-")
        {
            const Clock::time_point opening = Clock::now();
            pFrame->OpenModelInNewPage(path);
            open = Milliseconds(opening);
        }
        bool painted = false;
        pFrame->GetCurrentCanvas()->Bind(wxEVT_PAINT,
                                         [&painted](wxPaintEvent& event)
                                         {
                                             painted = true;
                                             event.Skip();
                                         });
        while (!painted)
            loop.Dispatch();
        const Clock::time_point paintedAt = Clock::now();
        wxFFile file(out, "w");
        file.Write(
            wxString::Format("%.3f %.3f %.3f\n", SinceEpoch(paintedAt), Milliseconds(start), open));
        file.Close();
        // The process ends right after: the window goes with it.
        pFrame->Hide();
    }
}

struct Start
{
    double start = 0.0;
    double window = 0.0;
    double open = 0.0;
};

// Runs this program again for one start; false when it failed.
bool StartFresh(const std::string& mode, Start& start)
{
    const std::string out = bigmodel::TempPath(".txt").ToStdString();
    setenv(kModeVariable, mode.c_str(), 1);
    setenv(kOutVariable, out.c_str(), 1);
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", &self[0], self.size() - 1);
    self.resize(length > 0 ? size_t(length) : 0);
    std::string filter = "--benchmark_filter=^ColdStartChild/";
    char* argv[] = {&self[0], &filter[0], nullptr};
    // Its own report would only mix with this one's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const Clock::time_point spawned = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv(kModeVariable);
    unsetenv(kOutVariable);
    int status = 0;
    if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    wxString text;
    wxFFile file(out, "r");
    const bool read = file.IsOpened() && file.ReadAll(&text);
    file.Close();
    wxRemoveFile(out);
    double paintedAt = 0.0;
    if (!read ||
        std::sscanf(text.utf8_str(), "%lf %lf %lf", &paintedAt, &start.window, &start.open) != 3)
        return false;
    start.start = paintedAt - SinceEpoch(spawned);
    return true;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ColdStartWithModel10000(benchmark::State& state)
{
    const bigmodel::File file;
    std::vector<double> emptyStart, emptyWindow, modelStart, modelWindow, open;
    for (auto _ : state)
    {
        Start empty, model;
        if (!StartFresh("-", empty) || !StartFresh(file.Path().ToStdString(), model))
        {
            state.SkipWithError("a start failed");
            break;
        }
        emptyStart.push_back(empty.start);
        emptyWindow.push_back(empty.window);
        modelStart.push_back(model.start);
        modelWindow.push_back(model.window);
        open.push_back(model.open);
    }
    state.counters["empty_start_ms"] = Median(emptyStart);
    state.counters["start_ms"] = Median(modelStart);
    state.counters["empty_window_ms"] = Median(emptyWindow);
    state.counters["window_ms"] = Median(modelWindow);
    state.counters["open_ms"] = Median(open);
    state.counters["more_ms"] = Median(modelStart) - Median(emptyStart);
}
BENCHMARK(BM_ColdStartWithModel10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Registered only in the fresh process that a start runs.
const bool s_child = std::getenv(kModeVariable) &&
                     benchmark::RegisterBenchmark("ColdStartChild", ColdStartChild)->Iterations(1);

} // namespace
