#pragma once

// Applies a formula of one pixel's color to an image of any format.

#include "toolkit/imaging/effects/indexed.h"

#include <vector>

namespace imaging {

inline constexpr int kFullByte = 0xFF;

// A color whose channels run from 0 to Top: kFullByte or kFullScale.
template <int Top>
struct Color
{
    static constexpr int kTop = Top;
    int r;
    int g;
    int b;
};

// Which of the two an image's colors are worked on in.
constexpr int WorkingTop(const Format& format)
{
    return format.IsIndexed() || format.GetLayout() == Layout::Color8 ? kFullByte : kFullScale;
}

// Calls formula(Color<Top>) for the red, green and blue of each element, and stores the color that it answers.
template <int Top, class Element, class Formula>
void RecolorElements(std::span<Element> elements, const Formula& formula)
{
    using Channel = decltype(Element::r);
    for (Element& element : elements)
    {
        const Color<Top> color = formula(Color<Top>{element.r, element.g, element.b});
        element.r = static_cast<Channel>(color.r);
        element.g = static_cast<Channel>(color.g);
        element.b = static_cast<Channel>(color.b);
    }
}

// The formula comes by value: were it a reference, every store of a byte would make the compiler read it again. It is
// flattened into the loop, since a call for each pixel would cost more than most formulas.
template <int Top, class Sample, class Formula>
[[gnu::flatten]] void RecolorRun(Sample* pixel, int count, const Format format, const Formula formula)
{
    const int red = format.RedIndex();
    const int blue = format.BlueIndex();
    const int channels = format.Channels();
    for (Sample* const end = pixel + count * channels; pixel != end; pixel += channels)
    {
        const Color<Top> color = formula(Color<Top>{pixel[red], pixel[1], pixel[blue]});
        pixel[red] = static_cast<Sample>(color.r);
        pixel[1] = static_cast<Sample>(color.g);
        pixel[blue] = static_cast<Sample>(color.b);
    }
}

template <int Top, class Sample, class Formula>
void RecolorSamples(Image& image, Progress& progress, const Formula& formula)
{
    const Format format = image.GetFormat();
    image.ForEachRun(progress, [&](int y, int begin, int end) {
        RecolorRun<Top>(image.Row<Sample>(y) + begin * format.Channels(), end - begin, format, formula);
    });
}

// Replaces each color inside the region by formula(color), which takes and answers a Color<WorkingTop> and is cheap to
// copy. The fourth channel stays, and a deep gray image stores the luma of the result.
template <class Formula>
void Recolor(Image& image, Progress& progress, const Formula& formula)
{
    switch (image.GetFormat().GetLayout())
    {
    case Layout::Color8: return RecolorSamples<kFullByte, std::uint8_t>(image, progress, formula);
    case Layout::Color16: return RecolorSamples<kFullScale, std::uint16_t>(image, progress, formula);
    case Layout::Indexed:
    {
        Palette recolored = image.GetPalette();
        RecolorElements<kFullByte>(recolored.Colors(), formula);
        return RecolorIndexed(image, recolored, progress);
    }
    case Layout::Gray:
    case Layout::Packed:
    {
        std::vector<Pixel> row(image.Width());
        return image.ForEachRun(progress, [&](int y, int begin, int end) {
            const std::span pixels = std::span(row).first(end - begin);
            image.Read(begin, y, pixels);
            RecolorElements<kFullScale>(pixels, formula);
            image.Write(begin, y, pixels);
        });
    }
    }
}

} // namespace imaging
