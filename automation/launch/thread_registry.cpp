#include "automation/launch/thread_registry.h"

#include "platform/slim_lock.h"
#include "toolkit/include/mvcore.h"

#include <atomic>
#include <mutex>
#include <new>
#include <utility>

namespace {

// A node in the raster kernel's memory, or null when memory runs out. The registry asks for memory and gives it back
// only while it does not hold its lock: a thread's detach takes that lock under the loader lock, so nothing that runs
// under it calls out of the module.
template <class Node>
Node* NewNode()
{
    void* const memory = AllocMemory(sizeof(Node), 1);
    return memory ? new (memory) Node : nullptr;
}

// A list of nodes. It has no destructor on purpose: DllMain empties the registry, and must not depend on the order in
// which the run-time destroys static objects.
template <class Node>
class NodeList
{
public:
    Node* First() const { return m_first; }

    Node* PushFront(Node* node)
    {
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

    // Gives every node's memory back.
    void Free()
    {
        while (Node* const node = m_first)
        {
            m_first = node->next;
            FreeMemory(node);
        }
    }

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
    SlimLock lock;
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

enum class Stored
{
    Done,
    NoKey,
    NeedsEntry,
};

// Stores the value in the calling thread's entry under the key; a thread that has none yet takes the spare for it.
Stored Store(ThreadKey key, DWORD value, Entry*& spare)
{
    const std::lock_guard lock(g_registry.lock);
    Key* const node = FindThreadKey(key);
    if (!node)
        return Stored::NoKey;
    Entry* entry = FindThreadEntry(*node);
    if (!entry && spare)
        entry = node->entries.PushFront(std::exchange(spare, nullptr));
    if (!entry)
        return Stored::NeedsEntry;
    entry->value = value;
    return Stored::Done;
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
    Key* const key = NewNode<Key>();
    if (!key)
        return kNoThreadKey;
    key->release = release;
    const std::lock_guard lock(g_registry.lock);
    return reinterpret_cast<ThreadKey>(g_registry.keys.PushFront(key));
}

bool SetThreadValue(ThreadKey key, DWORD value)
{
    Entry* spare = nullptr;
    Stored stored = Store(key, value, spare);
    // The key may go while the lock is let go for the memory; then the spare goes back.
    if (stored == Stored::NeedsEntry && (spare = NewNode<Entry>()))
        stored = Store(key, value, spare);
    if (spare)
        FreeMemory(spare);
    return stored == Stored::Done;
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
    NodeList<Key> emptied;
    {
        const std::lock_guard lock(g_registry.lock);
        for (Key* next = g_registry.keys.First(); Key* const key = next;)
        {
            next = key->next;
            while (Entry* const entry = all ? key->entries.First() : FindThreadEntry(*key))
                taken.Take(*key, entry);
            if (!key->entries.First())
                emptied.PushFront(g_registry.keys.Unlink(key));
        }
    }
    // Outside the lock: a callback may take a lock of its own, and whoever holds that may be waiting for the registry.
    emptied.Free();
    taken.Release();
}
