#include "automation/launch/thread_registry.h"

#include "automation/launch/spin_lock.h"
#include "toolkit/include/mvcore.h"

#include <mutex>
#include <new>

namespace {

// A list of nodes in the raster kernel's memory. It has no destructor on purpose: DllMain empties the registry, and
// must not depend on the order in which the run-time destroys static objects.
template <class Node>
class NodeList
{
public:
    Node* First() const { return m_first; }

    // Null when memory runs out.
    Node* PushFront()
    {
        void* const memory = AllocMemory(sizeof(Node), 1);
        if (!memory)
            return nullptr;
        Node* const node = new (memory) Node;
        node->next = m_first;
        return m_first = node;
    }

    template <class Predicate>
    Node* Find(Predicate matches) const
    {
        Node* node = m_first;
        while (node && !matches(*node))
            node = node->next;
        return node;
    }

    // Takes the node out of the list and hands it to the caller.
    Node* Unlink(Node* node)
    {
        Node** link = &m_first;
        while (*link != node)
            link = &(*link)->next;
        *link = node->next;
        node->next = nullptr;
        return node;
    }

    void Remove(Node* node) { FreeMemory(Unlink(node)); }

private:
    Node* m_first = nullptr;
};

struct Entry
{
    Entry* next = nullptr;
    DWORD value = 0;
    DWORD thread = GetCurrentThreadId();
    // The key's callback, copied when the entry leaves the registry: by the time it is called the key may be gone.
    ThreadValueRelease release = nullptr;
};

struct Key
{
    Key* next = nullptr;
    NodeList<Entry> entries;
    ThreadValueRelease release = nullptr;
};

struct ThreadRegistry
{
    SpinLock lock;
    NodeList<Key> keys;
};

constinit ThreadRegistry g_registry;
constinit std::atomic<HINSTANCE> g_moduleInstance;

// A key is named by the address of its node, which is followed only once it has been found in the list.
Key* FindThreadKey(ThreadKey key)
{
    return g_registry.keys.Find([key](const Key& node) { return reinterpret_cast<ThreadKey>(&node) == key; });
}

Entry* FindThreadEntry(const Key& key)
{
    return key.entries.Find([](const Entry& entry) { return entry.thread == GetCurrentThreadId(); });
}

// Entries taken out of the registry, in the order in which they left it, kept for their callbacks.
class TakenEntries
{
public:
    void Take(Key& key, Entry* entry)
    {
        *m_end = key.entries.Unlink(entry);
        m_end = &entry->next;
        entry->release = key.release;
    }

    // Calls each entry's callback with its value and frees it.
    void Release()
    {
        while (Entry* const entry = m_first)
        {
            m_first = entry->next;
            const DWORD value = entry->value;
            const ThreadValueRelease release = entry->release;
            FreeMemory(entry);
            if (release)
                release(value);
        }
        m_end = &m_first;
    }

private:
    Entry* m_first = nullptr;
    Entry** m_end = &m_first;
};

} // namespace

bool SetModuleInstance(HINSTANCE instance)
{
    if (instance)
        g_moduleInstance = instance;
    return instance != nullptr;
}

HINSTANCE GetModuleInstance()
{
    return g_moduleInstance;
}

ThreadKey CreateThreadKey(ThreadValueRelease release)
{
    const std::lock_guard lock(g_registry.lock);
    Key* const key = g_registry.keys.PushFront();
    if (!key)
        return kNoThreadKey;
    key->release = release;
    return reinterpret_cast<ThreadKey>(key);
}

bool SetThreadValue(ThreadKey key, DWORD value)
{
    const std::lock_guard lock(g_registry.lock);
    Key* const node = FindThreadKey(key);
    if (!node)
        return false;
    Entry* entry = FindThreadEntry(*node);
    if (!entry)
        entry = node->entries.PushFront();
    if (entry)
        entry->value = value;
    return entry != nullptr;
}

DWORD GetThreadValue(ThreadKey key)
{
    const std::lock_guard lock(g_registry.lock);
    const Key* const node = FindThreadKey(key);
    const Entry* const entry = node ? FindThreadEntry(*node) : nullptr;
    return entry ? entry->value : 0;
}

void ReleaseThreadData(bool all)
{
    TakenEntries taken;
    {
        const std::lock_guard lock(g_registry.lock);
        for (Key* next = g_registry.keys.First(); Key* const key = next;)
        {
            next = key->next;
            while (Entry* const entry = all ? key->entries.First() : FindThreadEntry(*key))
                taken.Take(*key, entry);
            if (!key->entries.First())
                g_registry.keys.Remove(key);
        }
    }
    // Outside the lock: a callback may take a lock of its own, and whoever holds that may be waiting for the registry.
    taken.Release();
}
