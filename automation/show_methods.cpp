// The twenty Show methods. Each names the fields of its record that mirror a property; RunDialog does the rest.

#include "automation/raster_dlg_clr.h"

#include "automation/launch/dialog_entry.h"
#include "platform/scoped.h"
#include "platform/ui/gdi.h"
#include "toolkit/include/conversion_flags.h"

#include <olectl.h>

namespace {

// Ties a field of a record to a property: copied in before the dialog, and back after OK.
template <class Params, class Value>
struct Link
{
    // The record is named only by the member pointer, while property refers straight into
    // m_values, so a Link may be copied freely but must not outlive the control.
    Value Params::*field;
    Value& property;
};

// Lets a Show method write Link{&BrightnessDlgParams::value, m_values.change} without spelling out
// types. Value is deduced from both arguments, so a field and a property of different types do not
// compile instead of being converted silently.
template <class Params, class Value>
Link(Value Params::*, Value&) -> Link<Params, Value>;

// Holds for a record that has an image member. RunDialog decides by it at compile time whether to
// hand over the control's image and whether the owner of that image may have to be notified.
template <class Params>
concept CarriesImage = requires(Params params)
{
    params.image;
};

// The same bit in every effect dialog's flag word.
constexpr DWORD kAutoProcess = BRIGHTNESS_AUTOPROCESS;

// PaletteFlags is the low part of the conversion flags. To a host, a supplied palette is the one in UserPalette.
constexpr DWORD kPaletteMask = 0xFFF;
constexpr DWORD kPaletteFromUserPalette = 0x10;

// The tables are blocks of global memory, so they go back through GlobalFree and not delete.
// GlobalFree ignores null, so entries that were never filled may be passed too.
void FreeTables(std::span<int* const> tables)
{
    for (int* const table : tables)
        GlobalFree(table);
}

// A missing table becomes size zeros, so the property has the full length either way. The
// parentheses in vector(table, table + size) matter: braces would make a vector of two pointers.
std::vector<int> CopyTable(const int* table, int size)
{
    return table ? std::vector(table, table + size) : std::vector<int>(size);
}

// An OLE_COLOR may name a system color by index, such as 0x8000000F, instead of holding RGB.
// OleTranslateColor turns it into the actual color; a value that it refuses becomes 0, which is
// black.
COLORREF TranslateColor(OLE_COLOR color)
{
    COLORREF translated = 0;
    return SUCCEEDED(OleTranslateColor(color, nullptr, &translated)) ? translated : 0;
}

// Tests the depth first, so an 8-bit image gives kErrorBitsPerPixel whatever its other fields
// hold. After that the image must be gray, and both its own bit range and the requested one must
// lie inside the depth: for 12 bits, 0 to 11 passes and 0 to 12 fails.
int CheckWindowLevelImage(const BitmapRecord& image, int lowBit, int highBit)
{
    if (image.bitsPerPixel != 12 && image.bitsPerPixel != 16)
        return kErrorBitsPerPixel;
    // low may equal high, which is a range of one bit.
    const auto fits = [&](int low, int high) { return 0 <= low && low <= high && high < image.bitsPerPixel; };
    const bool sound = image.order == kOrderGray && fits(image.lowBit, image.highBit) && fits(lowBit, highBit);
    return sound ? kSuccess : kErrorInvalidParameter;
}

void TakeConversion(const ColorResDlgParams& params, PropertyValues& values)
{
    const DWORD flags = params.conversionFlags;
    // Without an image the depth is whatever the host put, which need not be one at all.
    const bool paletteDepth = params.bitsPerPixel >= 0 && params.bitsPerPixel <= 8;
    // All three conditions are needed: the user chose a supplied palette, the depth can have one,
    // and a handle came back. Otherwise userPalette and its count keep their earlier values.
    if ((flags & kConvertSuppliedPalette) && paletteDepth && params.palette)
    {
        std::vector<COLORREF> colors = GetPaletteColors(params.palette);
        // Fits the list to the depth: at 4 bits it gets exactly 16 entries, cut off or filled up
        // with black. An empty list stays empty, so it does not turn into an all-black palette.
        if (!colors.empty())
            colors.resize(1 << params.bitsPerPixel);
        // The count has to be read before the next line moves the colors away.
        values.userPaletteCount = colors.size();
        values.userPalette = std::move(colors);
    }
    values.bitsPerPixel = params.bitsPerPixel;
    values.ditherFlags = flags & kDitherMask;
    values.paletteFlags = flags & kPaletteMask;
    // Tests the unmasked flags and swaps one bit for the other, so a host reads the choice in its
    // own terms.
    if (flags & kConvertSuppliedPalette)
        values.paletteFlags = (values.paletteFlags & ~kConvertSuppliedPalette) | kPaletteFromUserPalette;
}

} // namespace

