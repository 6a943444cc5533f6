// The preference file and the API-key store, against the real (throw-away)
// secret service that the test run provides. Every test uses an application
// name of its own, so parallel tests never share keyring items.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <climits>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "DialogExpect.h"
#include "FrameTestUtil.h"
#include "TestUtil.h"
#include "app/HexlumeMain.h"
#include "app/ParamDlg.h"
#include "app/SettingsManager.h"
#include "platform/KeyStore.h"

namespace
{

wxString UniqueAppName()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return wxString::Format("HexlumeTest-%d-%s", static_cast<int>(getpid()), info->name());
}

wxString ConfigPath(const wxString& appName)
{
    return wxString(wxGetenv("HOME")) + "/." + appName;
}

// Files beside the preferences file whose names hold its own (the temporary
// files of a write, the toolkit's or the program's).
std::vector<wxString> FilesBeside(const wxString& appName)
{
    std::vector<wxString> found;
    wxDir home(wxGetenv("HOME"));
    wxString name;
    for (bool more = home.GetFirst(&name, "*" + appName + "*", wxDIR_FILES | wxDIR_HIDDEN); more;
         more = home.GetNext(&name))
        if (name != "." + appName)
            found.push_back(name);
    return found;
}

// Preference keys, then filler up to size bytes.
std::string Padded(const std::string& keys, size_t size, bool random)
{
    std::string file = keys;
    unsigned state = 12345;
    while (file.size() < size)
    {
        state = state * 1103515245u + 12345u;
        file += random ? static_cast<char>(state >> 16) : (file.back() == '\n' ? '#' : 'x');
    }
    return file;
}

// Removes the test's items again, whatever the test left.
class KeyringCleanup
{
public:
    explicit KeyringCleanup(const wxString& app) : m_app(app) {}
    ~KeyringCleanup()
    {
        KeyStore::Reset();
        for (const char* name : {"gptapikey", "claudeapikey", "geminiapikey", "mistralapikey"})
            KeyStore::Remove(m_app, name);
    }

private:
    wxString m_app;
};

// The secret as the service holds it, or "<none>".
wxString Stored(const wxString& app, const wxString& name)
{
    const KeyStore::Lookup lookup = KeyStore::Find(app, name);
    EXPECT_NE(lookup.status, KeyStore::Status::Failed) << lookup.error;
    return lookup.status == KeyStore::Status::Ok ? lookup.secret : wxString("<none>");
}

} // namespace

TEST(SettingsManager, ReadIntGivesTheDefaultForWhatIsNotAWholeNumber)
{
    const struct
    {
        const char* stored;
        int expected;
    } cases[] = {
        {"7", 7},   {" 7 ", 7},   {"-3", -3},         {"0", 0},
        {"abc", 5}, {"12abc", 5}, {"99999999999", 5}, {"", 5},
    };
    std::string file;
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "k" + std::to_string(i) + "=" + cases[i].stored + "\n";
    ASSERT_TRUE(WriteFileBytes(ConfigPath("HexlumePro"), file));

    SettingsManager settings("HexlumePro", "HexlumeSoft");
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(settings.ReadInt(wxString::Format("k%zu", i), 5), cases[i].expected)
            << "stored: '" << cases[i].stored << "'";
    EXPECT_EQ(settings.ReadInt("missing", 42), 42);
}

TEST(SettingsManager, WritesGoToTheHomeDotFileOnFlush)
{
    {
        SettingsManager settings("HexlumePro", "HexlumeSoft");
        EXPECT_TRUE(settings.WriteInt("shapefontsize", 14));
        EXPECT_TRUE(settings.WriteString("textcolor", "red"));
        EXPECT_TRUE(settings.Flush());
        const std::string text = ReadFileBytes(ConfigPath("HexlumePro"));
        EXPECT_NE(text.find("shapefontsize=14\n"), std::string::npos) << text;
        EXPECT_NE(text.find("textcolor=red\n"), std::string::npos) << text;
    }
    SettingsManager again("HexlumePro", "HexlumeSoft");
    EXPECT_EQ(again.ReadInt("shapefontsize", 0), 14);
    EXPECT_EQ(again.ReadString("textcolor", ""), "red");
}

