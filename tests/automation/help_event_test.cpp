#include "tests/automation/automation_support.h"

#include <olectl.h>

namespace {

void RequestHelp(void* user)
{
    reinterpret_cast<DlgHelpCallback>(FindExport(L"mvrasterdlgclr.dll", "HelpEventCallback"))(DlgFromId::Hue, 3102,
                                                                                              user);
}

} // namespace

TEST(HelpEvent, ReachesEverySinkThoughOneDisconnectsAndReleasesTheObject)
{
    Host host;
    RequestHelp(nullptr);
    RequestHelp(host.Object());

    int firstCalls = 0;
    const DWORD cookie = ConnectHelpSink(host.Object(), [&](HelpRequest) {
        EXPECT_EQ(FindHelpPoint(host.Object())->Unadvise(cookie), S_OK);
        host.ReleaseObject();
        ++firstCalls;
    });
    host.ListenForHelp();
    RequestHelp(host.Object());
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(host.HelpRequests(), (std::vector<HelpRequest>{{DlgFromId::Hue, 3102}}));
}

TEST(HelpEvent, ConnectionPointEnumeratesAndChecksItsSinks)
{
    Host host;
    const auto point = FindHelpPoint(host.Object());
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IEnumConnectionPoints> points;
    ComPtr<IConnectionPoint> listed;
    point->GetConnectionPointContainer(container.Put());
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, listed.Put()), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->EnumConnectionPoints(points.Put()), S_OK);
    EXPECT_EQ(points->Next(1, listed.Put(), nullptr), S_OK);
    EXPECT_EQ(listed.Get(), point.Get());
    EXPECT_EQ(points->Next(1, listed.Put(), nullptr), S_FALSE);

    DWORD refused = 0;
    EXPECT_EQ(point->Advise(host.Object(), &refused), CONNECT_E_CANNOTCONNECT);
    DWORD cookies[3];
    for (DWORD& cookie : cookies)
        cookie = ConnectHelpSink(host.Object(), [](HelpRequest) {});
    EXPECT_EQ(point->Unadvise(cookies[1]), S_OK);
    EXPECT_EQ(point->Unadvise(cookies[1]), CONNECT_E_NOCONNECTION);

    ComPtr<IEnumConnections> connections, rest;
    ASSERT_EQ(point->EnumConnections(connections.Put()), S_OK);
    connections->Skip(1);
    ASSERT_EQ(connections->Clone(rest.Put()), S_OK);
    CONNECTDATA found[2]{};
    ULONG count = 0;
    EXPECT_EQ(rest->Next(2, found, &count), S_FALSE);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(found[0].dwCookie, cookies[2]);
    found[0].pUnk->Release();
}
