#pragma once

// What loading and saving share: the Windows Imaging Component, and the formats that we have in common with it.

#include "toolkit/common/operation.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <string_view>

namespace toolkit {

using Microsoft::WRL::ComPtr;

// Throws kErrorNoMemory or the given status for a failure.
void CheckResult(HRESULT result, ToolkitStatus otherwise);

// The imaging factory, on a thread that need not have entered COM. It must outlive all that it makes.
class WicFactory
{
public:
    WicFactory();

    IWICImagingFactory* operator->() const { return m_factory.Get(); }

private:
    class Apartment
    {
    public:
        Apartment() = default;
        Apartment(const Apartment&) = delete;
        ~Apartment();

    private:
        // Fails on a thread of the multithreaded apartment, which serves as well.
        HRESULT m_entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    };

    Apartment m_apartment;
    ComPtr<IWICImagingFactory> m_factory;
};

// A pixel format whose rows are ours, but for the packing of indices.
struct PixelFormat
{
    const GUID& id;
    int bitsPerPixel;
    ColorOrder order; // Grey with 8 bits or fewer is an even ramp

    bool HasPalette() const { return bitsPerPixel <= 8 && order != kOrderGray; }
    imaging::Format ToFormat() const { return imaging::Format::Of(bitsPerPixel, order); }
};

// Null for any other format.
const PixelFormat* FindPixelFormat(const GUID& id);

struct Container
{
    const GUID& id;
    std::initializer_list<const wchar_t*> extensions;
    std::initializer_list<const char*> signatures;
    // What its encoder writes, from the smallest pixel to the largest.
    std::initializer_list<const GUID*> pixelFormats;
};

// By a name's extension, or by a file's first bytes. Both throw kErrorFileFormat when none matches.
const Container& ContainerForName(std::wstring_view name);
const Container& ContainerStartingWith(std::string_view bytes);

// Rows go to and from a codec in bands of about a hundredth of the image.
inline int BandHeight(int imageHeight)
{
    return imageHeight / 100 + 1;
}

} // namespace toolkit
