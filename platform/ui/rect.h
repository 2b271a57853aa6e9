#pragma once

// Windows' points, sizes and rectangles with the arithmetic that layout code wants.

#include <windows.h>

#include <algorithm>

struct CSize : SIZE
{
    constexpr CSize(LONG width = 0, LONG height = 0) : SIZE{width, height} {}
    constexpr CSize(SIZE size) : SIZE(size) {}

    constexpr bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
};

struct CPoint : POINT
{
    constexpr CPoint() : POINT{} {}
    constexpr CPoint(LONG atX, LONG atY) : POINT{atX, atY} {}
    constexpr CPoint(POINT point) : POINT(point) {}

    static CPoint FromLParam(LPARAM lParam) { return {static_cast<short>(lParam), static_cast<short>(lParam >> 16)}; }

    constexpr CPoint operator+(CPoint other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(CPoint other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
};

struct CRect : RECT
{
    constexpr CRect() : RECT{} {}
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    constexpr CRect(CPoint origin, CSize size) : RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    constexpr CRect Moved(CPoint by) const { return {TopLeft() + by, Size()}; }
    constexpr CRect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }

    constexpr CRect Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }

    CRect Intersection(const RECT& other) const
    {
        CRect result;
        IntersectRect(&result, this, &other);
        return result;
    }

    CRect Union(const RECT& other) const
    {
        CRect result;
        UnionRect(&result, this, &other);
        return result;
    }

    constexpr bool operator==(const CRect& other) const
    {
        return TopLeft() == other.TopLeft() && BottomRight() == other.BottomRight();
    }
};
