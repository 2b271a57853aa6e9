#include "tests/automation/automation_support.h"

#include "tests/support/driver.h"
#include "tests/support/import_patch.h"
#include "toolkit/include/status_message.h"

#include <map>
#include <optional>
#include <sstream>

namespace {

struct Member
{
    DISPID id;
    std::wstring name;
    VARTYPE type; // VT_EMPTY for a Show method
    bool writable;
    bool indexed;
};

// The published interface: a run of consecutive dispids a row.
std::vector<Member> PublishedMembers()
{
    enum Access
    {
        kRead = 0,
        kWrite = 1,
        kIndex = 2
    };
    const struct
    {
        DISPID first;
        VARTYPE type;
        int access;
        const wchar_t* names;
    } runs[] = {
        {2, VT_I4, kWrite, L"Bitmap"},
        {3, VT_BOOL, kWrite, L"EnableMethodErrors ShowHelpButton"},
        {5, VT_I4, kWrite, L"UIFlags"},
        {6, VT_BOOL, kWrite, L"EnableZoomToFit"},
        {9, VT_I2, kWrite, L"Change"},
        {10, VT_R8, kWrite,
         L"RedToRed RedToGreen RedToBlue GreenToRed GreenToGreen GreenToBlue BlueToRed BlueToGreen BlueToBlue"},
        {19, VT_I2, kWrite, L"RedGrayFactor GreenGrayFactor BlueGrayFactor RedFactor GreenFactor BlueFactor"},
        {25, VT_I2, kWrite, L"RectangleWidth RectangleHeight XExtension YExtension"},
        {29, VT_I4, kWrite, L"SmoothSize HalftoneType"},
        {31, VT_I2, kWrite, L"Threshold Levels"},
        {33, VT_I4, kWrite, L"Angle Dimension Channel"},
        {36, VT_I4, kIndex, L"RemapTable"},
        {37, VT_I4, kRead, L"RemapTableSize"},
        {38, VT_I2, kWrite, L"Low High"},
        {40, VT_BOOL, kWrite, L"EnableGammaAllChannels"},
        {41, VT_I2, kIndex, L"MaskTable HueTable ValueTable SaturationTable"},
        {45, VT_UI4, kIndex | kWrite, L"UserPalette"},
        {46, VT_I2, kWrite, L"LowBit HighBit"},
        {48, VT_UI4, kWrite, L"StartColor EndColor"},
        {50, VT_I2, kWrite, L"BitsPerPixel"},
        {51, VT_I4, kWrite, L"ClrResFlags"},
        {52, VT_I2, kWrite, L"UserPaletteCount"},
        {53, VT_I4, kWrite, L"PaletteFlags DitherFlags"},
        {55, VT_BSTR, kIndex | kWrite, L"ItemFileName ItemDescription"},
        {57, VT_I2, kWrite, L"ItemsCount"},
        {58, VT_I4, kIndex | kWrite, L"ItemBitmap"},
        {59, VT_I4, kRead, L"SelectedBitmapList"},
        {60, VT_UI4, kIndex, L"GeneratedPalette"},
        {61, VT_I4, kWrite, L"ColorSpace ColorModel"},
        {63, VT_UI4, kWrite, L"SelectedColor"},
        {64, VT_I2, kRead, L"GeneratedPaletteCount"},
        {65, VT_I4, kRead, L"RemapHueTablesSize"},
        {70, VT_EMPTY, kRead, L"ShowSaturationDlg"},
        {73, VT_EMPTY, kRead,
         L"ShowBalanceColorsDlg ShowGrayScaleDlg ShowColoredGrayDlg ShowLocalHistoEqualizeDlg ShowSolarizeDlg "
         L"ShowPosterizeDlg ShowBrightnessDlg ShowContrastDlg ShowHueDlg ShowHalftoneDlg ShowRemapIntensityDlg "
         L"ShowIntensityDetectDlg ShowGammaAdjustmentDlg ShowHistoContrastDlg ShowRemapHueDlg ShowWindowLevelDlg "
         L"ShowColorResDlg ShowColorDlg"},
        {91, VT_I4, kRead, L"DialogStatus"},
        {92, VT_EMPTY, kRead, L"ShowCustomizePaletteDlg"},
        {93, VT_BOOL, kWrite, L"ApplyPaletteWhenExit"},
        {94, VT_I2, kWrite, L"GammaRedValue GammaGreenValue GammaBlueValue"},
        {97, VT_I2, kRead, L"SelectedBitmapsCount"},
        {98, VT_UI4, kWrite, L"InColor OutColor"},
        {100, VT_I4, kWrite, L"WindowLevelFlags"},
        {101, VT_I2, kWrite, L"WindowLevelFactor"},
        {102, VT_I4, kWrite, L"IntensityChannel WindowLevelLow WindowLevelHigh"},
    };
    std::vector<Member> members;
    for (auto [id, type, access, names] : runs)
    {
        std::wistringstream words(names);
        for (std::wstring name; words >> name;)
            members.push_back({id++, name, type, (access & kWrite) != 0, (access & kIndex) != 0});
    }
    return members;
}

// Calls a member with no argument or with one integer.
HRESULT Call(Host& host, DISPID id, WORD kind, std::optional<LONG> argument, VARIANT* value = nullptr,
             EXCEPINFO* exception = nullptr)
{
    VARIANTARG variant{};
    variant.vt = VT_I4;
    variant.lVal = argument.value_or(0);
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS arguments{&variant, &putId, argument.has_value(), kind == DISPATCH_PROPERTYPUT};
    return host->Invoke(id, IID_NULL, 0, kind, &arguments, value, exception, nullptr);
}

LONG ReadNumber(Host& host, const Member& member)
{
    VARIANT value{};
    EXPECT_EQ(Call(host, member.id, DISPATCH_PROPERTYGET, std::nullopt, &value), S_OK) << member.id;
    EXPECT_EQ(value.vt, member.type) << member.id;
    VariantChangeType(&value, &value, 0, VT_I4);
    return value.lVal;
}

template <class Interface>
ComPtr<Interface> Query(IUnknown* object)
{
    ComPtr<Interface> found;
    object->QueryInterface(IID_PPV_ARGS(found.Put()));
    return found;
}

HRESULT CanUnloadNow()
{
    return reinterpret_cast<LPFNCANUNLOADNOW>(FindExport(L"mvrasterdlgclr.dll", "DllCanUnloadNow"))();
}

} // namespace

