#pragma once
// The connectivity watch of an online screen: once a second it shows `blocker` exactly while the
// device has no network, and hands the signed-in id to the table's event counter when it has none.
// Offline play and computer tables are not watched.

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}

namespace contest {

class CheckInternet : public engine::Component {
 public:
  engine::Node* blocker = nullptr;

 protected:
  void start() override;

 private:
  engine::Sequence Watch();
};

}  // namespace contest
