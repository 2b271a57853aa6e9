#pragma once

#include "platform/com/module.h"

// IDispatch for a dual interface, served from the module's type library. Each object holds a reference to the
// module's one description of the interface.
template <class Interface>
class DualInterface : public Interface
{
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return ReturnValue(count, 1); }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        if (FAILED(ReturnValue(info, nullptr)))
            return E_POINTER;
        if (index != 0)
            return DISP_E_BADINDEX;
        const HRESULT result = EnsureTypeInfo();
        return FAILED(result) ? result : ReturnInterface(info, m_typeInfo.Get());
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        const HRESULT result = EnsureTypeInfo();
        return FAILED(result) ? result : m_typeInfo->GetIDsOfNames(names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* arguments, VARIANT* value, EXCEPINFO* exception,
                        UINT* badArgument) override
    {
        if (const HRESULT result = EnsureTypeInfo(); FAILED(result))
            return result;
        // The member may raise an event whose handler releases the object, and the type information with it.
        const ComPtr<ITypeInfo> info = m_typeInfo;
        return info->Invoke(static_cast<Interface*>(this), id, kind, arguments, value, exception, badArgument);
    }

private:
    HRESULT EnsureTypeInfo()
    {
        return m_typeInfo ? S_OK : ThisModule().GetTypeInfo(__uuidof(Interface), m_typeInfo.Put());
    }

    ComPtr<ITypeInfo> m_typeInfo;
};
