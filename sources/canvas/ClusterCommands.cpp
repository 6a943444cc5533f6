#include "canvas/ClusterCommands.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <unordered_set>

#include "canvas/ClusterLayout.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "canvas/PageEdge.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"
#include "shapes/ShapeLists.h"

namespace
{

// The smallest rectangle holding the rectangles of the shapes.
wxRect BoundsOf(const std::vector<Shape*>& shapes)
{
    std::vector<wxRect> rects;
    rects.reserve(shapes.size());
    for (const Shape* pShape : shapes)
        if (pShape)
            rects.push_back(pShape->m_rect);
    return ClusterLayout::Bounds(rects);
}

// Moves each shape but the first with its own Move (which takes its arrows
// along) so that its top-left corner lands on its place; shapes without a
// place stay.
void MoveToPlaces(const std::vector<Shape*>& shapes, const std::vector<wxPoint>& places)
{
    for (size_t k = 1; k < places.size() && k < shapes.size(); ++k)
        if (Shape* pShape = shapes[k])
            pShape->Move(places[k] - pShape->m_rect.GetTopLeft());
}

constexpr int kEllipseCluster = 4;
// How far collapsing shrinks a cluster on every side.
constexpr int kCollapseStep = 100;

// The page's clusters among the selected objects, each once, in selection order.
std::vector<Cluster*> SelectedClusters(const std::vector<Shape*>& selection,
                                       const std::vector<Cluster*>& clusters)
{
    std::unordered_set<const Shape*> onPage(clusters.begin(), clusters.end());
    std::vector<Cluster*> selected;
    for (Shape* pShape : selection)
        if (pShape && pShape->m_objName == "CLUSTER" && onPage.erase(pShape))
            selected.push_back(static_cast<Cluster*>(pShape));
    return selected;
}

// Of count steps in a row that each record the page, how many first ones
// the history has given up by the time the last one is recorded.
size_t StepsGivenUp(size_t count)
{
    return count > UndoHistory::Depth ? count - UndoHistory::Depth : 0;
}

} // namespace

bool ClusterCommands::CanJoinCluster(const Shape* shape)
{
    const wxString& kind = shape->m_objName;
    return kind == "RECTANGLE" || kind == "HEX" || kind == "FLATHEX" || kind == "CIRCLE" ||
           kind == "TITLE";
}

bool ClusterCommands::CanPack(const std::vector<Shape*>& shapes)
{
    if (shapes.size() == 1)
        return true;
    const Shape* pFirst = nullptr;
    for (const Shape* pShape : shapes)
    {
        if (!pShape)
            return false;
        if (pShape->m_objName == "TITLE")
            continue;
        if (!pFirst)
            pFirst = pShape;
        else if (pShape->m_objName != pFirst->m_objName)
            return false;
    }
    return pFirst != nullptr;
}

bool ClusterCommands::CanJoin(const Cluster* cluster, Shape* shape)
{
    if (!cluster || !shape || !CanJoinCluster(shape))
        return false;
    // A member moved within its cluster is no newcomer to refuse.
    if (Holds(cluster->m_members, shape))
        return true;
    std::vector<Shape*> members = cluster->m_members;
    members.push_back(shape);
    return CanPack(members);
}

void ClusterCommands::ShowKindRefusal()
{
    wxMessageBox(_("Objects should have the same shape to allow grouping!"), _("Error"),
                 wxOK | wxCENTRE);
}

bool ClusterCommands::CanGroupSelection()
{
    if (m_page.m_selection.size() == 1)
        return true;
    if (m_page.m_selection.empty())
        return false;
    std::vector<Shape*> titles;
    for (Shape* pShape : m_page.m_selection)
        if (pShape && pShape->m_objName == "TITLE")
            titles.push_back(pShape);
    m_page.m_pageSelection.UnselectEach(titles);
    if (m_page.m_selection.empty())
        return false;
    return CanPack(m_page.m_selection);
}

