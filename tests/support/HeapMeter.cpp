// The counting behind HeapMeter. Under the address sanitizer its allocator calls a hook that the program may
// define; elsewhere this program's malloc family counts and hands every call on to the C library's own.

#include "support/HeapMeter.h"

#include <pthread.h>

#include <atomic>
#include <cstddef>

namespace {

std::atomic<bool> gMetering{false};
std::atomic<pthread_t> gMetered{};
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<std::uint64_t> gBytes{0};

// Runs inside the allocator: no allocation, no lock.
inline void Count(std::size_t size) {
    if (!gMetering.load(std::memory_order_relaxed)) return;
    if (!pthread_equal(pthread_self(), gMetered.load(std::memory_order_relaxed))) return;
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
}

} // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MW_HEAP_METER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MW_HEAP_METER_SANITIZER 1
#endif

#ifdef MW_HEAP_METER_SANITIZER

extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t size) { Count(size); }
extern "C" void __sanitizer_free_hook(const volatile void*) {}

#else

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    Count(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* old, std::size_t size) {
    Count(size);
    return __libc_realloc(old, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    void* p = memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

#endif

namespace mwtest {

HeapMeter::HeapMeter() {
    gAllocations.store(0);
    gBytes.store(0);
    gMetered.store(pthread_self());
    gMetering.store(true);
}

HeapMeter::~HeapMeter() { gMetering.store(false); }

HeapUse HeapMeter::Used() const { return HeapUse{gAllocations.load(), gBytes.load()}; }

} // namespace mwtest
