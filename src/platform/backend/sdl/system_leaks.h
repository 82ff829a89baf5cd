#pragma once
// The system libraries' own leaks at window exit (D-Bus, the GL driver) are not the game's:
// the LeakSanitizer suppressions of system_leaks.cpp name them. The GL driver is unloaded
// before the leak check, which would leave its frames nameless; pinning it keeps its name
// on them so that the suppressions match. Nothing else is suppressed.
namespace pw {

// Keeps the loaded GL driver libraries loaded until the process ends. Call once the
// renderer exists.
void PinGraphicsDriver();

}  // namespace pw
