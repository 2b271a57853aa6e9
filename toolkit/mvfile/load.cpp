/*
 * Reads image files through the Windows Imaging Component, either for their size and depth alone
 * or for the whole picture. Both exported functions build a Picture, which opens the file, takes
 * its first frame and puts a converter before it if we have no match for its pixel format. From
 * then on m_source and m_format describe the same pixels, and Decode copies them band by band into
 * an Image. LoadFile derives the format that the caller wants from the file's, converts the
 * decoded image if the two differ, and fills the record last.
 */
#include "toolkit/imaging/convert.h"
#include "toolkit/imaging/packed_rows.h"
#include "toolkit/include/mvfile.h"
#include "toolkit/mvfile/wic.h"

#include <climits>
#include <vector>

using namespace imaging;
using namespace toolkit;

namespace {

// The share of the time that goes into decoding when a conversion follows.
constexpr int kDecodingPercent = 70;

// The first picture of a file, in a pixel format that we have.
class Picture
{
public:
    explicit Picture(const wchar_t* name)
    {
        Require(name != nullptr);
        const ComPtr<IWICBitmapDecoder> decoder = Open(name);
        ComPtr<IWICBitmapFrameDecode> frame;
        CheckResult(decoder->GetFrame(0, &frame), kErrorFileRead);
        CheckResult(frame->GetSize(&m_width, &m_height), kErrorFileRead);
        // WIC gives unsigned sizes. The upper limit lets Width and Height return them as int
        // without a change of value.
        Require(m_width > 0 && m_width <= INT_MAX && m_height > 0 && m_height <= INT_MAX, kErrorFileRead);

        GUID id;
        CheckResult(frame->GetPixelFormat(&id), kErrorFileRead);
        // Set before ConvertTo, which reads from m_source and then puts the converter in its
        // place.
        m_source = frame;
        m_format = FindPixelFormat(id);
        if (!m_format)
            ConvertTo(HasTransparency(id) ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR);
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const PixelFormat& GetFormat() const { return *m_format; }

    Image Decode(Progress& progress) const
    {
        Image image(Width(), Height(), m_format->ToFormat());
        if (m_format->HasPalette())
            image.GetPalette() = ReadPalette();

        const std::size_t stride = PackedRowSize(Width(), m_format->bitsPerPixel);
        // One buffer serves all bands, so memory for packed rows does not grow to the size of the
        // picture.
        std::vector<BYTE> band(stride * BandHeight(Height()));
        for (int top = 0; top < Height(); top += BandHeight(Height()))
        {
            progress.Report(top, Height());
            // The last band may be shorter: with bands of 64 rows, a picture of 100 gives 64 and
            // then 36.
            const WICRect rect{0, top, Width(), std::min(BandHeight(Height()), Height() - top)};
            CheckResult(m_source->CopyPixels(&rect, stride, band.size(), band.data()), kErrorFileRead);
            for (int row = 0; row < rect.Height; ++row)
                UnpackRow(image, top + row, &band[row * stride], m_format->bitsPerPixel);
        }
        return image;
    }

private:
    // Only our four decoders ever see the file, whatever other codecs are installed.
    ComPtr<IWICBitmapDecoder> Open(const wchar_t* name) const
    {
        // Tested first, so that a missing file gets its own error and not the general one for
        // opening.
        Require(GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES, kErrorFileNotFound);
        ComPtr<IWICStream> stream;
        CheckResult(m_factory->CreateStream(&stream), kErrorFileOpen);
        CheckResult(stream->InitializeFromFilename(name, GENERIC_READ), kErrorFileOpen);

        char start[4]{};
        ULONG length = 0;
        // The first bytes decide which decoder to create. A very short file yields fewer than
        // four, so only the length actually read is passed on.
        CheckResult(stream->Read(start, sizeof start, &length), kErrorFileRead);
        // Back to the start, because the decoder needs the bytes that were just read.
        CheckResult(stream->Seek({}, STREAM_SEEK_SET, nullptr), kErrorFileRead);
        ComPtr<IWICBitmapDecoder> decoder;
        CheckResult(m_factory->CreateDecoder(ContainerStartingWith({start, length}).id, nullptr, &decoder),
                    kErrorFileFormat);
        CheckResult(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand), kErrorFileRead);
        return decoder;
    }

