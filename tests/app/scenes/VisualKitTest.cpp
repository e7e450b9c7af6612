// The shared visual language's parts as a player meets them: a toast that fades by itself, a
// confirm dialog that acts only on confirm, a popup's backdrop that shows with it, a list's
// empty-state note, a chosen item that looks chosen, and rows that fade at a view's edges.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/ScrollView.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/ChoiceMark.h"
#include "app/scenes/shared/ConfirmDialog.h"
#include "app/scenes/shared/EdgeFade.h"
#include "app/scenes/shared/EmptyState.h"
#include "app/scenes/shared/PopupBackdrop.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/scenes/shared/Toast.h"
#include "tests/support/TestApp.h"

namespace {

struct VisualKitTest : ::testing::Test {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("kit"));
  // Built from the app, so it must stay declared after it: members are initialised in order and
  // destroyed in reverse, which ends the scope while the app still exists.
  engine::App::Scope scope{*app};
  engine::Node& root = app->create_root("UI Root");

  void run(double seconds) { app->run_for(seconds, 0.05); }
  // Gives false both for a missing child and for a click the button did not take, so a misspelt
  // name fails the expectation.
  bool click(engine::Node& node, const char* child) {
    engine::Node* button = node.find(child);
    return button != nullptr && button->get_component<ui::Button>()->click();
  }
};

TEST_F(VisualKitTest, AToastShowsItsTextThenFadesAwayAndALaterOneReplacesIt) {
  auto& toast = scenes::add_toast(root);
  run(0.1);
  EXPECT_EQ(toast.shown(), "");
  toast.Show("Pyramid board chosen");
  run(1.0);
  EXPECT_EQ(toast.shown(), "Pyramid board chosen");
  toast.Show("Aladdin board chosen");  // starts its own time afresh
  run(1.5);
  // By now 2.5 seconds have passed since the first toast but 1.5 since the second. Full opacity
  // here shows that the second is timed from its own Show.
  EXPECT_EQ(toast.shown(), "Aladdin board chosen");
  EXPECT_FLOAT_EQ(root.find("Box")->opacity(), 1);
  // Comes on top of the 1.5 seconds already run, so the toast's whole life is over with time to
  // spare.
  run(scenes::Toast::kShownSeconds + scenes::Toast::kFadeSeconds);
  EXPECT_EQ(toast.shown(), "");
}

TEST_F(VisualKitTest, AConfirmDialogActsOnlyWhenConfirmedAndWrapsItsText) {
  auto& dialog = scenes::add_confirm_dialog(root, "Confirm");
  engine::Node& box = dialog.node();
  // A counter and not a flag, so that an action run twice would show as well as one not run.
  int done = 0;
  run(0.1);
  EXPECT_FALSE(box.active_self());
  // The backdrop is looked up from the root under the dialog's name plus Backdrop, since it is a
  // node beside the box and not inside it.
  EXPECT_FALSE(root.find("ConfirmBackdrop")->active_self());
  dialog.Ask("Leave the table?", "Leaving an online game counts as a loss and the stake is not given back.", "Leave",
             [&done] { ++done; });
  run(0.1);
  EXPECT_TRUE(box.active_self());
  EXPECT_TRUE(root.find("ConfirmBackdrop")->active_self()) << "the screen below is dimmed";
  EXPECT_EQ(box.find("Confirm")->find("Label")->get_component<ui::Label>()->text, "Leave");
  const auto& text = *box.find("Text")->get_component<ui::Label>();
  // The text as laid out, with its line breaks put in, and the room it takes; the label's own text
  // would not show the wrapping.
  const auto fit = text.fitted();
  EXPECT_NE(fit.text.find('\n'), std::string::npos) << "a long text wraps";
  EXPECT_LE(fit.extent.x, text.box.x);
  EXPECT_TRUE(click(box, "Cancel"));
  run(0.1);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(box.active_self());
  EXPECT_FALSE(root.find("ConfirmBackdrop")->active_self());
  // The same dialog is asked again after a cancel. A count of 1 afterwards means the cancelled
  // action did not run along with the new one.
  dialog.Ask("Leave the table?", "Sure?", "Leave", [&done] { ++done; });
  EXPECT_TRUE(click(box, "Confirm"));
  EXPECT_EQ(done, 1);
  // No frame is run after the click, so the dialog has to hide within the click itself.
  EXPECT_FALSE(box.active_self());
}

TEST_F(VisualKitTest, APopupsBackdropCoversTheCanvasUnderItWhileItShows) {
  auto& popup = root.add_child("Popup");
  popup.add_component<ui::Sprite>("panel").size = {400, 300};
  scenes::add_backdrop(popup);
  run(0.1);
  engine::Node& backdrop = *root.find("PopupBackdrop");
  EXPECT_TRUE(backdrop.active_self());
  EXPECT_LT(backdrop.depth(), popup.depth());
  // The whole canvas, not the popup's 400 by 300.
  EXPECT_EQ(backdrop.get_component<ui::Sprite>()->size, (engine::Vec2{720, 1280}));
  EXPECT_NE(backdrop.get_component<ui::Button>(), nullptr) << "taps that miss the popup stop on it";
  popup.set_active(false);
  // Checked without a frame in between: the backdrop must follow the popup at once, or it would
  // dim the screen for a moment after the popup is gone.
  EXPECT_FALSE(backdrop.active_self());
  popup.set_active(true);
  EXPECT_TRUE(backdrop.active_self());
}

