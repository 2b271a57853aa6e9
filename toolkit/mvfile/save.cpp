/*
 * Saves a bitmap to an image file through the Windows Imaging Component. The name's extension
 * picks the container, and the container and image together pick the pixel format, which the
 * encoder may still turn down. Rows are then copied as the picture is shown, converted, packed and
 * handed to the encoder in bands. All of this goes to a temporary file, which takes the target's
 * place only after the frame and then the encoder have been committed. A failed check throws, so a
 * failure before that last step leaves an existing target as it was.
 */
#include "toolkit/imaging/orientation.h"
#include "toolkit/imaging/packed_rows.h"
#include "toolkit/include/mvfile.h"
#include "toolkit/mvfile/wic.h"

#include <array>
#include <span>
#include <string>
#include <vector>

using namespace imaging;
using namespace toolkit;

namespace {

// A file beside the target that takes the target's place once it is complete, and is deleted otherwise.
class PendingFile
{
public:
    explicit PendingFile(const wchar_t* target)
        : m_target(target), m_name(m_target + L'.' + std::to_wstring(GetCurrentThreadId()) + L".tmp")
    {
        // For "a.png" on thread 1234 the name is "a.png.1234.tmp". CREATE_NEW fails if that file
        // exists; the constructor then throws, the destructor does not run, and the file found
        // there is not deleted.
        const HANDLE file =
            CreateFileW(m_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        Require(file != INVALID_HANDLE_VALUE, kErrorFileOpen);
        // The handle shares nothing, so it has to be closed before the encoder's stream can open
        // the file by name.
        CloseHandle(file);
    }
    // A copy would delete the same file a second time, perhaps while the first owner still needs
    // it.
    PendingFile(const PendingFile&) = delete;
    // After a successful Commit nothing bears this name any more, so the call finds nothing to
    // delete.
    ~PendingFile() { DeleteFileW(m_name.c_str()); }

    const wchar_t* Name() const { return m_name.c_str(); }

    void Commit() const
    {
        // Both names lie in one directory, so this is a rename within a volume; the flags would
        // not permit a copy to another one.
        Require(MoveFileExW(m_name.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
                kErrorFileWrite);
    }

private:
    // Must stay declared before m_name, whose initializer reads it.
    std::wstring m_target;
    std::wstring m_name;
};

// Whether the file's pixels can show all that the image's do.
bool Holds(const PixelFormat& file, const Image& image)
{
    const Format& format = image.GetFormat();
    const Format fileFormat = file.ToFormat();
    switch (fileFormat.GetLayout())
    {
    case Layout::Indexed:
        // Without a palette of its own, the file shows index n as step n of an even grey ramp, so
        // the image's palette must be exactly that ramp.
        return format.IsIndexed() && format.bitsPerPixel <= file.bitsPerPixel &&
               (file.HasPalette() || image.GetPalette() == Palette::GrayRamp(file.bitsPerPixel));
    case Layout::Gray:
    case Layout::Packed: return format.GetLayout() == fileFormat.GetLayout();
    default:
        // Deep grey is refused even though its 16 bits are fewer than 24, since bit counts alone
        // would let it lose precision. Comparing the two bools with <= refuses just one case: an
        // image with alpha in a file without.
        return !format.IsDeepGray() && format.bitsPerPixel <= file.bitsPerPixel &&
               format.HasAlpha() <= fileFormat.HasAlpha();
    }
}

// The smallest pixel that loses nothing; failing that, one that at least keeps grey and colour apart.
const PixelFormat& ChoosePixelFormat(const Container& container, const Image& image)
{
    // The container lists its formats from smallest to largest, so the first that holds the image
    // is the smallest. The pointer is used without a test, so each listed format must also be in
    // the table that FindPixelFormat searches.
    for (const GUID* id : container.pixelFormats)
        if (Holds(*FindPixelFormat(*id), image))
            return *FindPixelFormat(*id);
    // This compares addresses, not GUID values; the lists hold the address of this same object.
    const bool writesGray = std::ranges::count(container.pixelFormats, &GUID_WICPixelFormat8bppGray) != 0;
    // Reached, for example, by a 48-bit image saved as JPEG, which becomes 24-bit, or by an image
    // with alpha saved as BMP, which loses it.
    return *FindPixelFormat(image.IsGray() && writesGray ? GUID_WICPixelFormat8bppGray : GUID_WICPixelFormat24bppBGR);
}

// Gives the rows of the picture as it is shown, in a file's pixel format.
class ShownRows
{
public:
    ShownRows(const Image& image, const PixelFormat& file, int width)
        : m_image(image), m_file(file), m_shown(width, 1, image.GetFormat()), m_converted(width, 1, file.ToFormat()),
          m_pixels(width)
    {
        // Gives the one-row copy the image's colors, so that reading its indices as pixels yields
        // the right ones.
        m_shown.GetPalette() = image.GetPalette();
    }

    void Pack(int y, BYTE* packed)
    {
        CopyShownRow(m_image, y, m_shown.Row(0));
        // Indices go unchanged to a file with a palette, and so do pixels whose format already
        // matches. An indexed image bound for a grey file must not take this way, as its indices
        // have to be looked up first.
        if (m_file.HasPalette() || (!m_shown.GetFormat().IsIndexed() && m_shown.GetFormat() == m_converted.GetFormat()))
            return PackRow(m_shown, 0, packed, m_file.bitsPerPixel);

        m_shown.Read(0, 0, m_pixels);
        // Files with a palette have returned above, so an indexed format here means grey of 8 bits
        // or fewer. The loop writes one byte per pixel, which fits 8-bit grey, the only such
        // format that the containers list.
        if (m_converted.GetFormat().IsIndexed())
            std::ranges::transform(m_pixels, packed, [](Pixel gray) { return Narrow(gray.g); });
        else
        {
            m_converted.Write(0, 0, m_pixels);
            PackRow(m_converted, 0, packed, m_file.bitsPerPixel);
        }
    }

private:
    const Image& m_image;
    const PixelFormat& m_file;
    Image m_shown;
    Image m_converted;
    std::vector<Pixel> m_pixels;
};

void WritePalette(const WicFactory& factory, IWICBitmapFrameEncode& frame, const Image& image)
{
    // Every index of the depth gets an entry, so that none in the file points past its palette.
    std::vector<WICColor> colors(1 << image.GetFormat().bitsPerPixel);
    for (std::size_t index = 0; index < colors.size(); ++index)
    {
        const Rgb color = image.GetPalette()[index];
        // The top byte makes the entry opaque: red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
        colors[index] = 0xFF000000 | color.r << 16 | color.g << 8 | color.b;
    }
    ComPtr<IWICPalette> palette;
    CheckResult(factory->CreatePalette(&palette), kErrorFileWrite);
    CheckResult(palette->InitializeCustom(colors.data(), colors.size()), kErrorFileWrite);
    CheckResult(frame.SetPalette(palette.Get()), kErrorFileWrite);
}

// An encoder that lacks a pixel format names another.
const PixelFormat& Negotiate(IWICBitmapFrameEncode& frame, const PixelFormat& wanted)
{
    // SetPixelFormat overwrites its argument with the format the encoder will really use, hence
    // the copy.
    GUID id = wanted.id;
    CheckResult(frame.SetPixelFormat(&id), kErrorFileWrite);
    if (id == wanted.id)
        return wanted;
    // Its choice might cut 16-bit grey to 8 bits.
    Require(wanted.order == kOrderGray || wanted.HasPalette(), kErrorFileWrite);
    // The second request is for color without a palette, so if it is refused too, the check above
    // throws; there is at most one retry.
    return Negotiate(
        frame, *FindPixelFormat(wanted.bitsPerPixel > 8 ? GUID_WICPixelFormat48bppRGB : GUID_WICPixelFormat24bppBGR));
}

// Some encoders store 16-bit samples as they find them in memory, byte for byte, instead of in the file's order; their
// own decoder then reads them back swapped. One pixel, written and read back, tells whether this one does.
bool SwapsDeepSamples(const WicFactory& factory, const Container& container, const PixelFormat& format)
{
    // Up to 16 bits, only grey goes on to the probe. With the next test, that leaves 16-bit grey
    // and the 48-bit and 64-bit formats, whose samples are 16 bits each.
    if (format.bitsPerPixel <= 16 && format.order != kOrderGray)
        return false;
    if (format.bitsPerPixel != 16 && format.bitsPerPixel != 48 && format.bitsPerPixel != 64)
        return false;

    std::array<BYTE, 4096> file{};
    // The two bytes of each sample differ, so a swap shows: 0x0102 comes back as 0x0201.
    const std::array<WORD, 4> written{0x0102, 0x0304, 0x0506, 0x0708};
    std::array<WORD, 4> read{};
    const UINT size = format.bitsPerPixel / 8;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IWICStream> input;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> decoded;
    GUID id = format.id;
    GUID readId{};
    // Each step needs the objects made by those before it, and the chain stops at the first
    // failure. A failed probe counts as no swap instead of failing the save. Both format checks
    // matter, since bytes in a substituted format would prove nothing.
    const bool probed =
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(file.data(), file.size())) &&
        SUCCEEDED(factory->CreateEncoder(container.id, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(1, 1)) && SUCCEEDED(frame->SetPixelFormat(&id)) && id == format.id &&
        SUCCEEDED(
            frame->WritePixels(1, size, size, const_cast<BYTE*>(reinterpret_cast<const BYTE*>(written.data())))) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit()) && SUCCEEDED(factory->CreateStream(&input)) &&
        SUCCEEDED(input->InitializeFromMemory(file.data(), file.size())) &&
        SUCCEEDED(factory->CreateDecoder(container.id, nullptr, &decoder)) &&
        SUCCEEDED(decoder->Initialize(input.Get(), WICDecodeMetadataCacheOnDemand)) &&
        SUCCEEDED(decoder->GetFrame(0, &decoded)) && SUCCEEDED(decoded->GetPixelFormat(&readId)) && readId == id &&
        SUCCEEDED(decoded->CopyPixels(nullptr, size, size, reinterpret_cast<BYTE*>(read.data())));
    return probed && read[0] == 0x0201;
}

void SwapSamples(std::span<BYTE> band)
{
    // Swaps bytes in pairs: 01 02 03 04 becomes 02 01 04 03. An odd last byte would stay as it is.
    for (std::size_t index = 0; index + 1 < band.size(); index += 2)
        std::swap(band[index], band[index + 1]);
}

void WriteFrame(const WicFactory& factory, IWICBitmapFrameEncode& frame, const Container& container, const Image& image,
                Progress& progress)
{
    const Rect bounds = Orientation(image).ShownBounds();
    CheckResult(frame.SetSize(bounds.Width(), bounds.Height()), kErrorFileWrite);
    const PixelFormat& format = Negotiate(frame, ChoosePixelFormat(container, image));
    // The palette goes in once the pixel format is settled and before any pixels are written.
    if (format.HasPalette())
        WritePalette(factory, frame, image);

    // Probed with the negotiated format, not the one first chosen, and just once per frame.
    const bool swaps = SwapsDeepSamples(factory, container, format);
    ShownRows rows(image, format, bounds.Width());
    const std::size_t stride = PackedRowSize(bounds.Width(), format.bitsPerPixel);
    const int bandHeight = BandHeight(bounds.Height());
    std::vector<BYTE> band(stride * bandHeight);
    for (int top = 0; top < bounds.Height(); top += bandHeight)
    {
        progress.Report(top, bounds.Height());
        // The last band may be shorter: 1080 rows make bands of 11, of which 98 are full and the
        // last holds 2.
        const int count = std::min(bandHeight, bounds.Height() - top);
        for (int row = 0; row < count; ++row)
            rows.Pack(top + row, &band[row * stride]);
        // Only the rows packed in this round are swapped; the next round packs over them, so no
        // sample is swapped twice.
        if (swaps)
            SwapSamples(std::span(band).first(count * stride));
        CheckResult(frame.WritePixels(count, stride, count * stride, band.data()), kErrorFileWrite);
    }
    CheckResult(frame.Commit(), kErrorFileWrite);
}

void Encode(const wchar_t* name, const Container& container, const Image& image, Progress& progress)
{
    // Declared first so that it is destroyed last, after the frame, encoder and stream have been
    // released.
    const WicFactory factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    CheckResult(factory->CreateStream(&stream), kErrorFileWrite);
    CheckResult(stream->InitializeFromFilename(name, GENERIC_WRITE), kErrorFileOpen);
    CheckResult(factory->CreateEncoder(container.id, nullptr, &encoder), kErrorFileFormat);
    CheckResult(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), kErrorFileWrite);
    CheckResult(encoder->CreateNewFrame(&frame, nullptr), kErrorFileWrite);
    CheckResult(frame->Initialize(nullptr), kErrorFileWrite);
    WriteFrame(factory, *frame.Get(), container, image, progress);
    // The encoder can be committed only after its frame, which WriteFrame has done as its last
    // step.
    CheckResult(encoder->Commit(), kErrorFileWrite);
}

} // namespace

int WINAPI SaveFile(const wchar_t* name, const BitmapRecord* record)
{
    return Guarded([&] {
        const LockedImage image(record);
        Require(name != nullptr);
        // Settled before the temporary file is made, so an unknown extension creates nothing on
        // disk.
        const Container& container = ContainerForName(name);
        const PendingFile file(name);
        StatusProgress progress;
        Encode(file.Name(), container, *image, progress);
        // Encode has returned and released its stream, so the file is no longer open when it is
        // renamed.
        file.Commit();
        progress.Finish();
    });
}
