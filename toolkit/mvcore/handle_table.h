#pragma once

#include "toolkit/imaging/error.h"

#include <windows.h>

#include <cstdint>
#include <map>

namespace toolkit {

// Owns the objects that callers know by a number. Numbers are not used again, so a stale or made-up one finds nothing.
template <class Object>
class HandleTable
{
public:
    explicit HandleTable(ToolkitStatus whenMissing) : m_whenMissing(whenMissing) {}

    std::uint32_t Add(Object object)
    {
        const Lock lock(m_lock);
        do
            ++m_last;
        while (m_last == 0 || m_objects.contains(m_last));
        m_objects.emplace(m_last, std::move(object));
        return m_last;
    }

    void Remove(std::uint32_t handle)
    {
        const Lock lock(m_lock);
        imaging::Require(m_objects.erase(handle) != 0, m_whenMissing);
    }

    // Answers use(object), which runs under the table's lock.
    template <class Use>
    auto With(std::uint32_t handle, Use&& use)
    {
        const Lock lock(m_lock);
        const auto found = m_objects.find(handle);
        imaging::Require(found != m_objects.end(), m_whenMissing);
        return use(found->second);
    }

private:
    class Lock
    {
    public:
        explicit Lock(SRWLOCK& lock) : m_held(lock) { AcquireSRWLockExclusive(&m_held); }
        Lock(const Lock&) = delete;
        ~Lock() { ReleaseSRWLockExclusive(&m_held); }

    private:
        SRWLOCK& m_held;
    };

    ToolkitStatus m_whenMissing;
    SRWLOCK m_lock = SRWLOCK_INIT;
    // Far from the small numbers that a mistaken argument is likely to be.
    std::uint32_t m_last = 0x4D560000;
    std::map<std::uint32_t, Object> m_objects;
};

} // namespace toolkit
