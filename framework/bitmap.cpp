/*
 * Holds one raster image as a library record, together with its file name and a palette for
 * painting, and runs the library's operations on it. Most effects go through Run, which passes
 * m_record and turns the result code into a bool. Loading and copying first release the old image
 * and then fill the record, while Attach and Detach move records without freeing pixels. The
 * palette is derived from the record, so code that replaces the image or its colours calls
 * RecreatePalette afterwards. Gamma correction and the equalizer with a spare work on a second
 * image and swap records only on success.
 */
#include "framework/bitmap.h"

#include "platform/scoped.h"
#include "platform/ui/application.h"
#include "toolkit/include/mvfile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Callers give rectangles in the picture as shown, while the library wants them as the rows are
// stored. A flipped view can turn top 10 and bottom 30 into, say, 90 and 70, which Normalized puts
// back in order as 70 and 90. Null gives nullopt, which callers treat as no rectangle.
std::optional<CRect> ToStoredOrientation(const BitmapRecord& record, const RECT* shown)
{
    if (!shown)
        return std::nullopt;
    CRect rect = *shown;
    ConvertRectToBitmap(&record, kViewTopLeft, &rect);
    return rect.Normalized();
}

// What makes ConvertColorResolution give an image of more than 8 bits the depth and colour order that this one has.
unsigned FlagsToRestore(const BitmapRecord& record)
{
    // The depth is tested before the order, so a 12-bit image asks for deep gray whatever its
    // order field says.
    if (record.bitsPerPixel == 12)
        return kConvertOrderGray | kConvertDeepGray;
    return record.order == kOrderBgr    ? kConvertOrderBgr
           : record.order == kOrderGray ? kConvertOrderGray
                                        : kConvertOrderRgb;
}

} // namespace

CMVBitmap& CMVBitmap::operator=(const CMVBitmap& other)
{
    // An assignment can't report failure. Assigning from an empty bitmap keeps the old image,
    // since Copy returns before Free; a copy that fails later leaves this object empty.
    if (this != &other)
        Copy(other);
    return *this;
}

bool CMVBitmap::IsValidRecord(const BitmapRecord* record)
{
    return AfxIsValidAddress(record, sizeof(*record), false) && record->HoldsImage();
}

bool CMVBitmap::Create(int bitsPerPixel, int width, int height, int order, COLORREF fill)
{
    Free();
    if (Run(AllocateBitmap, kBitmapRecordSize, kAllocateInMemory, width, height, bitsPerPixel, order, nullptr,
            kViewTopLeft, nullptr, 0) &&
        Run(FillBitmap, fill))
        return true;
    // Reached also when the allocation worked and the fill did not, so the new pixels must be
    // released here.
    Free();
    return false;
}

bool CMVBitmap::Copy(const BitmapRecord* source, const RECT* part)
{
    if (!IsValidRecord(source))
        return false;

    // The source may be our own image, so that is freed last.
    BitmapRecord copy;
    // A null or empty rectangle selects the whole image.
    const auto rect = ToStoredOrientation(*source, part && !IsRectEmpty(part) ? part : nullptr);
    const int result =
        rect ? CopyBitmapRect(&copy, source, kBitmapRecordSize, rect->left, rect->top, rect->Width(), rect->Height())
             : CopyBitmap(&copy, source, kBitmapRecordSize);
    Free();
    // Attach takes over the handle in the local record, so the new pixels belong to this object
    // from here on. The file name went with Free: a copy has none.
    return result == kSuccess && Attach(&copy);
}

bool CMVBitmap::Refill(const BitmapRecord* source)
{
    if (!IsValidRecord(source))
        return false;
    if (!CanRefillFrom(*source))
        return Copy(source);

    std::vector<std::uint8_t> row(source->bytesPerRow);
    const int size = static_cast<int>(row.size());
    for (int y = 0; y < source->height; ++y)
    {
        // A failure halfway leaves new rows above old ones, so the whole picture is copied afresh.
        if (GetBitmapRow(source, y, row.data(), size) != kSuccess ||
            PutBitmapRow(&m_record, y, row.data(), size) != kSuccess)
            return Copy(source);
    }
    m_fileName.clear();
    return true;
}

