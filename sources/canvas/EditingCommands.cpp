#include "canvas/EditingCommands.h"

#include <wx/menu.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "canvas/ClusterCommands.h"
#include "canvas/CommandIds.h"
#include "canvas/FreeSpot.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Shape.h"
#include "shapes/ShapeClipboard.h"
#include "shapes/ShapeLists.h"

namespace
{

// Keeps the first occurrence of every pointer, in order: a list walked to
// delete its objects must not name one twice.
void RemoveDuplicates(std::vector<Shape*>& shapes)
{
    std::unordered_set<const Shape*> seen;
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                                [&seen](const Shape* pShape)
                                { return !seen.insert(pShape).second; }),
                 shapes.end());
}

// Gives every object of a list the colour in one of its colour fields.
void SetColourOf(const std::vector<Shape*>& objects, wxColour Shape::*slot, const wxColour& colour)
{
    for (Shape* pShape : objects)
        if (pShape)
            pShape->*slot = colour;
}

} // namespace

void EditingCommands::SetFillColour(const wxColour& colour)
{
    m_page.m_fillColour = colour;
    SetColourOf(m_page.m_selection, &Shape::m_fillColour, colour);
    m_page.Refresh();
}

void EditingCommands::SetTextColour(const wxColour& colour)
{
    m_page.m_textColour = colour;
    SetColourOf(m_page.m_selection, &Shape::m_textColour, colour);
    m_page.Refresh();
}

void EditingCommands::SetClusterColour(const wxColour& colour)
{
    m_page.m_clusterColour = colour;
    for (Shape* pShape : m_page.m_selection)
        if (pShape && pShape->m_objName == "CLUSTER")
            pShape->m_fillColour = colour;
    m_page.Refresh();
}

void EditingCommands::ApplyFillColour()
{
    ApplyColour(ID_SHAPE_COLOUR, &Shape::m_fillColour, m_page.m_fillColour);
}

void EditingCommands::ApplyTextColour()
{
    ApplyColour(ID_TEXT_COLOUR, &Shape::m_textColour, m_page.m_textColour);
}

void EditingCommands::ApplyColour(int tool, wxColour Shape::*slot, const wxColour& colour)
{
    if (m_page.m_selection.empty())
    {
        m_page.SetTool(tool);
    }
    else
    {
        m_page.PushUndo();
        SetColourOf(m_page.m_selection, slot, colour);
    }
    m_page.Refresh();
}

void EditingCommands::DeleteShape(Shape* obj)
{
    // A text edit names the object it writes into: close it first.
    if (m_page.m_editingText || m_page.m_editedShape)
        m_page.EndTextEdit();

    if (!obj)
    {
        m_page.PushUndo();
        DeleteObjects(m_page.m_selection);
        m_page.m_selection.clear();
        m_page.Refresh();
        m_page.m_modified = true;
        return;
    }
    // Only an object of this page is deleted here, and only once.
    if (!m_page.IsInModel(obj))
        return;

    if (obj->m_objName == "CLUSTER" && Holds(m_page.m_clusters, obj))
    {
        auto* pCluster = static_cast<Cluster*>(obj);
        m_page.PushUndo();
        EraseAll(m_page.m_clusters, obj);
        EraseAll(m_page.m_selection, obj);
        m_page.DeleteCluster(pCluster);
    }
    else
    {
        m_page.PushUndo();
        DeleteObjects({obj});
        m_page.Refresh();
    }
    m_page.m_modified = true;
}

