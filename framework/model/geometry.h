#pragma once

// Plane geometry in client pixels, with y growing downward unless said.

#include <array>

struct PixelPoint
{
    int x = 0;
    int y = 0;

    constexpr PixelPoint operator+(PixelPoint other) const { return {x + other.x, y + other.y}; }
    constexpr PixelPoint operator-(PixelPoint other) const { return {x - other.x, y - other.y}; }
    constexpr bool operator==(const PixelPoint&) const = default;
};

// Decides by the first decimal digit alone: below 5 the value goes down, from 5 on it goes up. That holds for a
// negative value too, so -2.4 gives -3 and -2.5 gives -2.
int RoundHalfUp(double value);

double PointDistance(int x1, int y1, int x2, int y2);

// The slope that stands for a vertical line.
inline constexpr double kVerticalSlope = 1e6;

struct Line
{
    double x = 0; // a point of the line
    double y = 0;
    double slope = 0;
    double intercept = 0;
};

double LineSlope(int x1, int y1, int x2, int y2);

// From the line's point and slope. A vertical line has none and answers its point's y.
double LineIntercept(const Line& line);

Line LineThrough(PixelPoint point, double slope);

// Rounded with RoundHalfUp. Parallel lines give (0, 0).
PixelPoint IntersectLines(const Line& first, const Line& second);

// Of the two points at `radius` from (x1, y1) on the line to (x2, y2): the right one (the upper one on a vertical line)
// if it is within `limit` of both ends, otherwise the other. Its coordinates are truncated.
PixelPoint IntersectCircleLine(int x1, int y1, int x2, int y2, double radius, double limit);

double DegToRad(double degrees);
double RadToDeg(double radians);

// The direction of (x1, y1) as seen from (x2, y2), in radians counter-clockwise from the right: -pi..pi.
double VectorAngle(int x1, int y1, int x2, int y2);

// The angle runs counter-clockwise from the right. The offsets from the center are truncated.
PixelPoint PolarToPoint(double degrees, double radius, int centerX, int centerY);

// Row by row. Points are rows too, and are multiplied from the left.
using Matrix4x4 = std::array<double, 16>;

std::array<double, 2> MultiplyMatrixPoint(const Matrix4x4& matrix, std::array<double, 2> point);

// Scales about the center, turns counter-clockwise about it, then moves by the offset.
struct RotateScaleTransform
{
    PixelPoint center;
    double degrees = 0;
    PixelPoint scalePercent;
    PixelPoint offset;
    Matrix4x4 matrix{};
};

RotateScaleTransform InitRotateScaleTransform(double degrees, PixelPoint scalePercent, PixelPoint offset,
                                              PixelPoint center);
PixelPoint TransformPoint(const RotateScaleTransform& transform, PixelPoint point);
