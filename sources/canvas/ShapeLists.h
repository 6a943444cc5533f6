// Searching and removing objects in the page's lists of object pointers
// (free shapes, clusters, arrows, the selection) by pointer alone, so that an
// object that may already be gone is never read.
#pragma once

#include <algorithm>
#include <vector>

class Shape;

// Removes every occurrence of obj; tells whether there was one.
template <class T> bool EraseAll(std::vector<T*>& list, const Shape* obj)
{
    const auto oldSize = list.size();
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
    return list.size() != oldSize;
}

template <class T> bool Holds(const std::vector<T*>& list, const Shape* obj)
{
    return std::find(list.begin(), list.end(), obj) != list.end();
}
