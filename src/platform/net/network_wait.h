#pragma once
// Running the game on while the network answers: simulated time outruns a real server, so a
// headless run waits for its requests in real time.
namespace pw {

class Engine;

// Runs frames (at least one, so that a scene just loaded sends its requests) until no request
// is in flight or `realSeconds` of real time have passed. Returns whether the requests all ended.
bool RunUntilNetworkIdle(Engine& engine, double realSeconds);

}  // namespace pw
