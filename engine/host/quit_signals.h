// QuitSignals: SIGTERM and SIGINT ask the running app to quit the normal way at its next frame
// (quit hooks run, progress and preferences are saved). A second one ends the process at once,
// for a frame or a shutdown that never ends.
#pragma once

namespace Engine::QuitSignals {

// Takes over both signals until Uninstall (which puts the earlier handlers back).
void Install();
void Uninstall();
// The first signal received since Install, or 0.
int Received();

}  // namespace Engine::QuitSignals