TEST(KeyStore, StoresFindsAndRemovesUtf8Secrets)
{
    // Non-ASCII text must reach the service as UTF-8 whatever the locale is.
    const wxString app = UniqueAppName() + wxString::FromUTF8("-é");
    KeyringCleanup cleanup(app);
    const wxString secret = wxString::FromUTF8("sk-clé-€-秘密-0123456789");

    EXPECT_EQ(KeyStore::Find(app, "gptapikey").status, KeyStore::Status::NotFound);
    wxString error;
    ASSERT_EQ(KeyStore::Store(app, "gptapikey", secret, &error), KeyStore::Status::Ok) << error;

    const KeyStore::Lookup found = KeyStore::Find(app, "gptapikey");
    ASSERT_EQ(found.status, KeyStore::Status::Ok) << found.error;
    EXPECT_EQ(found.secret, secret);
    EXPECT_EQ(Stored(app, "claudeapikey"), "<none>") << "items are told apart by service";
    EXPECT_EQ(Stored(UniqueAppName() + "-other", "gptapikey"), "<none>")
        << "items are told apart by app";

    ASSERT_EQ(KeyStore::Store(app, "gptapikey", "replaced"), KeyStore::Status::Ok);
    EXPECT_EQ(Stored(app, "gptapikey"), "replaced");

    EXPECT_EQ(KeyStore::Remove(app, "gptapikey"), KeyStore::Status::Ok);
    EXPECT_EQ(Stored(app, "gptapikey"), "<none>");
    EXPECT_EQ(KeyStore::Remove(app, "gptapikey"), KeyStore::Status::Ok)
        << "removing what is not there is no failure";
}

TEST(KeyStore, ACallThatTimesOutIsAbandonedAndLaterCallsFailAtOnce)
{
    const wxString app = UniqueAppName();
    KeyringCleanup cleanup(app);
    const int saved = KeyStore::TimeoutMs();
    // A service that answered once and then stops answering. (Cancelling the
    // very first call of a process would also cancel GLib's shared bus
    // connection for good.)
    ASSERT_EQ(KeyStore::Find(app, "gptapikey").status, KeyStore::Status::NotFound);

    KeyStore::SetTimeoutMs(0);
    EXPECT_EQ(KeyStore::Find(app, "gptapikey").status, KeyStore::Status::TimedOut);
    EXPECT_TRUE(KeyStore::GaveUp());
    KeyStore::SetTimeoutMs(saved);

    // Once the service has not answered, nothing asks it again: the calls
    // give the earlier failure without trying (the limit is back at seconds).
    wxString error;
    EXPECT_EQ(KeyStore::Store(app, "gptapikey", "x", &error), KeyStore::Status::TimedOut);
    EXPECT_EQ(error, "the secret service did not answer earlier");
    const KeyStore::Lookup lookup = KeyStore::Find(app, "gptapikey");
    EXPECT_EQ(lookup.status, KeyStore::Status::TimedOut);
    EXPECT_EQ(lookup.error, "the secret service did not answer earlier");

    KeyStore::Reset();
    EXPECT_EQ(KeyStore::Find(app, "gptapikey").status, KeyStore::Status::NotFound)
        << "nothing was stored while the store was given up";
}

