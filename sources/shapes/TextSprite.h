// A picture of what an object draws with text (its label and number) as the
// page paints it at one zoom, kept so that later repaints copy the picture
// instead of laying the text out and drawing it again: text layout is by far
// the dearest part of painting a page of many objects.
//
// Same pixels: the picture is drawn by the very drawing code of the page, into
// a transparent premultiplied ARGB surface whose transform differs from the
// page's by whole device pixels only, with the page's font settings. Every
// glyph thus gets the same coverage on the same pixel grid, and compositing the
// picture with OVER gives the pixels of drawing directly. Where that cannot
// hold, no picture is used and the caller draws directly: a transform with
// rotation or a fractional offset, a surface with a device scale (HiDPI), and
// font settings under which a one-time check finds that the two ways differ
// (subpixel colour text, whose coverage one alpha channel cannot hold).
//
// Pictures are used only while a PaintScope is open on the context (a page
// paint); any other drawing of an object draws directly.
//
// Memory: all pictures together stay within a budget (BudgetBytes); when a
// new one would go beyond it, the least recently composited ones are emptied.
//
// Ownership: whoever made a picture owns it (an object's text caches); the
// budget's list only points to live pictures, and a picture leaves the list
// when it is destroyed or emptied. Everything runs on the UI thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

class TextSprite
{
public:
    // A paint context that pictures can stand in for direct drawing on.
    struct Target
    {
        void* cairo = nullptr; // the context's cairo_t
        double scaleX = 1.0;
        double scaleY = 1.0;
        double originX = 0.0; // whole device pixels
        double originY = 0.0;
        int fontSettings = -1; // which font settings the context draws text with
    };

    // Lets the objects drawn into dc while it lives use pictures, when dc
    // allows them at all (see above). Scopes do not nest.
    class PaintScope
    {
    public:
        explicit PaintScope(wxDC& dc);
        ~PaintScope();
        PaintScope(const PaintScope&) = delete;
        PaintScope& operator=(const PaintScope&) = delete;
    };

    // The open scope's target when it is dc's and its transform is still the
    // one the scope began with; null otherwise (draw directly).
    static const Target* TargetFor(const wxDC& dc);

    // Draws one line of text with its top-left corner at (x, y) exactly as
    // wxDC::DrawText does, but on the context's graphics context when it has
    // one: wxDC::DrawText also lays the text out a second time, only to track
    // a bounding box that nothing here reads.
    static void DrawTextLine(wxDC& dc, const wxString& text, int x, int y);

    // Draws a picture of what draw(dc) paints within modelArea (model
    // coordinates, a generous bound: nothing is clipped to it, a picture whose
    // ink reaches its edge is refused). Null when refused.
    static std::unique_ptr<TextSprite> Make(const Target& target, const wxRect& modelArea,
                                            const std::function<void(wxDC&)>& draw);

    ~TextSprite();
    TextSprite(const TextSprite&) = delete;
    TextSprite& operator=(const TextSprite&) = delete;

    // Composites the picture onto target (which must be at the zoom and font
    // settings the picture was made for). False when the picture was emptied
    // to keep the budget; nothing is drawn then.
    bool Draw(const Target& target);
    // The picture of the same drawing made dx, dy whole device pixels
    // further: every glyph lands on the same pixel grid.
    void MoveBy(int dx, int dy);
    bool IsEmpty() const;
    std::size_t Bytes() const;

    // What all pictures hold now, and the most they may hold together.
    static std::size_t BytesInUse();
    static std::size_t BudgetBytes();
    // How many times a picture was composited so far.
    static std::size_t CompositedCount();
    // For tests: sets the budget (0 restores the default) and empties pictures
    // until the new one holds.
    static void SetBudgetBytes(std::size_t bytes);

private:
    TextSprite() = default;
    void Release();
    void Touch();

    struct Pixels;
    std::unique_ptr<Pixels> m_pixels;
    // The picture's top-left corner, in device pixels from the target's origin.
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_width = 0;
    int m_height = 0;
    // The budget's list, most recently composited first.
    TextSprite* m_newer = nullptr;
    TextSprite* m_older = nullptr;
    bool m_listed = false;
};
