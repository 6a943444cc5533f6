#include "app/SettingsManager.h"

#include <wx/log.h>

#include <climits>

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

} // namespace

SettingsManager::SettingsManager(const wxString& appName, const wxString&)
    : m_config(appName), m_appName(appName)
{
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
    return m_config.Write(key, static_cast<long>(value));
}

bool SettingsManager::WriteString(const wxString& key, const wxString& value)
{
    return m_config.Write(key, value);
}

bool SettingsManager::Flush()
{
    return m_config.Flush(false);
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
