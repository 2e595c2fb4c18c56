/*
 * Compiles to an empty function unless __GLIBC__ is defined.
 */
#include "engine/core/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
