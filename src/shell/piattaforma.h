#pragma once

#include <QString>

#include <optional>

// What depends on the operating system, in one place: a build for another system fills in these
// functions (piattaforma_<sistema>.cpp, chosen in this folder's CMakeLists.txt) and nothing else.
namespace orvek::shell::piattaforma {

// Keeps the memory the program frees for its next allocations instead of handing it back to
// the system at once. A firm's lists come as answers of many megabytes, read again at every
// refresh; glibc gives back a freed top of the heap beyond a few megabytes, so each reading
// would touch fresh pages again, and on a virtual machine every new page costs microseconds
// (ten thousand quotes: some 2,500 pages, a quarter of the time to the drawn list). Called once,
// before anything else allocates much; does nothing under another allocator.
void conservaMemoriaLiberata();

// Why no window can be shown, when the environment already says so before the toolkit starts
// (on Linux: neither an X nor a Wayland display is named); nothing when a display may be there.
std::optional<QString> displayMancante();

// The folder of the user's own running programs, where the single-instance lock and socket
// live: private to the user and emptied when the session ends, wherever the system has one.
QString cartellaEsecuzione();

} // namespace orvek::shell::piattaforma
