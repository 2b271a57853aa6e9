#pragma once

#include "platform/com/com_ptr.h"

#include <ocidl.h>

#include <span>
#include <vector>

// The container of one connection point, for an event dispinterface. A base of the class that raises the events.
class EventSource : public IConnectionPointContainer
{
public:
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

protected:
    explicit EventSource(REFIID events) : m_events(events) {}

    // Calls every connected sink and ignores what they answer. The arguments stand last first, as IDispatch wants
    // them. A sink may connect and disconnect sinks, itself included, and may release the object.
    void FireEvent(DISPID event, std::span<VARIANTARG> arguments);

private:
    struct Connection
    {
        ComPtr<IDispatch> sink;
        DWORD cookie;

        CONNECTDATA HandOut() const { return {ComPtr(sink).Detach(), cookie}; }
    };

    // A COM identity of its own that shares the lifetime of its container.
    class ConnectionPoint final : public IConnectionPoint
    {
    public:
        explicit ConnectionPoint(EventSource& source) : m_source(source) {}

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override { return m_source.AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_source.Release(); }

        STDMETHODIMP GetConnectionInterface(IID* iid) override;
        STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
        STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
        STDMETHODIMP Unadvise(DWORD cookie) override;
        STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

    private:
        EventSource& m_source;
    };

    std::vector<Connection>::iterator FindConnection(DWORD cookie);

    const IID m_events;
    ConnectionPoint m_point{*this};
    std::vector<Connection> m_connections;
    DWORD m_lastCookie = 0;
};
