// Helpers shared by the canvas tests: a page with or without a main window,
// ribbon bars that remember their toggles, and painting a page into a picture.
#pragma once

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/ribbon/buttonbar.h>

#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "TestUtil.h"
#include "app/HexlumeMain.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

// A page on a plain window: no main window behind it (m_frame stays null).
class LoneCanvasTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_window =
            new wxFrame(nullptr, wxID_ANY, "canvas test", wxDefaultPosition, wxSize(1400, 1000));
        m_canvas = new HexlumeCanvas(m_window);
        m_canvas->ApplyPreferences();
    }
    // The page goes at once (a child window is destroyed synchronously), so
    // that its objects are gone before the test's own fields; its top-level
    // window follows on the next idle time.
    void TearDown() override
    {
        if (m_canvas)
            m_canvas->Destroy();
        m_canvas = nullptr;
        m_window->Destroy();
        PumpEvents(1);
    }

    wxFrame* m_window = nullptr;
    HexlumeCanvas* m_canvas = nullptr;
};

// A page of a real main window, made the way the main window makes pages.
class FramedCanvasTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new HexlumeFrame(nullptr, wxID_ANY);
        m_canvas = m_frame->GetCurrentCanvas();
        ASSERT_NE(m_canvas, nullptr);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        PumpEvents(1);
    }
    wxString StatusText(int field) const { return m_frame->m_statusBar->GetStatusText(field); }
    // Shows the window at the screen's corner, for tests that press real keys
    // and buttons, and lets it settle.
    void ShowOnScreen(int settleMs)
    {
        m_frame->SetPosition(wxPoint(0, 0));
        m_frame->Show();
        m_frame->Raise();
        ASSERT_TRUE(PumpUntil([&] { return m_canvas->IsShownOnScreen(); }));
        PumpEvents(settleMs);
    }

    HexlumeFrame* m_frame = nullptr;
    HexlumeCanvas* m_canvas = nullptr;
};

// A ribbon button bar that remembers which of its tool toggles are checked
// (the toolkit's bar has no getter for it). Ids it does not hold are ignored,
// as the real bar ignores them, and counted.
class RecordingBar : public wxRibbonButtonBar
{
public:
    RecordingBar(wxWindow* parent, std::vector<int> toggles) : wxRibbonButtonBar(parent)
    {
        for (int id : toggles)
            m_checked[id] = false;
    }
    void ToggleButton(int id, bool checked) override
    {
        auto it = m_checked.find(id);
        if (it == m_checked.end())
            ++m_unknown;
        else
            it->second = checked;
    }
    std::set<int> Checked() const
    {
        std::set<int> out;
        for (const auto& [id, on] : m_checked)
            if (on)
                out.insert(id);
        return out;
    }
    void CheckAll()
    {
        for (auto& entry : m_checked)
            entry.second = true;
    }

    std::map<int, bool> m_checked;
    int m_unknown = 0;
};

// An object of any kind that writes into a log when it is drawn (screen or
// print) and when it is destroyed. The log must outlive the object.
template <class Base> class Logged : public Base
{
public:
    template <class... Args>
    Logged(std::vector<wxString>* log, const wxString& name, Args&&... args)
        : Base(std::forward<Args>(args)...), m_log(log), m_name(name)
    {
    }
    ~Logged() override { m_log->push_back("~" + m_name); }
    void Draw(wxDC& dc, wxGraphicsContext* gc) override
    {
        m_log->push_back(m_name);
        Base::Draw(dc, gc);
    }
    void DrawPlain(wxDC& dc) override
    {
        m_log->push_back("print " + m_name);
        Base::DrawPlain(dc);
    }

private:
    std::vector<wxString>* m_log;
    wxString m_name;
};

// The page as text: free shapes, clusters with their members (kind, text
// and rectangle of each), arrows by the texts of their ends.
inline wxString DescribePage(const HexlumeCanvas& page)
{
    auto place = [](const Shape* s)
    {
        return wxString::Format("%s '%s' (%d,%d,%d,%d)\n", s->m_objName, s->m_text, s->m_rect.x,
                                s->m_rect.y, s->m_rect.width, s->m_rect.height);
    };
    wxString out;
    for (const Shape* pShape : page.m_shapes)
        out += "free " + place(pShape);
    for (const Cluster* pCluster : page.m_clusters)
    {
        out += "cluster " + place(pCluster);
        for (const Shape* pMember : pCluster->m_members)
            out += "  member " + place(pMember);
    }
    for (const Arrow* pArrow : page.m_arrows)
        out += "arrow '" + pArrow->m_tail->m_text + "' -> '" + pArrow->m_head->m_text + "'\n";
    return out;
}

// Paints the whole page, as its paint handler would, into a picture of the
// given size.
inline wxImage PaintToImage(HexlumeCanvas* canvas, int width, int height)
{
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        canvas->PaintPage(dc, wxRect(0, 0, width, height));
    }
    return bitmap.ConvertToImage();
}

// Whether two pictures hold the same pixels (wxImage::IsSameAs only tells
// whether they share their data).
inline bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

inline bool IsWhite(const wxColour& c)
{
    return c.Red() == 255 && c.Green() == 255 && c.Blue() == 255;
}
