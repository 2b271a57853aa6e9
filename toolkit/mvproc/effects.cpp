// The effects' exports. A status callback may change whatever the caller passed, so each algorithm takes what it needs
// of it before its first report.

#include "toolkit/common/operation.h"
#include "toolkit/imaging/effects/detect.h"
#include "toolkit/imaging/effects/equalize.h"
#include "toolkit/imaging/effects/halftone.h"
#include "toolkit/imaging/effects/hue.h"
#include "toolkit/imaging/effects/mixer.h"
#include "toolkit/imaging/effects/tone.h"
#include "toolkit/include/mvproc.h"

using imaging::Image;
using imaging::Progress;
using imaging::Require;
using toolkit::ChangeByReplacing;
using toolkit::ChangeInPlace;

namespace {

// Shared by the exports that take a single number: each supplies its effect as a function pointer,
// and the value is passed on unchanged.
int ChangeByValue(BitmapRecord* record, void (*effect)(Image&, int, Progress&), int value)
{
    return ChangeInPlace(record, [&](Image& image, Progress& progress) { effect(image, value, progress); });
}

// Turns one caller's row into the shares of red, green and blue that BalanceColors takes.
imaging::PerChannel<double> SharesOf(const BalanceRow* row)
{
    Require(row != nullptr);
    // The size field is checked before the shares are read, so a caller built with another layout
    // of the row is refused rather than misread.
    Require(row->size == sizeof(BalanceRow), kErrorStructureSize);
    return {row->toRed, row->toGreen, row->toBlue};
}

std::span<const int> TableOf(const int* entries, int length)
{
    // The length must be tested while it is still signed; cast to size_t, -1 would become an
    // enormous span.
    Require(entries != nullptr && length > 0);
    return {entries, static_cast<std::size_t>(length)};
}

Image HalftoneWithList(const Image& image, int dimension, BitmapList list, Progress& progress)
{
    const int needed = imaging::HalftoneImageCount(dimension);
    int count = 0;
    // The count is looked at only if the call succeeded. A longer list is accepted: if 4 images
    // are needed and the list has 6, items 0 to 3 are used.
    Require(GetBitmapListCount(list, &count) == kSuccess && count >= needed);

    // The locks stay in this vector until the halftone is finished, because tones holds only
    // pointers to the images they give.
    std::vector<toolkit::LockedImage> locks;
    std::vector<const Image*> tones;
    for (int index = 0; index < needed; ++index)
    {
        BitmapRecord record;
        // A failure on any item throws, and the locks taken so far are released as the vector is
        // destroyed.
        toolkit::Check(GetBitmapListItem(list, index, &record));
        tones.push_back(&*locks.emplace_back(&record));
    }
    return imaging::HalftoneWithImages(image, dimension, tones, progress);
}

} // namespace

int WINAPI ChangeBrightness(BitmapRecord* record, int change)
{
    // The qualification matters here and in the exports below: without it the name would mean the
    // export itself, not the effect.
    return ChangeByValue(record, imaging::ChangeBrightness, change);
}

int WINAPI ChangeContrast(BitmapRecord* record, int change)
{
    return ChangeByValue(record, imaging::ChangeContrast, change);
}

int WINAPI ChangeHistoContrast(BitmapRecord* record, int change)
{
    return ChangeByValue(record, imaging::ChangeHistoContrast, change);
}

int WINAPI ChangeHue(BitmapRecord* record, int angle)
{
    return ChangeByValue(record, imaging::ChangeHue, angle);
}

int WINAPI ChangeSaturation(BitmapRecord* record, int change)
{
    return ChangeByValue(record, imaging::ChangeSaturation, change);
}

int WINAPI Solarize(BitmapRecord* record, int threshold)
{
    return ChangeByValue(record, imaging::Solarize, threshold);
}

int WINAPI Posterize(BitmapRecord* record, int levels)
{
    return ChangeByValue(record, imaging::Posterize, levels);
}

int WINAPI GammaCorrectPlane(BitmapRecord* plane, int gammaTimes100)
{
    // The gamma goes on as the integer it came as; nothing is divided by 100 here.
    return ChangeByValue(plane, imaging::CorrectGamma, gammaTimes100);
}

int WINAPI GammaCorrectChannels(BitmapRecord* record, int red, int green, int blue)
{
    return ChangeInPlace(
        record, [=](Image& image, Progress& progress) { imaging::CorrectGammas(image, red, green, blue, progress); });
}