void EditingCommands::DeleteObjects(std::vector<Shape*> objects)
{
    // First what goes is found, walking the list in order: what is still
    // alive is known from the page's own lists, by pointer alone, before an
    // object is touched; an object that goes takes its arrows with it, and a
    // cluster its members. Then it all goes at once, each list of the page
    // gone through once: on a big selection, a search of the page's lists
    // per object would take time growing with the square of its size.
    RemoveDuplicates(objects);
    std::unordered_set<const Shape*> freeShapes(m_page.m_shapes.begin(), m_page.m_shapes.end());
    std::unordered_set<const Shape*> clusters(m_page.m_clusters.begin(), m_page.m_clusters.end());
    std::unordered_set<const Shape*> arrows(m_page.m_arrows.begin(), m_page.m_arrows.end());
    std::unordered_map<const Shape*, Cluster*> memberOf;
    for (Cluster* pCluster : m_page.m_clusters)
        if (pCluster)
            for (Shape* pMember : pCluster->m_members)
                if (pMember)
                    memberOf.emplace(pMember, pCluster);

    std::vector<Arrow*> goneArrows;
    std::vector<Shape*> goneShapes;
    std::vector<Cluster*> goneClusters;
    // Members that go from clusters that stay (for now), by cluster.
    std::vector<std::pair<Cluster*, std::vector<Shape*>>> goneMembers;
    std::unordered_map<const Cluster*, size_t> goneMembersOf;
    // Every object that goes, to drop every pointer to it.
    std::unordered_set<const Shape*> gone;

    // The page's arrows that destroying an object hands to the page go with it.
    auto takeArrowsOf = [&](const Shape* pObject)
    {
        if (!pObject || pObject->m_canvas != &m_page)
            return;
        for (Arrow* pArrow : pObject->m_arrows)
            if (pArrow && arrows.erase(pArrow))
                goneArrows.push_back(pArrow);
    };

    for (Shape* obj : objects)
    {
        if (arrows.erase(obj))
        {
            goneArrows.push_back(static_cast<Arrow*>(obj));
        }
        else if (clusters.erase(obj))
        {
            auto* pCluster = static_cast<Cluster*>(obj);
            takeArrowsOf(pCluster);
            for (Shape* pMember : pCluster->m_members)
            {
                memberOf.erase(pMember);
                takeArrowsOf(pMember);
                gone.insert(pMember);
            }
            goneClusters.push_back(pCluster);
        }
        else if (auto member = memberOf.find(obj); member != memberOf.end())
        {
            Cluster* pCluster = member->second;
            memberOf.erase(member);
            takeArrowsOf(obj);
            const auto [slot, added] = goneMembersOf.emplace(pCluster, goneMembers.size());
            if (added)
                goneMembers.emplace_back(pCluster, std::vector<Shape*>());
            goneMembers[slot->second].second.push_back(obj);
        }
        else if (freeShapes.erase(obj))
        {
            takeArrowsOf(obj);
            goneShapes.push_back(obj);
        }
        else
        {
            // Not (or no longer) an object of this page.
            continue;
        }
        gone.insert(obj);
    }

    // Also takes the arrows out of the selection and the dragged and edited
    // objects.
    m_page.DeleteArrows(goneArrows);
    m_page.ForgetObjects(gone);
    auto isGone = [&gone](const Shape* pObject) { return gone.count(pObject) != 0; };
    m_page.m_shapes.erase(std::remove_if(m_page.m_shapes.begin(), m_page.m_shapes.end(), isGone),
                          m_page.m_shapes.end());
    m_page.m_clusters.erase(
        std::remove_if(m_page.m_clusters.begin(), m_page.m_clusters.end(), isGone),
        m_page.m_clusters.end());
    // Members before their clusters, as the walk found them; a cluster that
    // goes too destroys them with the rest.
    for (const auto& [pCluster, members] : goneMembers)
    {
        if (gone.count(pCluster))
            continue;
        // Of the members of a cluster that stays, only these are gone.
        std::vector<Shape*>& list = pCluster->m_members;
        list.erase(std::remove_if(list.begin(), list.end(), isGone), list.end());
        for (Shape* pMember : members)
        {
            pMember->m_deleting = true;
            delete pMember;
        }
    }
    for (Shape* pShape : goneShapes)
    {
        pShape->m_deleting = true;
        delete pShape;
    }
    for (Cluster* pCluster : goneClusters)
    {
        pCluster->DeleteMember(nullptr);
        pCluster->m_deleting = true;
        delete pCluster;
    }

    // Clusters that lost members and stay are laid out again, once each.
    for (const auto& [pCluster, members] : goneMembers)
        if (!gone.count(pCluster))
            m_page.m_clusterCommands.FitOrRemove(pCluster);
}

void EditingCommands::Copy()
{
    m_page.PushUndo();
    g_shapeClipboard.CopyShapes(m_page.m_selection);
}

void EditingCommands::Paste()
{
    if (g_shapeClipboard.IsEmpty())
        return;
    m_page.PushUndo();
    const HexlumeCanvas::ScrollRangeBatch batch(m_page);
    // Each copy placed is an obstacle to the next.
    FreeSpotSearch spots = m_page.FreeSpots(nullptr);
    // The copies are made for this page: they point to no other.
    const std::vector<Shape*> copies = g_shapeClipboard.CloneShapes(&m_page);
    for (Shape* pCopy : copies)
    {
        if (!pCopy)
            continue;
        // The kinds that can join a cluster are the numbered ones, pasted as
        // free shapes.
        const bool numbered = ClusterCommands::CanJoinCluster(pCopy);
        auto* pCluster = pCopy->m_objName == "CLUSTER" ? dynamic_cast<Cluster*>(pCopy) : nullptr;
        if (!numbered && !pCluster)
        {
            // Lines are not pasted.
            pCopy->m_deleting = true;
            delete pCopy;
            continue;
        }
        // Pasted copies do not join the selection: they must not look as if
        // they did (a copy keeps the selected look of what was copied).
        pCopy->SetSelected(false);
        if (pCluster)
            for (Shape* pMember : pCluster->m_members)
                pMember->SetSelected(false);
        const wxRect r = pCopy->m_rect;
        const wxPoint spot = spots.Find(r.GetSize());
        if (spot != wxPoint(-1, -1))
            pCopy->Move(spot + wxPoint(r.width / 2, r.height / 2) - r.GetTopLeft());
        spots.Add(pCopy->m_rect);
        if (numbered)
        {
            pCopy->m_number = ++m_page.m_lastNumber;
            pCopy->m_isClustered = false;
            pCopy->m_cluster = nullptr;
            // A copied member of a collapsed cluster was hidden; a free shape
            // nobody can see or click would be lost.
            pCopy->m_isVisible = true;
            m_page.m_shapes.push_back(pCopy);
        }
        else
        {
            for (Shape* pMember : pCluster->m_members)
                pMember->m_isClustered = true;
            m_page.m_clusters.push_back(pCluster);
        }
    }
    m_page.Refresh();
    m_page.m_modified = true;
    m_page.SetTool(ID_SELECTION);
}

