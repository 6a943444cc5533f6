// Deletes a FakeShapeHost's objects as a page does: arrows first, each taken
// out of both ends' lists, then the shapes (a cluster with its members).
#pragma once

#include <vector>

#include "FakeShapeHost.h"
#include "canvas/Snapshot.h"

inline void DeletePage(FakeShapeHost& host)
{
    std::vector<Cluster*> noClusters;
    PageModel page{host.m_shapes, noClusters, host.m_arrows, &host};
    Snapshot::DeleteModel(page);
}
