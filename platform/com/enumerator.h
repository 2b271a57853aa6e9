/*
 * Serves COM enumeration over a vector that is copied when the enumerator opens, so later changes
 * to the source list do not show. The copy stays const, and only the position moves. A clone gets
 * a copy of its own and starts at the same position.
 */
#pragma once

#include "platform/com/object.h"

#include <algorithm>
#include <vector>

// An IEnum... interface over a snapshot. Each Entry holds references of its own, and its HandOut() gives the Element
// that a caller receives, with a new reference.
template <class Interface, class Element, class Entry>
class Enumerator : public ComObjectRoot, public Interface
{
public:
    static HRESULT Open(Interface** enumerator, const std::vector<Entry>& entries, std::size_t position = 0)
    {
        return ComObject<Enumerator>::Create(nullptr, IID_PPV_ARGS(enumerator), entries, position);
    }

    Enumerator(const std::vector<Entry>& entries, std::size_t position) : m_entries(entries), m_position(position) {}

    IUnknown* FindInterface(REFIID iid) { return FindAmong<Interface>(this, iid); }

    STDMETHODIMP Next(ULONG wanted, Element* elements, ULONG* fetched) override
    {
        // Without fetched, the caller learns the count from the result alone, which is enough only
        // when one element is wanted.
        if (!elements || (!fetched && wanted != 1))
            return E_POINTER;
        ULONG count = 0;
        while (count < wanted && m_position < m_entries.size())
            elements[count++] = m_entries[m_position++].HandOut();
        if (fetched)
            *fetched = count;
        // With five entries and the position at 3, asking for four hands out two, moves to 5 and
        // answers S_FALSE.
        return count == wanted ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG wanted) override
    {
        // This relies on the position never passing the size, or the subtraction would wrap to a
        // huge count.
        const std::size_t count = std::min<std::size_t>(wanted, m_entries.size() - m_position);
        m_position += count;
        return count == wanted ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override
    {
        m_position = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Interface** copy) override { return Open(copy, m_entries, m_position); }

private:
    const std::vector<Entry> m_entries;
    std::size_t m_position;
};
