/*
 * Opens one scene on a headless device, runs it for a set length of virtual time and prints what
 * the device then holds. The report walks the node trees for totals, lists the root nodes with the
 * labels below them, and ends with the session's settings if there is a session.
 */
#include "app/HeadlessRun.h"

#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"

namespace app {
namespace {

// Adds to the caller's counters, which must start at zero. Hidden nodes are counted and their
// children walked too, so the first total covers the whole tree.
void count_nodes(const engine::Node& node, int& nodes, int& active) {
  ++nodes;
  active += node.active_in_hierarchy() ? 1 : 0;
  for (const auto& child : node.children()) count_nodes(*child, nodes, active);
}

void print_report(engine::App& device) {
  int nodes = 0;
  int active = 0;
  for (const auto& root : device.roots()) count_nodes(*root, nodes, active);
  fmt::print("scene {}: {} frames, {:.2f} s of game time, {} nodes ({} shown)\n", device.scenes().active(),
             device.clock().frame(), device.clock().time(), nodes, active);
  for (const auto& root : device.roots()) {
    fmt::print("  {}{}\n", root->name(), root->kept_across_scenes() ? " (kept across scenes)" : "");
    for (const auto& child : root->children()) {
      // One label stands for each child's subtree, and a child without any prints no line.
      if (auto* label = child->get_component_in_children<ui::Label>()) {
        fmt::print("    {}: \"{}\"\n", child->name(), label->shown_text());
      }
    }
  }
  if (auto* session = device.instances().get<offlineplay::GameManager>()) {
    const auto& s = session->settingData;
    fmt::print("settings: music {}, sound {}, vibration {}, notification {}\n", s.music, s.sound, s.vibration,
               s.notification);
  }
}

}  // namespace

int run_headless(const HeadlessRunOptions& options) {
  engine::App device({.data_folder = options.data_folder, .seed = options.seed}, headless::make_services());
  scenes::register_scenes(device);
  if (!device.scenes().load_now(options.scene)) {
    fmt::print(stderr, "unknown scene \"{}\"\n", options.scene);
    return 2;
  }
  fmt::print("running headless on the virtual clock\n");
  // With the defaults this is 3 s in frames of 1/60 s, about 180 frames.
  device.run_for(options.seconds, 1.0 / options.fps);
  print_report(device);
  return 0;
}

}  // namespace app
