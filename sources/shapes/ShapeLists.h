// Searching and removing objects in lists of object pointers (the page's free
// shapes, clusters, arrows and selection, a cluster's members, an object's
// arrows) by pointer alone, so that an object that may already be gone is
// never read.
//
// Each search counts the entries it passes over: an edit of a big model must
// not search such a list once per object it touches, which would take time
// growing with the square of the model, and the count lets a test see that it
// does not. User-interface thread only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

class Shape;

namespace ShapeLists
{
// Entries passed over by the searches below since the program started.
inline std::size_t g_entriesSearched = 0;

template <class Iterator> Iterator Find(Iterator begin, Iterator end, const Shape* obj)
{
    const Iterator it = std::find(begin, end, obj);
    g_entriesSearched += static_cast<std::size_t>(it - begin) + (it != end ? 1 : 0);
    return it;
}
} // namespace ShapeLists

// The first occurrence of obj, or the end.
template <class T> auto FindIn(std::vector<T*>& list, const Shape* obj)
{
    return ShapeLists::Find(list.begin(), list.end(), obj);
}

template <class T> bool Holds(const std::vector<T*>& list, const Shape* obj)
{
    return ShapeLists::Find(list.begin(), list.end(), obj) != list.end();
}

// Removes every occurrence of obj; tells whether there was one.
template <class T> bool EraseAll(std::vector<T*>& list, const Shape* obj)
{
    ShapeLists::g_entriesSearched += list.size();
    const auto oldSize = list.size();
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
    return list.size() != oldSize;
}
