#pragma once

#include "automation/current_image.h"
#include "automation/halftone_items.h"
#include "automation/property_values.h"
#include "platform/com/dispatch.h"
#include "platform/com/event_source.h"
#include "platform/com/object.h"

#include <mvcompanion.h>
#include <mvrasterdlgclr.h>

// The help callback of every record while ShowHelpButton is on. `user` is the object's IMERORasterDlgClr, or null.
extern "C" void CALLBACK HelpEventCallback(DlgFromId from, int controlId, void* user);

// clang-format off
#define READ_ONLY_PROPERTY(Type, Name, expression) \
    STDMETHODIMP get_##Name(Type* value) override { return ReturnValue(value, expression); }

// Reads as `expression`, and is written by a function of its own.
#define CHECKED_PROPERTY(Type, Name, expression) \
    READ_ONLY_PROPERTY(Type, Name, expression)   \
    STDMETHODIMP put_##Name(Type value) override;

#define CONVERTED_PROPERTY(Type, Name, field, read, written) \
    READ_ONLY_PROPERTY(Type, Name, read)                     \
    STDMETHODIMP put_##Name(Type value) override { field = written; return S_OK; }

#define STORED_PROPERTY(Type, Name, field) CONVERTED_PROPERTY(Type, Name, field, field, value)

#define BOOL_PROPERTY(Name, field) \
    CONVERTED_PROPERTY(VARIANT_BOOL, Name, field, ToVariantBool(field), ToVariantBool(value))

// Holds a COLORREF: a system color is translated as it is put.
#define COLOR_PROPERTY(Name, field)            \
    READ_ONLY_PROPERTY(OLE_COLOR, Name, field) \
    STDMETHODIMP put_##Name(OLE_COLOR value) override { return PutColor(field, value); }

#define TABLE_PROPERTY(Type, Name, Index, table) \
    STDMETHODIMP get_##Name(Index index, Type* value) override { return GetEntry(table, index, value); }

#define ITEM_TEXT_PROPERTY(Name, kind)                                                                    \
    STDMETHODIMP get_##Name(short index, BSTR* text) override { return GetItemText(index, kind, text); } \
    STDMETHODIMP put_##Name(short index, BSTR text) override { return PutItemText(index, kind, text); }
// clang-format on