TEST(SettingsManager, ApiKeyComesFromTheServiceElseFromTheConfigurationFile)
{
    const wxString app = UniqueAppName();
    KeyringCleanup cleanup(app);
    ASSERT_TRUE(WriteFileBytes(ConfigPath(app), "[API]\ngptapikey=from-file-gpt\n"
                                                "claudeapikey=from-file-claude\n"
                                                "geminiapikey=from-file-gemini\n"));
    ASSERT_EQ(KeyStore::Store(app, "gptapikey", "from-service"), KeyStore::Status::Ok);
    ASSERT_EQ(KeyStore::Store(app, "claudeapikey", ""), KeyStore::Status::Ok);

    SettingsManager settings(app, "HexlumeSoft");
    EXPECT_EQ(settings.GetApiKey("gptapikey"), "from-service");
    EXPECT_EQ(settings.GetApiKey("claudeapikey"), "from-file-claude") << "empty secret";
    EXPECT_EQ(settings.GetApiKey("geminiapikey"), "from-file-gemini") << "no item";
    EXPECT_EQ(settings.GetApiKey("mistralapikey"), "");
}

TEST(SettingsManager, OnlyKeysTheUserChangedAreWritten)
{
    const wxString app = UniqueAppName();
    KeyringCleanup cleanup(app);
    LogCapture log;
    ASSERT_EQ(KeyStore::Store(app, "gptapikey", "sk-gpt-original"), KeyStore::Status::Ok);
    ASSERT_EQ(KeyStore::Store(app, "claudeapikey", "sk-claude-original"), KeyStore::Status::Ok);

    SettingsManager settings(app, "HexlumeSoft");
    ASSERT_EQ(settings.GetApiKey("gptapikey"), "sk-gpt-original");
    ASSERT_EQ(settings.GetApiKey("claudeapikey"), "sk-claude-original");
    ASSERT_EQ(settings.GetApiKey("geminiapikey"), "");

    // Unchanged: not written (the item changed behind our back stays so).
    ASSERT_EQ(KeyStore::Store(app, "gptapikey", "sk-gpt-elsewhere"), KeyStore::Status::Ok);
    EXPECT_TRUE(settings.SetApiKey("gptapikey", "sk-gpt-original"));
    EXPECT_EQ(Stored(app, "gptapikey"), "sk-gpt-elsewhere");

    // An empty key that was empty creates no item.
    EXPECT_TRUE(settings.SetApiKey("geminiapikey", ""));
    EXPECT_EQ(Stored(app, "geminiapikey"), "<none>");

    // Changed: written, and then known, so saving again writes nothing.
    EXPECT_TRUE(settings.SetApiKey("geminiapikey", "sk-gemini-new"));
    EXPECT_EQ(Stored(app, "geminiapikey"), "sk-gemini-new");

    // Emptied by the user: the item goes.
    EXPECT_TRUE(settings.SetApiKey("claudeapikey", ""));
    EXPECT_EQ(Stored(app, "claudeapikey"), "<none>");

    for (const auto& record : log.Records())
        for (const char* secret : {"original", "elsewhere", "sk-gemini-new"})
            EXPECT_FALSE(record.text.Contains(secret)) << record.text;
}

