// Base of every object of a model page. A plain Shape is itself a complete
// object: the rectangle (style 0) and the rounded rectangle (style 2).
//
// Ownership: the page owns its free shapes, clusters and arrows; a cluster owns
// its members. m_arrows, m_canvas and m_cluster own nothing. An arrow is listed
// in the attached-arrow lists of both its ends (once when they are the same
// object). Whoever destroys an object sets m_deleting right before, one object
// at a time; the destructor then hands every attached arrow to the host's
// DeleteArrow, after removing it from the other end's list.
//
// Each object keeps its last measured text and its last laid-out label (the
// wrapped lines and their extents), for the page and for printing, and reuses
// them until the text, width, font size, weight or zoom changes: painting and
// printing do not measure text again.
// On a page paint it also keeps a picture of its text and number at the zoom
// (TextSprite.h). These caches belong to the object alone: a copy (Clone, an
// undo snapshot, the clipboard) starts without them.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/region.h>
#include <wx/string.h>

#include <functional>
#include <vector>

#include "shapes/ArrowList.h"
#include "shapes/CacheSlot.h"

class wxDC;
class wxGraphicsContext;
class wxXmlNode;
class XmlElement;

class Arrow;
class Cluster;
class Segment;
class ShapeHost;
class TextLayout;

class Shape : public wxObject
{
public:
    Shape(const wxPoint& pos, int style, ShapeHost* canvas);
    Shape(const Shape& other);
    Shape& operator=(const Shape&) = delete;
    ~Shape() override;

    // Virtual operations, in this order for every kind.
    // A copy of the object that no arrow is attached to.
    virtual Shape* Clone();
    virtual wxRect* GetBoundingRect();
    virtual bool SetSize(int size);
    virtual wxRegion GetRegion();
    virtual wxPoint GetCenter();
    virtual int GetRadius();
    virtual void SaveToXml(wxXmlNode* node);
    virtual void LoadFromXml(const XmlElement& element);
    virtual void CalcTextRect();
    virtual bool Contains(const wxPoint& pt);
    virtual bool GetIntersection(const Segment& seg, wxPoint& out);
    virtual void Draw(wxDC& dc, wxGraphicsContext* gc);
    virtual void DrawPlain(wxDC& dc);
    virtual void DrawText(wxDC& dc);
    virtual void DrawNumber(wxDC& dc);
    virtual void DrawTextPlain(wxDC& dc);
    virtual void DrawLinkIcon(wxDC& dc);
    virtual void DrawNoteIcon(wxDC& dc);
    virtual void Move(wxPoint delta);
    virtual void InitDefaults();
    // Whether pt lies in GetRegion() (a region without data holds every
    // point), answered from the geometry without building the region. A
    // kind that replaces GetRegion replaces this too.
    virtual bool RegionContains(const wxPoint& pt);
    // The rectangle the object has once saved and opened again: the file
    // holds places and sizes only within the model's range. An arrow is
    // stored at the centre of this rectangle of each of its ends.
    virtual wxRect SavedRect() const;

    // How far GetPaintRect looks: the object's own drawing (outline, pen,
    // handles, head, icons, number), or that and its texts, estimated from
    // their length without measuring them or measured once and kept.
    enum class PaintReach
    {
        Body,
        Estimate,
        Measure
    };
    // The model area that holds everything Draw puts on the screen at the
    // page's zoom: a text or label that runs beyond the object, the selection
    // pen, number and icons, a curve's bulge, a head. A repaint draws the
    // object only where this meets the repainted area, so nothing drawn may
    // lie outside it. Empty for an object that draws nothing.
    virtual wxRect GetPaintRect(PaintReach reach = PaintReach::Measure);
    // Whether a repaint of area (model coordinates) must draw the object.
    // Texts are measured only for objects whose estimate reaches the area
    // while their own drawing does not.
    bool MayPaintIn(const wxRect& area);

