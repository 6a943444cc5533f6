// The narrow view that a page has of the main window that holds it: the
// preferences new objects start from, the line settings, the default cluster
// shape stored in the model file, the tool toggles and the status bar, new
// pages for a linked or distilled model, and the page that holds a file.
// The main window implements it; a page without a main window (tests,
// benchmarks) has none and falls back to built-in values. Nothing else of the
// main window is visible to the page, so the page can be tested with any
// implementation of this interface.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

class HexlumeCanvas;

class CanvasHost
{
public:
    virtual ~CanvasHost() = default;

    // The values a new page starts from (the preferences).
    struct PageDefaults
    {
        wxColour fillColour;
        wxColour clusterColour;
        wxColour textColour;
        int shapeFontSize;
        int clusterFontSize;
        int titleFontSize;
        int numberFontSize;
    };
    virtual PageDefaults GetPageDefaults() const = 0;

    // Width and colour of new lines.
    virtual int GetLineWidth() const = 0;
    virtual wxColour GetLineColour() const = 0;

    // The default cluster shape (1 to 4) that the model file records and
    // restores.
    virtual int GetClusterShape() const = 0;
    virtual void SetClusterShape(int shape) = 0;

    // The page's current tool changed: the main window remembers it and
    // shows it pressed among its tool toggles.
    virtual void ShowTool(int tool) = 0;
    // The free-title toggle goes up once the title is placed.
    virtual void ReleaseTitleTool() = 0;

    // The status bar: field 0 hints, field 2 the zoom.
    virtual void SetStatusText(const wxString& text, int field) = 0;
    virtual wxString GetStatusText(int field) const = 0;

    // page took the keyboard focus: it becomes the current page, and its
    // fill style is shown.
    virtual void PageFocused(HexlumeCanvas* page) = 0;
    // A page's fill style changed (a model was loaded).
    virtual void SetSolidColour(bool solid) = 0;

    // A new page holding the preferences, not yet in the notebook; null when
    // none can be made.
    virtual HexlumeCanvas* CreateCanvas() = 0;
    // Adds a page made by CreateCanvas to the notebook, after the last tab,
    // and selects it.
    virtual void AddCanvasPage(HexlumeCanvas* page, const wxString& title) = 0;

    // The page whose model file is the file at path, however either path is
    // spelt (platform/SameFile.h); null when no page holds it. One file is
    // held by one page at most: two would overwrite each other's saves.
    virtual HexlumeCanvas* PageOfFile(const wxString& path) = 0;
    // Brings page, one of the main window's, to the front.
    virtual void ShowPage(HexlumeCanvas* page) = 0;
};