// Keys looked up without waiting: each arrives on the main loop (from the
// service, else from the configuration file), or at once for whoever needs
// them now; a key the user set before its lookup answered keeps its value,
// and a manager that is gone hears nothing.
TEST(SettingsManager, KeysLookedUpLaterArriveUnlessTheUserSetThem)
{
    const wxString app = UniqueAppName();
    KeyringCleanup cleanup(app);
    ASSERT_TRUE(WriteFileBytes(ConfigPath(app), "[API]\ngeminiapikey=from-file-gemini\n"));
    ASSERT_EQ(KeyStore::Store(app, "gptapikey", "sk-gpt-stored"), KeyStore::Status::Ok);
    ASSERT_EQ(KeyStore::Store(app, "claudeapikey", "sk-claude-stored"), KeyStore::Status::Ok);
    const std::vector<wxString> names = {"gptapikey", "claudeapikey", "geminiapikey"};

    std::map<wxString, wxString> arrived;
    auto record = [&](const wxString& name, const wxString& key) { arrived[name] = key; };
    {
        SettingsManager settings(app, "HexlumeSoft");
        settings.LoadApiKeysLater(names, record);
        EXPECT_TRUE(settings.ApiKeysPending());
        EXPECT_TRUE(arrived.empty()) << "nothing arrives before the main loop runs";
        // The user sets one before the service answers.
        EXPECT_TRUE(settings.SetApiKey("claudeapikey", "sk-claude-typed"));
        EXPECT_TRUE(PumpUntil([&] { return !settings.ApiKeysPending(); }));
    }
    EXPECT_EQ(arrived, (std::map<wxString, wxString>{{"gptapikey", "sk-gpt-stored"},
                                                     {"geminiapikey", "from-file-gemini"}}));
    EXPECT_EQ(Stored(app, "claudeapikey"), "sk-claude-typed");

    arrived.clear();
    {
        SettingsManager settings(app, "HexlumeSoft");
        settings.LoadApiKeysLater(names, record);
        settings.FinishApiKeys();
        EXPECT_FALSE(settings.ApiKeysPending());
        EXPECT_EQ(arrived.size(), 3u);
        EXPECT_EQ(arrived["claudeapikey"], "sk-claude-typed");
    }
    arrived.clear();
    {
        SettingsManager settings(app, "HexlumeSoft");
        settings.LoadApiKeysLater(names, record);
    }
    PumpEvents(300);
    EXPECT_TRUE(arrived.empty()) << "a manager that is gone hears nothing";
}

TEST(SettingsManager, AnEmptyLookupNeverWipesTheRealSecret)
{
    const wxString app = UniqueAppName();
    KeyringCleanup cleanup(app);
    ASSERT_EQ(KeyStore::Store(app, "gptapikey", "sk-real"), KeyStore::Status::Ok);
    const int saved = KeyStore::TimeoutMs();

    // A key that was never looked up is unknown: an empty field leaves it.
    {
        SettingsManager settings(app, "HexlumeSoft");
        EXPECT_TRUE(settings.SetApiKey("gptapikey", ""));
    }
    EXPECT_EQ(Stored(app, "gptapikey"), "sk-real");

    // A lookup that gave nothing (here: no answer in time) and an unchanged
    // empty field: the save that follows leaves the secret where it is.
    {
        SettingsManager settings(app, "HexlumeSoft");
        KeyStore::SetTimeoutMs(0);
        EXPECT_EQ(settings.GetApiKey("gptapikey"), "");
        KeyStore::SetTimeoutMs(saved);
        KeyStore::Reset();
        EXPECT_TRUE(settings.SetApiKey("gptapikey", ""));
    }
    EXPECT_EQ(Stored(app, "gptapikey"), "sk-real");
}

TEST(SettingsManager, AFailingStoreIsReportedOnceWithoutTheKey)
{
    const wxString app = UniqueAppName();
    KeyringCleanup cleanup(app);
    const int saved = KeyStore::TimeoutMs();
    SettingsManager::ResetFailureReport();
    ASSERT_EQ(KeyStore::Find(app, "gptapikey").status, KeyStore::Status::NotFound);
    LogCapture log;
    {
        SettingsManager settings(app, "HexlumeSoft");
        KeyStore::SetTimeoutMs(0);
        for (int save = 0; save < 3; ++save)
            for (const char* name : {"gptapikey", "claudeapikey"})
                EXPECT_FALSE(settings.SetApiKey(name, wxString("sk-secret-") + name));
        KeyStore::SetTimeoutMs(saved);
        KeyStore::Reset();

        // The change was not lost: the next save that works writes it.
        EXPECT_TRUE(settings.SetApiKey("gptapikey", "sk-secret-gptapikey"));
    }
    EXPECT_EQ(Stored(app, "gptapikey"), "sk-secret-gptapikey");
    EXPECT_EQ(log.Count(wxLOG_Error), 1);
    EXPECT_TRUE(log.Contains("secret_password_store_sync failed: "));
    for (const auto& record : log.Records())
        EXPECT_FALSE(record.text.Contains("sk-secret")) << record.text;
    SettingsManager::ResetFailureReport();
}

