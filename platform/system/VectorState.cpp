#include "platform/system/VectorState.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace platform {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

__attribute__((target("avx"))) void VectorZeroUpper() { _mm256_zeroupper(); }

} // namespace

void ClearVectorUpperState() {
    // The instruction faults where the processor or the system lacks AVX.
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    if (hasAvx) VectorZeroUpper();
}

#else

void ClearVectorUpperState() {}

#endif

} // namespace platform