void EditingCommands::Cut()
{
    if (m_page.m_editingText || m_page.m_editedShape)
        m_page.EndTextEdit();
    if (m_page.m_selection.empty())
        return;
    m_page.PushUndo();
    g_shapeClipboard.CopyShapes(m_page.m_selection);
    // Only what Paste gives back goes: the shapes and clusters, with the
    // arrows attached to them as Delete takes them. The clipboard holds no
    // arrow, and Paste brings back no line.
    std::vector<Shape*> cut;
    for (Shape* pShape : m_page.m_selection)
        if (pShape && (ClusterCommands::CanJoinCluster(pShape) || pShape->m_objName == "CLUSTER"))
            cut.push_back(pShape);
    DeleteObjects(cut);
    m_page.Unselect(nullptr);
    m_page.Refresh();
    m_page.m_modified = true;
}

void EditingCommands::ShowShapeMenu(Shape* obj, const wxPoint& pos)
{
    m_page.Select(obj);
    // The chosen command travels up to the main window as a menu event.
    wxMenu menu;
    menu.Append(wxID_COPY, "Copy");
    menu.Append(wxID_CUT, "Cut");
    menu.Append(ID_DELETE, "Delete");
    menu.AppendSeparator();
    menu.Append(ID_LINK, "Add a link");
    menu.Append(ID_BREAK_LINK, "Break a link");
    menu.Append(ID_ADD_NOTE, "Add a note");
    menu.Append(ID_ERASE_NOTE, "Erase a note");
    menu.AppendSeparator();
    menu.Append(ID_EDIT_PROPERTIES, "Edit properties...");
    m_page.PopupMenu(&menu, pos);
    m_page.SetTool(ID_SELECTION);
}

void EditingCommands::ShowCanvasMenu(const wxMouseEvent& event)
{
    wxMenu menu;
    menu.Append(wxID_PASTE, "Paste");
    menu.AppendSeparator();
    m_page.PopupMenu(&menu, event.GetPosition());
    m_page.SetTool(ID_SELECTION);
}

void EditingCommands::AddShapes(const wxArrayString& texts, int kind, bool select)
{
    if (texts.empty())
        return;
    m_page.PushUndo();
    const HexlumeCanvas::ScrollRangeBatch batch(m_page);
    // Each shape placed is an obstacle to the next.
    FreeSpotSearch spots = m_page.FreeSpots(nullptr);
    for (const wxString& text : texts)
    {
        if (text.empty())
            continue;
        Shape* pShape = nullptr;
        switch (kind)
        {
        case 1:
            pShape = m_page.AddHexagon(50, 150);
            break;
        case 2:
            pShape = m_page.AddFlatHexagon(50, 100);
            break;
        case 3:
            pShape = m_page.AddRectangle(50, 100, 0);
            break;
        case 4:
            pShape = m_page.AddRectangle(50, 100, 2);
            break;
        case 5:
            pShape = m_page.AddCircle(50, 100);
            break;
        default:
            // No such kind: nothing is made.
            break;
        }
        if (!pShape)
            continue;
        const wxRect r = pShape->m_rect;
        const wxPoint spot = spots.Find(r.GetSize());
        // A move by the point, not to it: the shapes line up in rows with gaps.
        if (spot != wxPoint(-1, -1))
            pShape->Move(wxPoint(spot.x + r.width / 2, spot.y));
        spots.Add(pShape->m_rect);
        pShape->m_text = text;
        pShape->m_canvas = &m_page;
        if (select)
        {
            pShape->SetSelected(true);
            m_page.m_selection.push_back(pShape);
        }
    }
    m_page.Refresh();
}

void EditingCommands::SetAllFillColour(const wxColour& colour)
{
    m_page.PushUndo();
    for (Shape* pShape : m_page.m_shapes)
        if (pShape)
            pShape->m_fillColour = colour;
    for (Cluster* pCluster : m_page.m_clusters)
        if (pCluster)
            for (Shape* pMember : pCluster->m_members)
                if (pMember)
                    pMember->m_fillColour = colour;
}

void EditingCommands::SetAllFontSize(int size)
{
    m_page.PushUndo();
    for (Shape* pShape : m_page.m_shapes)
        if (pShape && pShape->m_objName != "TITLE")
            pShape->m_fontSize = size;
    for (Cluster* pCluster : m_page.m_clusters)
        if (pCluster)
            for (Shape* pMember : pCluster->m_members)
                if (pMember)
                    pMember->m_fontSize = size;
}
