/*
 * Turns a set of curves into the bytes of a curve file and back. After the signature everything is
 * a 32-bit number, written by Append and read by NumberReader in the same sequence, so the two
 * sides must change together. Decoding checks each curve against the table size stored in the
 * file, and only then rescales it to the caller's size.
 */
#include "effects/model/curve_file.h"

#include <algorithm>
#include <optional>

namespace {

void Append(std::vector<std::uint8_t>& bytes, int value)
{
    // Lowest byte first, whatever the machine: 258 becomes 2, 1, 0, 0. Next puts the bytes
    // together the same way, and negative numbers survive the round trip.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Reads one number after another. Past the end it gives 0 and remembers that it ran out.
class NumberReader
{
public:
    explicit NumberReader(std::span<const std::uint8_t> bytes) : m_rest(bytes) {}

    bool RanOut() const { return m_ranOut; }

    int Next()
    {
        if (m_rest.size() < sizeof(std::int32_t))
        {
            m_ranOut = true;
            return 0;
        }
        const int value = m_rest[0] | m_rest[1] << 8 | m_rest[2] << 16 | m_rest[3] << 24;
        m_rest = m_rest.subspan(sizeof(std::int32_t));
        return value;
    }

private:
    std::span<const std::uint8_t> m_rest;
    bool m_ranOut = false;
};

std::optional<Curve> ReadCurve(NumberReader& reader)
{
    // The braces evaluate their items from left to right, which keeps the calls of Next in file
    // order, here and for x and y below.
    Curve curve{.mode = static_cast<CurveMode>(reader.Next()), .factor = reader.Next()};
    const int count = reader.Next();
    // Checked before the loop, so that a damaged count cannot make it run long. Running out is
    // checked once at the end, since the zeros read until then do no harm.
    if (count < kMinCurvePoints || count > kMaxCurvePoints)
        return std::nullopt;
    for (int i = 0; i < count; ++i)
        curve.points.push_back({reader.Next(), reader.Next()});
    return reader.RanOut() ? std::nullopt : std::optional(curve);
}

bool IsValid(const Curve& curve, int last)
{
    if (IsFunctionMode(curve.mode))
    {
        // A curve drawn by a function has no points of its own, so nothing but the plain diagonal
        // is accepted.
        return curve.points == DiagonalPoints(last) && curve.factor >= MinCurveFactor(curve.mode) &&
               curve.factor <= kMaxCurveFactor;
    }
    const auto inTable = [last](CurvePoint p) { return p.x >= 0 && p.x <= last && p.y >= 0 && p.y <= last; };
    return IsPointMode(curve.mode) && curve.points.front().x == 0 && curve.points.back().x == last &&
           std::ranges::all_of(curve.points, inTable);
}

int Rescale(int level, int fromSize, int toSize)
{
    // The highest level maps to the highest level: from size 256 to 4096, 255 becomes 4095 and 128
    // becomes 2055. The product needs 64 bits, as 65535 * 65535 does not fit an int.
    return static_cast<int>(std::int64_t{level} * (toSize - 1) / (fromSize - 1));
}

} // namespace

std::vector<std::uint8_t> EncodeCurveFile(const CurveFileFormat& format, std::span<const Curve> curves, int tableSize)
{
    std::vector<std::uint8_t> bytes(format.signature.begin(), format.signature.end());
    Append(bytes, tableSize);
    for (const Curve& curve : curves)
    {
        Append(bytes, static_cast<int>(curve.mode));
        Append(bytes, curve.factor);
        // The count goes before the points, as ReadCurve needs it to know where the curve ends. A
        // curve of two points takes 12 + 16 bytes.
        Append(bytes, static_cast<int>(curve.points.size()));
        for (const CurvePoint point : curve.points)
        {
            Append(bytes, point.x);
            Append(bytes, point.y);
        }
    }
    return bytes;
}

DecodedCurves DecodeCurveFile(const CurveFileFormat& format, std::span<const std::uint8_t> bytes, int tableSize)
{
    const size_t signatureSize = format.signature.size();
    if (bytes.size() < signatureSize || !std::ranges::equal(bytes.first(signatureSize), format.signature))
        return CurveFileError::WrongSignature;

    NumberReader reader(bytes.subspan(signatureSize));
    const int storedSize = reader.Next();
    if (storedSize != kTableSize8Bit && storedSize != kTableSize12Bit && storedSize != kTableSize16Bit)
        return CurveFileError::Damaged;

    std::vector<Curve> curves;
    // One bad curve rejects the whole file, so the caller never gets a partial set. Bytes after
    // the last curve are ignored.
    while (std::ssize(curves) < format.curveCount)
    {
        std::optional<Curve> curve = ReadCurve(reader);
        if (!curve || !IsValid(*curve, storedSize - 1))
            return CurveFileError::Damaged;
        for (CurvePoint& point : curve->points)
            point = {Rescale(point.x, storedSize, tableSize), Rescale(point.y, storedSize, tableSize)};
        curves.push_back(std::move(*curve));
    }
    return curves;
}
