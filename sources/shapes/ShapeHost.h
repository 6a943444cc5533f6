// The narrow view that the shape model has of the canvas that owns its objects.
// Shapes read the zoom, the defaults for new objects and the drawing switches
// through it, a cluster moves shapes between its members and the free list, a
// dying shape hands its arrows over for deletion, and a new line takes the
// main window's line settings. Nothing else of the canvas is visible to shapes,
// so the shape model can be tested with any implementation of this interface.
#pragma once

#include <wx/colour.h>

#include <vector>

class Shape;
class Arrow;

class ShapeHost
{
public:
    virtual ~ShapeHost() = default;

    // Zoom factor of the page (1.0 shows the model at its own size).
    virtual double GetZoom() const = 0;

    // Defaults given to objects created next.
    virtual wxColour GetDefaultFillColour() const = 0;
    virtual wxColour GetDefaultClusterColour() const = 0;
    virtual wxColour GetDefaultTextColour() const = 0;
    virtual int GetShapeFontSize() const = 0;
    virtual int GetClusterFontSize() const = 0;
    virtual int GetTitleFontSize() const = 0;
    virtual int GetNumberFontSize() const = 0;

    // Drawing switches.
    virtual bool GetShowIcons() const = 0;
    virtual bool GetShowNumbers() const = 0;
    virtual bool GetSolidColour() const = 0;

    // The owned free shapes of the page (cluster members are not in it).
    virtual std::vector<Shape*>& GetFreeShapes() = 0;

    // Takes an arrow out of the page and destroys it, unless it is already
    // being destroyed.
    virtual void DeleteArrow(Arrow* arrow) = 0;

    // Width and colour of new lines (the main window's settings).
    virtual int GetLineWidth() const = 0;
    virtual wxColour GetLineColour() const = 0;
};
