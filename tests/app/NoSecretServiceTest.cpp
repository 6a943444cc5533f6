// Without a secret service the program still starts, keeps working, writes
// its preferences, and says once that keys could not be stored. The session
// bus is process-wide state, so the checks run in a child process of this
// test binary whose bus address leads nowhere.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FrameTestUtil.h"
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