// The frame of every Show method. The body answers with a ToolkitStatus.
template <class Body>
HRESULT CMERORasterDlgClr::Show(short* result, Body body)
{
    // Comes first because every later outcome, errors included, is reported through result.
    if (!result)
        return E_POINTER;
    // A handler of the host may drop the last reference while the dialog is open.
    const ComPtr<IMERORasterDlgClr> keepAlive(this);
    // While a dialog is open, a handler of the host can call another Show method. It is refused
    // here without running its body, since both would work on the same m_values and m_image.
    return ReportResult(m_dialogOpen ? kErrorInvalidParameter : Guard<int>(kErrorNoMemory, body), result);
}

// Completes the record and runs the dialog. Gives kSuccess however the user closed it: see WasAccepted.
template <class Params, class... Links>
int CMERORasterDlgClr::RunDialog(int (*entry)(HWND, Params*), LONG owner, Params& params, Links... links)
{
    // Taken once, so that the dialog and the test after it see the same flags even if a handler
    // changes uiFlags in the meantime.
    const DWORD flags = m_values.uiFlags;
    // Has to be if constexpr: a record without an image has no such members, and the assignments
    // would not compile for it.
    if constexpr (CarriesImage<Params>)
    {
        params.image = m_image.Record();
        params.zoomToFit = m_values.enableZoomToFit;
    }
    ((params.*links.field = links.property), ...);
    params.flags = flags;
    params.helpCallback = m_values.showHelpButton ? &HelpEventCallback : nullptr;
    // The address of a base can differ from that of the whole object, so whoever reads helpUser
    // back has to use this same interface type.
    params.helpUser = static_cast<IMERORasterDlgClr*>(this);

    QueryCompanionShort();
    m_dialogOpen = true;
    // The reset of m_dialogOpen stands on the plain path after this call. An exception that got
    // past it would leave the flag set, and every later Show would be refused.
    int code = Guard<int>(kErrorNoMemory, [&] { return entry(static_cast<HWND>(LongToHandle(owner)), &params); });
    m_dialogOpen = false;

    // From here on code is kSuccess for every way the user can close the dialog, and only
    // m_values.dialogStatus tells them apart.
    TakeDialogStatus(&code);
    // Leaving here keeps every linked property as it was before the dialog.
    if (!WasAccepted(code))
        return code;
    // The owner is notified before the linked properties are copied back, so at that moment they
    // still hold their old values.
    if (CarriesImage<Params> && (flags & kAutoProcess))
        m_image.NotifyOwnerOfChange();
    ((links.property = params.*links.field), ...);
    return code;
}

// A whole Show method, for a dialog that needs nothing but its links.
template <class Params, class... Links>
HRESULT CMERORasterDlgClr::ShowLinked(int (*entry)(HWND, Params*), LONG owner, short* result, Links... links)
{
    // The body captures params by reference, which works because Show runs it before returning.
    Params params;
    return Show(result, [&] { return RunDialog(entry, owner, params, links...); });
}

// The toolkit expects to be asked before each dialog; nothing depends on the answer.
void CMERORasterDlgClr::QueryCompanionShort() const
{
    short bitsPerPixel = 0;
    if (m_companion)
        m_companion->get_BitsPerPixel(&bitsPerPixel);
}

void CMERORasterDlgClr::TakeDialogStatus(int* code)
{
    // Moves a closing status into dialogStatus and leaves kSuccess in its place. A code outside
    // the range is an error: it stays in *code, and dialogStatus keeps its previous value.
    if (*code >= kDlgOk && *code <= kDlgLastStatus)
        m_values.dialogStatus = std::exchange(*code, kSuccess);
}

