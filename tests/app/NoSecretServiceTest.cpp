// Without a secret service, or with one that does not answer, the program
// comes up, keeps working, writes its preferences, and says once that keys
// could not be stored. The session bus is process-wide state, so the checks
// run in a child process of this test binary whose bus address leads
// nowhere, or to a bus that does not answer until the test lets it go. What
// is checked is what the user sees, never how long a call took.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FrameTestUtil.h"
#include "app/SettingsManager.h"
#include "canvas/HexlumeCanvas.h"
#include "platform/KeyStore.h"

extern char** environ;

namespace
{

const char* kChildFlag = "HEXLUME_NO_SERVICE_CHILD";

void ChildChecks()
{
    ASSERT_STREQ(getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/nonexistent/bus");
    LogCapture log;
    {
        FrameGuard frame;
        ASSERT_NE(frame->GetCurrentCanvas(), nullptr);
        EXPECT_TRUE(frame->m_gptApiKey.empty());
        EXPECT_TRUE(frame->m_mistralApiKey.empty());
        frame->OnNewModel();
        EXPECT_EQ(frame->m_notebook->GetPageCount(), 2u);

        frame->m_gptApiKey = "sk-child-gpt";
        frame->m_claudeApiKey = "sk-child-claude";
        frame->m_titleFontSize = 33;
        frame->SaveSettings();
        frame->SaveSettings();
    }

    const std::string prefs = ReadFileBytes(PreferencesPath());
    for (const char* key :
         {"shapefillcolor=", "clusterfillcolor=", "textcolor=", "clustershape=", "shapefontsize=",
          "clusterfontsize=", "titlefontsize=33", "numberfontsize="})
        EXPECT_NE(prefs.find(key), std::string::npos) << key << " in:\n" << prefs;
    EXPECT_EQ(prefs.find("sk-child"), std::string::npos) << "keys never go to the file";

    EXPECT_EQ(log.Count(wxLOG_Error), 1);
    EXPECT_TRUE(log.Contains("secret_password_store_sync failed: "));
    for (const auto& record : log.Records())
        EXPECT_FALSE(record.text.Contains("sk-child")) << record.text;
}

const char* kHangingChildFlag = "HEXLUME_HANGING_SERVICE_CHILD";

// A session bus that takes connections and never says a word, until it is
// closed: then every call waiting on it fails.
class SilentBus
{
public:
    SilentBus()
    {
        const std::string path = std::string(m_dir.Path().fn_str()) + "/bus";
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_listener < 0 || path.size() >= sizeof address.sun_path)
            return;
        std::strcpy(address.sun_path, path.c_str());
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_listener, 16) == 0)
            m_address = "unix:path=" + path;
    }
    ~SilentBus() { Close(); }
    const std::string& Address() const { return m_address; }
    void Close()
    {
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }

private:
    TempDir m_dir;
    int m_listener = -1;
    std::string m_address;
};

// A secret service that does not answer: the window comes up without waiting
// for the keys and works; when the lookups end without keys, they replace
// nothing, and the keys typed meanwhile are not lost without a word. The
// lookups are ended by closing the bus, not by their time limit, which is
// set far beyond anything the test waits for.
void HangingChildChecks()
{
    SilentBus bus;
    ASSERT_FALSE(bus.Address().empty());
    // Before the process's first secret-service call: GLib reads it then.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    KeyStore::SetTimeoutMs(3600 * 1000);
    LogCapture log;
    {
        FrameGuard frame;
        // The window was built while the lookups were still waiting.
        EXPECT_TRUE(frame->m_settings->ApiKeysPending());
        ASSERT_NE(frame->GetCurrentCanvas(), nullptr);
        frame->OnNewModel();
        EXPECT_EQ(frame->m_notebook->GetPageCount(), 2u);
        frame->m_claudeApiKey = "sk-hanging-claude";

        bus.Close();
        EXPECT_TRUE(PumpUntil([&] { return !frame->m_settings->ApiKeysPending(); }, 120000));
        EXPECT_FALSE(KeyStore::GaveUp()) << "the calls failed; none ran out of time";
        EXPECT_TRUE(frame->m_gptApiKey.empty());
        EXPECT_EQ(frame->m_claudeApiKey, "sk-hanging-claude") << "a typed key stays";
        frame->SaveSettings();
    }
    EXPECT_EQ(log.Count(wxLOG_Error), 1) << "the keys could not be stored: said once";
    EXPECT_TRUE(log.Contains("secret_password_store_sync failed: "));
    for (const auto& record : log.Records())
        EXPECT_FALSE(record.text.Contains("sk-hanging")) << record.text;
}

// Only a child that hangs meets this limit; a slow one does not.
constexpr int kChildLimitMs = 600000;

// Runs this one test again in a child process with the given environment
// changes; returns its exit status, or -1 when it had to be killed.
int RunChild(const std::vector<std::string>& setEnv, int timeoutMs)
{
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0)
        return -2;
    self[len] = '\0';
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    char* argv[] = {self, filter.data(), nullptr};

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
    {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& set : setEnv)
            replaced |= entry.compare(0, set.find('=') + 1, set, 0, set.find('=') + 1) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), setEnv.begin(), setEnv.end());
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()) != 0)
        return -2;
    int status = 0;
    for (int waited = 0; waited < timeoutMs; waited += 50)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(50 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

} // namespace

TEST(NoSecretService, ProgramWorksSavesPreferencesAndReportsOnce)
{
    if (getenv(kChildFlag))
    {
        ChildChecks();
        return;
    }
    EXPECT_EQ(RunChild({std::string(kChildFlag) + "=1",
                        "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"},
                       kChildLimitMs),
              0)
        << "the checks in the child process failed (see its output above)";
}

TEST(HangingSecretService, TheWindowDoesNotWaitForTheKeys)
{
    if (getenv(kHangingChildFlag))
    {
        HangingChildChecks();
        return;
    }
    EXPECT_EQ(RunChild({std::string(kHangingChildFlag) + "=1"}, kChildLimitMs), 0)
        << "the checks in the child process failed (see its output above)";
}