// Rows carry samples alone: a palette or a region would have to follow them, and those pictures are small.
bool CMVBitmap::CanRefillFrom(const BitmapRecord& source) const
{
    // The row buffer has the source's row length and is written unchanged into our rows, so
    // layout, order and bit range must all agree. Our own record is refused as a source, and
    // Refill then falls back to Copy.
    const BitmapRecord& own = m_record;
    return !IsEmpty() && &source != &own && source.bitsPerPixel > 8 && !HasBitmapRegion(&source) && !HasRegion() &&
           own.width == source.width && own.height == source.height && own.bitsPerPixel == source.bitsPerPixel &&
           own.bytesPerRow == source.bytesPerRow && own.flags == source.flags &&
           own.viewPerspective == source.viewPerspective && own.order == source.order && own.lowBit == source.lowBit &&
           own.highBit == source.highBit;
}

bool CMVBitmap::LoadFile(const std::wstring& name, int option)
{
    Free();
    FileInfoRecord info;
    if (GetFileInfo(name.c_str(), &info, sizeof(info), 0, nullptr) != kSuccess ||
        ::LoadFile(name.c_str(), &m_record, kBitmapRecordSize, 0, kOrderBgrOrGray, option, nullptr) != kSuccess)
        return false;
    // Set only after a successful load, so a failed one leaves the name empty, as Free made it.
    m_fileName = name;
    RecreatePalette();
    return true;
}

bool CMVBitmap::LoadResource(UINT id, HINSTANCE module, int option)
{
    Free();
    if (!module)
        module = AfxGetInstanceHandle();
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP);
    const auto* info =
        static_cast<const BITMAPINFO*>(resource ? LockResource(::LoadResource(module, resource)) : nullptr);
    if (!info)
        return false;

    const BITMAPINFOHEADER& header = info->bmiHeader;
    // A zero biClrUsed means a full table up to 8 bits and none above. An 8-bit picture with a
    // 40-byte header thus has 256 entries of 4 bytes, and its pixels start at 40 + 1024 = 1064.
    const DWORD colors = header.biClrUsed ? header.biClrUsed : header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
    const BYTE* bits = reinterpret_cast<const BYTE*>(info) + header.biSize + colors * sizeof(RGBQUAD);

    // ConvertFromDib is passed no load option, so the default carries it for this one call and is
    // put back on every way out.
    int savedOption = 0;
    GetDefaultLoadOption(&savedOption);
    SetDefaultLoadOption(option);
    const ScopeExit restore([&] { SetDefaultLoadOption(savedOption); });
    return Run(ConvertFromDib, kBitmapRecordSize, info, bits);
}

void CMVBitmap::Free()
{
    if (!IsEmpty())
        FreeBitmap(&m_record);
    // Must follow FreeBitmap: it clears the record, and with it the only handle to the pixels.
    Detach();
}

bool CMVBitmap::Attach(const BitmapRecord* record, BitmapRecord* previous)
{
    // The new record is copied before anything is cleared. A failure therefore changes nothing,
    // and `record` may even be our own or the same as `previous`.
    BitmapRecord shared;
    if (!record || CopyBitmapRecord(&shared, record, kBitmapRecordSize) != kSuccess)
        return false;
    Detach(previous);
    m_record = shared;
    RecreatePalette();
    return true;
}

void CMVBitmap::Detach(BitmapRecord* out)
{
    if (out)
        CopyBitmapRecord(out, &m_record, kBitmapRecordSize);
    m_record = {};
    m_fileName.clear();
    m_palette.Reset();
}

bool CMVBitmap::Paint(const CDC& dc, const RECT* source, const RECT* sourceClip, const RECT* destination,
                      const RECT* destinationClip, bool background) const
{
    if (IsEmpty())
        return false;
    SetPaintFlags(kPaintSmoothScaling, kPaintSmoothScaling);
    const ScopeExit restoreFlags([] { SetPaintFlags(kPaintSmoothScaling, 0); });
    const auto palette = SelectPalette(dc, background);

    // These locals must live until the paint call, which gets pointers into them.
    const auto from = ToStoredOrientation(m_record, source);
    const auto clip = ToStoredOrientation(m_record, sourceClip);
    const auto paint = m_paintInRegion && HasRegion() ? PaintBitmapRegion : PaintBitmap;
    return paint(dc, &m_record, from ? &*from : nullptr, clip ? &*clip : nullptr, destination, destinationClip,
                 SRCCOPY) == kSuccess;
}

