#include "shared/lib/memoria.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace orvek {

void conservaMemoriaLiberata()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Blocks below 32 MB come from the heap, where a freed block is reused, rather than from
    // mappings of their own that go back to the system when freed; and up to 64 MB free at the
    // top of the heap stay with the program.
    constexpr int MAPPATURA = 32 << 20;
    constexpr int RESTITUZIONE = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, MAPPATURA);
    mallopt(M_TRIM_THRESHOLD, RESTITUZIONE);
#endif
}

} // namespace orvek