TEST(AutomationObject, PublishesItsMembersInFunctionTableOrder)
{
    Host host;
    ComPtr<ITypeInfo> dispatch, table;
    HREFTYPE reference = 0;
    ASSERT_EQ(host->GetTypeInfo(0, 0, dispatch.Put()), S_OK);
    ASSERT_EQ(dispatch->GetRefTypeOfImplType(-1, &reference), S_OK);
    ASSERT_EQ(dispatch->GetRefTypeInfo(reference, table.Put()), S_OK);

    int index = 0;
    const auto expectNext = [&](DISPID id, INVOKEKIND kind) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(table->GetFuncDesc(index, &function), S_OK);
        EXPECT_EQ(std::tuple(function->memid, function->invkind, function->oVft),
                  std::tuple(id, kind, 4 * (7 + index++)));
        table->ReleaseFuncDesc(function);
    };
    for (Member& member : PublishedMembers())
    {
        LPOLESTR name = member.name.data();
        DISPID id = 0;
        host->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
        EXPECT_EQ(id, member.id);
        expectNext(member.id, member.type == VT_EMPTY ? INVOKE_FUNC : INVOKE_PROPERTYGET);
        if (member.writable)
            expectNext(member.id, INVOKE_PROPERTYPUT);
    }
    EXPECT_EQ(index, 95 + 63);
}

TEST(AutomationObject, StartsWithItsDefaults)
{
    std::map<std::wstring, LONG> defaults{{L"EnableMethodErrors", -1},
                                          {L"EnableGammaAllChannels", -1},
                                          {L"High", 1},
                                          {L"LowBit", 1},
                                          {L"HighBit", 11},
                                          {L"StartColor", 0x0000FF},
                                          {L"EndColor", 0xFF0000},
                                          {L"SelectedColor", 0xFFFFFF},
                                          {L"ClrResFlags", 0x3FFFFFFF},
                                          {L"WindowLevelFlags", 1},
                                          {L"DialogStatus", 100}};
    Host host;
    defaults[L"SelectedBitmapList"] = host.Get(&Api::get_SelectedBitmapList);
    EXPECT_NE(defaults[L"SelectedBitmapList"], 0);

    for (const Member& member : PublishedMembers())
    {
        VARIANT value{};
        EXCEPINFO exception{};
        if (member.indexed)
        {
            EXPECT_EQ(Call(host, member.id, DISPATCH_PROPERTYGET, 0, &value, &exception), DISP_E_EXCEPTION);
            EXPECT_EQ(exception.scode, kInvalidParameter) << member.id;
        }
        else if (member.type != VT_EMPTY)
        {
            EXPECT_EQ(ReadNumber(host, member), defaults[member.name]) << member.id;
        }
    }
}

