/*
 * Builds an Engine on its own HeadlessBackend, with content from a folder the caller may choose
 * and assets from the build's fixed path.
 */
#pragma once
// A headless engine over a content folder, for tests.
#include <filesystem>
#include <memory>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"

namespace pw::test {

inline std::filesystem::path FixtureContent() { return std::filesystem::path(PIPWICK_TEST_FIXTURES) / "content"; }

// The caller owns the engine and must keep the pointer while using it.
inline std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& content = FixtureContent(), HeadlessOptions screen = {}) {
  EngineOptions o;
  o.contentDir = content.string();
  o.assetDir = PIPWICK_ASSET_DIR;
  return std::make_unique<Engine>(o, std::make_unique<HeadlessBackend>(screen));
}

}  // namespace pw::test
