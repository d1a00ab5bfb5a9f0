#include "app/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

#include "app/startup_log.h"

namespace korvalin {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How often the handlers are checked: a library that installs its own handler
// (some do, when they are first used for sound) would otherwise leave the
// program deaf to a logout for good.
constexpr int kCheckMs = 1000;

// A logout sends SIGHUP right after SIGTERM: signals within this time of the
// first one belong to the same request and wait for the orderly close.
constexpr long kPatienceSeconds = 5;

int signalPipe[2] = {-1, -1};
std::atomic<long> firstSignalAt{-1};  // seconds on the monotonic clock

long nowSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec);
}

// Only async-signal-safe work here. A signal asks the window to close in
// order; one that comes long after the first, when the window has not managed
// to close meanwhile, ends the program at once as it would without a handler.
void onSignal(int sig) {
  long expected = -1;
  const long now = nowSeconds();
  if (!firstSignalAt.compare_exchange_strong(expected, now) && now - expected > kPatienceSeconds) {
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

void installHandlers() {
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : kSignals) sigaction(sig, &action, nullptr);
}

// Puts the handlers back where something else replaced them.
void reclaimHandlers() {
  for (int sig : kSignals) {
    struct sigaction current = {};
    if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler == onSignal) continue;
    qCInfo(lcStartup, "signal %d: handler put back", sig);
    installHandlers();
    return;
  }
}

}  // namespace

void closeOnTerminationSignals(QWidget& window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
    // Closing writes the settings; quitting ends the event loop even when
    // something else would keep it running without the window.
    window.close();
    QCoreApplication::quit();
  });
  auto* check = new QTimer(&window);
  QObject::connect(check, &QTimer::timeout, &window, reclaimHandlers);
  check->start(kCheckMs);
  installHandlers();
}

}  // namespace korvalin
