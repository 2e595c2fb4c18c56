#pragma once
// Gives the heap's free memory back to the system where the C library keeps it otherwise (glibc
// holds freed pages at the top of its arenas and in their holes); nothing elsewhere.
namespace engine {

void TrimHeap();

}  // namespace engine
