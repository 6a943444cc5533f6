// The user's preferences and API keys. Preferences live in the toolkit's file
// configuration for the application name (per user: ~/.<name>, written; a
// system-wide file, only read). The user's file is read only when what it
// holds besides the program's own preferences (kOwnKeys) is no larger than a
// preferences file can be (kMaxFileSize): a larger one is left as it is,
// never read nor written, and the user is told so once. The program writes
// only its own preferences, with short values, so that a file it read is
// read again after it wrote it, start after start. The file is written
// through AtomicFile when it does not hold the preferences already: a failure
// leaves no temporary file behind, and the first one is kept for the window
// to tell (TakeWriteFailure).
//
// API keys live in the desktop secret service (KeyStore); a key the service
// does not give is read from the configuration entry "/API/<key name>",
// which the program itself never writes.
//
// A key is written back only when it differs from what this manager last
// read or stored for it, and removed only when the user emptied a key that
// had a value: a lookup that gave nothing (locked keyring, no service, a
// timeout) must never lead to an empty value replacing the real secret.
// A failing secret service is reported once per process; no key's value is
// ever logged. The lookups at start-up wait on nothing (LoadApiKeysLater):
// the main window shows at once even when the service hangs.
#pragma once

#include <wx/fileconf.h>
#include <wx/string.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyStore.h"

class SettingsManager
{
public:
    // The vendor name is accepted for symmetry with the toolkit and not used:
    // the configuration is named after the application alone.
    SettingsManager(const wxString& appName, const wxString& vendorName);
    ~SettingsManager();

    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    // The preferences the program writes, at the top level of the file: all
    // it ever adds to the user's file.
    static constexpr std::array<const char*, 9> kOwnKeys = {
        "shapefillcolor", "clusterfillcolor", "textcolor",     "linecolor",     "clustershape",
        "shapefontsize",  "clusterfontsize",  "titlefontsize", "numberfontsize"};
    // The longest value written for one of them (a colour's text is shorter).
    static constexpr size_t kMaxValueLength = 32;
    // The size above which what the user's file holds besides the program's
    // own preferences is not read: its other lines, with a line break between
    // each two, as the program would write them. The program's keys with
    // their longest values take a few kilobytes.
    static constexpr long kMaxFileSize = 64 * 1024;
    // The size above which the file is not even looked into: the most a file
    // within kMaxFileSize can take with the program's preferences written in.
    static const long kMaxReadSize;

    int ReadInt(const wxString& key, int defaultValue);
    wxString ReadString(const wxString& key, const wxString& defaultValue);
    // Only the keys of kOwnKeys are written, a text only when it is ASCII of
    // at most kMaxValueLength characters; false for anything else.
    bool WriteInt(const wxString& key, int value);
    bool WriteString(const wxString& key, const wxString& value);
    // Writes the user's file unless it holds these preferences already; false
    // when it could not be written, or is not used (too large).
    bool Flush();
    // The first failure of Flush to write the file, in words for the user,
    // given once: empty when there was none or it was given already.
    wxString TakeWriteFailure();

    wxString GetApiKey(const wxString& keyName);
    bool SetApiKey(const wxString& keyName, const wxString& key);

    // Looks the keys up without waiting on the secret service: each one that
    // the service gives (or, failing that, the configuration) is handed to
    // arrived on the main loop, unless this manager learned its value
    // meanwhile (the user set it). Nothing arrives after the manager is gone.
    using KeyArrived = std::function<void(const wxString& keyName, const wxString& key)>;
    void LoadApiKeysLater(const std::vector<wxString>& keyNames, KeyArrived arrived);
    // True while some of those lookups have not answered.
    bool ApiKeysPending() const { return !m_pending.empty(); }
    // Looks the keys still pending up at once, waiting on the service (within
    // its time limit), for what needs them now.
    void FinishApiKeys();

    // One secret-service lookup; empty when there is no item or no service.
    static wxString LoadKey(const wxString& appName, const wxString& keyName);
    // One secret-service store; false (reported once per process) on failure.
    static bool SaveKey(const wxString& appName, const wxString& keyName, const wxString& key);
    // Removes the item; false (reported once per process) on failure.
    static bool ClearKey(const wxString& appName, const wxString& keyName);

    // Forgets that a failure was reported (tests).
    static void ResetFailureReport();

private:
    // The user's file, and whether it is used at all (see above).
    const wxString m_path;
    const bool m_usesFile;
    wxFileConfig m_config;
    const wxString m_appName;
    // The first failure to write, until taken; later ones are not kept.
    bool m_writeFailed = false;
    wxString m_writeFailure;
    // Key name -> the value the stores are known to hold for it (read by
    // GetApiKey or written by SetApiKey). A key missing here is unknown.
    std::map<wxString, wxString> m_knownKeys;
    // Lookups started by LoadApiKeysLater that have not answered, by key name.
    std::map<wxString, std::unique_ptr<KeyStore::PendingLookup>> m_pending;
    KeyArrived m_arrived;

    // The user's file as Flush writes it.
    std::string Content();
    // What a lookup gave, or the configuration's value: known from now on.
    void KeyFound(const wxString& keyName, const wxString& secret);
};
