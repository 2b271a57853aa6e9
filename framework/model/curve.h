#pragma once

// A transfer curve, as the curve editor, the Remap dialogs and their files hold it.

#include <vector>

// The numbers are stored in curve files.
enum class CurveMode : int
{
    Smooth = 1,      // through the points
    Exponential = 2, // set by the factor
    Logarithmic = 3, // set by the factor
    Segments = 4,    // straight from point to point
};

constexpr bool IsPointMode(CurveMode mode)
{
    return mode == CurveMode::Smooth || mode == CurveMode::Segments;
}

constexpr bool IsFunctionMode(CurveMode mode)
{
    return mode == CurveMode::Exponential || mode == CurveMode::Logarithmic;
}

inline constexpr int kMinCurvePoints = 2;
inline constexpr int kMaxCurvePoints = 32;
inline constexpr int kDefaultCurveFactor = 1;
inline constexpr int kMaxCurveFactor = 100;

constexpr int MinCurveFactor(CurveMode mode)
{
    return mode == CurveMode::Logarithmic ? 0 : -kMaxCurveFactor;
}

// The lengths that a lookup table can have.
inline constexpr int kTableSize8Bit = 256;
inline constexpr int kTableSize12Bit = 4096;
inline constexpr int kTableSize16Bit = 65536;

struct CurvePoint
{
    int x = 0;
    int y = 0;

    bool operator==(const CurvePoint&) const = default;
};

struct Curve
{
    CurveMode mode = CurveMode::Smooth;
    int factor = kDefaultCurveFactor;
    std::vector<CurvePoint> points{}; // the diagonal's two in a function mode

    bool operator==(const Curve&) const = default;
};

// The points of the curve that maps every level up to `last` to itself.
inline std::vector<CurvePoint> DiagonalPoints(int last)
{
    return {{0, 0}, {last, last}};
}
