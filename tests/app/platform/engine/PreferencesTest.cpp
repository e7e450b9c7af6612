/*
 * Checks that saved settings outlive the app that wrote them and that the random generator is
 * repeatable. The settings tests open several apps on the same folder, so a value can pass from
 * one to the next only through the file. The random test steps equal and different seeds side by
 * side.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/platform/engine/App.h"
#include "tests/support/TestApp.h"

namespace {

TEST(Preferences, SurviveARestartOfTheApp) {
  const auto folder = testing_support::fresh_folder("prefs");
  {
    auto app = testing_support::make_app(folder);
    app->prefs().set_int("coins", 1500);
    // The quotes and the four-byte UTF-8 character must come back unchanged, so the file has to
    // escape and restore text exactly.
    app->prefs().set_string("name", "Guest\"42\" \xF0\x9F\x8E\xB2");
    app->prefs().set_int("gone", 1);
    app->prefs().remove("gone");
  }
  auto again = testing_support::make_app(folder);
  EXPECT_EQ(again->prefs().get_int("coins"), 1500);
  EXPECT_EQ(again->prefs().get_string("name"), "Guest\"42\" \xF0\x9F\x8E\xB2");
  EXPECT_FALSE(again->prefs().has("gone"));
  again->prefs().remove_all();
  // The previous app is still alive here, so the removal must have reached the file without
  // waiting for its shutdown.
  auto third = testing_support::make_app(folder);
  EXPECT_FALSE(third->prefs().has("coins"));
}

TEST(Preferences, KindsAndFallbacks) {
  auto app = testing_support::make_app(testing_support::fresh_folder("prefs-kinds"));
  auto& prefs = app->prefs();
  EXPECT_EQ(prefs.get_int("missing", 7), 7);
  EXPECT_EQ(prefs.get_string("missing", "x"), "x");
  // A key holds one kind at a time. Reading it as the other kind gives the fallback, and writing
  // the other kind replaces the value.
  prefs.set_int("key", 3);
  EXPECT_EQ(prefs.get_string("key", "fallback"), "fallback");  // an int key is no text
  prefs.set_string("key", "now text");
  EXPECT_EQ(prefs.get_int("key", -1), -1);
  EXPECT_EQ(prefs.get_string("key"), "now text");
}

TEST(Preferences, CorruptFileStartsEmptyAndIsRepairedByTheNextWrite) {
  const auto folder = testing_support::fresh_folder("prefs-bad");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // app reads it. The readable "coins" part is not salvaged.
  std::ofstream(folder / "prefs.json") << "{\"coins\": 5, broken";
  auto app = testing_support::make_app(folder);
  EXPECT_FALSE(app->prefs().has("coins"));
  app->prefs().set_int("coins", 9);
  auto again = testing_support::make_app(folder);
  EXPECT_EQ(again->prefs().get_int("coins"), 9);
}

TEST(Random, SameSeedSameSequenceAndRangesStayInBounds) {
  ludo::Random a(77);
  ludo::Random b(77);
  ludo::Random c(78);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.between(1, 6);
    EXPECT_EQ(x, b.between(1, 6));
    differs |= x != c.between(1, 6);
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 7);
    const double v = a.value();
    // The result is dropped on purpose: a has drawn one more number, and b must draw it too to
    // stay in step.
    b.value();
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.between(5, 5), 5);
  EXPECT_EQ(a.between(-3, -3), -3);
}

}  // namespace
