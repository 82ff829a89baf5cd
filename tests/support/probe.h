#pragma once
// A scene script for tests: records the callbacks it receives and offers fields of each kind.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace pw::test {

enum class ProbeMode { A = 0, B = 1, C = 2 };

class Probe : public Component {
 public:
  static void Reflect(TypeBuilder<Probe>& t);
  int count = 0;
  float speed = 0;
  std::string label;
  ProbeMode mode = ProbeMode::A;
  Ref<GameObject> friend_;
  Ref<Probe> probe;
  std::vector<Ref<GameObject>> list;

  std::vector<std::string> calls;        // lifecycle and operations, in order
  std::vector<double> marks;             // engine time at routine checkpoints
  static inline std::vector<std::string> destroyed;  // labels of destroyed probes

  void Awake() override { calls.push_back("Awake"); }
  void OnEnable() override { calls.push_back("OnEnable"); }
  void Start() override { calls.push_back("Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { calls.push_back("OnDisable"); }
  void OnDestroy() override { destroyed.push_back(label); }
  void Poke() { calls.push_back("Poke"); }
  void PokeWith(int n) { calls.push_back("PokeWith " + std::to_string(n)); }
  void Fail() { throw std::runtime_error("probe failure"); }
  Routine Sequence();
  Routine Forever();
  int updates = 0;
};

}  // namespace pw::test
