// The page's operations on clusters: the grouping rule, packing the selected
// shapes edge to edge (the places come from ClusterLayout), making a cluster
// of them with a title asked from the user, laying a cluster out again after
// its members changed, taking a dragged member out, dissolving, deleting,
// collapsing and expanding clusters.
//
// Ownership: the page owns its ClusterCommands, which works on the page's
// lists and selection. A new cluster joins the page's m_clusters, which owns
// it from then on (with its members); a dissolved or deleted cluster leaves
// every list and pointer of the page before it is destroyed.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

class Cluster;
class HexlumeCanvas;
class Shape;

class ClusterCommands
{
public:
    explicit ClusterCommands(HexlumeCanvas& page) : m_page(page) {}
    ClusterCommands(const ClusterCommands&) = delete;
    ClusterCommands& operator=(const ClusterCommands&) = delete;

    // The kinds that can be members of a cluster; a line, an arrow or a
    // cluster never joins one.
    static bool CanJoinCluster(const Shape* shape);
    // Whether shapes can be packed together: one shape, or shapes of one
    // kind, titles aside (the packing leaves titles where they are).
    static bool CanPack(const std::vector<Shape*>& shapes);
    // Whether shape may join cluster: a kind that can be clustered, which
    // the cluster can pack with its members (true for a member already).
    static bool CanJoin(const Cluster* cluster, Shape* shape);
    // Tells the user that shapes of different kinds are not packed together.
    static void ShowKindRefusal();

    bool CanGroupSelection();
    wxRect ArrangeSelection();
    wxRect ArrangeGrid();
    wxRect ArrangeHoneycomb();
    wxRect ArrangeFlatHoneycomb();
    void CreateCluster(int clusterShape);
    void RelayoutCluster(Cluster* cluster);
    void RemoveShapeFromCluster(Shape* shape);
    void Uncluster();
    void DeleteCluster(Cluster* cluster);
    void CollapseAllClusters();
    void ExpandAllClusters();

    // Gives a cluster's members back to the free shapes and destroys the
    // cluster (one undo step).
    void DissolveCluster(Cluster* cluster);
    // Takes a cluster and its remaining members off the page and destroys
    // them; the second form many clusters at once (each given once). Record
    // no snapshot.
    void DestroyCluster(Cluster* cluster);
    void DestroyClusters(const std::vector<Cluster*>& clusters);
    // A cluster that lost or gained members (deleted, dragged out, grouped
    // elsewhere, dropped in) is packed again around them; left with none, it
    // goes, rather than stay an empty frame. Members that cannot be packed
    // together (a file may hold such a cluster) leave it as it is, without a
    // word: the change was made. Records no snapshot of its own.
    void FitOrRemove(Cluster* cluster);

private:
    // Packs a cluster's members and fits the cluster around them; false,
    // leaving the cluster as it was, when they cannot be packed (none, or of
    // different kinds). The packing works on the members as the selection;
    // the selection the user made is given back afterwards.
    bool PackCluster(Cluster* cluster, bool titleSpace);

    HexlumeCanvas& m_page;
};
