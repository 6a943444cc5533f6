/*
 * Prints the part of a page's model shown on screen, as one page. OnPrintPage reads the canvas's
 * scroll position, scroll unit and zoom, and VisibleArea turns them into a model rectangle.
 * FitScale scales that rectangle to the logical paper, and the origin is offset by the rectangle's
 * corner before the canvas draws into the printer's DC.
 */
#include "app/MyPrintout.h"

#include <algorithm>

#include "canvas/HexlumeCanvas.h"

MyPrintout::MyPrintout(const wxString& title, HexlumeCanvas* canvas)
    : wxPrintout(title), m_canvas(canvas)
{
}

bool MyPrintout::OnBeginDocument(int startPage, int endPage)
{
    // Forwards unchanged; the base class starts the document, and its result decides whether
    // printing goes on.
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool MyPrintout::HasPage(int page)
{
    return page == 1;
}

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = 1;
    *maxPage = 1;
    *selPageFrom = 1;
    *selPageTo = 1;
}

wxRect MyPrintout::VisibleArea(const wxSize& clientSize, const wxPoint& viewStart,
                               const wxSize& pixelsPerUnit, double zoom)
{
    const double z = zoom > 0 ? zoom : 1.0;
    // Widened to long long so the product of scroll units and pixels per unit cannot overflow int.
    // Example: view start (3, 2), 10 pixels per unit, a client of 800 by 600 and zoom 2 give the
    // rectangle (15, 10, 400, 300).
    const long long left = static_cast<long long>(viewStart.x) * pixelsPerUnit.x;
    const long long top = static_cast<long long>(viewStart.y) * pixelsPerUnit.y;
    return wxRect(static_cast<int>(left / z), static_cast<int>(top / z),
                  std::max(1, static_cast<int>(clientSize.x / z)),
                  std::max(1, static_cast<int>(clientSize.y / z)));
}

double MyPrintout::FitScale(const wxSize& paper, const wxSize& visible)
{
    const double width = std::max(1, visible.x);
    const double height = std::max(1, visible.y);
    // Example: paper of 2000 by 3000 and a visible area of 400 by 300 give min(5, 10) = 5, so the
    // width touches the paper.
    return std::min(paper.x / width, paper.y / height);
}

bool MyPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (page != 1 || !m_canvas || !dc)
        return false;

    int viewX = 0;
    int viewY = 0;
    m_canvas->GetViewStart(&viewX, &viewY);
    int unitX = 0;
    int unitY = 0;
    m_canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxRect area = VisibleArea(m_canvas->GetClientSize(), wxPoint(viewX, viewY),
                                    wxSize(unitX, unitY), m_canvas->m_zoom);

    const double scale = FitScale(GetLogicalPaperRect().GetSize(), area.GetSize());
    dc->SetUserScale(scale, scale);
    // Shifts by the area's corner in model units, so that corner lands at the paper's origin.
    OffsetLogicalOrigin(-area.x, -area.y);
    m_canvas->DrawModel(dc, area);
    return true;
}