wxRect ClusterCommands::ArrangeSelection()
{
    if (m_page.m_selection.empty())
    {
        wxMessageBox("No shapes selected !", "Information", wxOK | wxICON_INFORMATION, nullptr);
        return wxRect();
    }
    if (m_page.m_selection.size() == 1)
        return m_page.m_selection.front() ? m_page.m_selection.front()->m_rect : wxRect();
    if (!CanGroupSelection())
    {
        ShowKindRefusal();
        return wxRect();
    }
    m_page.PushUndo();
    // The shapes move: closing the page must ask before losing the layout.
    m_page.m_modified = true;
    const wxString kind = m_page.m_selection.front()->m_objName;
    wxRect r;
    if (kind == "HEX")
        r = ArrangeHoneycomb();
    else if (kind == "FLATHEX")
        r = ArrangeFlatHoneycomb();
    else if (kind == "RECTANGLE" || kind == "CIRCLE")
        r = ArrangeGrid();
    else
    {
        m_page.Refresh();
        return wxRect();
    }
    // Packed about a first shape near the page's top or left edge, the
    // others would go where no scrolling reaches: all move onto the page.
    const wxPoint delta = OntoPage(r);
    if (delta != wxPoint(0, 0))
    {
        for (Shape* pShape : m_page.m_selection)
            if (pShape)
                pShape->Move(delta);
        r.Offset(delta);
    }
    if (kind == "FLATHEX")
    {
        r.y -= 50;
        r.height += 100;
    }
    return r;
}

wxRect ClusterCommands::ArrangeGrid()
{
    if (m_page.m_selection.empty() || !m_page.m_selection.front())
        return BoundsOf(m_page.m_selection);
    const std::vector<wxRect> places =
        ClusterLayout::Grid(m_page.m_selection.front()->m_rect, m_page.m_selection.size());
    for (size_t k = 1; k < places.size(); ++k)
    {
        Shape* pShape = m_page.m_selection[k];
        if (!pShape)
            continue;
        const wxRect& place = places[k];
        pShape->SetRect(place.x, place.y, place.width, place.height);
        // SetRect leaves the arrows where they were: they follow the shape.
        pShape->RecomputeArrows();
    }
    return BoundsOf(m_page.m_selection);
}

wxRect ClusterCommands::ArrangeHoneycomb()
{
    if (m_page.m_selection.empty() || !m_page.m_selection.front())
        return BoundsOf(m_page.m_selection);
    MoveToPlaces(m_page.m_selection, ClusterLayout::Honeycomb(m_page.m_selection.front()->m_rect,
                                                              m_page.m_selection.size()));
    return BoundsOf(m_page.m_selection);
}

wxRect ClusterCommands::ArrangeFlatHoneycomb()
{
    if (m_page.m_selection.empty() || !m_page.m_selection.front())
        return BoundsOf(m_page.m_selection);
    // Flat hexagons past the fourteenth have no place: they stay where they are.
    MoveToPlaces(m_page.m_selection,
                 ClusterLayout::FlatHoneycomb(m_page.m_selection.front()->m_rect,
                                              m_page.m_selection.size()));
    return BoundsOf(m_page.m_selection);
}

