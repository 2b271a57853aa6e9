#pragma once

// Which of the processor's wider instructions the pixel kernels may use, decided once for the process, and how a
// kernel picks its implementation from that.
//
// Everything is built for SSE2, which every processor that runs a supported 32-bit Windows has. A kernel that does
// better with more lives in a source of its own whose name ends in _ssse3, _sse41 or _avx2, and only that file is
// compiled for that level (cmake/Targets.cmake). Such a file defines nothing with external linkage but its entry
// points: its own functions are in an anonymous namespace, and so is all that the headers it includes define. The
// linker keeps one copy of an inline function or a template from all the files that use it, and one compiled for AVX2
// would then also run where there is none. tests/commands/wide_kernels_test.sh checks the objects.

namespace imaging {

// In order: each level has all that the ones below it have.
enum class SimdLevel
{
    Sse2,
    Ssse3,
    Sse41,
    Avx2,
};

// What the processor reports, as the level comes from it.
struct CpuFeatures
{
    unsigned leaf1Ecx = 0;       // cpuid 1: SSSE3 bit 9, SSE4.1 bit 19, OSXSAVE bit 27, AVX bit 28
    unsigned leaf7Ebx = 0;       // cpuid 7, sub-leaf 0: AVX2 bit 5
    unsigned long long xcr0 = 0; // xgetbv 0, when OSXSAVE is set: bits 1 and 2 when the system saves the ymm registers
};

// The highest level that both the processor and the system allow. AVX2 needs the system to save the whole of the ymm
// registers on a switch of threads, or one thread's values would leak into another's.
SimdLevel SimdLevelOf(const CpuFeatures& features);

// This processor's, read once.
SimdLevel DetectedSimdLevel();

// The level that kernels use now: the detected one, or lower while a test holds it lower.
SimdLevel ActiveSimdLevel();

// Holds the active level at or below a ceiling while it lives, so that tests check every level that the machine has.
// It never raises the level above the detected one. One at a time, and not while kernels run on other threads.
class SimdCeiling
{
public:
    explicit SimdCeiling(SimdLevel ceiling);
    ~SimdCeiling();
    SimdCeiling(const SimdCeiling&) = delete;
    SimdCeiling& operator=(const SimdCeiling&) = delete;

private:
    SimdLevel m_previous;
};

// A kernel's implementations, one for each level that has its own. Choose answers the best one that the active level
// allows, cheaply enough to be asked for every run of pixels; null when there is none and the portable code serves.
template <class Function>
struct SimdKernels
{
    Function* sse2 = nullptr;
    Function* ssse3 = nullptr;
    Function* sse41 = nullptr;
    Function* avx2 = nullptr;

    Function* Choose() const
    {
        switch (ActiveSimdLevel())
        {
        case SimdLevel::Avx2:
            if (avx2)
                return avx2;
            [[fallthrough]];
        case SimdLevel::Sse41:
            if (sse41)
                return sse41;
            [[fallthrough]];
        case SimdLevel::Ssse3:
            if (ssse3)
                return ssse3;
            [[fallthrough]];
        case SimdLevel::Sse2: break;
        }
        return sse2;
    }
};

} // namespace imaging
