/*
 * Exercises the session object that outlives scene changes: its single instance, the back key,
 * vibration and the settings file. The fixture builds an app on a fresh folder and registers two
 * scenes; a test has to load a scene before it calls session(), which dereferences whatever the
 * lookup returns. The settings tests work through the file in that folder: they set fields or
 * plant a file, read it and compare all four switches. The last test needs no app and checks names
 * and numbers of the enums.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/socket/session/GameManager.h"
#include "common/Files.h"
#include "tests/support/TestApp.h"

namespace {

using offlineplay::GameManager;
using offlineplay::Setting;

// Scenes that carry a session object; "WithPanel" also has the exit panel.
struct SessionTest : ::testing::Test {
  // Declared before the app because members are initialised in order and make_app() takes this
  // folder.
  std::filesystem::path folder = testing_support::fresh_folder("session");
  std::unique_ptr<engine::App> app = testing_support::make_app(folder);

  static void add_session(engine::App& a) { a.create_root("GameManager").add_component<GameManager>(); }

  void SetUp() override {
    app->scenes().add("WithPanel", [](engine::App& a) {
      add_session(a);
      auto& panel = a.create_root("UI Root").add_child("Camera").add_child("ExitPanel");
      // Hidden at the start, so a panel found active later was shown by the back key.
      panel.set_active(false);
    });
    app->scenes().add("Plain", [](engine::App& a) { add_session(a); });
  }

  GameManager& session() { return *app->instances().get<GameManager>(); }
  void press_back() {
    app->input().press(engine::Key::Escape);
    app->tick(0.1);
  }
  engine::Node* panel() { return app->find(GameManager::kExitPanelPath); }
};

TEST_F(SessionTest, FirstSessionLivesAcrossScenesWithItsFields) {
  app->scenes().load_now("Plain");
  GameManager& first = session();
  first.Points = 1234;
  first._Wifi = offlineplay::WIFI::vsComputer;
  // Each scene brings a GameManager of its own, so on every pass the newcomer has to give way to
  // the first one. The fields set above would be lost if the newer object won.
  for (const char* scene : {"WithPanel", "Plain", "WithPanel"}) {
    app->scenes().load(scene);
    app->tick(0.1);
    app->tick(0.1);
    engine::App::Scope scope(*app);
    ASSERT_EQ(GameManager::Instance(), &first) << scene;
  }
  EXPECT_EQ(first.Points, 1234);
  EXPECT_EQ(first._Wifi, offlineplay::WIFI::vsComputer);
  // Instance() returning the first object would not show that the others are gone, so the copies
  // among the root nodes are counted too.
  int copies = 0;
  for (const auto& root : app->roots()) copies += root->get_component<GameManager>() != nullptr ? 1 : 0;
  EXPECT_EQ(copies, 1);
}

TEST_F(SessionTest, BackKeyShowsTheExitPanelAndKeepsItShown) {
  app->scenes().load_now("WithPanel");
  app->tick(0.1);
  EXPECT_FALSE(panel()->active_self());
  press_back();
  EXPECT_TRUE(panel()->active_self());
  press_back();
  press_back();
  EXPECT_TRUE(panel()->active_self());
}

TEST_F(SessionTest, BackKeyWithoutAnExitPanelDoesNothing) {
  app->scenes().load_now("Plain");
  press_back();
  // The session is the one root of this scene, so a count of 1 means the key created nothing in
  // place of the missing panel.
  EXPECT_EQ(app->roots().size(), 1u);
  EXPECT_FALSE(app->quit_requested());
}

TEST_F(SessionTest, VibratesOnlyWhileVibrationIsOn) {
  app->scenes().load_now("Plain");
  auto& device = headless::device(*app);
  session().settingData.vibration = false;
  session().Vibrating();
  EXPECT_EQ(device.vibrations, 0);
  session().settingData.vibration = true;  // takes effect at the next event
  session().Vibrating();
  session().Vibrating();
  EXPECT_EQ(device.vibrations, 2);
}

TEST_F(SessionTest, SettingsFileRoundTripIsIndentedWithFourKeysInOrder) {
  app->scenes().load_now("Plain");
  session().settingData = {.music = true, .sound = false, .vibration = true, .notification = false};
  session().WriteSettingData();
  // The text is compared whole, so key order, the indent of four spaces and the absence of a final
  // newline all belong to the format. A missing file reads as an empty text and fails here.
  EXPECT_EQ(ludo::read_file(folder / "setting.json").value_or(""),
            "{\n"
            "    \"music\": true,\n"
            "    \"sound\": false,\n"
            "    \"vibration\": true,\n"
            "    \"notification\": false\n"
            "}");
  // Cleared to all false first, so the two switches that come back on can only have come from the
  // file.
  session().settingData = {};
  session().ReadSettingData();
  EXPECT_EQ(session().settingData, (Setting{.music = true, .sound = false, .vibration = true, .notification = false}));
}

TEST_F(SessionTest, ReadingSettingsFiles) {
  const Setting before{.music = true, .sound = true, .vibration = false, .notification = true};
  const Setting all_false{};
  struct Case {
    std::optional<std::string> file;  // nothing: no file at all
    Setting expected;
  };
  // A file that parses as an object replaces all four switches: from `before`, {"sound": true}
  // leaves sound on and turns music and notification off. Blank text and null count as an empty
  // object. Broken JSON, an array or a number in place of a boolean rejects the file as a whole
  // and changes nothing.
  const std::vector<Case> cases = {
      {std::nullopt, before},                                   // missing file keeps settings
      {"", all_false},                                          // no object: all false
      {"  \n", all_false},
      {"null", all_false},
      {"{}", all_false},
      {"{\"sound\": true}", {.sound = true}},                   // absent keys are false
      {"{\"music\":false,\"sound\":false,\"vibration\":true,\"notification\":true,\"extra\":1}",
       {.vibration = true, .notification = true}},
      {"{\"music\": tru", before},                              // unreadable keeps settings
      {"[true]", before},
      {"{\"music\": 1}", before},
  };
  app->scenes().load_now("Plain");
  for (const auto& c : cases) {
    // Removed on each pass, so the first case really has no file and no case reads the text of the
    // one before.
    std::filesystem::remove(folder / "setting.json");
    if (c.file) {
      ASSERT_TRUE(ludo::write_file_atomically(folder / "setting.json", *c.file));
    }
    session().settingData = before;
    session().ReadSettingData();
    EXPECT_EQ(session().settingData, c.expected) << (c.file ? *c.file : "<no file>");
  }
}

TEST_F(SessionTest, MenuOpenedTwiceReadsTheSettingsWrittenInBetween) {
  // The menu reads the settings as it opens, once the session of the run exists.
  class MenuOpening : public engine::Component {
   protected:
    // Instance() is dereferenced unchecked, so the scene must add its session before the node that
    // carries this component.
    void awake() override { GameManager::Instance()->ReadSettingData(); }
  };
  app->scenes().add("Menu", [](engine::App& a) {
    add_session(a);
    a.create_root("Menu").add_component<MenuOpening>();
  });
  app->scenes().load_now("Menu");
  session().settingData.music = false;
  session().WriteSettingData();
  // Memory now says true and the file false, so the false found after the second load shows that
  // the file was read again.
  session().settingData.music = true;  // changed but not written
  app->scenes().load_now("Menu");
  EXPECT_FALSE(session().settingData.music);
}

TEST(SessionTypes, NamesUsedAsText) {
  using namespace offlineplay;
  EXPECT_EQ(name_of(WIFI::vsComputer), "vsComputer");
  EXPECT_EQ(name_of(WIFI::privateRoom), "privateRoom");
  EXPECT_EQ(name_of(GameMode::arrow), "arrow");
  EXPECT_EQ(name_of(PlayerType::orange), "orange");
  // The numbers count as well as the names: the table fixture casts a seat count straight to
  // GamePlayType, so six has to be 6.
  EXPECT_EQ(static_cast<int>(PlayerType::blue), 1);
  EXPECT_EQ(static_cast<int>(GamePlayType::six), 6);
  EXPECT_TRUE(is_online(WIFI::privateRoom));
  EXPECT_FALSE(is_online(WIFI::vsComputer));
}

}  // namespace
