// The kernels may use only what both the processor and the system allow, and a test can hold them lower but never
// raise them.

#include "toolkit/imaging/simd_level.h"

#include <gtest/gtest.h>

namespace imaging::test {
namespace {

// This bit and the next three belong to ECX of CPUID leaf 1, the first member of CpuFeatures.
constexpr unsigned kSsse3 = 1u << 9;
constexpr unsigned kSse41 = 1u << 19;
constexpr unsigned kOsXsave = 1u << 27;
constexpr unsigned kAvx = 1u << 28;
// A bit of EBX of CPUID leaf 7, the second member, so it may not be joined with those above.
constexpr unsigned kAvx2 = 1u << 5;
// The state that the system saves, as xgetbv reports it: 2 for the xmm registers and 4 for the
// upper halves of the ymm. AVX2 needs both.
constexpr unsigned long long kYmmSaved = 6;

TEST(SimdLevelTest, TakesTheHighestLevelThatTheProcessorAndTheSystemBothAllow)
{
    constexpr unsigned kAll = kSsse3 | kSse41 | kOsXsave | kAvx;
    // The levels form a ladder, and a missing rung stops the climb: AVX2 without SSE4.1 ends at
    // SSSE3. The last rung also needs AVX, OSXSAVE and both state bits; 0xE7 contains 6 and
    // passes, while 2 or 4 alone stays at SSE4.1.
    const struct
    {
        const char* name;
        CpuFeatures features;
        SimdLevel expected;
    } cases[] = {
        {"nothing beyond SSE2", {0, 0, 0}, SimdLevel::Sse2},
        {"SSE4.1 without SSSE3", {kSse41, 0, 0}, SimdLevel::Sse2},
        {"SSSE3", {kSsse3, 0, 0}, SimdLevel::Ssse3},
        {"SSE4.1", {kSsse3 | kSse41, 0, 0}, SimdLevel::Sse41},
        {"everything", {kAll, kAvx2, kYmmSaved}, SimdLevel::Avx2},
        {"everything, and more state saved", {kAll, kAvx2 | 1u << 16, 0xE7}, SimdLevel::Avx2},
        {"AVX2 on a processor without SSE4.1", {kAll & ~kSse41, kAvx2, kYmmSaved}, SimdLevel::Ssse3},
        {"AVX2 without AVX", {kAll & ~kAvx, kAvx2, kYmmSaved}, SimdLevel::Sse41},
        {"AVX without AVX2", {kAll, 0, kYmmSaved}, SimdLevel::Sse41},
        {"a system that has not enabled xgetbv", {kAll & ~kOsXsave, kAvx2, kYmmSaved}, SimdLevel::Sse41},
        {"a system that saves the xmm registers only", {kAll, kAvx2, 2}, SimdLevel::Sse41},
        {"a system that saves the upper halves only", {kAll, kAvx2, 4}, SimdLevel::Sse41},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimdLevelOf(c.features), c.expected) << c.name;
}

// The run-time library of the compiler reads the processor on its own, and knows which state the system saves.
TEST(SimdLevelTest, DetectsWhatTheCompilersRunTimeSeesOnThisMachine)
{
    __builtin_cpu_init();
    SimdLevel expected = SimdLevel::Sse2;
    if (__builtin_cpu_supports("ssse3"))
        expected = SimdLevel::Ssse3;
    // Each step asks for the one before, so a gap stops here just as it does in SimdLevelOf.
    if (expected == SimdLevel::Ssse3 && __builtin_cpu_supports("sse4.1"))
        expected = SimdLevel::Sse41;
    if (expected == SimdLevel::Sse41 && __builtin_cpu_supports("avx2"))
        expected = SimdLevel::Avx2;
    EXPECT_EQ(DetectedSimdLevel(), expected);
}

TEST(SimdLevelTest, ACeilingLowersTheActiveLevelButNeverRaisesIt)
{
    const SimdLevel detected = DetectedSimdLevel();
    // Holds only while no ceiling is in force, so one left behind by earlier code would show here.
    EXPECT_EQ(ActiveSimdLevel(), detected);
    for (const SimdLevel ceiling : {SimdLevel::Sse2, SimdLevel::Ssse3, SimdLevel::Sse41, SimdLevel::Avx2})
    {
        const SimdCeiling held(ceiling);
        // On a machine that ends at SSE4.1, a ceiling of AVX2 gives SSE4.1. The comparison relies
        // on the enumerators standing in rising order.
        EXPECT_EQ(ActiveSimdLevel(), std::min(ceiling, detected)) << static_cast<int>(ceiling);
        {
            const SimdCeiling lower(SimdLevel::Sse2);
            EXPECT_EQ(ActiveSimdLevel(), SimdLevel::Sse2);
        }
        // The end of the inner ceiling must bring back the outer one, not the detected level.
        EXPECT_EQ(ActiveSimdLevel(), std::min(ceiling, detected)) << "after an inner ceiling";
    }
    EXPECT_EQ(ActiveSimdLevel(), detected);
}

TEST(SimdLevelTest, AKernelTakesTheBestImplementationAtOrBelowTheActiveLevel)
{
    using Kernel = int();
    // The gap at SSE4.1 is deliberate: there the choice must fall back to the SSSE3 kernel, hence
    // the second 1 in expected.
    const SimdKernels<Kernel> withoutSse41{
        .sse2 = [] { return 0; }, .ssse3 = [] { return 1; }, .avx2 = [] { return 3; }};
    const SimdKernels<Kernel> sse2Only{.sse2 = [] { return 0; }};
    const int expected[] = {0, 1, 1, 3};
    for (const SimdLevel ceiling : {SimdLevel::Sse2, SimdLevel::Ssse3, SimdLevel::Sse41, SimdLevel::Avx2})
    {
        const SimdCeiling held(ceiling);
        // The index is the active level and not the ceiling, since the machine may stop lower.
        // Choose is called anew under each ceiling, because its answer depends on the one in
        // force.
        EXPECT_EQ(withoutSse41.Choose()(), expected[static_cast<int>(ActiveSimdLevel())]);
        EXPECT_EQ(sse2Only.Choose()(), 0);
    }
}

} // namespace
} // namespace imaging::test
