// Without a secret service, or with one that never answers, the program
// starts at once, keeps working, writes its preferences, and says once that
// keys could not be stored. The session bus is process-wide state, so the
// checks run in a child process of this test binary whose bus address leads
// nowhere, or to a bus that never answers.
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
    // Every call failed at once: none waited for its time limit.
    EXPECT_FALSE(KeyStore::GaveUp());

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

// A secret service that never answers: the window comes up without waiting
// for the keys, works, and the keys that come (none, once the time limit has
// passed) replace nothing.
void HangingChildChecks()
{
    KeyStore::SetTimeoutMs(1500);
    LogCapture log;
    {
        FrameGuard frame;
        // The window was built while the lookups were still waiting: it did
        // not wait for an answer or for the time limit.
        EXPECT_TRUE(frame->m_settings->ApiKeysPending());
        EXPECT_FALSE(KeyStore::GaveUp());
        ASSERT_NE(frame->GetCurrentCanvas(), nullptr);
        frame->OnNewModel();
        EXPECT_EQ(frame->m_notebook->GetPageCount(), 2u);

        EXPECT_TRUE(PumpUntil([&] { return !frame->m_settings->ApiKeysPending(); }, 20000));
        EXPECT_TRUE(KeyStore::GaveUp());
        EXPECT_TRUE(frame->m_gptApiKey.empty());
        frame->m_claudeApiKey = "sk-hanging-claude";
        frame->SaveSettings();
    }
    EXPECT_EQ(log.Count(wxLOG_Error), 1) << "the keys could not be stored: said once";
    for (const auto& record : log.Records())
        EXPECT_FALSE(record.text.Contains("sk-hanging")) << record.text;
}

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
                       60000),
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
    // A session bus that takes connections and never says a word.
    TempDir dir;
    const std::string path = std::string(dir.Path().fn_str()) + "/bus";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    const int status = RunChild(
        {std::string(kHangingChildFlag) + "=1", "DBUS_SESSION_BUS_ADDRESS=unix:path=" + path},
        60000);
    ::close(listener);
    EXPECT_EQ(status, 0) << "the checks in the child process failed (see its output above)";
}
