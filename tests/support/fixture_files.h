#pragma once
// Files of the source tree as tests read them: whole, or as the root objects of a fixture
// scene under tests/fixtures/scenes (read with the running engine, which resolves templates).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pw {
class GameObject;
}  // namespace pw

namespace pw::test {

// Throws std::runtime_error naming the file when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);
std::vector<std::unique_ptr<GameObject>> ReadFixtureScene(const std::string& file);

}  // namespace pw::test