// A file larger than any preferences file is not handed to the toolkit's
// reader (which takes minutes and gigabytes on a big one), the user is told
// once, and the file is never written: it stays as it is. The limit counts
// what the file holds besides the program's own preferences: up to it the
// file is read, however long the program's own lines are.
TEST(SettingsManager, AFileLargerThanPreferencesCanBeIsNeitherReadNorWritten)
{
    const wxString app = UniqueAppName();
    const wxString path = ConfigPath(app);
    const std::string keys = "shapefontsize=30\n";
    const size_t limit = SettingsManager::kMaxFileSize;

    for (const size_t size : {limit, limit + keys.size()})
    {
        ASSERT_TRUE(WriteFileBytes(path, Padded(keys, size, false)));
        LogCapture log;
        SettingsManager settings(app, "HexlumeSoft");
        EXPECT_EQ(settings.ReadInt("shapefontsize", 12), 30) << size;
        EXPECT_TRUE(log.Records().empty()) << size;
    }
    // Text that is not UTF-8 is read as Latin-1 and written as UTF-8: two
    // bytes for each accented letter.
    std::string latin1 = keys + "#";
    while (latin1.size() < limit - 100)
        latin1 += "caf\xE9 ";
    const struct
    {
        const char* name;
        std::string file;
    } cases[] = {
        {"comments", Padded(keys, limit + keys.size() + 1, false)},
        {"random bytes", Padded(keys, 4 * limit, true)},
        {"Latin-1 comments", latin1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string& file = c.file;
        ASSERT_TRUE(WriteFileBytes(path, file));
        {
            LogCapture log;
            SettingsManager settings(app, "HexlumeSoft");
            EXPECT_EQ(settings.ReadInt("shapefontsize", 12), 12);
            ASSERT_EQ(log.Records().size(), 1u);
            EXPECT_EQ(log.Records()[0].level, wxLOG_Warning);
            EXPECT_TRUE(log.Contains("The preferences file " + path + " was not read"));
            EXPECT_TRUE(settings.WriteInt("shapefontsize", 14));
            EXPECT_FALSE(settings.Flush());
            EXPECT_FALSE(settings.Flush());
            EXPECT_EQ(log.Records().size(), 1u);
        }
        EXPECT_TRUE(ReadFileBytes(path) == file) << "the file was changed";
        EXPECT_TRUE(FilesBeside(app).empty());
    }
    wxRemoveFile(path);
}

// The main window beside such a file: the default preferences, one warning,
// and quitting leaves the file as it was.
TEST(SettingsManager, TheMainWindowStartsWithDefaultsBesideAnOversizedFile)
{
    const std::string file =
        Padded("shapefontsize=30\nclustershape=4\n", 2 * SettingsManager::kMaxFileSize, true);
    ASSERT_TRUE(WriteFileBytes(PreferencesPath(), file));
    {
        LogCapture log;
        FrameGuard frame;
        EXPECT_EQ(frame->m_shapeFontSize, 12);
        EXPECT_EQ(frame->m_clusterShape, 2);
        frame->SaveSettings();
        frame.Close();
        EXPECT_EQ(log.Count(wxLOG_Warning), 1);
        EXPECT_EQ(log.Count(wxLOG_Error), 0);
    }
    EXPECT_TRUE(ReadFileBytes(PreferencesPath()) == file) << "the file was changed";
    EXPECT_TRUE(FilesBeside("HexlumePro").empty());
    wxRemoveFile(PreferencesPath());
}

// A preferences file that cannot be written (a folder in its place, a file
// made read-only): the failure is given once however often the program
// saves, the file or folder stays as it was, and no temporary file is left.
// Once the obstacle is gone, the next save writes the file.
TEST(SettingsManager, AFileThatCannotBeWrittenIsToldOnceAndLeavesNoTemporaryFile)
{
    const wxString app = UniqueAppName();
    const wxString path = ConfigPath(app);
    for (const bool folder : {true, false})
    {
        SCOPED_TRACE(folder ? "folder" : "read-only file");
        if (folder)
            ASSERT_TRUE(wxFileName::Mkdir(path));
        else
            ASSERT_TRUE(WriteFileBytes(path, "shapefontsize=20\n") &&
                        wxFileName(path).SetPermissions(wxPOSIX_USER_READ));
        {
            SettingsManager settings(app, "HexlumeSoft");
            LogCapture log;
            for (int size = 14; size < 17; ++size)
            {
                EXPECT_TRUE(settings.WriteInt("shapefontsize", size));
                EXPECT_FALSE(settings.Flush());
                const wxString failure = settings.TakeWriteFailure();
                if (size == 14)
                    EXPECT_TRUE(
                        failure.StartsWith("The preferences could not be saved in " + path + " ("))
                        << failure;
                else
                    EXPECT_EQ(failure, "");
            }
            EXPECT_TRUE(log.Records().empty()) << "the window tells it";
            EXPECT_TRUE(FilesBeside(app).empty());
            if (folder)
                EXPECT_TRUE(wxDirExists(path));
            else
                EXPECT_EQ(ReadFileBytes(path), "shapefontsize=20\n");

            if (folder)
                ASSERT_TRUE(wxFileName::Rmdir(path));
            else
                ASSERT_TRUE(
                    wxFileName(path).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE));
            EXPECT_TRUE(settings.Flush());
            EXPECT_EQ(ReadFileBytes(path), "shapefontsize=16\n");
        }
        EXPECT_TRUE(FilesBeside(app).empty());
        wxRemoveFile(path);
    }
}