    // A query that fails counts as no transparency, and the picture is then converted to 24 bits
    // without alpha.
    bool HasTransparency(const GUID& id) const
    {
        ComPtr<IWICComponentInfo> info;
        ComPtr<IWICPixelFormatInfo2> formatInfo;
        BOOL transparent = FALSE;
        return SUCCEEDED(m_factory->CreateComponentInfo(id, &info)) && SUCCEEDED(info.As(&formatInfo)) &&
               SUCCEEDED(formatInfo->SupportsTransparency(&transparent)) && transparent;
    }

    // Changes m_source and m_format together, since Decode unpacks by the one what it copies from
    // the other. GetFormat dereferences m_format, so FindPixelFormat must know each format
    // requested here.
    void ConvertTo(const GUID& id)
    {
        ComPtr<IWICFormatConverter> converter;
        CheckResult(m_factory->CreateFormatConverter(&converter), kErrorFileFormat);
        CheckResult(
            converter->Initialize(m_source.Get(), id, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom),
            kErrorFileFormat);
        m_source = converter;
        m_format = FindPixelFormat(id);
    }

    Palette ReadPalette() const
    {
        ComPtr<IWICPalette> source;
        WICColor colors[Palette::kCapacity];
        UINT count = 0;
        CheckResult(m_factory->CreatePalette(&source), kErrorFileRead);
        CheckResult(m_source->CopyPalette(source.Get()), kErrorFileRead);
        // Asks for as many colours as the pixels can address, 16 for 4 bits, and count receives
        // the number that the file really has.
        CheckResult(source->GetColors(1 << m_format->bitsPerPixel, colors, &count), kErrorFileRead);
        Require(count > 0, kErrorFileRead);

        Palette palette;
        // A WICColor holds alpha, red, green and blue from the top byte down: 0xFF102030 gives red
        // 0x10, green 0x20 and blue 0x30. Alpha is dropped.
        for (const WICColor color : std::span(colors, count))
            palette.Add({static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color)});
        return palette;
    }

    // Declared first and so destroyed last, after the source that it created.
    WicFactory m_factory;
    ComPtr<IWICBitmapSource> m_source;
    const PixelFormat* m_format = nullptr;
    UINT m_width = 0;
    UINT m_height = 0;
};

// Zero bits means the file's own depth. kOrderBgrOrGray stays grey only for a grey file at 16 bits
// or fewer: a grey file of 16 bits loads as grey at depth 0, but as BGR at 24.
Format WantedFormat(const PixelFormat& file, int bitsPerPixel, int order)
{
    const int bits = bitsPerPixel ? bitsPerPixel : file.bitsPerPixel;
    if (order == kOrderBgrOrGray)
        order = file.order == kOrderGray && bits <= 16 ? kOrderGray : kOrderBgr;
    return Format::Of(bits, order);
}

// Grey needs neither a palette nor dithering, so its order is the only flag.
unsigned FlagsFor(const Format& format)
{
    if (format.order == kOrderGray)
        return kConvertOrderGray;
    return kConvertOptimizedPalette | kDitherFloydSteinberg |
           (format.order == kOrderBgr ? kConvertOrderBgr : kConvertOrderRgb);
}

} // namespace

int WINAPI GetFileInfo(const wchar_t* name, FileInfoRecord* info, int infoSize, unsigned /*flags*/, void*)
{
    return Guarded([&] {
        Require(info != nullptr);
        Require(infoSize == sizeof(FileInfoRecord), kErrorStructureSize);
        const Picture picture(name);
        *info = {
            .width = picture.Width(), .height = picture.Height(), .bitsPerPixel = picture.GetFormat().bitsPerPixel};
    });
}

int WINAPI LoadFile(const wchar_t* name, BitmapRecord* record, int recordSize, int bitsPerPixel, int order,
                    int /*option*/, void*)
{
    return Guarded([&] {
        RequireRecord(record, recordSize);
        const Picture picture(name);
        const Format wanted = WantedFormat(picture.GetFormat(), bitsPerPixel, order);
        // Compares whole formats, so the same depth in another order is converted too.
        const bool converts = wanted != picture.GetFormat().ToFormat();

        StatusProgress progress;
        // With a conversion to follow, decoding covers 0 to 70 percent and the conversion the
        // rest; otherwise decoding has the full range.
        progress.BeginPass(0, converts ? kDecodingPercent : 100);
        Image image = picture.Decode(progress);
        progress.BeginPass(kDecodingPercent, 100);
        // The conversion runs before StoreImage is entered, so if it fails the caller's record has
        // not been touched.
        StoreImage(record, converts ? ConvertDepth(image, wanted.bitsPerPixel, FlagsFor(wanted), {}, progress)
                                    : std::move(image));
        progress.Finish();
    });
}