TEST_F(VisualKitTest, AnEmptyListSaysSoUntilARowShowsAndOnlyWhileTheListShows) {
  auto& rows = root.add_child("Rows");
  scenes::add_empty_state(rows, root, "No one is ranked here yet", {0, 0});
  run(0.1);
  engine::Node& note = *root.find("RowsEmpty");
  EXPECT_TRUE(note.active_self());
  auto& row = rows.add_child("Row");
  run(0.1);
  EXPECT_FALSE(note.active_self());
  // The row still exists but is hidden, so the note has to go by rows that show and not by the
  // number of children.
  row.set_active(false);
  run(0.1);
  EXPECT_TRUE(note.active_self());
  // The list is as empty as before, so only its own hiding can explain the note going away, and
  // that without a frame being run.
  rows.set_active(false);
  EXPECT_FALSE(note.active_self());
}

TEST_F(VisualKitTest, AChosenItemIsGreenOutlinedAndCheckedTheOthersAreNot) {
  int chosen = 0;
  engine::Node* chips[2];
  for (int i = 0; i < 2; ++i) {
    auto& chip = scenes::add_button(root, "Chip" + std::to_string(i), "Chip", {150.0f * i, 0}, {140, 70},
                                    scenes::ButtonStyle::Secondary)
                     .node();
    // The choice is held by reference and the index by value: each chip keeps its own number,
    // while a later change of the choice is seen on the next frame.
    scenes::mark_choice(chip, [&chosen, i] { return chosen == i; });
    chips[i] = &chip;
  }
  run(0.1);
  auto picture = [](engine::Node* chip) { return chip->get_component<ui::Sprite>()->picture; };
  // Both chips were built in the secondary style, so the mark itself swaps the chosen chip's
  // picture, and must swap it back when the choice moves on.
  EXPECT_EQ(picture(chips[0]), "button");
  EXPECT_EQ(picture(chips[1]), "button_secondary");
  EXPECT_TRUE(chips[0]->find("Chosen")->active_self());
  EXPECT_FALSE(chips[1]->find("Chosen")->active_self());
  chosen = 1;
  run(0.1);
  EXPECT_EQ(picture(chips[0]), "button_secondary");
  EXPECT_FALSE(chips[0]->find("Chosen")->active_self());
  EXPECT_TRUE(chips[1]->find("Chosen")->active_self());
}

TEST_F(VisualKitTest, RowsNearAScrollViewsEdgesFadeAwayRatherThanShowCut) {
  auto& view_node = root.add_child("Reel");
  auto& view = view_node.add_component<ui::ScrollView>();
  view.set_viewport_size({160, 200});
  view_node.add_component<scenes::EdgeFade>();
  auto& rows = view_node.add_child("Content");
  // The view is 200 tall, so its edges lie 100 from the middle. The rows at 0 and 40 are solid,
  // the one at 70 is partly faded, and those at 100 and 140 are gone.
  const float offsets[] = {0, 40, 70, 100, 140};
  for (const float y : offsets) rows.add_child("Row").set_position({0, y});
  run(0.1);
  const auto opacity = [&rows](std::size_t i) { return rows.child(i).opacity(); };
  EXPECT_FLOAT_EQ(opacity(0), 1);
  EXPECT_FLOAT_EQ(opacity(1), 1) << "within the solid middle";
  EXPECT_GT(opacity(2), 0);
  EXPECT_LT(opacity(2), 1);
  EXPECT_FLOAT_EQ(opacity(3), 0) << "its middle past the edge";
  EXPECT_FLOAT_EQ(opacity(4), 0);
  // The offsets from the middle become -70, -30, 0, 30 and 70, so the first and last rows are
  // equally far out and must fade alike on both sides.
  rows.set_position({0, -70});  // scrolled: the third row now sits in the middle
  run(0.1);
  EXPECT_FLOAT_EQ(opacity(2), 1);
  EXPECT_FLOAT_EQ(opacity(3), 1);
  EXPECT_FLOAT_EQ(opacity(0), opacity(4)) << "as far below the middle as the last is above";
  EXPECT_LT(opacity(0), 1);
}

TEST_F(VisualKitTest, ButtonCaptionsKeepInsideTheirButtons) {
  auto& button = scenes::add_button(root, "Long", "Notification settings", {0, 0}, {140, 60});
  const auto& caption = *button.node().find("Label")->get_component<ui::Label>();
  // Measures the caption after fitting; it has to stay within the 140 by 60 given to the button
  // above.
  const auto fit = caption.fitted();
  EXPECT_LE(fit.extent.x, 140);
  EXPECT_LE(fit.extent.y, 60);
  auto& icon = scenes::add_icon_button(root, "Back", scenes::kIconBack, {0, 100});
  EXPECT_EQ(icon.node().get_component<ui::Sprite>()->picture, "button_icon");
  EXPECT_EQ(icon.node().find("Icon")->get_component<ui::Sprite>()->picture, "icon_back");
}

}  // namespace