TEST(AutomationObject, EveryNumberKeepsAValueOfItsOwn)
{
    Host host;
    auto members = PublishedMembers();
    std::erase_if(members, [](const Member& member) {
        return !member.writable || member.indexed || member.type == VT_BOOL || member.name == L"Bitmap" ||
               member.name == L"DitherFlags";
    });
    for (const Member& member : members)
        EXPECT_EQ(Call(host, member.id, DISPATCH_PROPERTYPUT, 200 + member.id), S_OK) << member.id;
    for (const Member& member : members)
        EXPECT_EQ(ReadNumber(host, member), 200 + member.id);
}

// The type library that the object names as its class's own, or none.
ComPtr<ITypeLib> LibraryOf(const Host& host)
{
    ComPtr<ITypeInfo> coclass;
    ComPtr<ITypeLib> library;
    UINT index = 0;
    if (FAILED(Query<IProvideClassInfo>(host.Object())->GetClassInfo(coclass.Put())) ||
        FAILED(coclass->GetContainingTypeLib(library.Put(), &index)))
        return {};
    return library;
}

TEST(AutomationObject, TypeLibraryCarriesTheConstants)
{
    Host host;
    const ComPtr<ITypeLib> library = LibraryOf(host);
    ASSERT_TRUE(library);

    std::map<std::wstring, LONG> constants;
    for (UINT index = 0; index < library->GetTypeInfoCount(); ++index)
    {
        ComPtr<ITypeInfo> type;
        library->GetTypeInfo(index, type.Put());
        VARDESC* constant = nullptr;
        for (UINT i = 0; type->GetVarDesc(i, &constant) == S_OK; ++i)
        {
            BSTR name = nullptr;
            type->GetDocumentation(constant->memid, &name, nullptr, nullptr, nullptr);
            if (constant->varkind == VAR_CONST)
                constants[Bstr(name).Get()] = constant->lpvarValue->lVal;
            type->ReleaseVarDesc(constant);
        }
    }
    EXPECT_EQ(constants[L"SOLARIZE_SHOW_TOOL_RESET"], 64);
    EXPECT_EQ(constants[L"GAMMAADJUSTMENT_SHOW_TOOL_RESET"], 128);
    EXPECT_EQ(constants[L"COLORRES_SHOW_DITHER_ORDERED"], 0x400000);
    EXPECT_EQ(constants[L"COLORRES_ORDER_HIDEGRAYSCALE"], 1073741824);
    EXPECT_EQ(constants[L"CUSTOMIZEPALETTE_GENERATE_PALETTE"], 65536);
    EXPECT_EQ(constants[L"HT_LINEAR"], 6);
    EXPECT_FALSE(constants.contains(L"DLG_STATUS_OK")) << "belongs to an imported library";
}

TEST(AutomationObject, TypeLibraryDescribesTheClassAndItsInterfaces)
{
    Host host;
    const ComPtr<ITypeLib> library = LibraryOf(host);
    ASSERT_TRUE(library);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(std::tuple(attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->syskind),
              std::tuple(WORD{1}, WORD{0}, SYS_WIN32));
    library->ReleaseTLibAttr(attributes);

    const auto help = [&](REFGUID type, const wchar_t* member = nullptr) {
        ComPtr<ITypeInfo> info;
        EXPECT_EQ(library->GetTypeInfoOfGuid(type, info.Put()), S_OK);
        MEMBERID id = MEMBERID_NIL;
        if (member)
            info->GetIDsOfNames(const_cast<LPOLESTR*>(&member), 1, &id);
        BSTR name = nullptr, text = nullptr;
        info->GetDocumentation(id, &name, &text, nullptr, nullptr);
        const Bstr ownedName(name), ownedText(text);
        return std::wstring(name ? name : L"") + L": " + (text ? text : L"");
    };
    EXPECT_EQ(help(__uuidof(MERORasterDlgClr)), L"MERORasterDlgClr: MERO Raster Dialog Color Object (14.0)");
    EXPECT_EQ(help(__uuidof(Api)), L"IMERORasterDlgClr: MERO Raster Dialog Color Object Dispatch Interface (14.0)");
    EXPECT_EQ(help(__uuidof(_MVRasterDlgClrEvents)),
              L"_MVRasterDlgClrEvents: MERO Raster Dialog Color Object Event Interface (14.0)");
    EXPECT_EQ(help(__uuidof(Api), L"Bitmap"), L"Bitmap: Gets/Sets the Bitmap");
    EXPECT_EQ(help(__uuidof(Api), L"EnableMethodErrors"), L"EnableMethodErrors: True to enable runtime exceptions");
    EXPECT_EQ(help(__uuidof(Api), L"ShowHelpButton"),
              L"ShowHelpButton: True to have Help Button visible on the dialogs");
}

