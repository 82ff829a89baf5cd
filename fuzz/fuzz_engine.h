#pragma once
// The one headless engine a fuzz target runs its inputs on, over a content folder of its
// own in a fresh temporary folder, with a settings store there.
#include <string>

#include "platform/core/engine.h"

namespace pw::fuzz {

// The content folder: a build list whose scene 0 ("Fuzz") is scenes/fuzz.json, and the
// test fixtures' templates. Made once per process.
const std::string& ContentFolder();

// The engine, made on first use over ContentFolder().
Engine& FuzzEngine();

// Writes text as the scene file of "Fuzz".
void WriteFuzzScene(const std::string& text);

}  // namespace pw::fuzz
