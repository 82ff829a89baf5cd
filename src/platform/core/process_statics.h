#pragma once
// The process-wide state of scripts (statics that outlive a scene), put back as a new process
// finds it. A script names its statics once, in its class, after them:
//   static inline int CurrentGame = 0;
//   static inline bool Once = false;
//   PW_PROCESS_STATICS(CurrentGame, Once)
// and ProcessStatics::ResetAll() (tests, before each case) gives each the value it started with.
#include <functional>
#include <tuple>

namespace pw {

class ProcessStatics {
 public:
  // Keeps the values the variables hold now, at start-up, to put back on ResetAll.
  template <class... T>
  static bool Remember(T&... variables) {
    Add([&variables..., start = std::tuple<T...>(variables...)] { std::tie(variables...) = start; });
    return true;
  }
  static void ResetAll();

 private:
  static void Add(std::function<void()> reset);
};

}  // namespace pw

#define PW_PROCESS_STATICS(...) \
  static inline const bool pwProcessStaticsRemembered_ = ::pw::ProcessStatics::Remember(__VA_ARGS__);
