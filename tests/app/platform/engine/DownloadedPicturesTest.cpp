/*
 * Checks a store of named picture bytes that is bounded by a picture count and a byte budget. The
 * tests put strings in and read the result back through find, count, bytes and generation, where
 * find gives a null pointer for a name that is not held. The version tells a picture's present
 * bytes from its earlier ones, while the generation tells whether the store has changed. A refused
 * put, or one that repeats the same bytes, leaves the generation as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/engine/DownloadedPictures.h"

namespace {

using engine::DownloadedPictures;

// The result follows the order of the names passed in, not their age in the store, so a match says
// nothing about which is oldest.
std::vector<std::string> names_held(const DownloadedPictures& store, const std::vector<std::string>& names) {
  std::vector<std::string> held;
  for (const std::string& name : names) {
    if (store.find(name) != nullptr) held.push_back(name);
  }
  return held;
}

TEST(DownloadedPictures, OldestGoFirstWhenTheCountOrTheBudgetIsExceeded) {
  struct Case {
    const char* what;
    DownloadedPictures::Limits limits;
    std::vector<std::size_t> sizes;  // bytes of "a", "b", "c", "d", put in that order
    std::vector<std::string> kept;
  };
  // In the budget case 40 + 40 + 40 = 120 passes 100, so "a" leaves, 80 remain, and "d" makes 90.
  // With the large picture 90 + 90 = 180 falls to 150, 120 and 90 as "a", "b" and "c" go. A total
  // of exactly 100 still fits.
  const std::vector<Case> cases = {
      {"count", {3, 1000}, {10, 10, 10, 10}, {"b", "c", "d"}},
      {"budget", {10, 100}, {40, 40, 40, 10}, {"b", "c", "d"}},
      {"one large picture pushes out several", {10, 100}, {30, 30, 30, 90}, {"d"}},
      {"exactly the budget", {10, 100}, {50, 50, 0, 0}, {"a", "b"}},
  };
  const std::vector<std::string> names = {"a", "b", "c", "d"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DownloadedPictures store(c.limits);
    std::size_t total = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // A size of 0 leaves the name out, because put refuses empty bytes and the check below
      // expects success.
      if (c.sizes[i] == 0) continue;
      EXPECT_TRUE(store.put(names[i], std::string(c.sizes[i], 'x')));
      EXPECT_LE(store.count(), c.limits.max_count);
      EXPECT_LE(store.bytes(), c.limits.max_bytes);
    }
    EXPECT_EQ(names_held(store, names), c.kept);
    // Adding up the kept pictures shows that bytes() also gave back the sizes of those pushed out.
    for (const std::string& name : c.kept) total += store.find(name)->bytes.size();
    EXPECT_EQ(store.bytes(), total);
  }
}

TEST(DownloadedPictures, NewBytesReplaceTheOldUnderANewVersionAndMakeTheNameTheNewest) {
  DownloadedPictures store({3, 1000});
  ASSERT_TRUE(store.put("a", "first"));
  ASSERT_TRUE(store.put("b", "bee"));
  const std::uint64_t first = store.find("a")->version;
  ASSERT_TRUE(store.put("a", "second!"));
  const DownloadedPictures::Picture* replaced = store.find("a");
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->bytes, "second!");
  EXPECT_NE(replaced->version, first);
  EXPECT_EQ(store.count(), 2u);
  // The 5 bytes of "first" must be taken off when the 7 of "second!" replace them.
  EXPECT_EQ(store.bytes(), 7u + 3u);
  // "a" was refreshed after "b", so "b" is the oldest now.
  ASSERT_TRUE(store.put("c", "c"));
  ASSERT_TRUE(store.put("d", "d"));
  EXPECT_EQ(names_held(store, {"a", "b", "c", "d"}), (std::vector<std::string>{"a", "c", "d"}));
}

TEST(DownloadedPictures, TheSameBytesAgainKeepTheirVersionAndTheGeneration) {
  DownloadedPictures store;
  ASSERT_TRUE(store.put("photo", "bytes"));
  const std::uint64_t version = store.find("photo")->version;
  const std::uint64_t generation = store.generation();
  ASSERT_TRUE(store.put("photo", "bytes"));
  EXPECT_EQ(store.find("photo")->version, version);
  EXPECT_EQ(store.generation(), generation);
  ASSERT_TRUE(store.put("other", "more"));
  EXPECT_NE(store.generation(), generation);
}

TEST(DownloadedPictures, EmptyOrOverBudgetBytesAreRefusedAndChangeNothing) {
  DownloadedPictures store({4, 100});
  ASSERT_TRUE(store.put("kept", std::string(60, 'k')));
  const std::uint64_t generation = store.generation();
  EXPECT_FALSE(store.put("empty", ""));
  // 101 bytes exceed the budget of 100 even in an empty store, so nothing is pushed out to make
  // room.
  EXPECT_FALSE(store.put("huge", std::string(101, 'h')));
  EXPECT_FALSE(store.put("kept", std::string(101, 'h')));
  EXPECT_EQ(store.find("kept")->bytes, std::string(60, 'k'));
  EXPECT_EQ(store.find("empty"), nullptr);
  EXPECT_EQ(store.find("huge"), nullptr);
  EXPECT_EQ(store.count(), 1u);
  EXPECT_EQ(store.bytes(), 60u);
  EXPECT_EQ(store.generation(), generation);
}

TEST(DownloadedPictures, ADroppedNameComesBackUnderAVersionNotSeenBefore) {
  DownloadedPictures store({1, 100});
  ASSERT_TRUE(store.put("a", "one"));
  const std::uint64_t before = store.find("a")->version;
  // With room for one picture, "b" pushes out "a". The same bytes then return under another
  // version, so a version held from before cannot match by accident.
  ASSERT_TRUE(store.put("b", "two"));
  EXPECT_EQ(store.find("a"), nullptr);
  ASSERT_TRUE(store.put("a", "one"));
  EXPECT_NE(store.find("a")->version, before);
}

}  // namespace