void ClusterCommands::CreateCluster(int clusterShape)
{
    // Arrows, lines and clusters never become members: they leave the
    // selection, as titles do when shapes are grouped.
    std::vector<Shape*> refused;
    for (Shape* pShape : m_page.m_selection)
        if (pShape && !CanJoinCluster(pShape))
            refused.push_back(pShape);
    m_page.m_pageSelection.UnselectEach(refused);

    m_page.PushUndo();
    wxRect r = ArrangeSelection();
    if (r.width > 100 && r.height > 100)
    {
        r = wxRect(r.x - 50, r.y - 70, r.width + 100, r.height + 140);
        auto* pCluster = new Cluster(r.GetTopLeft(), clusterShape, nullptr);
        pCluster->SetRect(r.x, r.y, r.width, r.height);
        pCluster->m_canvas = &m_page;
        pCluster->m_fontSize = m_page.m_clusterFontSize;
        pCluster->InitDefaults();

        // A member of another cluster leaves it first (AddMember sees to
        // that); its old cluster is fitted to what it keeps.
        std::vector<Cluster*> leftBehind;
        std::unordered_set<const Cluster*> left;
        const std::vector<Shape*> joining = m_page.m_selection;
        for (Shape* pShape : joining)
            if (pShape && pShape->m_isClustered && pShape->m_cluster &&
                left.insert(pShape->m_cluster).second)
                leftBehind.push_back(pShape->m_cluster);
        pCluster->AddMembers(joining);
        m_page.Unselect(nullptr);
        m_page.m_clusters.push_back(pCluster);
        for (Cluster* pOld : leftBehind)
            FitOrRemove(pOld);
        m_page.m_selection.clear();

        const wxPoint spot = m_page.FindFreeSpot(pCluster->m_rect, pCluster);
        if (spot != wxPoint(-1, -1))
            pCluster->Move(wxPoint(spot.x, spot.y + 20) - pCluster->m_rect.GetTopLeft());
        m_page.m_shapesOnTop = false;
        m_page.Refresh();

        const wxString title = wxGetTextFromUser(
            "Enter a meaningfull title for your newly created cluster :", "Cluster Title",
            wxEmptyString, nullptr, wxDefaultCoord, wxDefaultCoord, true);
        if (!title.empty())
        {
            pCluster->m_text = title;
            pCluster->m_rect.y -= 20;
        }
        // Left at the packed place (no free spot), it stays on the page.
        KeepOnPage(pCluster);
    }
    m_page.m_draggedShape = nullptr;
    m_page.Refresh();
    m_page.m_modified = true;
}

bool ClusterCommands::PackCluster(Cluster* cluster, bool titleSpace)
{
    // Nothing to pack: no box about an empty selection the user never made.
    if (cluster->m_members.empty())
        return false;
    // What is drawn selected stays what is selected.
    std::vector<Shape*> selection = cluster->m_members;
    selection.swap(m_page.m_selection);
    wxRect r = ArrangeSelection();
    m_page.m_selection.swap(selection);
    // Members that cannot be packed leave the cluster as it was.
    if (r.width <= 0 || r.height <= 0)
        return false;
    const int margin = cluster->m_style == kEllipseCluster ? 100 : 60;
    r.Inflate(margin, margin);
    if (titleSpace && !cluster->m_text.empty())
        r.y -= 20;
    // The margin and the title must stay on the page too, also once a
    // collapsed cluster is expanded again: the cluster moves with its members.
    const wxPoint delta = OntoPage(r);
    // A collapsed cluster keeps the shrunken box of that layout, which
    // expanding grows back to fit the members.
    if (!cluster->m_expanded)
        r.Inflate(-kCollapseStep, -kCollapseStep);
    cluster->SetRect(r.x, r.y, r.width, r.height);
    if (delta != wxPoint(0, 0))
        cluster->Move(delta);
    return true;
}

void ClusterCommands::RelayoutCluster(Cluster* cluster)
{
    if (cluster)
    {
        if (!PackCluster(cluster, true))
            return;
    }
    else
    {
        // A cluster of one member is fitted without a packing, which alone
        // would record the page.
        m_page.PushUndo();
        // Each packing records the page, an undo step of its own. Of more
        // clusters than the history holds steps, the first ones are packed
        // within the step recorded above, which the steps of the last ones
        // push out, rather than each recording the whole page.
        const std::vector<Cluster*> selected =
            SelectedClusters(m_page.m_selection, m_page.m_clusters);
        const size_t together = StepsGivenUp(selected.size());
        {
            const HexlumeCanvas::UndoPause pause(m_page);
            for (size_t i = 0; i < together; ++i)
                PackCluster(selected[i], false);
        }
        for (size_t i = together; i < selected.size(); ++i)
            PackCluster(selected[i], false);
    }
    m_page.m_draggedShape = nullptr;
    for (Arrow* pArrow : m_page.m_arrows)
        if (pArrow)
            pArrow->Recompute();
    m_page.Refresh();
}

