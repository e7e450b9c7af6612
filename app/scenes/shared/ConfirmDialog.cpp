/*
 * Holds one pending action between a question and its answer. Ask fills in the texts, stores the
 * action and shows the box; Confirm and Cancel both clear the action and hide the box, and only
 * Confirm runs it. The box can therefore be reused for one question after another.
 */
#include "app/scenes/shared/ConfirmDialog.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/PopupBackdrop.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {
namespace {

constexpr engine::Vec2 kDialogSize{600, 440};

// A missing child or label is passed over silently, so renaming a node in add_confirm_dialog
// leaves its text unset.
void set_text(engine::Node& dialog, const char* child, const std::string& text) {
  if (auto* node = dialog.find(child)) {
    if (auto* label = node->get_component<ui::Label>()) label->text = text;
  }
}

}  // namespace

// Asking again before an answer replaces the texts and drops the earlier action without running
// it.
void ConfirmDialog::Ask(const std::string& title, const std::string& text, const std::string& confirm,
                        std::function<void()> on_confirm) {
  set_text(node(), "Title", title);
  set_text(node(), "Text", text);
  if (auto* button = node().find("Confirm")) set_text(*button, "Label", confirm);
  on_confirm_ = std::move(on_confirm);
  node().set_active(true);
}

void ConfirmDialog::Confirm() {
  // The action is taken out and the box hidden before it runs, because it may call Ask on this
  // same dialog; clearing or hiding afterwards would wipe out that new question.
  auto action = std::move(on_confirm_);
  on_confirm_ = nullptr;
  node().set_active(false);
  if (action) action();
}

void ConfirmDialog::Cancel() {
  on_confirm_ = nullptr;
  node().set_active(false);
}

ConfirmDialog& add_confirm_dialog(engine::Node& parent, const std::string& name) {
  auto& box = parent.add_child(name);
  box.add_component<ui::Sprite>("panel").size = kDialogSize;
  add_label(box, "Title", "", {0, 150}, 40, {kDialogSize.x - 60, 56});
  add_label(box, "Text", "", {0, 35}, 30, {kDialogSize.x - 70, 160}, true);
  auto& dialog = box.add_component<ConfirmDialog>();
  add_button(box, "Cancel", "Cancel", {-145, -140}, {250, 90}, ButtonStyle::Secondary).on_click.add([&dialog] {
    dialog.Cancel();
  });
  add_button(box, "Confirm", "", {145, -140}, {250, 90}).on_click.add([&dialog] { dialog.Confirm(); });
  // Depth 40 with the backdrop at 39, so the question also covers popups at the default depth of
  // 20.
  add_backdrop(box, kPopupDepth * 2);
  box.set_active(false);
  return dialog;
}

}  // namespace scenes
