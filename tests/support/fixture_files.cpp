/*
 * Reads test files whole through a HeadlessBackend and builds fixture scenes from their JSON text.
 */
#include "support/fixture_files.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_file.h"

namespace pw::test {

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::optional<std::string> text = HeadlessBackend().ReadFile(file.string());
  if (!text) throw std::runtime_error(file.string() + ": cannot be read");
  // The move is spelled out because *text is no local variable, so a plain return would copy the
  // string.
  return std::move(*text);
}

std::vector<std::unique_ptr<GameObject>> ReadFixtureScene(const std::string& file) {
  const std::filesystem::path path = std::filesystem::path(PIPWICK_TEST_FIXTURES) / "scenes" / file;
  return ReadSceneJson(nlohmann::json::parse(ReadWholeFile(path)), path.string());
}

}  // namespace pw::test