void ClusterCommands::RemoveShapeFromCluster(Shape* shape)
{
    if (!shape || !shape->m_isClustered || !shape->m_cluster)
        return;
    Cluster* pCluster = shape->m_cluster;
    if (!Holds(m_page.m_clusters, pCluster) || pCluster->m_rect.Contains(shape->m_rect))
        return;
    pCluster->RemoveMember(shape);
    m_page.m_shapes.push_back(shape);
    FitOrRemove(pCluster);
}

void ClusterCommands::FitOrRemove(Cluster* cluster)
{
    if (!cluster || !Holds(m_page.m_clusters, cluster))
        return;
    // Part of the command that took the members away, which recorded the
    // page first: no step of the cluster half re-packed.
    const HexlumeCanvas::UndoPause pause(m_page);
    if (!cluster->m_members.empty())
    {
        if (CanPack(cluster->m_members))
            RelayoutCluster(cluster);
        else
            m_page.Refresh();
        return;
    }
    DestroyCluster(cluster);
    m_page.Refresh();
}

void ClusterCommands::Uncluster()
{
    m_page.SetTool(ID_UNCLUSTER);
    const std::vector<Cluster*> selected = SelectedClusters(m_page.m_selection, m_page.m_clusters);
    // Each cluster dissolved is an undo step of its own, recorded right
    // before it goes; the history keeps the newest steps only. Of more
    // clusters than it holds steps, the first ones go together, within one
    // step that the last ones push out, rather than each recording the
    // whole page.
    const size_t together = StepsGivenUp(selected.size());
    if (together > 0)
    {
        m_page.PushUndo();
        const std::vector<Cluster*> first(selected.begin(), selected.begin() + together);
        for (Cluster* pCluster : first)
            pCluster->Ungroup(nullptr);
        DestroyClusters(first);
    }
    for (size_t i = together; i < selected.size(); ++i)
        DissolveCluster(selected[i]);
    m_page.m_draggedShape = nullptr;
    m_page.Refresh();
    m_page.m_modified = true;
}

void ClusterCommands::DissolveCluster(Cluster* cluster)
{
    m_page.PushUndo();
    cluster->Ungroup(nullptr);
    DestroyCluster(cluster);
}

void ClusterCommands::DeleteCluster(Cluster* cluster)
{
    if (!cluster)
        return;
    m_page.PushUndo();
    DestroyCluster(cluster);
    m_page.m_modified = true;
}

void ClusterCommands::DestroyCluster(Cluster* cluster)
{
    DestroyClusters({cluster});
}

void ClusterCommands::DestroyClusters(const std::vector<Cluster*>& clusters)
{
    // Neither the clusters nor their members may stay reachable once they go.
    std::unordered_set<const Shape*> gone;
    for (const Cluster* pCluster : clusters)
    {
        gone.insert(pCluster);
        gone.insert(pCluster->m_members.begin(), pCluster->m_members.end());
    }
    m_page.ForgetObjects(gone);
    m_page.m_clusters.erase(std::remove_if(m_page.m_clusters.begin(), m_page.m_clusters.end(),
                                           [&gone](const Shape* pCluster)
                                           { return gone.count(pCluster) != 0; }),
                            m_page.m_clusters.end());
    // Their arrows at once, rather than each handed over as its end goes.
    m_page.DeleteArrowsOf(std::vector<Shape*>(clusters.begin(), clusters.end()));
    for (Cluster* pCluster : clusters)
    {
        pCluster->DeleteMember(nullptr);
        pCluster->m_deleting = true;
        delete pCluster;
    }
}

void ClusterCommands::CollapseAllClusters()
{
    // A change to the page like any other: Undo takes back this one alone.
    m_page.PushUndo();
    for (Cluster* pCluster : m_page.m_clusters)
        if (pCluster)
            pCluster->Collapse();
    m_page.Refresh();
    m_page.m_modified = true;
}

void ClusterCommands::ExpandAllClusters()
{
    m_page.PushUndo();
    for (Cluster* pCluster : m_page.m_clusters)
        if (pCluster)
            pCluster->Expand();
    m_page.Refresh();
    m_page.m_modified = true;
}
