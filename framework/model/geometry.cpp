/*
 * Computes intersections, angles and transformed positions in doubles and turns them into whole
 * pixels by RoundHalfUp or by Truncate, which also bounds them to int. Lines carry a slope and an
 * intercept, and the intersection routines test for kVerticalSlope before they rely on either.
 * InitRotateScaleTransform builds a matrix that TransformPoint then applies through
 * MultiplyMatrixPoint.
 */
#include "framework/model/geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace {

// A little short of pi, which keeps a right angle at 90 degrees or more when it is truncated.
constexpr double kShortPi = 3.14159265358;
constexpr double kHalfTurnsPerDegree = 0.005555555555555556;

// Nearly parallel lines meet farther away than an int reaches.
int Truncate(double value)
{
    // Clamped first, since converting a double beyond int's range is undefined.
    return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

PixelPoint PointAtX(const Line& line, double x)
{
    return {RoundHalfUp(x), RoundHalfUp(x * line.slope + line.intercept)};
}

} // namespace

int RoundHalfUp(double value)
{
    // The digit keeps the value's sign, hence the abs below: -2.75 gives -27 + 20 = -7 and goes up
    // to -2.
    const double firstDecimal = std::trunc(value * 10) - 10 * std::trunc(value);
    return Truncate(std::abs(firstDecimal) < 5 ? std::floor(value) : std::ceil(value));
}

double PointDistance(int x1, int y1, int x2, int y2)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return std::sqrt(dx * dx + dy * dy);
}

double LineSlope(int x1, int y1, int x2, int y2)
{
    return x1 == x2 ? kVerticalSlope : static_cast<double>(y2 - y1) / (x2 - x1);
}

double LineIntercept(const Line& line)
{
    return line.slope == kVerticalSlope ? line.y : line.y - line.slope * line.x;
}

Line LineThrough(PixelPoint point, double slope)
{
    Line line{.x = static_cast<double>(point.x), .y = static_cast<double>(point.y), .slope = slope};
    line.intercept = LineIntercept(line);
    return line;
}

PixelPoint IntersectLines(const Line& first, const Line& second)
{
    // Two vertical lines end here too, so below at most one is vertical and the other has a y at
    // its x.
    if (first.slope == second.slope)
        return {};
    if (first.slope == kVerticalSlope)
        return PointAtX(second, first.x);
    if (second.slope == kVerticalSlope)
        return PointAtX(first, second.x);

    // Eliminates x from both equations: y = x + 1 and y = -x + 5 give (-1 - 5) / (-1 - 1) = 3,
    // then x = 2.
    const double y = (first.intercept * second.slope - first.slope * second.intercept) / (second.slope - first.slope);
    const Line& slanted = first.slope != 0 ? first : second; // a level line's y says nothing about x
    return {RoundHalfUp((y - slanted.intercept) / slanted.slope), RoundHalfUp(y)};
}

PixelPoint IntersectCircleLine(int x1, int y1, int x2, int y2, double radius, double limit)
{
    const Line line = LineThrough({x1, y1}, LineSlope(x1, y1, x2, y2));
    const auto pointAt = [&](double distance) -> PixelPoint {
        if (line.slope == kVerticalSlope)
            return {x1, Truncate(y1 - distance)};
        // At slope 0.75 the root is 1.25, so a distance of 10 goes 8 across and 6 down.
        const double x = x1 + distance / std::sqrt(line.slope * line.slope + 1);
        return {Truncate(x), Truncate(line.slope * x + line.intercept)};
    };

    const PixelPoint preferred = pointAt(radius);
    // Only the preferred point is tested; the other is returned even if it breaks the limit too.
    const bool withinLimit = PointDistance(preferred.x, preferred.y, x1, y1) <= limit &&
                             PointDistance(preferred.x, preferred.y, x2, y2) <= limit;
    return withinLimit ? preferred : pointAt(-radius);
}

double DegToRad(double degrees)
{
    return degrees * kHalfTurnsPerDegree * kShortPi;
}

double RadToDeg(double radians)
{
    // Dividing by the short pi puts an exact right angle just above 90, so truncation cannot make
    // it 89.
    return radians / kShortPi * 180.0;
}

double VectorAngle(int x1, int y1, int x2, int y2)
{
    // The y difference is reversed because y grows downward: a point straight above gives +pi/2.
    return x1 == x2 && y1 == y2 ? 0 : std::atan2(y2 - y1, x1 - x2);
}

PixelPoint PolarToPoint(double degrees, double radius, int centerX, int centerY)
{
    const double angle = DegToRad(degrees);
    return {centerX + Truncate(std::cos(angle) * radius), centerY - Truncate(std::sin(angle) * radius)};
}

std::array<double, 2> MultiplyMatrixPoint(const Matrix4x4& matrix, std::array<double, 2> point)
{
    const auto at = [&](int row, int column) { return matrix[4 * row + column]; };
    // For a matrix from InitRotateScaleTransform this is 1, and the division changes nothing.
    const double sum = at(0, 3) + at(1, 3) + at(2, 3) + at(3, 3);
    const double weight = sum == 0 ? 1 : sum;
    const auto [x, y] = point;
    return {(at(0, 0) * x + at(1, 0) * y + at(3, 0)) / weight, (at(0, 1) * x + at(1, 1) * y + at(3, 1)) / weight};
}

RotateScaleTransform InitRotateScaleTransform(double degrees, PixelPoint scalePercent, PixelPoint offset,
                                              PixelPoint center)
{
    // Negated because y grows downward: at 90 degrees (1, 0) goes to (0, -1), which is up on the
    // screen.
    const double angle = -degrees * std::numbers::pi / 180;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    return {center, degrees, scalePercent, offset, {cosine, sine, 0, 0, -sine, cosine, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

PixelPoint TransformPoint(const RotateScaleTransform& transform, PixelPoint point)
{
    // Scaling and turning need the center as origin: about (50, 50) at 200 percent and 90 degrees,
    // (60, 50) becomes (10, 0), (20, 0), (0, -20) and finally (50, 30).
    const PixelPoint fromCenter = point - transform.center;
    const auto [x, y] = MultiplyMatrixPoint(transform.matrix, {transform.scalePercent.x * fromCenter.x * 0.01,
                                                               transform.scalePercent.y * fromCenter.y * 0.01});
    return {Truncate(transform.offset.x + x + transform.center.x + 0.5),
            Truncate(transform.offset.y + y + transform.center.y + 0.5)};
}
