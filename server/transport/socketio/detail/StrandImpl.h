#pragma once
// What a Strand is made of. Internal to the server library (includes Asio).

#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>
#include <memory>

#include "server/transport/socketio/Strand.h"
#include "server/transport/socketio/detail/IoPool.h"

namespace transport::socketio {

class Strand::Impl {
 public:
  Impl(std::shared_ptr<detail::IoPool> pool, boost::asio::io_context& context)
      : pool_(std::move(pool)), strand_(boost::asio::make_strand(context)) {}

  // Keeps the io_context alive for as long as a copy of the strand exists.
  std::shared_ptr<detail::IoPool> pool_;
  boost::asio::strand<boost::asio::io_context::executor_type> strand_;
};

}  // namespace transport::socketio
