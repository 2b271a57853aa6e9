/*
 * Implements COM connection points for a single event interface: sinks connect through Advise,
 * FireEvent calls them, and Unadvise drops them by cookie. The list of connections and the last
 * cookie live in the EventSource, and its nested point works on them through a reference. Events
 * and enumerators run on copies of the list, so the list itself may change meanwhile.
 */
#include "platform/com/event_source.h"

#include "platform/com/enumerator.h"

#include <olectl.h>

namespace {

struct PointEntry
{
    ComPtr<IConnectionPoint> point;

    // The temporary copy takes a new reference and Detach passes it on, so the entry keeps its
    // own.
    IConnectionPoint* HandOut() const { return ComPtr(point).Detach(); }
};

} // namespace

STDMETHODIMP EventSource::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    return Guard(E_OUTOFMEMORY, [&] {
        const PointEntry entry{ComPtr<IConnectionPoint>(&m_point)};
        return Enumerator<IEnumConnectionPoints, IConnectionPoint*, PointEntry>::Open(points, {entry});
    });
}

STDMETHODIMP EventSource::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (iid == m_events)
        return ReturnInterface(point, &m_point);
    return FAILED(ReturnValue(point, nullptr)) ? E_POINTER : CONNECT_E_NOCONNECTION;
}

void EventSource::FireEvent(DISPID event, std::span<VARIANTARG> arguments)
{
    const ComPtr<IConnectionPointContainer> keepAlive(this);
    // The copy keeps the loop and its sinks valid while handlers change the list. A sink that a
    // handler connects is not in it, and first hears the next event.
    const std::vector<Connection> connections = m_connections;
    for (const Connection& connection : connections)
    {
        // With sinks 1, 2 and 3 connected, if the handler of 1 disconnects 2, cookie 2 is not
        // found here and the loop goes on to 3.
        if (FindConnection(connection.cookie) == m_connections.end())
            continue;
        DISPPARAMS parameters{arguments.data(), nullptr, arguments.size(), 0};
        connection.sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr,
                                nullptr);
    }
}

std::vector<EventSource::Connection>::iterator EventSource::FindConnection(DWORD cookie)
{
    return std::ranges::find(m_connections, cookie, &Connection::cookie);
}

STDMETHODIMP EventSource::ConnectionPoint::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint)
        return ReturnInterface(object, this);
    return FAILED(ReturnValue(object, nullptr)) ? E_POINTER : E_NOINTERFACE;
}

STDMETHODIMP EventSource::ConnectionPoint::GetConnectionInterface(IID* iid)
{
    return ReturnValue(iid, m_source.m_events);
}

STDMETHODIMP EventSource::ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    return ReturnInterface(container, &m_source);
}

STDMETHODIMP EventSource::ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    // The cookie is cleared first, so a failed connection leaves 0, while the first successful one
    // gets 1.
    if (FAILED(ReturnValue(cookie, 0)) || !sink)
        return E_POINTER;
    ComPtr<IDispatch> events;
    // The answer for the event IID is kept as an IDispatch, so that IID must name a dispinterface.
    if (FAILED(sink->QueryInterface(m_source.m_events, reinterpret_cast<void**>(events.Put()))))
        return CONNECT_E_CANNOTCONNECT;
    return Guard(E_OUTOFMEMORY, [&] {
        m_source.m_connections.push_back({events, ++m_source.m_lastCookie});
        return ReturnValue(cookie, m_source.m_lastCookie);
    });
}

STDMETHODIMP EventSource::ConnectionPoint::Unadvise(DWORD cookie)
{
    const auto connection = m_source.FindConnection(cookie);
    if (connection == m_source.m_connections.end())
        return CONNECT_E_NOCONNECTION;
    // The sink's last release may call back, so it comes only once the list is whole again.
    const ComPtr<IDispatch> sink = std::move(connection->sink);
    m_source.m_connections.erase(connection);
    return S_OK;
}

STDMETHODIMP EventSource::ConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    return Enumerator<IEnumConnections, CONNECTDATA, Connection>::Open(connections, m_source.m_connections);
}
