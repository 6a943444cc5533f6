// The main window's two text commands: a new page built from a text file
// (one shape per line, of the kind chosen in the shape chooser), and the
// current page's texts written to a text file (ModelText.h).
#pragma once

class HexlumeFrame;
class wxWindow;

class TextCommands
{
public:
    static void Import(HexlumeFrame& frame);
    static void Export(HexlumeFrame& frame);

    // The kind the shape chooser gives: its choice after "Ok", the hexagon
    // (1) after any other ending.
    static int AskShapeKind(wxWindow* parent);
};