// The server's one creatable object. A host sets its properties, hands it an image and calls a Show method, which
// runs one dialog and, after OK, copies the user's choices back. It is apartment-threaded and holds no lock.
class CMERORasterDlgClr : public ComObjectRoot,
                          public DualInterface<IMERORasterDlgClr>,
                          public IProvideClassInfo2,
                          public ISupportErrorInfo,
                          public EventSource
{
public:
    static HRESULT UpdateRegistry(bool install);

    CMERORasterDlgClr() : EventSource(__uuidof(_MVRasterDlgClrEvents)) {}
    HRESULT FinalConstruct();
    void FinalRelease() { m_companion.Reset(); }
    IUnknown* FindInterface(REFIID iid);

    void Fire_DlgHelp(LONG dlgFrom, LONG controlId);

    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

    // clang-format off
    // For every dialog
    BOOL_PROPERTY(EnableMethodErrors, m_values.enableMethodErrors)
    BOOL_PROPERTY(EnableZoomToFit, m_values.enableZoomToFit)
    BOOL_PROPERTY(ShowHelpButton, m_values.showHelpButton)
    STORED_PROPERTY(LONG, UIFlags, m_values.uiFlags)
    READ_ONLY_PROPERTY(DialogStatusConstants, DialogStatus, m_values.dialogStatus)
    STDMETHODIMP get_Bitmap(LONG* handle) override;
    STDMETHODIMP put_Bitmap(LONG handle) override;

    // The one-value dialogs
    STORED_PROPERTY(short, Change, m_values.change)
    STORED_PROPERTY(short, Threshold, m_values.threshold)
    STORED_PROPERTY(short, Levels, m_values.levels)
    STORED_PROPERTY(LONG, Angle, m_values.angle)

    // Balance Colors
    STORED_PROPERTY(double, RedToRed, m_values.redRow.toRed)
    STORED_PROPERTY(double, RedToGreen, m_values.redRow.toGreen)
    STORED_PROPERTY(double, RedToBlue, m_values.redRow.toBlue)
    STORED_PROPERTY(double, GreenToRed, m_values.greenRow.toRed)
    STORED_PROPERTY(double, GreenToGreen, m_values.greenRow.toGreen)
    STORED_PROPERTY(double, GreenToBlue, m_values.greenRow.toBlue)
    STORED_PROPERTY(double, BlueToRed, m_values.blueRow.toRed)
    STORED_PROPERTY(double, BlueToGreen, m_values.blueRow.toGreen)
    STORED_PROPERTY(double, BlueToBlue, m_values.blueRow.toBlue)

    // Gray Scale and Colored Gray
    STORED_PROPERTY(short, RedFactor, m_values.redFactor)
    STORED_PROPERTY(short, GreenFactor, m_values.greenFactor)
    STORED_PROPERTY(short, BlueFactor, m_values.blueFactor)
    STORED_PROPERTY(short, RedGrayFactor, m_values.redGrayFactor)
    STORED_PROPERTY(short, GreenGrayFactor, m_values.greenGrayFactor)
    STORED_PROPERTY(short, BlueGrayFactor, m_values.blueGrayFactor)

    // Local Histo Equalize
    STORED_PROPERTY(short, RectangleWidth, m_values.rectangleWidth)
    STORED_PROPERTY(short, RectangleHeight, m_values.rectangleHeight)
    STORED_PROPERTY(short, XExtension, m_values.xExtension)
    STORED_PROPERTY(short, YExtension, m_values.yExtension)
    STORED_PROPERTY(LONG, SmoothSize, m_values.smoothSize)

    // Intensity Detect
    STORED_PROPERTY(short, Low, m_values.low)
    STORED_PROPERTY(short, High, m_values.high)
    STORED_PROPERTY(LONG, IntensityChannel, m_values.intensityChannel)
    COLOR_PROPERTY(InColor, m_values.inColor)
    COLOR_PROPERTY(OutColor, m_values.outColor)

    // Gamma Adjustment
    STORED_PROPERTY(short, GammaRedValue, m_values.gammaRedValue)
    STORED_PROPERTY(short, GammaGreenValue, m_values.gammaGreenValue)
    STORED_PROPERTY(short, GammaBlueValue, m_values.gammaBlueValue)
    CONVERTED_PROPERTY(VARIANT_BOOL, EnableGammaAllChannels, m_values.enableGammaAllChannels,
                       ToVariantBool(m_values.enableGammaAllChannels), value)

    // Remap Intensity and Remap Hue
    STORED_PROPERTY(RasterChannelConstants, Channel, m_values.channel)
    TABLE_PROPERTY(LONG, RemapTable, LONG, m_values.remapTable)
    READ_ONLY_PROPERTY(LONG, RemapTableSize, m_values.remapTable.size())
    TABLE_PROPERTY(short, MaskTable, LONG, m_values.hueTables.mask)
    TABLE_PROPERTY(short, HueTable, LONG, m_values.hueTables.hue)
    TABLE_PROPERTY(short, SaturationTable, LONG, m_values.hueTables.saturation)
    TABLE_PROPERTY(short, ValueTable, LONG, m_values.hueTables.value)
    READ_ONLY_PROPERTY(LONG, RemapHueTablesSize, m_values.hueTables.mask.size())

    // Halftone
    STORED_PROPERTY(HalftoneTypeConstants, HalftoneType, m_values.halftoneType)
    STORED_PROPERTY(LONG, Dimension, m_values.dimension)
    CHECKED_PROPERTY(short, ItemsCount, m_items.Count())
    ITEM_TEXT_PROPERTY(ItemFileName, HalftoneItems::TextKind::FileName)
    ITEM_TEXT_PROPERTY(ItemDescription, HalftoneItems::TextKind::Description)
    STDMETHODIMP get_ItemBitmap(short index, LONG* handle) override;
    STDMETHODIMP put_ItemBitmap(short index, LONG handle) override;
    READ_ONLY_PROPERTY(LONG, SelectedBitmapList, PtrToLong(m_items.SelectedList()))
    READ_ONLY_PROPERTY(short, SelectedBitmapsCount, m_items.SelectedCount())

    // Color Resolution. The two flag properties each read as one half of what was stored.
    STORED_PROPERTY(short, BitsPerPixel, m_values.bitsPerPixel)
    STORED_PROPERTY(LONG, ClrResFlags, m_values.clrResFlags)
    CONVERTED_PROPERTY(LONG, PaletteFlags, m_values.paletteFlags, SHORT(LOWORD(m_values.paletteFlags)), value)
    CONVERTED_PROPERTY(LONG, DitherFlags, m_values.ditherFlags, SHORT(HIWORD(m_values.ditherFlags)), value)

    // Window Level
    STORED_PROPERTY(short, LowBit, m_values.lowBit)
    STORED_PROPERTY(short, HighBit, m_values.highBit)
    STORED_PROPERTY(short, WindowLevelFactor, m_values.windowLevelFactor)
    STORED_PROPERTY(LONG, WindowLevelLow, m_values.windowLevelLow)
    STORED_PROPERTY(LONG, WindowLevelHigh, m_values.windowLevelHigh)
    STORED_PROPERTY(LONG, WindowLevelFlags, m_values.windowLevelFlags)
    STORED_PROPERTY(OLE_COLOR, StartColor, m_values.startColor)
    STORED_PROPERTY(OLE_COLOR, EndColor, m_values.endColor)

    // Color Picker
    STORED_PROPERTY(LONG, ColorSpace, m_values.colorSpace)
    STORED_PROPERTY(LONG, ColorModel, m_values.colorModel)
    COLOR_PROPERTY(SelectedColor, m_values.selectedColor)

    // Customize Palette
    CHECKED_PROPERTY(short, UserPaletteCount, m_values.userPaletteCount)
    TABLE_PROPERTY(OLE_COLOR, UserPalette, short, m_values.userPalette)
    STDMETHODIMP put_UserPalette(short index, OLE_COLOR color) override;
    TABLE_PROPERTY(OLE_COLOR, GeneratedPalette, short, m_values.generatedPalette)
    READ_ONLY_PROPERTY(short, GeneratedPaletteCount, m_values.generatedPalette.size())
    CONVERTED_PROPERTY(VARIANT_BOOL, ApplyPaletteWhenExit, m_values.applyPaletteWhenExit,
                       ToVariantBool(m_values.applyPaletteWhenExit), value)
    // clang-format on

    STDMETHODIMP ShowSaturationDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowBalanceColorsDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowGrayScaleDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowColoredGrayDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowLocalHistoEqualizeDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowSolarizeDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowPosterizeDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowBrightnessDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowContrastDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowHueDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowHalftoneDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowRemapIntensityDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowIntensityDetectDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowGammaAdjustmentDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowHistoContrastDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowRemapHueDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowWindowLevelDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowColorResDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowColorDlg(LONG owner, short* result) override;
    STDMETHODIMP ShowCustomizePaletteDlg(LONG owner, short* result) override;

private:
    enum class Raise
    {
        IfEnabled,
        Always,
    };

    static VARIANT_BOOL ToVariantBool(int value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

    // Where every member that can fail ends: turns a ToolkitStatus into the short result, the HRESULT and the error
    // information.
    HRESULT ReportResult(int code, short* shortResult = nullptr, Raise raise = Raise::IfEnabled) const;

    template <class Entry, class Value>
    HRESULT GetEntry(const std::vector<Entry>& table, int index, Value* value) const
    {
        const bool inRange = index >= 0 && index < std::ssize(table);
        const HRESULT result = ReturnValue(value, inRange ? table[index] : 0);
        return FAILED(result) || inRange ? result : ReportResult(kErrorInvalidParameter);
    }

    HRESULT PutColor(COLORREF& property, OLE_COLOR color);
    HRESULT GetItemText(int index, HalftoneItems::TextKind kind, BSTR* text) const;
    HRESULT PutItemText(int index, HalftoneItems::TextKind kind, BSTR text);

    static int CALLBACK OnSharedBitmapNotify(int code, SharedBitmapHandle* handle, void* user);
    HGLOBAL GetSharedBitmapHandle();
    HGLOBAL GetSharedItemHandle(BitmapRecord* image);
    void ForgetStaleSharedImage();
    int ReplaceImage(LONG handle);

    template <class Body>
    HRESULT Show(short* result, Body body);
    template <class Params, class... Links>
    int RunDialog(int (*entry)(HWND, Params*), LONG owner, Params& params, Links... links);
    template <class Params, class... Links>
    HRESULT ShowLinked(int (*entry)(HWND, Params*), LONG owner, short* result, Links... links);
    void QueryCompanionShort() const;
    void TakeDialogStatus(int* code);
    bool WasAccepted(int code) const { return code == kSuccess && m_values.dialogStatus == kDlgOk; }

    PropertyValues m_values;
    CurrentImage m_image;
    HalftoneItems m_items;
    GlobalBlock<SharedBitmapHandle> m_sharedHandle = GlobalBlock<SharedBitmapHandle>::Allocate();
    ComPtr<IMEROCompanion> m_companion;

    // The host's handlers run while a dialog is open, and must not free what it shows.
    bool m_dialogOpen = false;
};

#undef READ_ONLY_PROPERTY
#undef CHECKED_PROPERTY
#undef CONVERTED_PROPERTY
#undef STORED_PROPERTY
#undef BOOL_PROPERTY
#undef COLOR_PROPERTY
#undef TABLE_PROPERTY
#undef ITEM_TEXT_PROPERTY