CMVBitmap::PaletteSelection CMVBitmap::SelectPalette(const CDC& dc, bool background) const
{
    // A 1-bit image gets a new palette for each paint. Others get one only on a palette device
    // when none is kept; otherwise the kept palette is selected. The returned object owns the new
    // one and holds it as long as the selection lasts.
    const bool needsFresh = m_record.bitsPerPixel == 1 || (dc.IsPaletteDevice() && !m_palette);
    return {dc, CPalette(needsFresh ? CreatePaintPalette(dc, &m_record) : nullptr), m_palette, background};
}

void CMVBitmap::RecreatePalette()
{
    m_palette.Reset(IsEmpty() ? nullptr : CreatePaintPalette(CClientDC(nullptr), &m_record));
}

CRgn CMVBitmap::GetRegion(const RegionTransform& transform) const
{
    HRGN region = nullptr;
    // When the library fails, the result is an empty CRgn, so callers test it before use.
    return CRgn(GetBitmapRegionHandle(&m_record, &transform, &region) == kSuccess ? region : nullptr);
}

bool CMVBitmap::SetRegion(HRGN region, int mode, const RegionTransform& transform)
{
    return Run(SetBitmapRegionHandle, &transform, region, mode);
}

bool CMVBitmap::SetRegionFromColor(COLORREF color, int mode)
{
    return Run(SetBitmapRegionFromColor, color, mode);
}

bool CMVBitmap::SetPixel(int row, int column, COLORREF color)
{
    // The first call rewrites row and column in place, and the second reads them afterwards; &&
    // guarantees that order.
    return Run(ConvertPointToBitmap, kViewTopLeft, &row, &column) && Run(SetPixelColor, row, column, color);
}

bool CMVBitmap::ReplaceColor(COLORREF from, COLORREF to)
{
    if (IsEmpty())
        return false;
    if (from == CLR_INVALID)
        return true;
    // The pixels of the old colour become the region, which confines the fill to them. The region
    // is then removed even if the fill failed, so one set earlier does not survive this call.
    const bool replaced = SetRegionFromColor(from, kRegionSet) && Run(FillBitmap, to);
    SetRegion(nullptr, kRegionSet);
    return replaced;
}

bool CMVBitmap::BalanceColors(const BalanceRow& red, const BalanceRow& green, const BalanceRow& blue)
{
    return Run(::BalanceColors, &red, &green, &blue);
}

bool CMVBitmap::ColoredGray(int red, int green, int blue, int redGray, int greenGray, int blueGray)
{
    return Run(ConvertToColoredGray, red, green, blue, redGray, greenGray, blueGray);
}

bool CMVBitmap::RemapHue(const int* mask, const int* hue, const int* saturation, const int* value, int length)
{
    return Run(::RemapHue, mask, hue, saturation, value, length);
}

bool CMVBitmap::LocalHistoEqualize(int width, int height, int xExtension, int yExtension, int colorSpace, int smooth)
{
    return Run(::LocalHistoEqualize, width, height, xExtension, yExtension, colorSpace, smooth);
}

bool CMVBitmap::LocalHistoEqualize(int width, int height, int xExtension, int yExtension, int colorSpace, int smooth,
                                   CMVBitmap& spare)
{
    // The first time, the spare takes pixels of this image's size and kind, as the plain way would take a new result.
    const bool fits = spare.CanRefillFrom(m_record) || (m_record.bitsPerPixel > 8 && !HasRegion() &&
                                                        spare.Copy(&m_record) && spare.CanRefillFrom(m_record));
    // An image of 8 bits or fewer, one with a region, or a failed copy ends up here and is
    // equalized without the spare.
    if (!fits)
        return LocalHistoEqualize(width, height, xExtension, yExtension, colorSpace, smooth);
    if (LocalHistoEqualizeInto(&m_record, &spare.m_record, width, height, xExtension, yExtension, colorSpace, smooth) !=
        kSuccess)
        return false;
    // Only the records change places, so each object must rebuild its palette for the image it now
    // holds. Neither image is the content of a file any more, hence the cleared names.
    std::swap(m_record, spare.m_record);
    m_fileName.clear();
    spare.m_fileName.clear();
    RecreatePalette();
    spare.RecreatePalette();
    return true;
}