    void AddArrow(Arrow* arrow);
    void RemoveArrow(Arrow* arrow);
    // Takes each arrow off the attached-arrow lists of its ends, but except's,
    // as Detach of each would, going once through the list of each end.
    static void DetachArrows(const std::vector<Arrow*>& arrows, const Shape* except = nullptr);
    // Routes the attached arrows again after this object moved or changed size.
    void RecomputeArrows();
    // While one lives, objects that move leave their arrows as they are: the
    // one who moves many objects at once routes or moves each arrow once
    // afterwards, instead of once for each of its ends.
    class ArrowsHeld
    {
    public:
        ArrowsHeld() { ++s_arrowsHeld; }
        ~ArrowsHeld() { --s_arrowsHeld; }
        ArrowsHeld(const ArrowsHeld&) = delete;
        ArrowsHeld& operator=(const ArrowsHeld&) = delete;
    };
    void SetSelected(bool on);
    // The pen width SetSelected gives an object it unselects (a file may
    // hold another, kept until then).
    virtual int UnselectedPenWidth() const;
    // The rectangle the constructor gives an object placed at pos.
    static wxRect PlacedBox(const wxPoint& pos);
    void SetRect(int x, int y, int width, int height);
    static void NormalizeRect(wxRect& rect);
    // Whether pt lies on the link or the note icon the object offers. A line
    // and an arrow place their icons beside their middle and replace these.
    virtual bool HitTestLinkIcon(const wxPoint& pt);
    virtual bool HitTestNoteIcon(const wxPoint& pt);

    // The note and the link on an element of the model file, under the names
    // the shape element gives them. Lines and arrows, whose elements have
    // attributes of their own, write them only when there are some, so that
    // such an element without them is the one it always was; reading an
    // element without them leaves them empty.
    void SaveNoteAndLink(wxXmlNode* node) const;
    void LoadNoteAndLink(const XmlElement& element);

    wxString WrapText(wxDC& dc, const wxString& text, int maxWidth);
    wxSize MeasureText(const wxString& text, int pointSize);

    // Bisection from `from` toward `to` in `steps` steps: the last sample that
    // lies inside region (from when none does). The second form asks inside
    // whether a sample is inside.
    static wxPoint FindOutlinePoint(const wxRegion& region, const wxPoint& from, const wxPoint& to,
                                    int steps);
    static wxPoint FindOutlinePoint(const std::function<bool(const wxPoint&)>& inside,
                                    const wxPoint& from, const wxPoint& to, int steps);
    // The ellipse inscribed in rect grown by a pixel all round, as a polygon
    // of 32 corners.
    static wxRegion EllipseRegion(const wxRect& rect);

    // Fields, in declaration order.
    ArrowList m_arrows;
    bool m_selected = false;
    bool m_deleting = false;
    bool m_isClustered = false;
    bool m_isVisible = true;
    bool m_showIcons = true;
    bool m_noteShown = false;
    int m_style = 0;
    wxColour m_fillColour;
    wxColour m_penColour;
    wxColour m_textColour;
    wxString m_objName;
    wxString m_fileName;
    wxString m_url;
    wxRect m_rect;
    wxRect m_textRect;
    wxFont m_font;
    int m_fontSize = 0;
    int m_numberFontSize = 0;
    int m_number = 0;
    ShapeHost* m_canvas = nullptr;
    Cluster* m_cluster = nullptr;
    wxPoint m_anchor;
    int m_penWidth = 0;
    wxString m_text;
    wxString m_note;

protected:
    // How many ArrowsHeld live (on the one UI thread).
    static int s_arrowsHeld;

