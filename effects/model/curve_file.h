#pragma once

// The bytes of the Remap dialogs' curve files. The layout is in docs/file-formats.md.

#include "framework/model/curve.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

// What tells the two dialogs' files apart: the signature that opens the file, and how many curves follow.
struct CurveFileFormat
{
    std::string_view signature;
    int curveCount;

    // Nothing beyond this many bytes is ever looked at: the table size, then for each curve its mode, factor and
    // count and at most kMaxCurvePoints points of two numbers.
    constexpr std::size_t LongestFile() const
    {
        return signature.size() + sizeof(std::int32_t) * (1 + curveCount * (3 + 2 * kMaxCurvePoints));
    }
};

inline constexpr CurveFileFormat kIntensityCurveFile{"MEROVANCE Remap Intensity Curve", 4};
inline constexpr CurveFileFormat kHueCurveFile{"MEROVANCE Remap Hue Curve", 3};

enum class CurveFileError
{
    WrongSignature, // some other kind of file
    Damaged,
};

using DecodedCurves = std::variant<std::vector<Curve>, CurveFileError>;

std::vector<std::uint8_t> EncodeCurveFile(const CurveFileFormat& format, std::span<const Curve> curves, int tableSize);

// Every curve of the file, rescaled to the given table size. Inner points may be out of order or repeated.
DecodedCurves DecodeCurveFile(const CurveFileFormat& format, std::span<const std::uint8_t> bytes, int tableSize);
