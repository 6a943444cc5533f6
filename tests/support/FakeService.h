// A real web service on 127.0.0.1 for one test (support/fake_service.py),
// plain http or https with a throw-away certificate made by openssl: it
// answers what the test tells it per path and records every request.
// Destroying it stops the service.
#pragma once

#include <wx/string.h>

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "TestUtil.h"

class FakeService
{
public:
    enum class Scheme
    {
        Http,
        Https
    };

    // An https service shows a certificate for certificateNames (openssl's
    // subjectAltName form); by default it is valid for the loopback address.
    explicit FakeService(Scheme scheme = Scheme::Http,
                         const std::string& certificateNames = "DNS:localhost,IP:127.0.0.1");
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    bool Started() const { return m_port > 0; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    wxString BaseUrl() const;
    // The certificate the https service shows (its own authority).
    wxString CertificateFile() const { return m_dir.File("cert.pem"); }

    struct Answer
    {
        int status = 200;
        std::string body;   // the bytes sent, UTF-8 or not
        double stall = 0;   // seconds before the answer
        bool close = false; // close without an answer
        std::vector<std::pair<std::string, std::string>> headers = {}; // more headers
        bool unsized = false; // no length: the body ends when the connection does
    };
    // What the service answers for a path ("*": any path not named).
    void Route(const wxString& path, const Answer& answer);

    struct Request
    {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // The value of the first header of that name (case ignored); empty
        // when there is none, see Has.
        std::string Header(const std::string& name) const;
        bool Has(const std::string& name) const;
    };
    // Every request received so far, in order.
    std::vector<Request> Requests() const;

private:
    TempDir m_dir;
    std::vector<std::pair<wxString, Answer>> m_routes;
    Scheme m_scheme;
    pid_t m_pid = -1;
    int m_port = 0;
};

// Sets the default web session's authority file for the test's lifetime.
class TrustCertificate
{
public:
    explicit TrustCertificate(const wxString& file);
    ~TrustCertificate();
};
