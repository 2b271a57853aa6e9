#include "toolkit/include/mvcore.h"

#include <cstdint>
#include <cstdlib>

void* WINAPI AllocMemory(std::size_t size, std::size_t count)
{
    // Not every C run-time's calloc notices an overflow.
    if (size == 0 || count == 0 || size > PTRDIFF_MAX / count)
        return nullptr;
    return std::calloc(count, size);
}

void WINAPI FreeMemory(void* block)
{
    std::free(block);
}
