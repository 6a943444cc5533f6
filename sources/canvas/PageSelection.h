// The page's selection: selecting and unselecting objects, bringing one to
// the front of its list, and the rubber band's pick. The drawing order
// follows: a free shape brought to the front puts the free shapes over the
// clusters, a cluster the clusters over the free shapes.
//
// Ownership: the page owns its PageSelection, which works on the page's
// lists and selection and owns nothing itself.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

class HexlumeCanvas;
class Shape;

class PageSelection
{
public:
    explicit PageSelection(HexlumeCanvas& page) : m_page(page) {}
    PageSelection(const PageSelection&) = delete;
    PageSelection& operator=(const PageSelection&) = delete;

    // See HexlumeCanvas::Select and Unselect (Select(nullptr) ignores
    // wholePage).
    void Select(Shape* obj, bool wholePage);
    void Unselect(Shape* obj, bool wholePage);
    // Unselect(obj, true) of each object, in one pass over the selection.
    void UnselectEach(const std::vector<Shape*>& objects);
    void BringToFront(Shape* obj);
    // Selects the objects that lie wholly in rect, in place of the
    // selection, and brings them to the front in their order.
    void SelectInRect(const wxRect& rect);

private:
    // The model area the page's window shows.
    wxRect Shown() const;

    HexlumeCanvas& m_page;
};
