// Images live on the raster kernel's heap, whichever library makes them.

#include "toolkit/imaging/storage.h"
#include "toolkit/include/mvcore.h"

namespace imaging {

void* AllocateZeroed(std::size_t size) noexcept
{
    return AllocMemory(size, 1);
}

void Deallocate(void* block) noexcept
{
    FreeMemory(block);
}

} // namespace imaging
