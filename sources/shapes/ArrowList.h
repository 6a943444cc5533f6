// The arrows attached to an object, in the order they were attached, read as
// a vector is. A long list keeps beside it how often each arrow is on it, so
// that asking whether an arrow is there (registering one: each routing does)
// and taking off one that is not there do not search it: one object with a
// hundred thousand arrows is routed, copied and undone in time that grows
// with its arrows, not their square. Every change goes through this class,
// which keeps the counts in step.
//
// The list owns nothing; a copy copies the entries and counts again if ever
// it grows long.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Arrow;

class ArrowList
{
public:
    using value_type = Arrow*;
    using const_iterator = std::vector<Arrow*>::const_iterator;
    using iterator = const_iterator;

    ArrowList() = default;
    ArrowList(const ArrowList& other) : m_entries(other.m_entries) {}
    ArrowList& operator=(const ArrowList& other);
    ArrowList(ArrowList&&) noexcept = default;
    ArrowList& operator=(ArrowList&&) noexcept = default;
    ~ArrowList() = default;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    Arrow* operator[](std::size_t i) const { return m_entries[i]; }
    Arrow* front() const { return m_entries.front(); }
    Arrow* back() const { return m_entries.back(); }

    bool Contains(const Arrow* arrow) const;
    // Appends arrow unless it is on the list already.
    void Add(Arrow* arrow);
    // Appends arrow, a second entry of it too (a list made by hand).
    void push_back(Arrow* arrow);
    // Takes every entry of arrow off, keeping the order of the others.
    void Remove(const Arrow* arrow);
    // Takes every entry of each of the arrows off, in one pass.
    void RemoveEach(const std::unordered_set<const Arrow*>& arrows);
    // The entry at i, which becomes null in its place: a walk that hands the
    // arrows over one by one while others may leave the list meanwhile.
    Arrow* Release(std::size_t i);
    void clear();

    friend bool operator==(const ArrowList& list, const std::vector<Arrow*>& entries)
    {
        return list.m_entries == entries;
    }
    friend bool operator==(const std::vector<Arrow*>& entries, const ArrowList& list)
    {
        return list.m_entries == entries;
    }

private:
    using Counts = std::unordered_map<const Arrow*, std::size_t>;
    // Below this length a search costs less than the counts.
    static constexpr std::size_t kCountedFrom = 16;
    // The counts, made when first asked of a long list, then kept in step.
    Counts* CountsIfLong() const;
    void Uncount(const Arrow* arrow);

    std::vector<Arrow*> m_entries;
    mutable std::unique_ptr<Counts> m_counts;
};