// What the program writes it reads back: a file it read stays read after it
// adds its own preferences or makes one longer, start after start, and the
// user's other lines stay as they were. Files of the limit and one byte
// under it, with the user's lines at the top level or in a group of their
// own, with or without preferences of the program's.
TEST(SettingsManager, AFileThatWasReadIsReadAgainAfterTheProgramWroteItsPreferences)
{
    const size_t limit = SettingsManager::kMaxFileSize;
    const struct
    {
        const char* name;
        std::string head;
        size_t size;
    } cases[] = {
        {"comments, at the limit", "shapefontsize=30\n", limit},
        {"comments, under the limit", "shapefontsize=30\n", limit - 1},
        {"a group of the user's", "shapefontsize=30\n[notes]\nfirst=a\n", limit},
        {"no preference of the program's", "siteurl=https://hexlume.example\n", limit},
        {"every preference of the program's",
         "shapefillcolor=red\nclusterfillcolor=blue\ntextcolor=black\nlinecolor=black\n"
         "clustershape=2\nshapefontsize=30\nclusterfontsize=16\ntitlefontsize=18\n"
         "numberfontsize=12\n",
         limit},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string file = Padded(c.head, c.size, false);
        ASSERT_EQ(file.size(), c.size);
        // The user's lines after the program's: they must all stay.
        const std::string theirs = file.substr(file.find('#'));
        ASSERT_TRUE(WriteFileBytes(PreferencesPath(), file));
        const int fontSize = c.head.find("shapefontsize=30") != std::string::npos ? 30 : 12;
        LogCapture log;
        for (int start = 0; start < 3; ++start)
        {
            SCOPED_TRACE(start);
            FrameGuard frame;
            EXPECT_EQ(frame->m_shapeFontSize, fontSize);
            if (start == 0)
            {
                // Longer than anything the file held for them.
                frame->m_shapeColour = wxColour(101, 102, 103);
                frame->m_clusterColour = wxColour(201, 202, 203, 128);
                frame->m_lineColour = wxColour(11, 12, 13);
            }
            else
            {
                EXPECT_EQ(frame->m_shapeColour, wxColour(101, 102, 103));
                EXPECT_EQ(frame->m_clusterColour, wxColour(201, 202, 203, 128));
                EXPECT_EQ(frame->m_lineColour, wxColour(11, 12, 13));
            }
            ASSERT_TRUE(frame.Close());
            const std::string written = ReadFileBytes(PreferencesPath());
            EXPECT_GT(written.size(), c.size);
            EXPECT_NE(written.find(theirs), std::string::npos) << "the user's lines were changed";
        }
        EXPECT_TRUE(log.Records().empty()) << log.Records()[0].text;
    }
    wxRemoveFile(PreferencesPath());
}

