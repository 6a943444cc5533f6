// Distilling a model: every titled cluster of a page becomes one pointy
// hexagon on a new page, carrying the cluster's title as its text and a link
// to the model file it came from. The source page does not change.
#pragma once

#include <wx/string.h>

#include <vector>

class Cluster;
class HexlumeCanvas;

class Distiller
{
public:
    // Refuses a page without a titled cluster with a box, and does nothing for
    // a page without main window; otherwise adds the new page, titled
    // Caption(), to the main window and makes it the current one.
    static void Distill(HexlumeCanvas& page);

    // Adds to target one hexagon per titled cluster, in cluster order, each
    // linked to sourcePath. The k-th cluster (from 0) has its place in rows
    // of kPerRow: centre (150 + 200 (k mod kPerRow), 150 + 250 (k / kPerRow));
    // an untitled cluster leaves its place empty.
    static void Fill(HexlumeCanvas& target, const std::vector<Cluster*>& clusters,
                     const wxString& sourcePath);

    // "Distill from " and the source file's name without folder and extension.
    static wxString Caption(const wxString& sourcePath);

    // Places per row: the ninth hexagon's right corner is the last inside the
    // page's 2000 pixels.
    static constexpr int kPerRow = 9;
};
