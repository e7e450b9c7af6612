/*
 * Checks how a HandlerTable hands events to the handlers registered under their name, including
 * when a handler changes the table in the middle of a dispatch. The handlers append to a log in
 * the fixture and the tests compare the whole log, so a missing, extra or misplaced call shows up.
 * The log is read right after dispatch, which must therefore have made its calls by the time it
 * returns.
 */
#include "app/platform/net/HandlerTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace json = boost::json;
using net::HandlerTable;

class HandlerTableTest : public testing::Test {
 protected:
  // A handler that notes its name and the "n" it was given.
  HandlerTable::Handler noting(const std::string& name) {
    // name is copied into the handler because the reference may be gone by the time the handler
    // runs.
    return [this, name](const std::string&, const json::object& data) {
      calls_.push_back(name + ":" + std::string(data.at("n").as_string()));
    };
  }

  HandlerTable table_;
  std::vector<std::string> calls_;
};

TEST_F(HandlerTableTest, CallsEveryHandlerOfTheEventInRegistrationOrder) {
  table_.add("A", noting("first"));
  table_.add("B", noting("other"));
  table_.add("A", noting("second"));
  table_.dispatch("A", {{"n", "1"}});
  table_.dispatch("C", {{"n", "2"}});
  EXPECT_EQ(calls_, (std::vector<std::string>{"first:1", "second:1"}));
}

TEST_F(HandlerTableTest, RemovalByIdTakesOnlyThatHandler) {
  const auto first = table_.add("A", noting("first"));
  const auto second = table_.add("A", noting("second"));
  EXPECT_NE(first, second);
  table_.remove("A", first);
  table_.remove("A", 999);    // unknown id
  table_.remove("Z", second); // wrong event
  table_.dispatch("A", {{"n", "1"}});
  EXPECT_EQ(calls_, std::vector<std::string>{"second:1"});
  EXPECT_EQ(table_.count("A"), 1U);
}

TEST_F(HandlerTableTest, HandlerRemovedDuringDispatchIsNotCalled) {
  // Captured by reference: the remover has to be registered before the victim has an id, and reads
  // it only during the dispatch.
  HandlerTable::HandlerId victim = 0;
  table_.add("A", [&](const std::string&, const json::object&) {
    calls_.push_back("remover");
    table_.remove("A", victim);
  });
  victim = table_.add("A", noting("victim"));
  table_.dispatch("A", {{"n", "1"}});
  EXPECT_EQ(calls_, std::vector<std::string>{"remover"});
}

TEST_F(HandlerTableTest, HandlerAddedDuringDispatchWaitsForTheNextEvent) {
  table_.add("A", [&](const std::string&, const json::object&) {
    calls_.push_back("adder");
    // The count guard lets one late handler in: in the second dispatch the count is already 2, so
    // no further one is added.
    if (table_.count("A") == 1) table_.add("A", noting("late"));
  });
  table_.dispatch("A", {{"n", "1"}});
  EXPECT_EQ(calls_, std::vector<std::string>{"adder"});
  table_.dispatch("A", {{"n", "2"}});
  EXPECT_EQ(calls_, (std::vector<std::string>{"adder", "adder", "late:2"}));
}

TEST_F(HandlerTableTest, ClosedTableCallsAndTakesNothing) {
  table_.add("A", noting("first"));
  table_.close();
  EXPECT_EQ(table_.add("A", noting("after")), 0U);
  table_.dispatch("A", {{"n", "1"}});
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
