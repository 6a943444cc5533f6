// A ShapeHost without a window, for tests of the shape model: every value is a
// public field that a test can set, and DeleteArrow records and destroys the
// arrows handed to it the way a page does.
//
// Ownership: m_shapes and m_arrows own nothing unless a test fills them with
// owned objects and calls DeleteAll; deleted arrows are destroyed here and only
// their addresses are kept in m_deletedArrows (never dereference them).
#pragma once

#include <algorithm>
#include <vector>

#include <wx/colour.h>

#include "shapes/Arrow.h"
#include "shapes/ShapeHost.h"

class FakeShapeHost : public ShapeHost
{
public:
    double GetZoom() const override { return m_zoom; }
    wxColour GetDefaultFillColour() const override { return m_fillColour; }
    wxColour GetDefaultClusterColour() const override { return m_clusterColour; }
    wxColour GetDefaultTextColour() const override { return m_textColour; }
    int GetShapeFontSize() const override { return m_shapeFontSize; }
    int GetClusterFontSize() const override { return m_clusterFontSize; }
    int GetTitleFontSize() const override { return m_titleFontSize; }
    int GetNumberFontSize() const override { return m_numberFontSize; }
    bool GetShowIcons() const override { return m_showIcons; }
    bool GetShowNumbers() const override { return m_showNumbers; }
    bool GetSolidColour() const override { return m_solidColour; }
    std::vector<Shape*>& GetFreeShapes() override { return m_shapes; }
    int GetLineWidth() const override { return m_lineWidth; }
    wxColour GetLineColour() const override { return m_lineColour; }

    // As a page does: an arrow already being destroyed is left alone; any
    // other is taken out of m_arrows, marked and destroyed.
    void DeleteArrow(Arrow* arrow) override
    {
        if (!arrow || arrow->m_deleting)
            return;
        m_arrows.erase(std::remove(m_arrows.begin(), m_arrows.end(), arrow), m_arrows.end());
        m_deletedArrows.push_back(arrow);
        arrow->m_deleting = true;
        delete arrow;
    }

    // Deletes owned shapes and arrows the way a page's teardown does: the
    // shapes first (each hands its attached arrows to DeleteArrow), then any
    // arrow left, detached from its ends first.
    void DeleteAll()
    {
        for (Shape* shape : m_shapes)
        {
            shape->m_deleting = true;
            delete shape;
        }
        m_shapes.clear();
        for (Arrow* arrow : std::vector<Arrow*>(m_arrows))
        {
            arrow->Detach();
            DeleteArrow(arrow);
        }
    }

    double m_zoom = 1.0;
    wxColour m_fillColour = wxColour(0, 255, 255);
    wxColour m_clusterColour = wxColour(147, 112, 219);
    wxColour m_textColour = wxColour(0, 0, 0);
    int m_shapeFontSize = 12;
    int m_clusterFontSize = 16;
    int m_titleFontSize = 18;
    int m_numberFontSize = 12;
    bool m_showIcons = true;
    bool m_showNumbers = false;
    bool m_solidColour = false;
    int m_lineWidth = 2;
    wxColour m_lineColour = wxColour(0, 0, 0);
    std::vector<Shape*> m_shapes;
    std::vector<Arrow*> m_arrows;
    std::vector<const Arrow*> m_deletedArrows;
};
