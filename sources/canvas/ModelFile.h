// The model file ("*.hxm", templates "*.hxt"): one XML document whose root
// "HexlumeModel" carries the page's settings (zoom, scroll position, fill
// style, default cluster shape, last number) and whose children are the
// clusters, then the free shapes, then the arrows, each object writing and
// reading its own element. Arrows are stored by the centres of their ends and
// attached again, on reading, to the objects found at those points; an end on
// a cluster or on a member is named as well, since a member may sit at its
// cluster's centre.
//
// Reading and writing work on the page's three lists and the ShapeHost the new
// objects belong to, so they need no window.
//
// Reading parses the document in one pass and builds each object as soon as
// its element is read: no tree of the whole document is ever held, the time
// grows with the file's length alone (also for a text of megabytes), and a
// document nested deeper than a model is refused before anything that deep
// is made.
//
// Ownership: writing only reads the objects. Reading creates objects and
// appends them to the lists it is given, once the whole document has been
// read; from then on the owner of the lists (the page) owns them. Objects of
// a document that turns out damaged are deleted before Read returns.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

class Arrow;
class Cluster;
class Shape;
class ShapeHost;

class ModelFile
{
public:
    // The root's attributes as the page uses them.
    struct Settings
    {
        // As stored; 1.0 when missing, unreadable, zero or negative (the page
        // keeps it within its own limits).
        double zoom = 1.0;
        // View start in scroll units, never negative nor beyond the model's
        // range.
        int scrollH = 0;
        int scrollV = 0;
        bool solidColour = false;
        // 1 to 4; any other stored value reads as 2.
        int clusterShape = 2;
        // Never negative, and with room to count on.
        int lastNumber = 0;
    };

    // The whole document as the file holds it (UTF-8); false when the XML
    // writer fails. Characters that XML cannot carry are left out.
    static bool Format(const Settings& settings, const std::vector<Cluster*>& clusters,
                       const std::vector<Shape*>& shapes, const std::vector<Arrow*>& arrows,
                       std::string& bytes);
    // Formats the model and replaces the file at path by it atomically: on
    // failure (false) the old file is left as it was, and reason says why.
    static bool Write(const wxString& path, const Settings& settings,
                      const std::vector<Cluster*>& clusters, const std::vector<Shape*>& shapes,
                      const std::vector<Arrow*>& arrows, wxString* reason = nullptr);

    // The bytes of the file at path; false when it does not open.
    static bool ReadFile(const wxString& path, std::string& bytes);

    // The model needs four levels of elements: root, cluster, shape, point.
    static constexpr int kMaxDepth = 4;

    // Reads the document in one pass: the root's settings, then each object
    // built from its element as the parse reaches it, one element's tree at a
    // time. False, with nothing added to the lists, for bytes that are no
    // well-formed model document whose root is "HexlumeModel"; error then
    // says why.
    static bool Read(const std::string& bytes, ShapeHost* host, std::vector<Cluster*>& clusters,
                     std::vector<Shape*>& shapes, std::vector<Arrow*>& arrows, Settings& settings,
                     wxString* error = nullptr);

    // The zoom as the file stores it ("%f" with a point whatever the locale)
    // and as it reads it back: 1.0 for a missing, unreadable, zero or
    // negative value.
    static wxString FormatZoom(double zoom);
    static double ParseZoom(const wxString& text);
};
