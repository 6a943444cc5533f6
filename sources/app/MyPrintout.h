// The printout of a page: the part of the model that the page shows on
// screen, without the screen's zoom, scaled uniformly until it touches the
// paper's width or height. Always exactly one page.
//
// Ownership: m_canvas only points to the page; whoever makes the printout
// keeps the page open while it prints (the preview window is modal for the
// whole application).
#pragma once

#include <wx/print.h>

class HexlumeCanvas;

class MyPrintout : public wxPrintout
{
public:
    MyPrintout(const wxString& title, HexlumeCanvas* canvas);
    ~MyPrintout() override = default;

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // The model area a window shows: the view start (scroll units times
    // pixels per unit) and the client size, divided by the zoom, each
    // truncated. A zoom of 0 or less counts as 1; width and height are at
    // least 1, so that a window with nothing visible still gives a scale.
    static wxRect VisibleArea(const wxSize& clientSize, const wxPoint& viewStart,
                              const wxSize& pixelsPerUnit, double zoom);
    // The uniform scale that fits visible into paper (sizes of at least 1).
    static double FitScale(const wxSize& paper, const wxSize& visible);

    // The page printed; may be null (then nothing is printed).
    HexlumeCanvas* m_canvas = nullptr;
};
