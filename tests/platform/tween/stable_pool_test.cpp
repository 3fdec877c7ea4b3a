/*
 * Grows a pool past several chunks and checks that references handed out earlier stay valid and
 * that indexes follow the order of adding.
 */
#include "platform/tween/stable_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(StablePoolTest, ElementsKeepTheirPlaceAndIndexAcrossChunksWhileThePoolGrows) {
  StablePool<std::string> pool;
  std::vector<std::string*> places;
  for (int i = 0; i < 200; ++i) {  // past three chunk boundaries
    std::string& added = pool.Add();
    EXPECT_TRUE(added.empty()) << i;
    added = std::to_string(i);
    // Kept until the pool has stopped growing, then compared with the addresses found by index.
    places.push_back(&added);
    EXPECT_EQ(pool.size(), static_cast<std::size_t>(i + 1));
  }
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(&pool[i], places[i]) << i;  // nothing moved
    EXPECT_EQ(pool[i], std::to_string(i)) << i;
  }
}

}  // namespace
}  // namespace platform
