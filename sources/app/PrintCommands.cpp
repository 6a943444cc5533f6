/*
 * Runs printing, print preview and page setup of one canvas page through the wxWidgets printing
 * classes. Print and Preview first turn away a null page or one with no shapes and no clusters.
 * They then take a fresh copy of the process-wide print settings from MakePrintDialogData, which
 * creates those settings on demand through EnsurePrintSettings. PageSetup edits g_pageSetupData
 * and copies its print data back into g_printData, so later prints start from it. Preview sizes
 * its window with PreviewSize from the page's client size.
 */
#include "app/PrintCommands.h"

#include <wx/cmndata.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <algorithm>

#include "app/HexlumeApp.h"
#include "app/MyPrintout.h"
#include "canvas/HexlumeCanvas.h"

namespace
{

bool HasObjects(const HexlumeCanvas* page)
{
    return !page->m_shapes.empty() || !page->m_clusters.empty();
}

void ShowError(const wxString& message)
{
    wxMessageBox(message, "Error", wxOK | wxICON_ERROR);
}

} // namespace

void PrintCommands::EnsurePrintSettings()
{
    // Each setting is created only when missing, so the values a page setup stored survive every
    // later call.
    if (!g_printData)
    {
        g_printData = new wxPrintData;
        g_printData->SetOrientation(wxLANDSCAPE);
        g_printData->SetQuality(wxPRINT_QUALITY_HIGH);
        g_printData->SetPaperId(wxPAPER_A4);
    }
    if (!g_pageSetupData)
    {
        g_pageSetupData = new wxPageSetupDialogData;
        g_pageSetupData->SetPrintData(*g_printData);
        g_pageSetupData->SetMarginTopLeft(wxPoint(15, 15));
        g_pageSetupData->SetMarginBottomRight(wxPoint(15, 15));
    }
}

wxPrintDialogData PrintCommands::MakePrintDialogData()
{
    EnsurePrintSettings();
    // This is a local copy, so whatever the print dialog changes stays in it and does not reach
    // g_printData.
    wxPrintDialogData data(*g_printData);
    data.SetMinPage(1);
    data.SetMaxPage(10);
    data.SetNoCopies(1);
    data.SetCollate(true);
    data.SetPrintToFile(false);
    data.SetSelection(true);
    return data;
}

void PrintCommands::Print(wxWindow* parent, HexlumeCanvas* page)
{
    if (!page)
    {
        ShowError("No model to print");
        return;
    }
    if (!HasObjects(page))
    {
        ShowError("Nothing to print !");
        return;
    }
    wxPrintDialogData data = MakePrintDialogData();
    MyPrintout printout("Hexlume Model Print", page);
    wxPrinter printer(&data);
    // A print the user cancelled is no error.
    if (!printer.Print(parent, &printout, true) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxMessageBox("Erreur d'impression", "Erreur", wxOK | wxICON_ERROR);
}

void PrintCommands::Preview(wxWindow* parent, HexlumeCanvas* page)
{
    if (!page)
    {
        ShowError("No canvas to preview");
        return;
    }
    if (!HasObjects(page))
    {
        ShowError("Nothing to preview !");
        return;
    }
    wxPrintDialogData data = MakePrintDialogData();
    auto* pPreview = new wxPrintPreview(new MyPrintout("print preview", page),
                                        new MyPrintout("Printing Hexlume model", page), &data);
    // No frame owns the preview yet, so it is deleted here along with its printouts.
    if (!pPreview->IsOk())
    {
        delete pPreview;
        ShowError("Failed to create print preview\nPerhaps your current printer is not set "
                  "correctly?");
        return;
    }
    const wxSize size = PreviewSize(page->GetClientSize());
    auto* pFrame =
        new wxPreviewFrame(pPreview, parent, "Print Preview", wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    pFrame->SetSize(size);
    pFrame->SetMinSize(size);
    pFrame->SetClientSize(size);
    pFrame->Layout();
    pFrame->Initialize();
    // Initialize adds a status bar, whose height would come off the client area.
    pFrame->SetClientSize(size);
    pFrame->Centre(wxBOTH);
    pFrame->Show();
}

void PrintCommands::PageSetup(wxWindow* parent)
{
    // Both settings exist from here on, so that what is set up here is what
    // the next print starts from, whichever way the program started.
    EnsurePrintSettings();
    wxPageSetupDialog dialog(parent, g_pageSetupData);
    // The line after the if runs after a cancel too, so g_printData becomes a copy of the page
    // setup's print data either way.
    if (dialog.ShowModal() == wxID_OK)
        *g_pageSetupData = dialog.GetPageSetupData();
    *g_printData = g_pageSetupData->GetPrintData();
}

wxSize PrintCommands::PreviewSize(const wxSize& pageClient)
{
    // Sides of zero or less count as one pixel, so nothing below divides by zero; long long keeps
    // the products from overflowing int.
    const long long w = std::max(1, pageClient.x);
    const long long h = std::max(1, pageClient.y);
    if (w <= 1000 && h <= 800)
        return wxSize(static_cast<int>(w), static_cast<int>(h));
    // The smaller of 1000 / w and 800 / h, applied in whole numbers so that
    // the side that fits comes out exact.
    if (1000 * h <= 800 * w)
        return wxSize(1000, std::max(1, static_cast<int>(h * 1000 / w)));
    // Example: a 1000 x 1600 page fails the test above (1,600,000 > 800,000) and gives 1000 * 800
    // / 1600 = 500, so the result is 500 x 800.
    return wxSize(std::max(1, static_cast<int>(w * 800 / h)), 800);
}
