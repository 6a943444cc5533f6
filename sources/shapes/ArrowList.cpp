/*
 * Keeps the arrow pointers in a vector and, once the list reaches kCountedFrom entries, a map
 * built on demand of how often each pointer occurs. Every mutator updates that map while it
 * exists, so Contains and Remove can answer from it instead of scanning. Assignment and clear drop
 * the map, and the next lookup on a long list rebuilds it.
 */
#include "shapes/ArrowList.h"

#include <algorithm>

#include "shapes/Arrow.h"
#include "shapes/ShapeLists.h"

ArrowList& ArrowList::operator=(const ArrowList& other)
{
    if (this != &other)
    {
        m_entries = other.m_entries;
        // Counts are not copied; the next lookup on a long list rebuilds them.
        m_counts.reset();
    }
    return *this;
}

ArrowList::Counts* ArrowList::CountsIfLong() const
{
    // Once made, the map stays even if the list later shrinks. For example, 16 entries holding one
    // arrow twice give 15 keys, one of them counting 2.
    if (!m_counts && m_entries.size() >= kCountedFrom)
    {
        m_counts = std::make_unique<Counts>();
        m_counts->reserve(m_entries.size());
        for (const Arrow* pArrow : m_entries)
            ++(*m_counts)[pArrow];
    }
    return m_counts.get();
}

void ArrowList::Uncount(const Arrow* arrow)
{
    if (!m_counts)
        return;
    auto it = m_counts->find(arrow);
    if (it != m_counts->end() && --it->second == 0)
        m_counts->erase(it);
}

bool ArrowList::Contains(const Arrow* arrow) const
{
    if (const Counts* pCounts = CountsIfLong())
        return pCounts->count(arrow) != 0;
    return Holds(m_entries, arrow);
}

void ArrowList::Add(Arrow* arrow)
{
    if (!Contains(arrow))
        push_back(arrow);
}

void ArrowList::push_back(Arrow* arrow)
{
    m_entries.push_back(arrow);
    if (m_counts)
        ++(*m_counts)[arrow];
}

void ArrowList::Remove(const Arrow* arrow)
{
    if (Counts* pCounts = CountsIfLong())
    {
        // A zero erase means the arrow is absent, so the scan is skipped.
        if (pCounts->erase(arrow) == 0)
            return;
    }
    EraseAll(m_entries, arrow);
}

void ArrowList::RemoveEach(const std::unordered_set<const Arrow*>& arrows)
{
    if (arrows.empty())
        return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [this, &arrows](const Arrow* pArrow)
                                   {
                                       if (arrows.count(pArrow) == 0)
                                           return false;
                                       Uncount(pArrow);
                                       return true;
                                   }),
                    m_entries.end());
}

Arrow* ArrowList::Release(std::size_t i)
{
    Arrow* pArrow = m_entries[i];
    if (!pArrow)
        return nullptr;
    m_entries[i] = nullptr;
    if (m_counts)
    {
        Uncount(pArrow);
        // The null left in the slot is counted like any other entry.
        ++(*m_counts)[nullptr];
    }
    return pArrow;
}

void ArrowList::clear()
{
    m_entries.clear();
    m_counts.reset();
}
