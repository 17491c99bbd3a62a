#pragma once

namespace corvane {

// Sets how the process's heap takes memory from the system; called once at
// the start of a program, before it starts any thread.
//
// A page the process touches for the first time costs a fault, and on a
// virtual machine a fault can cost ten microseconds: the first solve of a
// large network touches a few thousand pages. So the heap grows in steps of
// 32 MB, blocks of up to 32 MB stay in it (for reuse) instead of being mapped
// and unmapped on their own, and the system is asked to back the heap with
// large pages, one fault for 2 MB where it allows them. Where it does not, or
// where another allocator serves the program, nothing changes.
void PrepareProcessHeap();

}  // namespace corvane
