#pragma once
// A scene object: name, active flag, transform, opacity, children and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"

namespace engine {

class App;

class Node {
 public:
  Node(App& app, Node* parent, std::string name);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();

  App& app() const { return *app_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  Node* parent() const { return parent_; }

  // Children, in creation order.
  Node& add_child(std::string name);
  std::size_t child_count() const { return children_.size(); }
  Node& child(std::size_t index) const { return *children_.at(index); }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // The position of this node among its parent's children.
  std::size_t sibling_index() const;

  // The first descendant (depth first, not this node) with the name; null when none.
  Node* find(std::string_view name) const;
  // The descendant at a path of child names such as "Camera/ExitPanel"; null when a step is missing.
  Node* find_path(std::string_view path) const;

  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  void set_active(bool active);

  // Destroys this node and its subtree at the end of the frame; until then it no longer updates
  // and can no longer be found.
  void destroy();
  bool destroyed() const { return destroyed_; }

  // A root node kept across scene changes.
  void keep_across_scenes() { keep_ = true; }
  bool kept_across_scenes() const { return keep_; }

  // Transform, relative to the parent.
  Vec2 position() const { return position_; }
  void set_position(Vec2 p) { position_ = p; }
  Vec2 scale() const { return scale_; }
  void set_scale(Vec2 s) { scale_ = s; }
  void set_scale(float s) { scale_ = {s, s}; }
  float rotation() const { return rotation_; }
  void set_rotation(float degrees) { rotation_ = degrees; }
  float opacity() const { return opacity_; }
  void set_opacity(float opacity) { opacity_ = opacity; }
  int depth() const { return depth_; }
  void set_depth(int depth) { depth_ = depth; }
  Vec2 world_position() const;
  void set_world_position(Vec2 p);
  Vec2 world_scale() const;
  float world_opacity() const;

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    adopt(std::move(owned));
    return component;
  }

  template <class T>
  T* get_component() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed()) return typed;
    }
    return nullptr;
  }

  template <class T>
  T* get_component_in_children() const {
    if (auto* own = get_component<T>()) return own;
    for (const auto& child : children_) {
      if (auto* found = child->get_component_in_children<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class App;
  void adopt(std::unique_ptr<Component> component);
  void propagate_activation();
  void run_destroy();
  std::unique_ptr<Node> detach_child(Node& child);

  App* app_;
  Node* parent_;
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  bool keep_ = false;
  Vec2 position_{};
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  float opacity_ = 1;
  int depth_ = 0;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
