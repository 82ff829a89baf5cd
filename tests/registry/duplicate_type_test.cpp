// A type name registered twice stops the engine from starting, naming the type and both files.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"

namespace pw::test {
namespace {

TEST(TypeRegistry, ANameRegisteredTwiceStopsStartUpNamingTheTypeAndBothFiles) {
  try {
    Engine engine{EngineOptions{}, std::make_unique<HeadlessBackend>(HeadlessOptions{})};
    FAIL() << "the engine started";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("\"Twice\" is registered twice"), std::string::npos) << what;
    EXPECT_NE(what.find("twice_a.cpp"), std::string::npos) << what;
    EXPECT_NE(what.find("twice_b.cpp"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace pw::test
