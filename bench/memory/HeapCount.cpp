/*
 * Defines the allocation functions over glibc's __libc_ entry points and keeps two atomic totals,
 * the bytes live and their peak. New blocks pass through Add and released ones through Take, so a
 * block leaves the total with the size it entered with. Nothing here may allocate, or malloc would
 * call itself.
 */
#include "bench/memory/HeapCount.h"

#include <malloc.h>
#include <atomic>
#include <cerrno>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// Constant-initialized, so allocations made by static constructors before main find it ready.
std::atomic<std::ptrdiff_t> live{0};
std::atomic<std::ptrdiff_t> peak{0};

void Add(void* p)
{
    if (!p)
        return;
    const std::ptrdiff_t now = live.fetch_add(std::ptrdiff_t(malloc_usable_size(p)), std::memory_order_relaxed) +
                               std::ptrdiff_t(malloc_usable_size(p));
    std::ptrdiff_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen: with now 124 and peak 120, another thread storing 130 ends
    // the loop.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void Take(void* p)
{
    if (p)
        live.fetch_sub(std::ptrdiff_t(malloc_usable_size(p)), std::memory_order_relaxed);
}

}  // namespace

namespace bench::heap {

std::ptrdiff_t Live()
{
    return live.load();
}

std::ptrdiff_t Peak()
{
    return peak.load();
}

void ResetPeak()
{
    peak.store(live.load());
}

}  // namespace bench::heap

extern "C" {

void* malloc(size_t n)
{
    void* p = __libc_malloc(n);
    Add(p);
    return p;
}

void* calloc(size_t n, size_t size)
{
    void* p = __libc_calloc(n, size);
    Add(p);
    return p;
}

void* realloc(void* old, size_t n)
{
    // Taken first, since after the call old may be freed and its size unreadable. A null result
    // with n == 0 means the block was freed, so nothing is added back.
    Take(old);
    void* p = __libc_realloc(old, n);
    if (p)
        Add(p);
    else if (old && n != 0)
        Add(old);  // the old block stays
    return p;
}

void free(void* p)
{
    Take(p);
    __libc_free(p);
}

void* memalign(size_t alignment, size_t n)
{
    void* p = __libc_memalign(alignment, n);
    Add(p);
    return p;
}

void* aligned_alloc(size_t alignment, size_t n)
{
    return memalign(alignment, n);
}

int posix_memalign(void** out, size_t alignment, size_t n)
{
    void* p = __libc_memalign(alignment, n);
    if (!p)
        return ENOMEM;
    Add(p);
    *out = p;
    return 0;
}

void* valloc(size_t n)
{
    return memalign(4096, n);
}

void* pvalloc(size_t n)
{
    // Rounds up to whole pages: 5000 becomes 8192.
    return memalign(4096, (n + 4095) & ~size_t(4095));
}

}  // extern "C"
