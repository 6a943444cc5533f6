// The toolkit's PostScript printer context, printing into /dev/null, counting the
// text that drawing hands to its measuring and drawing calls: the work a
// printout gives the toolkit's text machinery, whichever way it goes there
// (a label drawn whole, line by line or in runs).
#pragma once

#include <wx/cmndata.h>
#include <wx/dcprint.h>
#include <wx/dcps.h>

#include <algorithm>
#include <cstddef>

class CountingPrinterDC : public wxPrinterDC
{
public:
    struct Counts
    {
        std::size_t measuredChars = 0; // handed to text extent calls
        std::size_t drawnChars = 0;    // handed to text drawing calls
        std::size_t longest = 0;       // the longest text of any one call
    };

    CountingPrinterDC()
        : wxPrinterDC(new Impl(this, Settings())), m_pImpl(static_cast<Impl*>(GetImpl()))
    {
        StartDoc("counted");
        StartPage();
    }
    ~CountingPrinterDC() override
    {
        EndPage();
        EndDoc();
    }

    const Counts& Tally() const { return m_pImpl->m_counts; }
    void Reset() { m_pImpl->m_counts = Counts(); }

private:
    static wxPrintData Settings()
    {
        wxPrintData data;
        data.SetPrintMode(wxPRINT_MODE_FILE);
        data.SetFilename("/dev/null");
        data.SetOrientation(wxLANDSCAPE);
        data.SetPaperId(wxPAPER_A4);
        return data;
    }

    class Impl : public wxPostScriptDCImpl
    {
    public:
        Impl(wxPrinterDC* owner, const wxPrintData& data) : wxPostScriptDCImpl(owner, data) {}

        mutable Counts m_counts;

    protected:
        void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent,
                             wxCoord* externalLeading, const wxFont* font) const override
        {
            // Drawing measures what it draws itself: that is drawing's work.
            if (!m_drawing)
                Note(text, m_counts.measuredChars);
            wxPostScriptDCImpl::DoGetTextExtent(text, x, y, descent, externalLeading, font);
        }
        // Turned text at no angle is drawn as straight text: counted once.
        void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
        {
            Drawing(text, [&] { wxPostScriptDCImpl::DoDrawText(text, x, y); });
        }
        void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override
        {
            Drawing(text, [&] { wxPostScriptDCImpl::DoDrawRotatedText(text, x, y, angle); });
        }

    private:
        template <class Draw> void Drawing(const wxString& text, const Draw& draw)
        {
            const bool outermost = !m_drawing;
            if (outermost)
                Note(text, m_counts.drawnChars);
            m_drawing = true;
            draw();
            m_drawing = !outermost;
        }

        bool m_drawing = false;

        void Note(const wxString& text, std::size_t& chars) const
        {
            chars += text.length();
            m_counts.longest = std::max(m_counts.longest, text.length());
        }
    };

    Impl* m_pImpl; // owned by the base
};
