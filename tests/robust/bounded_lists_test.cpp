// Lists that a long run fills keep to a bound.
#include <gtest/gtest.h>

#include "app/ads.h"
#include "platform/core/process_statics.h"

namespace pw::game {
namespace {

TEST(BoundedLists, AdvertRequestsKeepTheRecentOnes) {
  ProcessStatics::ResetAll();
  Ads& ads = Ads::Instance();
  const size_t total = Ads::kKeptRequests * 5 + 3;
  for (size_t i = 0; i < total; ++i) {
    if (i % 2 == 0) {
      ads.ShowAdvert(AdEvent::ON_LOAD_MAIN_SCENE);
    } else {
      ads.HideAdvert();
    }
  }
  EXPECT_LE(ads.requests().size(), Ads::kKeptRequests);
  EXPECT_GE(ads.requests().size(), Ads::kKeptRequests / 2);
  EXPECT_EQ(ads.requests().back(), std::optional(AdEvent::ON_LOAD_MAIN_SCENE));  // the last, an even i
  ProcessStatics::ResetAll();
}

}  // namespace
}  // namespace pw::game
