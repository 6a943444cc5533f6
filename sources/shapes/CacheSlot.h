// A cache that an object keeps for itself: made on first use, owned by the
// object, and never carried over to a copy of it. Copies of model objects are
// taken in bulk (undo snapshots, the clipboard) and would otherwise drag every
// measured text and laid-out label along; a copy rebuilds its cache when it is
// drawn, if ever.
//
// The cached type may be incomplete where the slot is declared; it must be
// complete where the owner is destroyed and where Get is called.
#pragma once

#include <memory>

template <class T> class CacheSlot
{
public:
    CacheSlot() = default;
    ~CacheSlot() = default;
    CacheSlot(const CacheSlot&) {}
    CacheSlot& operator=(const CacheSlot&)
    {
        m_cache.reset();
        return *this;
    }

    T& Get()
    {
        if (!m_cache)
            m_cache = std::make_unique<T>();
        return *m_cache;
    }
    bool IsEmpty() const { return !m_cache; }
    void Drop() { m_cache.reset(); }

private:
    std::unique_ptr<T> m_cache;
};
