// How far the page scrolls: over the whole model at the current zoom (where
// its objects reach, with a margin), at least the page's own size and the
// view shown now, so that every part of a model can be scrolled to. Every
// change of the model repaints the page, and a repaint measures the range
// first; so does every change of the zoom. While a drag moves the selection,
// only the moved objects are measured and the range only grows; the release
// measures the whole model again.
//
// The page owns its range; the range only points back to its page.
#pragma once

#include <wx/gdicmn.h>

class HexlumeCanvas;

class ScrollRange
{
public:
    explicit ScrollRange(HexlumeCanvas& page);
    ScrollRange(const ScrollRange&) = delete;
    ScrollRange& operator=(const ScrollRange&) = delete;

    // Measures the model and gives the page's window the range, if it changed.
    void Update();
    // What a repaint asks for: the range measured now, or at the end of the
    // batch in progress.
    void UpdateOrDefer();
    // The least range, as for an empty page.
    void Reset();
    const wxSize& Size() const { return m_size; }

    // Within a batch of additions (a list of texts, a paste, a new model) the
    // range is measured once, when the outermost batch ends, rather than at
    // every object's repaint, which would take time growing with the square
    // of the batch. Each event the page handles is a batch too: a press that
    // unselects, selects and records would otherwise measure a big model
    // once per repaint it asks for. A measure asked for within the batch
    // (Update) measures what was deferred until then as well.
    class Batch
    {
    public:
        explicit Batch(HexlumeCanvas& page);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ScrollRange& m_range;
    };

    // While one lives, the page's repaints ask for no measure: a change of
    // the selection or of the painting order moves nothing, and measuring a
    // big model at each press would take a good part of a frame. What was
    // asked for before stays asked for.
    class Kept
    {
    public:
        explicit Kept(HexlumeCanvas& page);
        ~Kept();
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;

    private:
        ScrollRange& m_range;
    };

private:
    // Measures every object, or only the selection with its arrows when the
    // range can only grow (see Update).
    void Measure(bool growOnly);

    HexlumeCanvas& m_page;
    wxSize m_size;
    int m_batches = 0;
    bool m_stale = false;
    // Whether a deferred measure was asked for outside a drag of the
    // selection, and so must cover the whole model.
    bool m_staleWhole = false;
    int m_kept = 0;
};