// The program writes only its own preferences, each with a short value:
// what it may add to a file is bounded, so that a file it read stays read.
TEST(SettingsManager, WritesOnlyItsOwnPreferencesWithShortValues)
{
    const wxString app = UniqueAppName();
    SettingsManager settings(app, "HexlumeSoft");
    EXPECT_TRUE(settings.WriteString("linecolor", "rgba(255, 255, 255, 0.502)"));
    EXPECT_TRUE(settings.WriteInt("clustershape", INT_MIN));
    EXPECT_FALSE(settings.WriteString("linecolor", wxString('x', 33)));
    EXPECT_FALSE(settings.WriteString("textcolor", wxString::FromUTF8("\xC3\xA9")));
    EXPECT_FALSE(settings.WriteString("siteurl", "https://example.org"));
    EXPECT_FALSE(settings.WriteInt("linewidth", 3));
    EXPECT_FALSE(settings.WriteString("/notes/shapefontsize", "1"));
    EXPECT_EQ(settings.ReadString("linecolor", ""), "rgba(255, 255, 255, 0.502)");
    EXPECT_EQ(settings.ReadString("siteurl", "none"), "none");
}

// Preferences that cannot be saved (a folder in the file's place, a
// read-only file) are told in a box while the window is there, once in a
// run: at the save after the preferences dialog's OK, or else at quit.
TEST(SettingsManager, TheMainWindowTellsOnceInABoxThatThePreferencesCannotBeSaved)
{
    const wxString path = PreferencesPath();
    auto expectBox = [&]
    {
        return ExpectDialog<wxMessageDialog>(
            [&](wxMessageDialog* box)
            {
                EXPECT_EQ(box->GetTitle(), "Error");
                EXPECT_TRUE(box->GetMessageDialogStyle() & wxICON_ERROR);
                const wxString message = box->GetMessage();
                EXPECT_TRUE(
                    message.StartsWith("The preferences could not be saved in " + path + " ("))
                    << message;
                return wxID_OK;
            });
    };
    for (const bool folder : {true, false})
    {
        for (const bool dialogFirst : {false, true})
        {
            SCOPED_TRACE(wxString::Format("%s, %s", folder ? "folder" : "read-only file",
                                          dialogFirst ? "preferences dialog" : "quit"));
            wxRemoveFile(path);
            if (folder)
                ASSERT_TRUE(wxFileName::Mkdir(path));
            else
                ASSERT_TRUE(WriteFileBytes(path, "shapefontsize=20\n") &&
                            wxFileName(path).SetPermissions(wxPOSIX_USER_READ));
            FrameGuard frame;
            frame->m_shapeFontSize = 25;
            if (dialogFirst)
            {
                wxTEST_DIALOG(frame->OnPreferences(),
                              ExpectDialog<ParamDlg>([](ParamDlg*) { return wxID_OK; }),
                              expectBox());
                // Told already: quitting says nothing more.
                frame->Close();
            }
            else
            {
                wxTEST_DIALOG(frame->Close(), expectBox());
            }
            EXPECT_TRUE(frame.Close());
            if (folder)
                EXPECT_TRUE(wxFileName::Rmdir(path));
            else
                EXPECT_EQ(ReadFileBytes(path), "shapefontsize=20\n");
            wxFileName(path).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE);
            wxRemoveFile(path);
        }
    }
}
