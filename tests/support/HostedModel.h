// Lists read or built on a host without a window, torn down as a page does:
// free shapes first (each hands its arrows to the host), then the clusters
// with their members, then any arrow left.
#pragma once

#include <vector>

#include "FakeShapeHost.h"
#include "shapes/Cluster.h"

struct HostedModel
{
    FakeShapeHost host;
    std::vector<Cluster*> clusters;

    ~HostedModel()
    {
        host.DeleteAll();
        for (Cluster* pCluster : clusters)
        {
            pCluster->m_deleting = true;
            delete pCluster;
        }
    }
};
