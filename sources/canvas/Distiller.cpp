/*
 * Turns each titled cluster of a page into a pointy hexagon on a new page. Distill checks the
 * source page, asks the main window for a new page, has Fill place the hexagons in rows, and adds
 * the page under Caption's name. Of the source page, only the cluster list and the file name are
 * read.
 */
#include "canvas/Distiller.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "canvas/CanvasHost.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"

namespace
{

constexpr int kFirstX = 150;
constexpr int kFirstY = 150;
constexpr int kStepX = 200;
// Rows apart by more than a hexagon's height, so that no two touch.
constexpr int kStepY = 250;

bool IsTitled(const Cluster* cluster)
{
    return cluster && !cluster->m_text.empty();
}

} // namespace

void Distiller::Distill(HexlumeCanvas& page)
{
    if (page.m_clusters.empty())
    {
        wxMessageBox("Nothing to distill !", "Distill", wxOK | wxICON_ERROR);
        return;
    }
    // A page whose clusters are all untitled is refused here, so Fill always makes at least one
    // hexagon.
    if (std::none_of(page.m_clusters.begin(), page.m_clusters.end(), IsTitled))
    {
        wxMessageBox("Cluster  has no text !\nNothing to distill.", "Distill", wxOK | wxICON_ERROR);
        return;
    }
    // Without a main window, or when it makes no page, nothing happens and no box is shown.
    CanvasHost* pHost = page.m_frame;
    if (!pHost)
        return;
    HexlumeCanvas* pTarget = pHost->CreateCanvas();
    if (!pTarget)
        return;
    Fill(*pTarget, page.m_clusters, page.m_fileName);
    pHost->AddCanvasPage(pTarget, Caption(page.m_fileName));
    pTarget->SetTool(ID_SELECTION);
}

void Distiller::Fill(HexlumeCanvas& target, const std::vector<Cluster*>& clusters,
                     const wxString& sourcePath)
{
    int place = 0;
    const HexlumeCanvas::ScrollRangeBatch batch(target);
    for (const Cluster* pCluster : clusters)
    {
        if (IsTitled(pCluster))
        {
            // For example, place 10 with kPerRow 9 gives x = 150 + 200 * 1 = 350 and y = 150 + 250
            // * 1 = 400.
            const int x = kFirstX + kStepX * (place % kPerRow);
            const int y = kFirstY + kStepY * (place / kPerRow);
            Hex* pHex = target.AddHexagon(x, y);
            pHex->m_text = pCluster->m_text;
            pHex->m_fileName = sourcePath;
        }
        // Untitled clusters advance place too, so their places stay empty.
        ++place;
    }
}

wxString Distiller::Caption(const wxString& sourcePath)
{
    return wxString::Format("Distill from %s", wxFileName(sourcePath).GetName());
}
