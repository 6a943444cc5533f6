// A launcher that records what would have been opened instead of starting a
// browser or an opener; installed for its lifetime. What the opener would
// answer once it ended is played by End.
#pragma once

#include "platform/Launcher.h"

#include <vector>

class RecordingLauncher : public Launcher
{
public:
    RecordingLauncher() { m_previous = Install(this); }
    ~RecordingLauncher() override { Install(m_previous); }

    bool OpenUrl(const wxString& url, Ended ended) override
    {
        m_urls.push_back(url);
        return Started(std::move(ended));
    }
    bool OpenFile(const wxString& path, Ended ended) override
    {
        m_files.push_back(AbsolutePath(path));
        return Started(std::move(ended));
    }

    // Ends every opener started and not yet ended, as the real one would
    // tell it: opened or not.
    void End(bool opened)
    {
        std::vector<Ended> running;
        running.swap(m_running);
        for (const Ended& ended : running)
            if (ended)
                ended(opened);
    }

    std::vector<wxString> m_urls;
    std::vector<wxString> m_files;
    // What the double answers; false plays a desktop where nothing starts.
    bool m_succeed = true;

private:
    bool Started(Ended ended)
    {
        if (m_succeed)
            m_running.push_back(std::move(ended));
        return m_succeed;
    }

    Launcher* m_previous = nullptr;
    std::vector<Ended> m_running;
};
