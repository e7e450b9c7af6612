// Helper process of the durability test: commits rows 1 to 3, then inserts row 99 inside a
// transaction it never finishes, says "committed" on stdout and waits there to be killed.
// usage: store_commit_child DATABASE_URL

#include <unistd.h>

#include <cstdio>

#include "server/store/OpenDatabase.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATABASE_URL\n", argv[0]);
    return 2;
  }
  auto opened = store::open_database(argv[1]);
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.error().c_str());
    return 1;
  }
  store::Database& db = *opened.value();
  const auto committed = db.transaction([&]() -> ludo::Result<store::Done> {
    for (const int id : {1, 2, 3}) {
      if (const auto done = db.execute("INSERT INTO kept (id) VALUES (?1)", {id}); !done) return ludo::error(done.error());
    }
    return store::Done{};
  });
  if (!committed) {
    std::fprintf(stderr, "%s\n", committed.error().c_str());
    return 1;
  }
  const auto open = db.transaction([&]() -> ludo::Result<store::Done> {
    if (const auto done = db.execute("INSERT INTO kept (id) VALUES (99)"); !done) return ludo::error(done.error());
    std::puts("committed");
    std::fflush(stdout);
    for (;;) pause();
  });
  std::fprintf(stderr, "the open transaction ended: %s\n", open.ok() ? "ok" : open.error().c_str());
  return 1;
}