// The registrar script names both by number: the bitmap by its id, the icon by its place.
TEST(AutomationObject, CarriesTheToolboxBitmapAndIconThatItsRegistrationNames)
{
    FindExport(L"mvrasterdlgclr.dll", "DllGetClassObject");
    const HMODULE module = GetModuleHandleW(L"mvrasterdlgclr.dll");
    const HBITMAP toolbox = LoadBitmapW(module, MAKEINTRESOURCEW(1));
    BITMAP size{};
    ASSERT_TRUE(toolbox && GetObjectW(toolbox, sizeof(size), &size));
    EXPECT_EQ(std::tuple(size.bmWidth, size.bmHeight), std::tuple(16L, 16L));
    DeleteObject(toolbox);

    // Icon 0 is the first group of icons that the module lists.
    std::vector<ULONG_PTR> icons;
    EnumResourceNamesW(
        module, RT_GROUP_ICON,
        +[](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) WINAPI -> BOOL {
            reinterpret_cast<std::vector<ULONG_PTR>*>(list)->push_back(reinterpret_cast<ULONG_PTR>(name));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&icons));
    EXPECT_EQ(icons, std::vector<ULONG_PTR>{1});
    EXPECT_TRUE(LoadIconW(module, MAKEINTRESOURCEW(1)));
}

TEST(AutomationObject, HasOneIdentityAndKeepsTheModuleLoaded)
{
    Host host;
    const auto identity = Query<IUnknown>(host.Object()).Get();
    for (const IID& iid : {IID_IDispatch, IID_IProvideClassInfo, IID_IProvideClassInfo2, IID_ISupportErrorInfo,
                           IID_IConnectionPointContainer})
    {
        ComPtr<IUnknown> face;
        ASSERT_EQ(host->QueryInterface(iid, reinterpret_cast<void**>(face.Put())), S_OK);
        EXPECT_EQ(Query<IUnknown>(face.Get()).Get(), identity);
    }
    EXPECT_FALSE(Query<IPersist>(host.Object()));
    EXPECT_EQ(Query<ISupportErrorInfo>(host.Object())->InterfaceSupportsErrorInfo(__uuidof(Api)), S_OK);
    EXPECT_EQ(Query<ISupportErrorInfo>(host.Object())->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    GUID events{};
    Query<IProvideClassInfo2>(host.Object())->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events);
    EXPECT_EQ(events, __uuidof(_MVRasterDlgClrEvents));

    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    host.ReleaseObject();
    EXPECT_EQ(CanUnloadNow(), S_OK);

    const auto factory = [] { return LoadClassFactory(L"mvrasterdlgclr.dll", __uuidof(MERORasterDlgClr)); };
    factory()->LockServer(TRUE);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    factory()->LockServer(FALSE);
    ComPtr<IPersist> unsupported;
    EXPECT_EQ(factory()->CreateInstance(nullptr, IID_PPV_ARGS(unsupported.Put())), E_NOINTERFACE);
    EXPECT_EQ(CanUnloadNow(), S_OK);
    EXPECT_THROW(LoadClassFactory(L"mvrasterdlgclr.dll", CLSID_NULL), std::runtime_error);
}

TEST(AutomationObject, GoesAheadWithoutItsCompanion)
{
    static int creations = 0;
    const auto unregistered = +[](REFCLSID, IUnknown*, DWORD, REFIID, void** object) WINAPI -> HRESULT {
        ++creations;
        *object = nullptr;
        return REGDB_E_CLASSNOTREG;
    };
    FindExport(L"mvrasterdlgclr.dll", "DllGetClassObject");
    auto noCompanion = std::make_optional<ImportPatch>(L"mvrasterdlgclr.dll", L"ole32.dll", "CoCreateInstance",
                                                       reinterpret_cast<void*>(unregistered));
    Host host;
    noCompanion.reset();
    EXPECT_EQ(creations, 1);

    host->put_Change(-250);
    EXPECT_EQ(Drive(host, &Api::ShowBrightnessDlg, [](Driver& dialog) { dialog.Cancel(); }), 0);
    EXPECT_EQ(host.Status(), 101);
}