// The brightness, contrast, histogram contrast and saturation dialogs share m_values.change. After
// OK on 300 here, ShowContrastDlg opens with 300 unless the host sets the property in between.
STDMETHODIMP CMERORasterDlgClr::ShowBrightnessDlg(LONG owner, short* result)
{
    return ShowLinked(&RunBrightnessDlg, owner, result, Link{&BrightnessDlgParams::value, m_values.change});
}

STDMETHODIMP CMERORasterDlgClr::ShowContrastDlg(LONG owner, short* result)
{
    return ShowLinked(&RunContrastDlg, owner, result, Link{&ContrastDlgParams::value, m_values.change});
}

STDMETHODIMP CMERORasterDlgClr::ShowHistoContrastDlg(LONG owner, short* result)
{
    return ShowLinked(&RunHistoContrastDlg, owner, result, Link{&HistoContrastDlgParams::value, m_values.change});
}

STDMETHODIMP CMERORasterDlgClr::ShowSaturationDlg(LONG owner, short* result)
{
    return ShowLinked(&RunSaturationDlg, owner, result, Link{&SaturationDlgParams::value, m_values.change});
}

// Shares m_values.angle with ShowHalftoneDlg, so an angle accepted in one is the starting value of
// the other.
STDMETHODIMP CMERORasterDlgClr::ShowHueDlg(LONG owner, short* result)
{
    return ShowLinked(&RunHueDlg, owner, result, Link{&HueDlgParams::value, m_values.angle});
}

STDMETHODIMP CMERORasterDlgClr::ShowPosterizeDlg(LONG owner, short* result)
{
    return ShowLinked(&RunPosterizeDlg, owner, result, Link{&PosterizeDlgParams::value, m_values.levels});
}

STDMETHODIMP CMERORasterDlgClr::ShowSolarizeDlg(LONG owner, short* result)
{
    return ShowLinked(&RunSolarizeDlg, owner, result, Link{&SolarizeDlgParams::value, m_values.threshold});
}

STDMETHODIMP CMERORasterDlgClr::ShowBalanceColorsDlg(LONG owner, short* result)
{
    using Params = BalanceColorsDlgParams;
    return ShowLinked(&RunBalanceColorsDlg, owner, result, Link{&Params::red, m_values.redRow},
                      Link{&Params::green, m_values.greenRow}, Link{&Params::blue, m_values.blueRow});
}

STDMETHODIMP CMERORasterDlgClr::ShowGrayScaleDlg(LONG owner, short* result)
{
    using Params = GrayScaleDlgParams;
    return ShowLinked(&RunGrayScaleDlg, owner, result, Link{&Params::redFactor, m_values.redFactor},
                      Link{&Params::greenFactor, m_values.greenFactor}, Link{&Params::blueFactor, m_values.blueFactor});
}

// The first three factors are the properties that ShowGrayScaleDlg uses as well; the gray factors
// belong to this dialog alone.
STDMETHODIMP CMERORasterDlgClr::ShowColoredGrayDlg(LONG owner, short* result)
{
    using Params = ColoredGrayDlgParams;
    return ShowLinked(&RunColoredGrayDlg, owner, result, Link{&Params::redFactor, m_values.redFactor},
                      Link{&Params::greenFactor, m_values.greenFactor}, Link{&Params::blueFactor, m_values.blueFactor},
                      Link{&Params::redGrayFactor, m_values.redGrayFactor},
                      Link{&Params::greenGrayFactor, m_values.greenGrayFactor},
                      Link{&Params::blueGrayFactor, m_values.blueGrayFactor});
}

// colorSpace is also the property behind ShowColorDlg, so each of the two dialogs starts from what
// the other left.
STDMETHODIMP CMERORasterDlgClr::ShowLocalHistoEqualizeDlg(LONG owner, short* result)
{
    using Params = LocalHistoEqualizeDlgParams;
    return ShowLinked(&RunLocalHistoEqualizeDlg, owner, result, Link{&Params::width, m_values.rectangleWidth},
                      Link{&Params::height, m_values.rectangleHeight}, Link{&Params::xExtension, m_values.xExtension},
                      Link{&Params::yExtension, m_values.yExtension}, Link{&Params::colorSpace, m_values.colorSpace},
                      Link{&Params::smoothSize, m_values.smoothSize});
}

