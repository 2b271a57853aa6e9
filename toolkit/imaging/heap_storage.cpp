// Image storage for programs that run the algorithms without the raster kernel: the portable tests and the benchmarks.

#include "toolkit/imaging/storage.h"

#include <cstdlib>

namespace imaging {

void* AllocateZeroed(std::size_t size) noexcept
{
    return std::calloc(size, 1);
}

void Deallocate(void* block) noexcept
{
    std::free(block);
}

} // namespace imaging
