// A launcher that records what would have been opened instead of starting a
// browser or an opener; installed for its lifetime.
#pragma once

#include "platform/Launcher.h"

#include <vector>

class RecordingLauncher : public Launcher
{
public:
    RecordingLauncher() { m_previous = Install(this); }
    ~RecordingLauncher() override { Install(m_previous); }

    bool OpenUrl(const wxString& url) override
    {
        m_urls.push_back(url);
        return m_succeed;
    }
    bool OpenFile(const wxString& path) override
    {
        m_files.push_back(AbsolutePath(path));
        return m_succeed;
    }

    std::vector<wxString> m_urls;
    std::vector<wxString> m_files;
    // What the double answers; false plays a desktop where nothing starts.
    bool m_succeed = true;

private:
    Launcher* m_previous = nullptr;
};
