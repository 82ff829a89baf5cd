#include "platform/net/network_wait.h"

#include <chrono>
#include <thread>

#include "platform/core/engine.h"
#include "platform/net/web_request.h"

namespace pw {

bool RunUntilNetworkIdle(Engine& engine, double realSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(realSeconds));
  while (true) {
    engine.Tick();
    if (WebRequest::InFlight() == 0) return true;
    if (Clock::now() >= end) return false;
    // A request that is still running needs no frame of its own every microsecond.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace pw