bool CMVBitmap::IntensityDetect(int low, int high, COLORREF inColor, COLORREF outColor, int channel)
{
    return Run(DetectIntensity, low, high, inColor, outColor, channel);
}

bool CMVBitmap::Halftone(int type, int angle, int dimension, BitmapList userImages)
{
    return Run(::Halftone, type, angle, dimension, userImages);
}

bool CMVBitmap::ColorRes(int bitsPerPixel, unsigned flags, HPALETTE palette, int entries)
{
    return Run(ConvertColorResolution, &m_record, kBitmapRecordSize, bitsPerPixel, flags, nullptr, palette, entries,
               nullptr, nullptr);
}

bool CMVBitmap::GammaAdjust(int red, int green, int blue)
{
    // A palette image is corrected through its palette. Merged planes would have to find a palette again, chosen for
    // the whole picture, and that moves the colours outside the region as well.
    //
    // The planes of a 24-bit picture are its three channels as they are, each corrected inside the region, and merge
    // back into the same 24 bits. Correcting the channels in place gives those pixels without making four images and
    // going over the picture five times: on 12 megapixels that was nine tenths of the time.
    if (CorrectsGammaInPlace(m_record.bitsPerPixel))
    {
        if (!Run(GammaCorrectChannels, red, green, blue))
            return false;
        m_fileName.clear();
        RecreatePalette();
        return true;
    }

    CMVBitmap corrected;
    // From here until the swap m_record is only read, so each early return leaves the picture as
    // it was.
    if (!corrected.MergeCorrectedPlanes(m_record, red, green, blue))
        return false;
    // The swap replaces the whole record, so the region has to be carried over to the corrected
    // image first.
    if (HasRegion())
    {
        const CRgn region = GetRegion();
        if (!region || !corrected.SetRegion(region, kRegionSet))
            return false;
    }
    // A 16-bit picture in BGR order, for instance, is converted back with 16 and kConvertOrderBgr.
    if (!corrected.ColorRes(m_record.bitsPerPixel, FlagsToRestore(m_record), nullptr, 0))
        return false;

    // The old image now sits in the local object, whose destructor frees it.
    std::swap(m_record, corrected.m_record);
    m_fileName.clear();
    RecreatePalette();
    return true;
}

int CMVBitmap::GammaAdjustPasses(int bitsPerPixel)
{
    // In place; or split, three planes, merge, and back to the depth.
    return CorrectsGammaInPlace(bitsPerPixel) ? 1 : 6;
}

bool CMVBitmap::CorrectsGammaInPlace(int bitsPerPixel)
{
    return bitsPerPixel <= 8 || bitsPerPixel == 24;
}

// Call it on an empty object: nothing here frees an image already held before the merge writes
// m_record.
bool CMVBitmap::MergeCorrectedPlanes(const BitmapRecord& source, int red, int green, int blue)
{
    std::array<BitmapRecord, kColorPlaneCount> planes;
    // Set up before the split, so that planes are freed after a failure at any step; those that
    // were never filled are skipped.
    const ScopeExit freePlanes([&] {
        for (BitmapRecord& plane : planes)
        {
            if (plane.HoldsImage())
                FreeBitmap(&plane);
        }
    });
    // The planes come in the order blue, green, red, so the gammas are applied in reverse of the
    // parameters.
    return SplitColorPlanes(&source, planes.data(), kBitmapRecordSize, 0) == kSuccess &&
           GammaCorrectPlane(&planes[0], blue) == kSuccess && GammaCorrectPlane(&planes[1], green) == kSuccess &&
           GammaCorrectPlane(&planes[2], red) == kSuccess &&
           Run(MergeColorPlanes, planes.data(), kBitmapRecordSize, 0u);
}
