// Printing, print preview and page setup of the current page, on one sheet
// (MyPrintout.h), with the process-wide settings g_printData and
// g_pageSetupData (HexlumeApp.h).
//
// Ownership: Print's printer and printout live for the one call. A preview
// window owns its preview, which owns both its printouts; the window is
// modal for the whole application and goes when the user closes it.
#pragma once

#include <wx/gdicmn.h>

class HexlumeCanvas;
class wxPrintDialogData;
class wxWindow;

class PrintCommands
{
public:
    // Makes the print settings the ordinary start-up makes (landscape, A4,
    // margins of 15 mm) where they are missing; settings that exist stay.
    static void EnsurePrintSettings();
    // The print dialog's data for Print and Preview: a copy of g_printData,
    // pages 1 to 10, one copy, collated, not to a file, the selection.
    static wxPrintDialogData MakePrintDialogData();

    // Each shows the error box of its own when there is no page, or when the
    // page has neither a free shape nor a cluster.
    static void Print(wxWindow* parent, HexlumeCanvas* page);
    static void Preview(wxWindow* parent, HexlumeCanvas* page);
    static void PageSetup(wxWindow* parent);

    // The client size of the preview window for a page of the given client
    // size: reduced uniformly to fit 1000 x 800 when larger, else the same;
    // never less than one pixel either way.
    static wxSize PreviewSize(const wxSize& pageClient);
};
