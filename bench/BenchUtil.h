// What the benchmarks share: a page of its own to fill, and the mix of kinds
// that their big models are made of.
#pragma once

#include <wx/frame.h>

#include "shapes/Circle.h"
#include "shapes/Hex.h"
#include "canvas/HexlumeCanvas.h"
#include "canvas/Snapshot.h"

// A page with the preferences applied, in a frame of its own. The page's
// objects and its undo history go at once with it, in one sweep rather than
// object by object (which a page of thousands would spend seconds on), and so
// does the page itself; the frame goes when the application next idles.
class BenchPage
{
public:
    explicit BenchPage(const wxSize& size = wxDefaultSize)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, size)),
          m_page(new HexlumeCanvas(m_frame))
    {
        m_page->ApplyPreferences();
    }
    ~BenchPage()
    {
        m_page->m_history.Clear();
        PageModel model{m_page->m_shapes, m_page->m_clusters, m_page->m_arrows, m_page};
        Snapshot::DeleteModel(model);
        m_page->Destroy();
        m_frame->Destroy();
    }
    BenchPage(const BenchPage&) = delete;
    BenchPage& operator=(const BenchPage&) = delete;

    HexlumeCanvas* Page() const { return m_page; }

private:
    wxFrame* m_frame;
    HexlumeCanvas* m_page;
};

// Shape number i of a model of mixed kinds, at pt: hexagons, circles and
// rectangles in turn, each kind in both its styles.
inline Shape* MixedShape(int i, const wxPoint& pt, HexlumeCanvas* page)
{
    switch (i % 3)
    {
    case 0:
        return new Hex(pt, i % 2, page);
    case 1:
        return new Circle(pt, page);
    default:
        return new Shape(pt, (i % 2) * 2, page);
    }
}
