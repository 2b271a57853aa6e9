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

    void Remove(Node* node)
    {
        Node** link = &m_first;
        while (*link != node)
            link = &(*link)->next;
        *link = node->next;
        FreeMemory(node);
    }

private:
    Node* m_first = nullptr;
};

struct Entry
{
    Entry* next = nullptr;
    DWORD value = 0;
    DWORD thread = GetCurrentThreadId();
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

void RemoveThreadEntry(Key& key, Entry* entry)
{
    const DWORD value = entry->value;
    key.entries.Remove(entry);
    if (key.release)
        key.release(value);
}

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
    const std::lock_guard lock(g_registry.lock);
    for (Key* next = g_registry.keys.First(); Key* const key = next;)
    {
        next = key->next;
        while (Entry* const entry = all ? key->entries.First() : FindThreadEntry(*key))
            RemoveThreadEntry(*key, entry);
        if (!key->entries.First())
            g_registry.keys.Remove(key);
    }
}
