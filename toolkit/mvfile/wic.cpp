/*
 * Holds the tables of pixel formats and containers that loading and saving share, with the lookups
 * over them, and ties COM to the life of the imaging factory. Lookups return references or
 * pointers into the constant tables, so callers may keep them. Failed results and unmatched
 * containers become exceptions, while an unknown pixel format is just null.
 */
#include "toolkit/mvfile/wic.h"

namespace toolkit {
namespace {

// Each format named in a container's list needs an entry here, because saving uses the lookup's
// result without testing for null.
const PixelFormat kPixelFormats[] = {
    {GUID_WICPixelFormat1bppIndexed, 1, kOrderBgr}, {GUID_WICPixelFormat2bppIndexed, 2, kOrderBgr},
    {GUID_WICPixelFormat4bppIndexed, 4, kOrderBgr}, {GUID_WICPixelFormat8bppIndexed, 8, kOrderBgr},
    {GUID_WICPixelFormatBlackWhite, 1, kOrderGray}, {GUID_WICPixelFormat2bppGray, 2, kOrderGray},
    {GUID_WICPixelFormat4bppGray, 4, kOrderGray},   {GUID_WICPixelFormat8bppGray, 8, kOrderGray},
    {GUID_WICPixelFormat16bppGray, 16, kOrderGray}, {GUID_WICPixelFormat16bppBGR555, 16, kOrderBgr},
    {GUID_WICPixelFormat24bppBGR, 24, kOrderBgr},   {GUID_WICPixelFormat24bppRGB, 24, kOrderRgb},
    {GUID_WICPixelFormat32bppBGRA, 32, kOrderBgr},  {GUID_WICPixelFormat32bppRGBA, 32, kOrderRgb},
    {GUID_WICPixelFormat48bppRGB, 48, kOrderRgb},   {GUID_WICPixelFormat64bppRGBA, 64, kOrderRgb},
};

// The order within each list of pixel formats decides what saving picks. In PNG and TIFF, 8-bit
// grey stands before 8-bit indexed, so an image whose palette is the even grey ramp is written
// without a palette.
const Container kContainers[] = {
    {GUID_ContainerFormatBmp,
     {L".bmp", L".dib"},
     {"BM"},
     {&GUID_WICPixelFormat1bppIndexed, &GUID_WICPixelFormat4bppIndexed, &GUID_WICPixelFormat8bppIndexed,
      &GUID_WICPixelFormat16bppBGR555, &GUID_WICPixelFormat24bppBGR}},
    {GUID_ContainerFormatPng,
     {L".png"},
     {"\x89PNG"},
     {&GUID_WICPixelFormat1bppIndexed, &GUID_WICPixelFormat2bppIndexed, &GUID_WICPixelFormat4bppIndexed,
      &GUID_WICPixelFormat8bppGray, &GUID_WICPixelFormat8bppIndexed, &GUID_WICPixelFormat16bppGray,
      &GUID_WICPixelFormat24bppBGR, &GUID_WICPixelFormat32bppBGRA, &GUID_WICPixelFormat48bppRGB,
      &GUID_WICPixelFormat64bppRGBA}},
    {GUID_ContainerFormatJpeg,
     {L".jpg", L".jpeg"},
     {"\xFF\xD8\xFF"},
     {&GUID_WICPixelFormat8bppGray, &GUID_WICPixelFormat24bppBGR}},
    {GUID_ContainerFormatTiff,
     {L".tif", L".tiff"},
     {"II", "MM"},
     {&GUID_WICPixelFormat1bppIndexed, &GUID_WICPixelFormat4bppIndexed, &GUID_WICPixelFormat8bppGray,
      &GUID_WICPixelFormat8bppIndexed, &GUID_WICPixelFormat16bppGray, &GUID_WICPixelFormat24bppBGR,
      &GUID_WICPixelFormat32bppBGRA, &GUID_WICPixelFormat48bppRGB, &GUID_WICPixelFormat64bppRGBA}},
};

template <class Matches>
const Container& FindContainer(Matches&& matches)
{
    const auto found = std::ranges::find_if(kContainers, matches);
    imaging::Require(found != std::end(kContainers), kErrorFileFormat);
    return *found;
}

} // namespace

void CheckResult(HRESULT result, ToolkitStatus otherwise)
{
    // Running out of memory is reported as such, whatever status the caller named.
    imaging::Require(SUCCEEDED(result), result == E_OUTOFMEMORY ? kErrorNoMemory : otherwise);
}

WicFactory::WicFactory()
{
    CheckResult(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_factory)),
                kErrorFeatureNotAvailable);
}

WicFactory::Apartment::~Apartment()
{
    // Only a successful entry is balanced, including one on a thread that was already in such an
    // apartment. The factory is declared after the apartment, so it has been released by now.
    if (SUCCEEDED(m_entered))
        CoUninitialize();
}

const PixelFormat* FindPixelFormat(const GUID& id)
{
    const auto found = std::ranges::find_if(kPixelFormats, [&](const PixelFormat& format) { return format.id == id; });
    return found != std::end(kPixelFormats) ? found : nullptr;
}

const Container& ContainerForName(std::wstring_view name)
{
    const auto endsName = [=](std::wstring_view extension) {
        // The min keeps the subtraction from wrapping when the name is shorter than the extension.
        // "PHOTO.JPG" against ".jpg" compares ".JPG"; "a" compares just "a" and fails.
        const std::wstring_view end = name.substr(name.size() - std::min(name.size(), extension.size()));
        // TRUE ignores case, and the ordinal comparison does not depend on the user's locale.
        return CompareStringOrdinal(end.data(), end.size(), extension.data(), extension.size(), TRUE) == CSTR_EQUAL;
    };
    return FindContainer(
        [&](const Container& container) { return std::ranges::any_of(container.extensions, endsName); });
}

const Container& ContainerStartingWith(std::string_view bytes)
{
    // Input shorter than a signature does not match it.
    const auto startsBytes = [=](const char* signature) { return bytes.starts_with(signature); };
    return FindContainer(
        [&](const Container& container) { return std::ranges::any_of(container.signatures, startsBytes); });
}

} // namespace toolkit
