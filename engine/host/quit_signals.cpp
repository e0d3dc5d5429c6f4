/*
 * The handler just stores the signal number in a flag for the frame loop to poll, since little
 * else may be done inside a signal handler.
 */
#include "engine/host/quit_signals.h"

#include <signal.h>

namespace Engine::QuitSignals {
namespace {

volatile sig_atomic_t received = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT};
struct sigaction earlier[2];
bool installed = false;

void OnSignal(int signal) {
  if (received != 0) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    // The signal is blocked until its handler returns; the raised one then ends the process.
    return;
  }
  received = signal;
}

}  // namespace

void Install() {
  if (installed) return;
  received = 0;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &earlier[i]);
  installed = true;
}

void Uninstall() {
  if (!installed) return;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &earlier[i], nullptr);
  installed = false;
}

int Received() { return received; }

}  // namespace Engine::QuitSignals
