/*
 * Builds the JSON answer for a refused Engine.IO request: the enum's number becomes the code, and
 * forbidden alone gets status 403 instead of 400.
 */
#include "server/transport/socketio/EngineError.h"

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <utility>

namespace transport::socketio {

HttpResponse engine_error(EngineError code, std::string message) {
  const boost::json::object body{{"code", static_cast<int>(code)}, {"message", std::move(message)}};
  return {code == EngineError::forbidden ? 403U : 400U, "application/json", boost::json::serialize(body)};
}

}  // namespace transport::socketio
