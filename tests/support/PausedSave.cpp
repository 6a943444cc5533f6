// A save caught half-way, as the moment a crash or a kill -9 can come: writes
// the given number of bytes to a file through the program's one writer, and
// stops itself (SIGSTOP) once 64 KiB of the temporary file are written. The
// test that starts it finds it stopped there and kills it or lets it be.
//
//   hexlume_paused_save <file> <bytes>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

#include "platform/AtomicFile.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const auto size = static_cast<std::string::size_type>(std::strtoul(argv[2], nullptr, 10));
    const std::string bytes(size, 'x');

    // A write past the limit raises SIGXFSZ in the middle of the writer's
    // write call: the process stops right there.
    std::signal(SIGXFSZ, [](int) { std::raise(SIGSTOP); });
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);

    // Continued instead of killed, the write fails on the limit.
    return AtomicFile::Write(wxString::FromUTF8(argv[1]), bytes) ? 0 : 1;
}
