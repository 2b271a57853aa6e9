#include "toolkit/imaging/simd_level.h"

#include <algorithm>
#include <atomic>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace imaging {
namespace {

constexpr bool Has(unsigned bits, int bit)
{
    return (bits >> bit & 1) != 0;
}

CpuFeatures ReadCpuFeatures()
{
    CpuFeatures features;
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        features.leaf1Ecx = ecx;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        features.leaf7Ebx = ebx;
    // xgetbv faults where the system has not enabled it, which OSXSAVE tells. Written out, since its intrinsic would
    // need this file compiled for XSAVE.
    if (Has(features.leaf1Ecx, 27))
    {
        unsigned low = 0, high = 0;
        __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        features.xcr0 = static_cast<unsigned long long>(high) << 32 | low;
    }
#endif
    return features;
}

// The ceiling that a test set; the highest level when none has.
std::atomic<SimdLevel> g_ceiling{SimdLevel::Avx2};

} // namespace

SimdLevel SimdLevelOf(const CpuFeatures& features)
{
    const unsigned ecx = features.leaf1Ecx;
    if (!Has(ecx, 9))
        return SimdLevel::Sse2;
    if (!Has(ecx, 19))
        return SimdLevel::Ssse3;
    constexpr unsigned long long kXmmAndYmm = 6;
    const bool ymmSaved = Has(ecx, 27) && (features.xcr0 & kXmmAndYmm) == kXmmAndYmm;
    if (!Has(ecx, 28) || !ymmSaved || !Has(features.leaf7Ebx, 5))
        return SimdLevel::Sse41;
    return SimdLevel::Avx2;
}

SimdLevel DetectedSimdLevel()
{
    static const SimdLevel detected = SimdLevelOf(ReadCpuFeatures());
    return detected;
}

SimdLevel ActiveSimdLevel()
{
    return std::min(DetectedSimdLevel(), g_ceiling.load(std::memory_order_relaxed));
}

SimdCeiling::SimdCeiling(SimdLevel ceiling) : m_previous(g_ceiling.exchange(ceiling)) {}

SimdCeiling::~SimdCeiling()
{
    g_ceiling.store(m_previous);
}

} // namespace imaging
