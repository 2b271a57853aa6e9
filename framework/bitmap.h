#pragma once

#include "platform/ui/gdi.h"
#include "toolkit/include/mvproc.h"

#include <string>

// One image of the raster kernel, with the palette that painting it needs and one method an effect.
//
// The object frees the image it holds. One that only shares an image, through Attach, must Detach it before it is
// destroyed and before the owner frees the pixels. Every operation says whether it succeeded; a caller that needs
// the library's code calls the library itself.
class CMVBitmap
{
public:
    // Keeps the image's palette selected into a device until the scope ends.
    class [[nodiscard]] PaletteSelection
    {
    public:
        PaletteSelection(const CDC& dc, CPalette created, HPALETTE own, bool background)
            : m_created(std::move(created)), m_selection(dc, m_created ? m_created.Get() : own, background)
        {
        }

    private:
        CPalette m_created;
        CPaletteSelection m_selection;
    };

    CMVBitmap() = default;
    CMVBitmap(const CMVBitmap&) = delete;
    CMVBitmap& operator=(const CMVBitmap& other);
    ~CMVBitmap() { Free(); }

    static bool IsValidRecord(const BitmapRecord* record);

    bool IsEmpty() const { return !m_record.HoldsImage(); }
    BitmapRecord* Record() { return &m_record; }
    const BitmapRecord* Record() const { return &m_record; }
    const std::wstring& GetFileName() const { return m_fileName; }
    int GetDisplayWidth() const { return m_record.IsTransposed() ? m_record.height : m_record.width; }
    int GetDisplayHeight() const { return m_record.IsTransposed() ? m_record.width : m_record.height; }

    // Getting an image. A failure leaves the object empty, except that a source without an image changes nothing.
    bool Create(int bitsPerPixel, int width, int height, int order, COLORREF fill);
    bool Copy(const BitmapRecord* source, const RECT* part = nullptr);
    bool Copy(const CMVBitmap& source, const RECT* part = nullptr) { return Copy(&source.m_record, part); }
    bool Assign(const BitmapRecord* source) { return Copy(source); }
    // Assign, into the pixels held already when they are of the source's size and kind: a big picture then takes no
    // fresh memory, whose first touch costs more than the copy itself.
    bool Refill(const BitmapRecord* source);
    bool LoadFile(const std::wstring& name, int option);
    bool LoadResource(UINT id, HINSTANCE module, int option);
    void Free();

    // Shares the record's image. The one held before goes to `previous`, or is forgotten without being freed.
    bool Attach(const BitmapRecord* record, BitmapRecord* previous = nullptr);
    // Hands the image out, or forgets it without freeing it.
    void Detach(BitmapRecord* out = nullptr);

    // The source rectangles are in the picture as shown; null means all of it, or no clipping.
    bool Paint(const CDC& dc, const RECT* source, const RECT* sourceClip, const RECT* destination,
               const RECT* destinationClip, bool background) const;
    PaletteSelection SelectPalette(const CDC& dc, bool background) const;
    HPALETTE GetPalette() const { return m_palette; }
    void RecreatePalette();

    bool SetPaintInRegion(bool on) { return std::exchange(m_paintInRegion, on); }
    bool GetRegionFrame() const { return m_regionFrame; }
    bool SetRegionFrame(bool on) { return std::exchange(m_regionFrame, on); }

    bool HasRegion() const { return HasBitmapRegion(&m_record); }
    CRgn GetRegion(const RegionTransform& transform = {}) const;
    bool SetRegion(HRGN region, int mode, const RegionTransform& transform = {});
    bool SetRegionFromColor(COLORREF color, int mode);

    // Row and column are those of the picture as shown.
    bool SetPixel(int row, int column, COLORREF color);
    // A `from` of CLR_INVALID changes nothing.
    bool ReplaceColor(COLORREF from, COLORREF to);

    bool ChangeBrightness(int change) { return Run(::ChangeBrightness, change); }
    bool ChangeContrast(int change) { return Run(::ChangeContrast, change); }
    bool HistoContrast(int change) { return Run(ChangeHistoContrast, change); }
    bool ChangeHue(int angle) { return Run(::ChangeHue, angle); }
    bool ChangeSaturation(int change) { return Run(::ChangeSaturation, change); }
    bool Solarize(int threshold) { return Run(::Solarize, threshold); }
    bool Posterize(int levels) { return Run(::Posterize, levels); }
    bool ChangeIntensity(int tenthsOfPercent) { return Run(::ChangeIntensity, tenthsOfPercent); }
    bool GammaCorrect(int gammaTimes100) { return Run(::GammaCorrect, gammaTimes100); }
    bool GrayScale(int red, int green, int blue) { return Run(ConvertToGrayScale, red, green, blue); }
    bool RemapIntensity(const int* table, int length, int channel)
    {
        return Run(::RemapIntensity, table, length, channel);
    }
    bool BalanceColors(const BalanceRow& red, const BalanceRow& green, const BalanceRow& blue);
    bool ColoredGray(int red, int green, int blue, int redGray, int greenGray, int blueGray);
    bool RemapHue(const int* mask, const int* hue, const int* saturation, const int* value, int length);
    bool LocalHistoEqualize(int width, int height, int xExtension, int yExtension, int colorSpace, int smooth);
    // The same, written into the spare's pixels when they are of this image's size and kind, which then become this
    // one's, and this one's the spare's: equalizing again and again takes no fresh memory.
    bool LocalHistoEqualize(int width, int height, int xExtension, int yExtension, int colorSpace, int smooth,
                            CMVBitmap& spare);
    bool IntensityDetect(int low, int high, COLORREF inColor, COLORREF outColor, int channel);
    bool Halftone(int type, int angle, int dimension, BitmapList userImages);
    bool ColorRes(int bitsPerPixel, unsigned flags, HPALETTE palette, int entries);

    // A gamma x 100 for each channel. A failure leaves the image as it was, but for a stop request in the middle of a
    // correction in place (a palette or a 24-bit picture), which leaves it half corrected.
    bool GammaAdjust(int red, int green, int blue);
    // The library calls that GammaAdjust makes on an image of this depth, each reporting its progress from 0 to 100.
    static int GammaAdjustPasses(int bitsPerPixel);

private:
    template <class Operation, class... Arguments>
    bool Run(Operation operation, Arguments... arguments)
    {
        return operation(&m_record, arguments...) == kSuccess;
    }

    bool CanRefillFrom(const BitmapRecord& source) const;
    // A palette picture, through its palette, and a 24-bit one, whose planes are its channels as they are.
    static bool CorrectsGammaInPlace(int bitsPerPixel);
    bool MergeCorrectedPlanes(const BitmapRecord& source, int red, int green, int blue);

    BitmapRecord m_record;
    std::wstring m_fileName;
    CPalette m_palette;
    bool m_paintInRegion = false;
    bool m_regionFrame = false;
};
