#include "Platform/Concurrency/AllocatorArenas.h"

#include <malloc.h>

namespace tavlo {

void limitAllocatorArenas()
{
    mallopt(M_ARENA_MAX, 2);
}

} // namespace tavlo
