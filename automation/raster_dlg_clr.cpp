#include "automation/raster_dlg_clr.h"

#include "platform/com/registrar.h"
#include "resources/server.h"
#include "toolkit/include/status_message.h"

namespace {

constexpr wchar_t kProgId[] = L"MERORasterDlgClr.MERORasterDlgClr.140";
constexpr DISPID kDlgHelpEvent = 1;

VARIANTARG LongArgument(LONG value)
{
    VARIANTARG argument{};
    argument.vt = VT_I4;
    argument.lVal = value;
    return argument;
}

} // namespace

void CALLBACK HelpEventCallback(DlgFromId from, int controlId, void* user)
{
    auto* const object = static_cast<CMERORasterDlgClr*>(static_cast<IMERORasterDlgClr*>(user));
    if (!object)
        return;
    Guard(false, [&] {
        object->Fire_DlgHelp(static_cast<LONG>(from), controlId);
        return true;
    });
}

HRESULT CMERORasterDlgClr::UpdateRegistry(bool install)
{
    return RunRegistrarResource(IDR_REGISTRAR_SCRIPT,
                                {{L"VER_OBJECT_ID", kProgId},
                                 {L"VER_OBJECT_ID_VI", L"MERORasterDlgClr.MERORasterDlgClr"},
                                 {L"VER_OBJECT_UID", GuidWithoutBraces(__uuidof(MERORasterDlgClr))},
                                 {L"VER_OBJECT_NAME", L"MERO Raster Dialog Color Object (14.0)"}},
                                install);
}

HRESULT CMERORasterDlgClr::FinalConstruct()
{
    // The object works without its companion.
    m_companion.Create(__uuidof(MEROCompanion), CLSCTX_ALL);
    return S_OK;
}

IUnknown* CMERORasterDlgClr::FindInterface(REFIID iid)
{
    return FindAmong<IMERORasterDlgClr, IDispatch, IProvideClassInfo, IProvideClassInfo2, ISupportErrorInfo,
                     IConnectionPointContainer>(this, iid);
}

void CMERORasterDlgClr::Fire_DlgHelp(LONG dlgFrom, LONG controlId)
{
    VARIANTARG arguments[] = {LongArgument(controlId), LongArgument(dlgFrom)};
    FireEvent(kDlgHelpEvent, arguments);
}

STDMETHODIMP CMERORasterDlgClr::GetClassInfo(ITypeInfo** info)
{
    return ThisModule().GetTypeInfo(__uuidof(MERORasterDlgClr), info);
}

STDMETHODIMP CMERORasterDlgClr::GetGUID(DWORD kind, GUID* guid)
{
    if (kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return ReturnValue(guid, __uuidof(_MVRasterDlgClrEvents));
    return FAILED(ReturnValue(guid, GUID_NULL)) ? E_POINTER : E_INVALIDARG;
}

STDMETHODIMP CMERORasterDlgClr::InterfaceSupportsErrorInfo(REFIID iid)
{
    return iid == __uuidof(IMERORasterDlgClr) ? S_OK : S_FALSE;
}

HRESULT CMERORasterDlgClr::ReportResult(int code, short* shortResult, Raise raise) const
{
    if (shortResult)
        *shortResult = code == kSuccess ? 0 : static_cast<short>(StatusErrorNumber(code));
    if (code == kSuccess || (!m_values.enableMethodErrors && raise == Raise::IfEnabled))
        return S_OK;
    return RaiseStatus(code, __uuidof(IMERORasterDlgClr), kProgId);
}