// Works on intensityChannel, which is separate from the channel property of ShowRemapIntensityDlg.
STDMETHODIMP CMERORasterDlgClr::ShowIntensityDetectDlg(LONG owner, short* result)
{
    using Params = IntensityDetectDlgParams;
    return ShowLinked(&RunIntensityDetectDlg, owner, result, Link{&Params::low, m_values.low},
                      Link{&Params::high, m_values.high}, Link{&Params::channel, m_values.intensityChannel},
                      Link{&Params::inColor, m_values.inColor}, Link{&Params::outColor, m_values.outColor});
}

STDMETHODIMP CMERORasterDlgClr::ShowColorDlg(LONG owner, short* result)
{
    using Params = ColorDlgParams;
    return ShowLinked(&RunColorDlg, owner, result, Link{&Params::color, m_values.selectedColor},
                      Link{&Params::colorSpace, m_values.colorSpace}, Link{&Params::colorModel, m_values.colorModel});
}

STDMETHODIMP CMERORasterDlgClr::ShowGammaAdjustmentDlg(LONG owner, short* result)
{
    return Show(result, [&] {
        using Params = GammaAdjustmentDlgParams;
        // The dialog links its channels for 1 only, and a host's TRUE is -1.
        Params params{.allChannels = m_values.enableGammaAllChannels != FALSE};
        const int code =
            RunDialog(&RunGammaAdjustmentDlg, owner, params, Link{&Params::red, m_values.gammaRedValue},
                      Link{&Params::green, m_values.gammaGreenValue}, Link{&Params::blue, m_values.gammaBlueValue});
        // allChannels is no Link because RunDialog would then copy the host's raw -1 over the
        // normalized value. It is therefore written back by hand, under the same condition as the
        // links.
        if (WasAccepted(code))
            m_values.enableGammaAllChannels = params.allChannels;
        return code;
    });
}

STDMETHODIMP CMERORasterDlgClr::ShowRemapIntensityDlg(LONG owner, short* result)
{
    return Show(result, [&] {
        RemapIntensityDlgParams params;
        // Declared before the dialog runs, so the tables are freed on every way out, even if
        // copying them below throws. It captures params by reference and so sees the pointers that
        // the dialog stores later.
        const ScopeExit freeTables([&] { FreeTables(params.tables); });
        const int code =
            RunDialog(&RunRemapIntensityDlg, owner, params, Link{&RemapIntensityDlgParams::channel, m_values.channel});
        if (WasAccepted(code))
        {
            // The channel comes from the dialog and is used as an index, so it is checked at both
            // ends. ssize is signed: compared with an unsigned size, -1 would turn into a huge
            // number. A channel without a table of its own gives tableSize zeros.
            const bool named = params.channel >= 0 && params.channel < std::ssize(params.tables);
            m_values.remapTable = CopyTable(named ? params.tables[params.channel] : nullptr, params.tableSize);
        }
        return code;
    });
}

STDMETHODIMP CMERORasterDlgClr::ShowRemapHueDlg(LONG owner, short* result)
{
    return Show(result, [&] {
        RemapHueDlgParams params;
        // The array of pointers is built inside the lambda, hence on leaving, when params holds
        // what the dialog stored. Built out here, it would hold the values from before the dialog.
        const ScopeExit freeTables([&] {
            FreeTables(std::array{params.maskTable, params.hueTable, params.saturationTable, params.valueTable});
        });
        const int code = RunDialog(&RunRemapHueDlg, owner, params);
        const auto copy = [&](const int* table) { return CopyTable(table, params.tableSize); };
        // The tables must be copied here, as freeTables releases the originals on return. All four
        // copies have tableSize entries, a missing one being zeros.
        if (WasAccepted(code))
            m_values.hueTables = {copy(params.maskTable), copy(params.hueTable), copy(params.saturationTable),
                                  copy(params.valueTable)};
        return code;
    });
}

