// The vector registers' upper state: left in use, as Qt's string hash leaves it on processors with vector
// AES, and cleared again. The processor tells which state components are in use (XGETBV with ECX = 1); where
// it cannot, or has no AVX, there is nothing to check.

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include "platform/system/VectorState.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>

namespace {

bool VectorStateInUseKnown() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__builtin_cpu_supports("avx")) return false;
    if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d)) return false;
    return (a & (1u << 2)) != 0;
}

__attribute__((target("xsave"))) bool VectorUpperInUse() { return (_xgetbv(1) & (1u << 2)) != 0; }

// Written as an instruction the compiler does not see, so it adds no clearing of its own on return.
__attribute__((target("avx"))) void LeaveVectorUpperInUse() {
    asm volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
}

TEST(SystemVectorState, ClearingLeavesTheUpperHalvesUnused) {
    if (!VectorStateInUseKnown()) GTEST_SKIP() << "the processor does not report its state in use";
    LeaveVectorUpperInUse();
    ASSERT_TRUE(VectorUpperInUse());
    platform::ClearVectorUpperState();
    EXPECT_FALSE(VectorUpperInUse());

    // Where the library's hash leaves it so, the same call clears it.
    const QString key = QStringLiteral("Liberation Sans Narrow, a family name longer than 32 bytes");
    volatile size_t hash = qHash(key);
    (void)hash;
    platform::ClearVectorUpperState();
    EXPECT_FALSE(VectorUpperInUse());
}

} // namespace

#else

TEST(SystemVectorState, ClearingIsHarmlessWithoutTheRegisters) { platform::ClearVectorUpperState(); }

#endif
