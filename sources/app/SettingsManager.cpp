#include "app/SettingsManager.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <climits>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/KeyStore.h"

namespace
{

bool g_failureReported = false;

// The first failure tells the user that keys are not being kept; repeating it
// for every key at every save would only bury the program in message boxes.
void ReportFailure(const char* call, const wxString& error)
{
    if (g_failureReported)
        return;
    g_failureReported = true;
    wxLogError("%s failed: %s", call, error.empty() ? wxString("?") : error);
}

// Whether the file at path holds exactly these bytes (a missing file holds
// none).
bool Holds(const wxString& path, const std::string& bytes)
{
    std::ifstream file(path.fn_str(), std::ios::binary);
    if (!file)
        return bytes.empty();
    // One byte more than expected tells a longer file.
    std::string held(bytes.size() + 1, '\0');
    file.read(held.data(), static_cast<std::streamsize>(held.size()));
    held.resize(static_cast<size_t>(file.gcount()));
    return held == bytes;
}

bool IsOwnKey(const wxString& key)
{
    for (const char* own : SettingsManager::kOwnKeys)
        if (key == own)
            return true;
    return false;
}

// Each of the program's lines takes at most its key, "=", the value with
// every character escaped and the whole quoted, and a line break; one more
// break ends the user's last line.
constexpr long OwnLinesRoom()
{
    long room = 1;
    for (const char* key : SettingsManager::kOwnKeys)
        room += static_cast<long>(std::char_traits<char>::length(key)) + 1 +
                2 * static_cast<long>(SettingsManager::kMaxValueLength) + 2 + 1;
    return room;
}

// What the user's file at path (no larger than kMaxReadSize) holds besides
// the program's own preferences, measured as the limit says. The toolkit
// reads it as it reads the preferences, so that both see the same lines.
size_t OthersSize(const wxString& appName)
{
    // The reading that follows tells what is wrong in the file.
    wxLogNull quiet;
    wxFileConfig others(appName, wxString(), wxString(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    others.DisableAutoSave();
    for (const char* key : SettingsManager::kOwnKeys)
        others.DeleteEntry(wxString("/") + key, false);
    wxMemoryOutputStream out;
    if (!others.Save(out, wxConvUTF8))
        return static_cast<size_t>(SettingsManager::kMaxFileSize) + 1;
    const size_t size = out.GetLength();
    return size > 0 ? size - 1 : 0;
}

// Whether the user's file may be handed to the toolkit's reader: no larger
// than a preferences file can be besides the program's own preferences,
// which the program may have made longer. What is no regular file the reader
// passes over by itself.
bool UsesFile(const wxString& appName, const wxString& path)
{
    wxStructStat st;
    if (wxStat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    if (st.st_size <= SettingsManager::kMaxReadSize &&
        OthersSize(appName) <= static_cast<size_t>(SettingsManager::kMaxFileSize))
        return true;
    wxLogWarning("The preferences file %s was not read: at %lld bytes it is larger than a "
                 "preferences file can be. The program starts with the default preferences and "
                 "leaves the file as it is.",
                 path, static_cast<long long>(st.st_size));
    return false;
}

} // namespace

const long SettingsManager::kMaxReadSize = SettingsManager::kMaxFileSize + OwnLinesRoom();

SettingsManager::SettingsManager(const wxString& appName, const wxString&)
    : m_path(wxFileConfig::GetLocalFileName(appName)), m_usesFile(UsesFile(appName, m_path)),
      // Without the user's file, the toolkit neither reads nor writes it.
      m_config(appName, wxString(), wxString(), wxString(),
               m_usesFile ? wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE
                          : wxCONFIG_USE_GLOBAL_FILE),
      m_appName(appName)
{
    // Flush writes the file; the toolkit's own writing would leave its
    // temporary file behind whenever the file cannot be replaced.
    m_config.DisableAutoSave();
}

SettingsManager::~SettingsManager() = default;

int SettingsManager::ReadInt(const wxString& key, int defaultValue)
{
    long value = 0;
    if (!m_config.Read(key, &value, defaultValue))
        return defaultValue;
    // A number that does not fit is as unreadable as one that is not a number.
    if (value < INT_MIN || value > INT_MAX)
        return defaultValue;
    return static_cast<int>(value);
}

wxString SettingsManager::ReadString(const wxString& key, const wxString& defaultValue)
{
    return m_config.Read(key, defaultValue);
}

bool SettingsManager::WriteInt(const wxString& key, int value)
{
    if (!IsOwnKey(key))
        return false;
    return m_config.Write(key, static_cast<long>(value));
}

bool SettingsManager::WriteString(const wxString& key, const wxString& value)
{
    // Anything else could take the file beyond what is read back.
    if (!IsOwnKey(key) || value.length() > kMaxValueLength || !value.IsAscii())
        return false;
    return m_config.Write(key, value);
}

std::string SettingsManager::Content()
{
    wxMemoryOutputStream out;
    if (!m_config.Save(out, wxConvUTF8))
        return std::string();
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool SettingsManager::Flush()
{
    if (!m_usesFile)
        return false;
    const std::string content = Content();
    if (Holds(m_path, content))
        return true;
    AtomicFile::Failure failure;
    if (!AtomicFile::Write(m_path, content, &failure))
    {
        // Told once: every later save would only repeat it.
        if (!m_writeFailed)
            m_writeFailure = wxString::Format("The preferences could not be saved in %s (%s); "
                                              "the next start will not have them.",
                                              m_path, failure.reason);
        m_writeFailed = true;
        return false;
    }
    return true;
}

wxString SettingsManager::TakeWriteFailure()
{
    wxString failure;
    failure.swap(m_writeFailure);
    return failure;
}

wxString SettingsManager::GetApiKey(const wxString& keyName)
{
    wxString key = LoadKey(m_appName, keyName);
    if (key.empty())
        key = ReadString(wxString::Format("/API/%s", keyName), wxString());
    m_knownKeys[keyName] = key;
    return key;
}

bool SettingsManager::SetApiKey(const wxString& keyName, const wxString& key)
{
    const auto known = m_knownKeys.find(keyName);
    if (known != m_knownKeys.end() && known->second == key)
        return true;
    if (key.empty())
    {
        // Only a key the user saw with a value and emptied is removed; an
        // empty field whose stored value we never learned is left alone.
        if (known == m_knownKeys.end())
            return true;
        if (!ClearKey(m_appName, keyName))
            return false;
    }
    else if (!SaveKey(m_appName, keyName, key))
    {
        return false;
    }
    m_knownKeys[keyName] = key;
    return true;
}

void SettingsManager::LoadApiKeysLater(const std::vector<wxString>& keyNames, KeyArrived arrived)
{
    m_arrived = std::move(arrived);
    for (const wxString& keyName : keyNames)
    {
        if (m_knownKeys.count(keyName) || m_pending.count(keyName))
            continue;
        // The handle is kept until the answer comes: a destroyed manager
        // drops it, and its report with it.
        m_pending[keyName] = KeyStore::FindLater(
            m_appName, keyName,
            [this, keyName](const KeyStore::Lookup& lookup)
            {
                if (m_pending.erase(keyName) == 0)
                    return;
                KeyFound(keyName,
                         lookup.status == KeyStore::Status::Ok ? lookup.secret : wxString());
            });
    }
}

void SettingsManager::FinishApiKeys()
{
    while (!m_pending.empty())
    {
        const wxString keyName = m_pending.begin()->first;
        m_pending.erase(m_pending.begin());
        KeyFound(keyName, LoadKey(m_appName, keyName));
    }
}

void SettingsManager::KeyFound(const wxString& keyName, const wxString& secret)
{
    // A key the user set meanwhile is what the stores are about to hold.
    if (m_knownKeys.count(keyName))
        return;
    wxString key = secret;
    if (key.empty())
        key = ReadString(wxString::Format("/API/%s", keyName), wxString());
    m_knownKeys[keyName] = key;
    if (m_arrived)
        m_arrived(keyName, key);
}

wxString SettingsManager::LoadKey(const wxString& appName, const wxString& keyName)
{
    const KeyStore::Lookup lookup = KeyStore::Find(appName, keyName);
    return lookup.status == KeyStore::Status::Ok ? lookup.secret : wxString();
}

bool SettingsManager::SaveKey(const wxString& appName, const wxString& keyName, const wxString& key)
{
    wxString error;
    if (KeyStore::Store(appName, keyName, key, &error) == KeyStore::Status::Ok)
        return true;
    ReportFailure("secret_password_store_sync", error);
    return false;
}

bool SettingsManager::ClearKey(const wxString& appName, const wxString& keyName)
{
    wxString error;
    if (KeyStore::Remove(appName, keyName, &error) == KeyStore::Status::Ok)
        return true;
    ReportFailure("secret_password_clear_sync", error);
    return false;
}

void SettingsManager::ResetFailureReport()
{
    g_failureReported = false;
}