int WINAPI BalanceColors(BitmapRecord* record, const BalanceRow* red, const BalanceRow* green, const BalanceRow* blue)
{
    return ChangeInPlace(record, [&](Image& image, Progress& progress) {
        // The rows are checked in the order red, green, blue, before the effect is called, so a
        // bad row throws with the image's pixels still untouched by it.
        imaging::BalanceColors(image, {SharesOf(red), SharesOf(green), SharesOf(blue)}, progress);
    });
}

int WINAPI ConvertToGrayScale(BitmapRecord* record, int red, int green, int blue)
{
    // The plain grey conversion is the colored one with zero for redGray, greenGray and blueGray,
    // so a change to that path changes both exports.
    return ConvertToColoredGray(record, red, green, blue, 0, 0, 0);
}

int WINAPI ConvertToColoredGray(BitmapRecord* record, int red, int green, int blue, int redGray, int greenGray,
                                int blueGray)
{
    return ChangeInPlace(record, [&](Image& image, Progress& progress) {
        imaging::ConvertToGray(image, {red, green, blue}, {redGray, greenGray, blueGray}, progress);
    });
}

int WINAPI DetectIntensity(BitmapRecord* record, int low, int high, COLORREF inColor, COLORREF outColor, int channel)
{
    return ChangeInPlace(record, [&](Image& image, Progress& progress) {
        // Both colors come in as COLORREF and are converted before the effect sees them.
        imaging::DetectIntensity(image, low, high, imaging::FromColorRef(inColor), imaging::FromColorRef(outColor),
                                 channel, progress);
    });
}

int WINAPI RemapIntensity(BitmapRecord* record, const int* table, int length, int channel)
{
    return ChangeInPlace(record, [&](Image& image, Progress& progress) {
        // The span views the caller's own array without copying it, so the table must stay valid
        // while the effect reads it.
        imaging::RemapIntensity(image, TableOf(table, length), channel, progress);
    });
}

int WINAPI RemapHue(BitmapRecord* record, const int* mask, const int* hue, const int* saturation, const int* value,
                    int length)
{
    return ChangeInPlace(record, [&](Image& image, Progress& progress) {
        // One length serves all four tables, so each array must have at least that many entries.
        // None of them is optional: a null one throws before the effect starts.
        const imaging::HueTables tables{TableOf(mask, length), TableOf(hue, length), TableOf(saturation, length),
                                        TableOf(value, length)};
        imaging::RemapHue(image, tables, progress);
    });
}

int WINAPI LocalHistoEqualize(BitmapRecord* record, int width, int height, int xExtension, int yExtension,
                              int colorSpace, int smooth)
{
    // The effect reads a const image and returns a new one, unlike the effects above, which alter
    // the image they are given.
    return ChangeByReplacing(record, [&](const Image& image, Progress& progress) {
        return imaging::EqualizeLocally(image, {width, height, xExtension, yExtension, colorSpace, smooth}, progress);
    });
}

int WINAPI LocalHistoEqualizeInto(const BitmapRecord* source, BitmapRecord* result, int width, int height,
                                  int xExtension, int yExtension, int colorSpace, int smooth)
{
    return toolkit::Guarded([&] {
        const toolkit::LockedImage image(source);
        const toolkit::LockedImage into(result);
        // The result must already be a bitmap with the same view as the source, since the effect
        // writes into it and no new bitmap is made.
        Require(into->View() == image->View());
        toolkit::StatusProgress progress;
        imaging::EqualizeLocally(*image, {width, height, xExtension, yExtension, colorSpace, smooth}, *into, progress);
        // Reached only if the effect did not throw, so a failed run is not reported as finished.
        progress.Finish();
    });
}

int WINAPI Halftone(BitmapRecord* record, int type, int angle, int dimension, BitmapList userImages)
{
    // User images take a separate path, which returns a new image and ignores the angle. The other
    // types work in place and ignore the list.
    if (type == kHalftoneUserImages)
    {
        return ChangeByReplacing(record, [&](const Image& image, Progress& progress) {
            return HalftoneWithList(image, dimension, userImages, progress);
        });
    }
    return ChangeInPlace(
        record, [&](Image& image, Progress& progress) { imaging::Halftone(image, type, angle, dimension, progress); });
}
