#pragma once

namespace orvek {

// Keeps the memory the program frees for its next allocations instead of handing it back to
// the system at once. A firm's lists come as answers of many megabytes, read again at every
// refresh; glibc gives back a freed top of the heap beyond a few megabytes, so each reading
// would touch fresh pages again, and on a virtual machine every new page costs microseconds
// (ten thousand quotes: some 2,500 pages, a quarter of the time to the drawn list). Called once,
// before anything else allocates much; does nothing under another allocator.
void conservaMemoriaLiberata();

} // namespace orvek