STDMETHODIMP CMERORasterDlgClr::ShowHalftoneDlg(LONG owner, short* result)
{
    return Show(result, [&]() -> int {
        // Runs before the check, so even a refused call drops the selection of the previous
        // dialog.
        m_items.ClearSelectedBitmaps();
        if (!m_items.AreHalftoneItemsValid())
            return kErrorInvalidParameter;
        using Params = HalftoneDlgParams;
        // selectedImages is null when there are no items.
        Params params{.items = m_items.Header(),
                      .selectedImages = m_items.Count() > 0 ? m_items.SelectedList() : nullptr};
        return RunDialog(&RunHalftoneDlg, owner, params, Link{&Params::dimension, m_values.dimension},
                         Link{&Params::angle, m_values.angle}, Link{&Params::type, m_values.halftoneType});
    });
}

STDMETHODIMP CMERORasterDlgClr::ShowWindowLevelDlg(LONG owner, short* result)
{
    return Show(result, [&] {
        const BitmapRecord& image = *m_image.Record();
        // The image and the two bit properties are checked before the table is sized from the
        // image's bits, which keeps the shift below in range.
        if (const int code = CheckWindowLevelImage(image, m_values.lowBit, m_values.highBit); code != kSuccess)
            return code;

        using Params = WindowLevelDlgParams;
        // One entry for each value that the image's used bits can hold: bits 0 to 11 give 1 << 12
        // = 4096, and the largest range, 0 to 15, gives 65536. The record only points at this
        // memory, so the vector has to live until RunDialog returns.
        std::vector<COLORREF> table(1 << (image.highBit - image.lowBit + 1));
        Params params{.table = table.data(),
                      .tableSize = std::ssize(table),
                      .startColor = TranslateColor(m_values.startColor),
                      .endColor = TranslateColor(m_values.endColor)};
        const int code =
            RunDialog(&RunWindowLevelDlg, owner, params, Link{&Params::lowBit, m_values.lowBit},
                      Link{&Params::highBit, m_values.highBit}, Link{&Params::low, m_values.windowLevelLow},
                      Link{&Params::high, m_values.windowLevelHigh}, Link{&Params::factor, m_values.windowLevelFactor},
                      Link{&Params::levelFlags, m_values.windowLevelFlags});
        if (WasAccepted(code))
        {
            // The colors are not links because they go in translated. After OK the properties hold
            // plain RGB, even where the host had put a system color index; after Cancel that index
            // is kept.
            m_values.startColor = params.startColor;
            m_values.endColor = params.endColor;
        }
        return code;
    });
}

STDMETHODIMP CMERORasterDlgClr::ShowColorResDlg(LONG owner, short* result)
{
    return Show(result, [&] {
        // The dialog never reads these flags: it starts from its own choices, and only the word it hands back counts.
        ColorResDlgParams params{.bitsPerPixel = m_values.bitsPerPixel,
                                 .conversionFlags = m_values.ditherFlags << 16 | LOWORD(m_values.paletteFlags),
                                 .shownChoices = m_values.clrResFlags};
        const int code = RunDialog(&RunColorResDlg, owner, params);
        // Constructed outside the test for OK, so that it takes the handle on either outcome. It
        // has to stay alive during TakeConversion, which reads the colors through params.palette.
        const CPalette returned(params.palette);
        if (WasAccepted(code))
            TakeConversion(params, m_values);
        return code;
    });
}

STDMETHODIMP CMERORasterDlgClr::ShowCustomizePaletteDlg(LONG owner, short* result)
{
    return Show(result, [&] {
        using Params = CustomizePaletteDlgParams;
        // Lends the dialog a palette made from userPalette, and must outlive RunDialog.
        const CPalette edited(m_values.userPalette);
        Params params{.palette = edited};
        const int code = RunDialog(&RunCustomizePaletteDlg, owner, params,
                                   Link{&Params::applyWhenExit, m_values.applyPaletteWhenExit});
        // An empty list comes back as no palette, which has no colors.
        const CPalette generated(params.generatedPalette);
        // The outcome goes to generatedPalette; userPalette, from which the dialog started, is not
        // written here.
        if (WasAccepted(code))
            m_values.generatedPalette = GetPaletteColors(generated);
        return code;
    });
}
