#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace imaging {

// Defined by the program that links the algorithms. The toolkit's DLLs all use the raster kernel's heap, so an image
// may be made in one of them and outlive it.
void* AllocateZeroed(std::size_t size) noexcept;
void Deallocate(void* block) noexcept;

struct StorageDeleter
{
    void operator()(std::uint8_t* block) const noexcept { Deallocate(block); }
};
using Storage = std::unique_ptr<std::uint8_t[], StorageDeleter>;

} // namespace imaging
