#pragma once

#include "platform/com/module.h"
#include "platform/guard.h"

// The base of every COM class. A class derives from it and from its interfaces, leaves IUnknown to ComObject, and
// has a member `IUnknown* FindInterface(REFIID)`. It keeps the module loaded for as long as it lives.
class ComObjectRoot
{
public:
    ComObjectRoot(const ComObjectRoot&) = delete;
    ComObjectRoot& operator=(const ComObjectRoot&) = delete;

    // A class hides these for the work that needs its IUnknown, which constructor and destructor cannot call.
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

protected:
    ComObjectRoot() { ThisModule().Lock(); }
    ~ComObjectRoot() { ThisModule().Unlock(); }

    // The one of the listed interfaces that the IID names, or null.
    template <class... Interfaces, class Object>
    static IUnknown* FindAmong(Object* object, REFIID iid)
    {
        IUnknown* found = nullptr;
        (void)(... || (iid == __uuidof(Interfaces) && (found = static_cast<Interfaces*>(object))));
        return found;
    }
};

// Completes a class with IUnknown. Its interfaces pass those three calls to the controlling unknown: the outer
// object of an aggregate, or else the object's own inner unknown, which holds the count.
template <class Class>
class ComObject final : public Class
{
public:
    template <class... Arguments>
    static HRESULT Create(IUnknown* outer, REFIID iid, void** object, const Arguments&... arguments)
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer && iid != IID_IUnknown)
            return CLASS_E_NOAGGREGATION;
        return Guard(E_OUTOFMEMORY, [&] {
            auto* const created = new ComObject(outer, arguments...);
            const ComPtr<IUnknown> inner(&created->m_inner);
            const HRESULT result = created->FinalConstruct();
            return FAILED(result) ? result : inner->QueryInterface(iid, object);
        });
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return m_controller->QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_controller->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_controller->Release(); }

private:
    class InnerUnknown final : public IUnknown
    {
    public:
        explicit InnerUnknown(ComObject& object) : m_object(object) {}

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override
        {
            IUnknown* const found = iid == IID_IUnknown ? this : m_object.FindInterface(iid);
            const HRESULT result = ReturnInterface(object, found);
            return SUCCEEDED(result) && !found ? E_NOINTERFACE : result;
        }

        STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }

        [[gnu::noinline]] STDMETHODIMP_(ULONG) Release() override
        {
            if (const ULONG remaining = --m_references)
                return remaining;
            // A reference taken and dropped during the clean-up must not destroy the object a second time.
            m_references = 1;
            m_object.FinalRelease();
            delete &m_object;
            return 0;
        }

    private:
        ComObject& m_object;
        std::atomic<ULONG> m_references = 0;
    };

    template <class... Arguments>
    explicit ComObject(IUnknown* outer, const Arguments&... arguments)
        : Class(arguments...), m_controller(outer ? outer : &m_inner)
    {
    }

    InnerUnknown m_inner{*this};
    IUnknown* const m_controller;
};

// The entry of the module's class list for a class that has a static UpdateRegistry(bool).
template <class Class>
ComClass DescribeClass(REFCLSID clsid)
{
    return {clsid, &ComObject<Class>::template Create<>, &Class::UpdateRegistry};
}
