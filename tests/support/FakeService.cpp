/*
 * Runs a Python web service as a child process and talks to it through files in a temporary
 * folder: Route writes the whole answer table to routes.json, and Requests reads back
 * requests.jsonl, which the service appends to. For https, the constructor first has openssl make
 * a self-signed certificate and key in that folder. The service's first line of output, read
 * through a pipe, gives the port; if any step fails, the port stays 0 and Started() is false. The
 * destructor sends SIGTERM and waits for the child. TrustCertificate points the default web
 * session at a certificate file for its own lifetime.
 */
#include "FakeService.h"

#include <wx/base64.h>
#include <wx/filefn.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/WebSession.h"

extern char** environ;

namespace
{

// Starts argv[0] (searched in PATH) with its output into outFd when given,
// else into /dev/null; -1 when it could not start.
pid_t Spawn(const std::vector<std::string>& args, int outFd)
{
    // argv points into the strings of args, so args must outlive the spawn call; the trailing null
    // ends the list as posix_spawnp requires.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to the given descriptor (the pipe's write end) or else is discarded; the child's
    // error output is always discarded.
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool RunToEnd(const std::vector<std::string>& args)
{
    const pid_t pid = Spawn(args, -1);
    if (pid < 0)
        return false;
    int status = 0;
    // The wait is retried when a signal interrupts it; success means a normal exit with status 0.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads the first line of fd, waiting at most timeoutMs.
std::string ReadLine(int fd, int timeoutMs)
{
    std::string line;
    // Each poll waits at most 100 ms, so the deadline is checked regularly; bytes are read one at
    // a time so nothing after the newline is consumed, and end of file ends the wait at once.
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    while (wxGetLocalTimeMillis() < end)
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char c;
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return line;
        line += c;
    }
    return std::string();
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

} // namespace

FakeService::FakeService(Scheme scheme, const std::string& certificateNames) : m_scheme(scheme)
{
    // The system's interpreter when there is one: a shim earlier in PATH
    // (pyenv and the like) can take a second to start.
    const std::string python =
        access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    // The service gets the temporary folder, where it finds routes.json and writes requests.jsonl.
    std::vector<std::string> args = {python, HEXLUME_TEST_SUPPORT_DIR "/fake_service.py",
                                     Utf8(m_dir.Path())};
    if (scheme == Scheme::Https)
    {
        const std::string cert = Utf8(m_dir.File("cert.pem"));
        const std::string key = Utf8(m_dir.File("key.pem"));
        // A throw-away certificate that is its own authority.
        if (!RunToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                       "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                       "/CN=localhost", "-addext", "subjectAltName=" + certificateNames, "-keyout",
                       key, "-out", cert}))
            return;
        // If openssl failed, the constructor has already returned with no child and port 0.
        args.insert(args.end(), {"--cert", cert, "--key", key});
    }
    int fds[2];
    if (pipe(fds) != 0)
        return;
    m_pid = Spawn(args, fds[1]);
    // The parent's copy of the write end is closed so that, if the child dies, the read sees end
    // of file instead of waiting out the timeout.
    close(fds[1]);
    if (m_pid > 0)
        m_port = std::atoi(ReadLine(fds[0], 20000).c_str());
    close(fds[0]);
}

FakeService::~FakeService()
{
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR)
        {
        }
    }
}

wxString FakeService::BaseUrl() const
{
    return wxString::Format("%s://127.0.0.1:%d", m_scheme == Scheme::Https ? "https" : "http",
                            m_port);
}

void FakeService::Route(const wxString& path, const Answer& answer)
{
    // A route for an existing path replaces its answer in place; a new path is appended; then the
    // whole table is written again.
    bool replaced = false;
    for (auto& route : m_routes)
    {
        if (route.first == path)
        {
            route.second = answer;
            replaced = true;
        }
    }
    if (!replaced)
        m_routes.emplace_back(path, answer);

    nlohmann::json routes = nlohmann::json::object();
    for (const auto& [name, a] : m_routes)
    {
        nlohmann::json headers = nlohmann::json::object();
        for (const auto& [header, value] : a.headers)
            headers[header] = value;
        // The body as bytes: it need not be UTF-8.
        const std::string body64 = Utf8(wxBase64Encode(a.body.data(), a.body.size()));
        routes[Utf8(name)] = {{"status", a.status}, {"body64", body64},   {"stall", a.stall},
                              {"close", a.close},   {"headers", headers}, {"unsized", a.unsized}};
    }
    // Written whole and renamed, so that the service never reads half of it.
    const wxString temp = m_dir.File("routes.json.new");
    WriteFileBytes(temp, routes.dump());
    wxRenameFile(temp, m_dir.File("routes.json"), true);
}

std::vector<FakeService::Request> FakeService::Requests() const
{
    std::vector<Request> requests;
    std::ifstream in(m_dir.File("requests.jsonl").fn_str());
    std::string line;
    while (std::getline(in, line))
    {
        // Parsing throws nothing; a line that fails to parse is skipped.
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded())
            continue; // a line still being written
        Request request;
        request.method = record.value("method", "");
        request.path = record.value("path", "");
        for (const auto& header : record["headers"])
            request.headers.emplace_back(header[0].get<std::string>(),
                                         header[1].get<std::string>());
        // Bodies are stored base64-encoded, so they are decoded back into raw bytes, which may
        // hold nulls.
        const wxMemoryBuffer body = wxBase64Decode(record.value("body", ""));
        request.body.assign(static_cast<const char*>(body.GetData()), body.GetDataLen());
        requests.push_back(request);
    }
    return requests;
}

std::string FakeService::Request::Header(const std::string& name) const
{
    // Names are compared case-insensitively and the first match wins: with "Accept: a" and
    // "accept: b", Header("ACCEPT") is "a".
    for (const auto& [key, value] : headers)
        if (wxString(key).IsSameAs(wxString(name), false))
            return value;
    return std::string();
}

bool FakeService::Request::Has(const std::string& name) const
{
    for (const auto& header : headers)
        if (wxString(header.first).IsSameAs(wxString(name), false))
            return true;
    return false;
}

TrustCertificate::TrustCertificate(const wxString& file)
{
    WebSession::GetDefault().SetCAFile(file);
}

TrustCertificate::~TrustCertificate()
{
    // An empty file name is set again when the object goes.
    WebSession::GetDefault().SetCAFile(wxString());
}