TEST(AutomationObject, AggregatedLendsItsInterfacesToTheOuterObject)
{
    struct Outer : IUnknown
    {
        STDMETHODIMP QueryInterface(REFIID, void** object) override { return ReturnInterface(object, this); }
        STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
        STDMETHODIMP_(ULONG) Release() override { return --references; }
        ULONG references = 0;
    } outer;

    Host host;
    host.ReleaseObject();
    {
        const auto factory = LoadClassFactory(L"mvrasterdlgclr.dll", __uuidof(MERORasterDlgClr));
        ComPtr<Api> object;
        ComPtr<IUnknown> inner;
        EXPECT_EQ(factory->CreateInstance(&outer, IID_PPV_ARGS(object.Put())), CLASS_E_NOAGGREGATION);
        ASSERT_EQ(factory->CreateInstance(&outer, IID_PPV_ARGS(inner.Put())), S_OK);

        const auto lent = Query<Api>(inner.Get());
        EXPECT_EQ(outer.references, 1u);
        EXPECT_EQ(Query<IUnknown>(lent.Get()).Get(), &outer);
        short high = 0;
        lent->get_High(&high);
        EXPECT_EQ(high, 1);

        // IDispatch reaches the same members, and a failure brings its error information along.
        const auto dispatch = Query<IDispatch>(inner.Get());
        EXPECT_EQ(Query<IUnknown>(dispatch.Get()).Get(), &outer);
        VARIANTARG count{};
        count.vt = VT_I4;
        count.lVal = -1;
        DISPID putId = DISPID_PROPERTYPUT;
        DISPPARAMS put{&count, &putId, 1, 1};
        EXCEPINFO exception{};
        EXPECT_EQ(dispatch->Invoke(57, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, &exception, nullptr),
                  DISP_E_EXCEPTION);
        EXPECT_EQ(exception.scode, kInvalidParameter);
        EXPECT_STREQ(Bstr(exception.bstrDescription), L"MERO Error: Invalid parameter passed");
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrHelpFile);
        VARIANT value{};
        DISPPARAMS none{};
        EXPECT_EQ(dispatch->Invoke(39, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), S_OK);
        EXPECT_EQ(std::tuple(value.vt, value.iVal), std::tuple(VARTYPE{VT_I2}, SHORT{1}));
        EXPECT_EQ(outer.references, 2u);
    }
    EXPECT_EQ(outer.references, 0u);
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST(ErrorReporting, RaisesOnlyWhileMethodErrorsAreEnabled)
{
    Host host;
    host->put_UIFlags(BRIGHTNESS_AUTOPROCESS);
    short result = 0;
    EXPECT_EQ(host->ShowBrightnessDlg(0, &result), kNoBitmap);
    EXPECT_EQ(result, 20002);

    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    BSTR description = nullptr, source = nullptr;
    GUID iid{};
    info->GetDescription(&description);
    info->GetSource(&source);
    info->GetGUID(&iid);
    EXPECT_STREQ(Bstr(description), L"MERO Error: Invalid bitmap handle");
    EXPECT_STREQ(Bstr(source), L"MERORasterDlgClr.MERORasterDlgClr.140");
    EXPECT_EQ(iid, __uuidof(Api));

    host->put_EnableMethodErrors(VARIANT_FALSE);
    result = 0;
    EXPECT_EQ(host->ShowBrightnessDlg(0, &result), S_OK);
    EXPECT_EQ(result, 20002);
    EXPECT_EQ(host->put_ItemsCount(-1), S_OK);
    EXPECT_EQ(TakeErrorDescription(), L"");
    EXPECT_EQ(host.Status(), 100);
}

TEST(ErrorReporting, CodesWithoutATextAreInternalErrors)
{
    EXPECT_EQ(StatusMessage(-1360), L"MERO Error: Internal Error 21360 - call MERO");
    EXPECT_EQ(StatusMessage(5), L"MERO Error: Internal Error 19995 - call MERO");
    EXPECT_EQ(StatusMessage(0), L"MERO Error: General failure");
}

TEST(ErrorReporting, NullOutPointersAreRefused)
{
    Host host;
    host->put_ItemsCount(1);
    for (const HRESULT result :
         {host->get_Change(nullptr), host->get_Bitmap(nullptr), host->get_RemapTable(0, nullptr),
          host->get_ItemBitmap(0, nullptr), host->get_ItemDescription(0, nullptr), host->ShowHueDlg(0, nullptr),
          host->QueryInterface(IID_IDispatch, nullptr), host->GetTypeInfo(0, 0, nullptr),
          FindHelpPoint(host.Object())->EnumConnections(nullptr)})
        EXPECT_EQ(result, E_POINTER);
}
