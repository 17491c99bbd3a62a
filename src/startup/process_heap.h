#pragma once

namespace corvane {

// Sets how the C library's heap takes memory from the system. The programs
// call it first thing in main(), before any thread starts; no library does.
//
// Why: a page the process touches for the first time costs a page fault, and
// on a virtual machine a fault can cost ten microseconds; a process that
// builds and solves a 1000-pipe network took about 1,300 faults without this.
//
// What it does, exactly:
// - Blocks under 32 MB come from the heap (the C library would otherwise map
//   blocks from 128 KB up on their own, raising that bound as such blocks
//   are freed, and unmap each when it is freed), so their pages are used
//   again by later blocks instead of faulting afresh.
// - The heap grows in steps of 32 MB over what a block needs, and gives
//   memory back to the system only where more than 32 MB lies free at its
//   top.
// - It makes the first step at once and asks the system to back the 2 MB
//   aligned part of that step (about 30 MB) with large pages, one fault per
//   2 MB, where the system grants them on request. Only that first step is
//   so advised: the heap's later steps get ordinary pages.
//
// What it costs:
// - Freed memory is kept: after a large solve the main heap holds up to
//   32 MB of freed, resident memory at its top, and freed blocks below the
//   top stay resident for reuse. A heap of another thread keeps the blocks
//   it freed as well, up to that heap's size.
// - A large page is resident whole once any byte of it is touched, so the
//   part of the first step in use counts in 2 MB units.
//
// Where another allocator serves the program (the sanitizer builds) or the C
// library refuses a setting, nothing changes.
void PrepareProcessHeap();

}  // namespace corvane
