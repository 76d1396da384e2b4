// Gives back memory the process holds but no longer uses, at points where a
// screen has settled (desktop builds; a no-op elsewhere).
//
// - The heap's free space: pictures, level files and the driver's compiles
//   leave free chunks behind that malloc keeps resident.
// - The code pages of the GL driver's shader compiler (Mesa's LLVM, tens of
//   MB once it has compiled): they are clean pages of a file mapping, needed
//   only while a shader variant compiles, and come back from the page cache
//   as minor faults if one does later.
#pragma once

namespace eng {

// Each takes up to about a millisecond; a caller with a frame budget spreads them.
// releaseCompilerCode takes no lock that the main thread's work needs, so any
// thread may call it; trimHeap locks each malloc arena in turn.
void releaseCompilerCode();
void trimHeap();
// The process's resident memory in kB (0 where it cannot be read).
long residentKb();

}  // namespace eng
