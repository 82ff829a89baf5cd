#pragma once
// A level panel's refresher: whenever the panel shows, its level buttons show the stars and
// locks stored now.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class SelectNumber;

class AwakeButtons : public Component {
 public:
  std::vector<Ref<SelectNumber>> Numberbtns;

  void OnEnable() override;
};

}  // namespace pw::game
