// A stream that writes into a byte string in memory, for content that is made
// whole before AtomicFile writes it. It grows geometrically (the toolkit's
// memory stream grows by each write, which is slow for encoders that write a
// few bytes at a time) and can seek, since some encoders (TIFF) go back to
// fill in offsets; seeking past the end fills the gap with zero bytes.
//
// Ownership: the string belongs to the caller and must outlive the stream.
#pragma once

#include <wx/stream.h>

#include <cstring>
#include <string>

class ByteOutputStream : public wxOutputStream
{
public:
    explicit ByteOutputStream(std::string& out) : m_out(out) {}
    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (m_pos + size > m_out.size())
            m_out.resize(m_pos + size);
        if (size)
            std::memcpy(&m_out[m_pos], buffer, size);
        m_pos += size;
        return size;
    }
    wxFileOffset OnSysSeek(wxFileOffset offset, wxSeekMode mode) override
    {
        wxFileOffset base = 0;
        if (mode == wxFromCurrent)
            base = static_cast<wxFileOffset>(m_pos);
        else if (mode == wxFromEnd)
            base = static_cast<wxFileOffset>(m_out.size());
        const wxFileOffset target = base + offset;
        if (target < 0)
            return wxInvalidOffset;
        m_pos = static_cast<size_t>(target);
        if (m_pos > m_out.size())
            m_out.resize(m_pos);
        return target;
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(m_pos); }

private:
    std::string& m_out;
    size_t m_pos = 0;
};
