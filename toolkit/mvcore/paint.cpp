// Puts an image on a device. The scaling is ours, so GDI only ever copies the pixels that are visible.

#include "toolkit/common/operation.h"
#include "toolkit/imaging/render.h"
#include "toolkit/mvcore/gdi.h"

#include <atomic>

using namespace imaging;
using namespace toolkit;

namespace {

// Shared by all threads that paint. Paint reads it once per call, so a change takes effect with
// the next one.
std::atomic<unsigned> g_paintFlags;

// Puts the device context back as it was on each way out of Paint, exceptions included, so that a
// clip set for one image does not limit later drawing.
class SavedDeviceState
{
public:
    // SaveDC returns 0 on failure. Throwing from the constructor keeps the destructor from
    // running, so nothing is restored that was not saved.
    explicit SavedDeviceState(HDC dc) : m_dc(dc), m_state(SaveDC(dc)) { Require(m_state != 0, kErrorNoMemory); }
    SavedDeviceState(const SavedDeviceState&) = delete;
    ~SavedDeviceState() { RestoreDC(m_dc, m_state); }

private:
    HDC m_dc;
    int m_state;
};

// Narrows the clip to the pixels that Render painted. Each row is cut into runs one pixel high:
// with area.left at 10 and columns 2, 3 and 6 painted, the runs are 12 to 14 and 16 to 17, right
// edges excluded. Each RECT is then converted to device units as two points.
void ClipToPainted(HDC dc, const Rendering& rendering)
{
    const Rect& area = rendering.area;
    const auto isPainted = [](std::uint32_t pixel) { return pixel != Rendering::kUnpainted; };
    std::vector<RECT> runs;
    for (int y = area.top; y < area.bottom; ++y)
    {
        const auto first = rendering.pixels.begin() + (y - area.top) * area.Width();
        const auto last = first + area.Width();
        for (auto begin = std::find_if(first, last, isPainted); begin != last;)
        {
            const auto end = std::find_if_not(begin, last, isPainted);
            runs.push_back({area.left + (begin - first), y, area.left + (end - first), y + 1});
            begin = std::find_if(end, last, isPainted);
        }
    }
    // A clip region is in device units.
    LPtoDP(dc, reinterpret_cast<POINT*>(runs.data()), 2 * runs.size());
    // RGN_AND keeps the clip that the caller had already set, where RGN_COPY would replace it.
    Require(ExtSelectClipRgn(dc, ToGdiRegion(runs).get(), RGN_AND) != ERROR, kErrorNoMemory);
}

void Blit(HDC dc, const Rendering& rendering, DWORD rasterOperation)
{
    const Rect& area = rendering.area;
    BITMAPINFO info{};
    // The negative height says that the rows run from the top down, as Render's do. Pixels of 32
    // bits leave no padding at the end of a row.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.Width(), -area.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    StretchDIBits(dc, area.left, area.top, area.Width(), area.Height(), 0, 0, area.Width(), area.Height(),
                  rendering.pixels.data(), &info, DIB_RGB_COLORS, rasterOperation);
}

int Paint(HDC dc, const BitmapRecord* record, const RECT* source, const RECT* sourceClip, const RECT* destination,
          const RECT* destinationClip, DWORD rasterOperation, bool regionOnly)
{
    return Guarded([&] {
        const LockedImage image(record);
        RECT visible;
        // The clip box is in logical units, like the caller's rectangles, so they can be
        // intersected below without conversion.
        Require(destination && GetClipBox(dc, &visible) != ERROR);
        const RenderRequest request{
            .source = source ? ToRect(*source) : image->Bounds(),
            .sourceClip = sourceClip ? ToRect(*sourceClip) : image->Bounds(),
            .destination = ToRect(*destination),
            .destinationClip = Intersection(ToRect(visible), ToRect(destinationClip ? *destinationClip : visible)),
            .smooth = (g_paintFlags & kPaintSmoothScaling) != 0,
            .regionOnly = regionOnly && image->HasRegion(),
        };
        const Rendering rendering = Render(*image, request);
        // With nothing visible, the device is left untouched.
        if (rendering.area.IsEmpty())
            return;

        // Must come before ClipToPainted, whose clip it undoes once Blit is done.
        const SavedDeviceState saved(dc);
        if (request.regionOnly)
            ClipToPainted(dc, rendering);
        Blit(dc, rendering, rasterOperation);
    });
}

} // namespace

int WINAPI PaintBitmap(HDC dc, const BitmapRecord* record, const RECT* source, const RECT* sourceClip,
                       const RECT* destination, const RECT* destinationClip, DWORD rasterOperation)
{
    return Paint(dc, record, source, sourceClip, destination, destinationClip, rasterOperation, false);
}

int WINAPI PaintBitmapRegion(HDC dc, const BitmapRecord* record, const RECT* source, const RECT* sourceClip,
                             const RECT* destination, const RECT* destinationClip, DWORD rasterOperation)
{
    return Paint(dc, record, source, sourceClip, destination, destinationClip, rasterOperation, true);
}

int WINAPI SetPaintFlags(unsigned mask, unsigned value)
{
    // Clears the masked bits that are 0 in value, then the next line sets those that are 1. Flags
    // 0101 with mask 0110 and value 0010 become 0001, then 0011; bits outside the mask stay.
    g_paintFlags &= ~mask | value;
    g_paintFlags |= mask & value;
    return kSuccess;
}
