// The pictures of the ribbon's buttons and controls, compiled into the
// program as XPM images (resources/ribbon/, drawn by
// scripts/make-ribbon-pictures.py). Each has the size its control is laid out
// for; the buttons of a ribbon bar also have a 16 x 16 drawing of their own,
// which the bar shows when it is too narrow for the large pictures.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

#include <functional>

enum class RibbonPicture
{
    // Page "Shapes"
    Hexagon,
    FlatHexagon,
    Rectangle,
    RoundedRectangle,
    Circle,
    Title,
    Line,
    Copy,
    Paste,
    Undo,
    Redo,
    Selection,
    Delete,
    Link,
    BreakLink,
    AddNote,
    EraseNote,
    Properties,
    Cluster,
    ShapeColour,
    TextColour,
    Group,
    Uncluster,
    Ungroup,
    Reorganise,
    StraightArrow,
    StairsArrow,
    CurvedArrow,
    // Page "Model"
    New,
    NewWithShapes,
    Open,
    TextFile,
    Save,
    SaveAs,
    SavePicture,
    Magnet,
    Print,
    PrintPreview,
    PageSetup,
    Brainstorming,
    AskAI,
    Collapse,
    Expand,
    Distill,
    ShowIcons,
    ShowNumbers,
    Parameters,
    // Page "Display"
    FullScreen,
    ZoomIn,
    ZoomOut,
    ZoomFit,
    Panning,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignTop,
    AlignMiddle,
    AlignBottom,
};

constexpr int kRibbonPictureCount = int(RibbonPicture::AlignBottom) + 1;

// The picture at the size its control is laid out for.
wxBitmap MakeRibbonPicture(RibbonPicture which);
// Its 16 x 16 drawing: the picture itself where that is 16 x 16 already; an
// invalid bitmap for pictures that are never shown on a ribbon bar.
wxBitmap MakeRibbonSmallPicture(RibbonPicture which);
// The picture's name, as its file is named ("break_link").
wxString RibbonPictureName(RibbonPicture which);

// For tests that need a damaged picture: while a filter is set, every
// picture for which it returns true comes out invalid. An empty filter
// restores the compiled pictures.
void SetRibbonPictureFilter(std::function<bool(RibbonPicture)> filter);