    // Pieces of the on-screen drawing that every kind with a body shares.
    // The colours an object draws with (an unset colour read from a file draws
    // as white fill and black text).
    wxColour FillForDrawing() const;
    wxColour TextForDrawing() const;
    // Sets the body's brush (gradient, or solid in the page's solid mode) and
    // pen (red when selected, black in solid mode, else the darkened fill).
    void SetBodyBrushAndPen(wxGraphicsContext* gc);
    // Text, number and icons after the body, as the page's switches say.
    void DrawDecorations(wxDC& dc);
    // The link and note icons the object has, where the page shows them.
    void DrawIcons(wxDC& dc);
    // Whether the page shows this object's icons: on a page that shows
    // icons, for a visible object whose own switch is on.
    bool ShowsIcons() const;
    // The link or the note picture with its top-left corner at corner.
    static void DrawIconBitmap(wxDC& dc, bool link, const wxPoint& corner);
    // An icon that stands at a place of its own (empty where the object has
    // no such icon), as those of lines and arrows do: whether pt is on it
    // while icons show (the place asked first: most objects have no icon and
    // it costs less than the page's switch), and its drawing.
    bool HitsIconAt(const wxRect& place, const wxPoint& pt) const
    {
        return place.Contains(pt) && ShowsIcons();
    }
    static void DrawIconAt(wxDC& dc, bool link, const wxRect& place)
    {
        if (!place.IsEmpty())
            DrawIconBitmap(dc, link, place.GetTopLeft());
    }
    // The screen drawing of a kind whose body is one filled outline: the body
    // drawn by outline in the body's brush and pen (both unset again after),
    // then the decorations. Nothing for an invisible object.
    void DrawBody(wxDC& dc, wxGraphicsContext* gc,
                  const std::function<void(wxGraphicsContext&)>& outline);
    // Print draws bodies in their solid fill with a thin black outline.
    void SetPlainBrushAndPen(wxDC& dc);
    // Before the text is drawn: its font and colour, no fill, and the text box
    // laid out again.
    void PrepareText(wxDC& dc);
    // Selects the object's font at pointSize into dc (the font's size is only
    // changed when it differs).
    void SelectFont(wxDC& dc, int pointSize);
    // Draws text centred in rect exactly as wxDC::DrawLabel does, wrapped to
    // wrapWidth first unless it is negative. The wrapped lines and their
    // extents are kept until the text, width, font or scale changes.
    void DrawLabelCached(wxDC& dc, const wxString& text, const wxRect& rect, int wrapWidth);
    // The label laid out with dc's font and scale: the last one or the one
    // before it when either fits, else a new one in place of the older.
    const TextLayout& LaidOutLabel(wxDC& dc, const wxString& text, int wrapWidth);
    // DrawLabelCached on a printer's or a print preview's context: a long
    // text is the page's own layout; a short one is measured on the context
    // and kept until the text, width, font, scale or kind of context changes.
    // Only what lies on the sheet is drawn.
    void DrawLabelPlainCached(wxDC& dc, const wxString& text, const wxRect& rect, int wrapWidth);
    // The label (m_text) of a line or an arrow when it is long: its lines in
    // m_font, unwrapped, measured at the model's scale and kept until the text
    // or the font changes; the page and the printer both draw it.
    const TextLayout& LaidOutLongLabel();
    // The label (m_text) on a printer's or a print preview's context, in dc's
    // font, turned by degrees about its top-left corner as
    // wxDC::DrawRotatedText turns it; corner(width, height) gives that corner
    // from the label's size. A long label is LaidOutLongLabel, drawn where it
    // lies on the sheet.
    void DrawTurnedLabelPlain(wxDC& dc, const std::function<wxPoint(int, int)>& corner,
                              double degrees);
    // The top-left corner, for DrawTurnedLabelPlain, of a label of w x h
    // turned by a (radians) about (mx, my) and raised 20 above it: where a
    // straight arrow's and a line's labels stand on paper.
    static wxPoint RaisedLabelCorner(int mx, int my, double a, int w, int h);

    // Pieces of the paint box. The zoom the page paints at (1 without a page).
    double PaintZoom() const;
    // Where a text drawn centred on centre, in the object's font at pointSize
    // and wrapped to wrapWidth unless that is negative, can reach at the
    // page's zoom, glyphs that stand out of their boxes included. Measured at
    // zoom 1 once per text and size; what another zoom may add is allowed for.
    wxRect TextReach(const wxString& text, const wxPoint& centre, int wrapWidth, int pointSize,
                     PaintReach reach);
    // The body's box with its pen, then the text, number and icons of
    // DrawDecorations as the page's switches show them.
    wxRect BodyPaintRect(PaintReach reach);

private:
    // Draws the text and the number (as DrawText and DrawNumber would) from a
    // picture kept from an earlier paint (TextSprite.h), making it when this
    // paint asks for the same as the last one did. False when the caller must
    // draw them itself: outside a page paint, on a context that pictures do not
    // suit, or for a first or changed request.
    bool DrawTextFromPicture(wxDC& dc, bool showNumber);

    // The last measured text, the last laid-out label and the picture of the
    // text, made on first use and never copied with the object.
    struct TextCaches;
    TextCaches& Caches();
    CacheSlot<TextCaches> m_caches;
};
