/*
 * Runs GET and form POST requests on a background io_context thread and hands each answer back
 * through the caller's deliver function. Impl parses the URL, builds the request and posts an
 * Exchange to the thread; the Exchange resolves, connects, writes and reads in a chain of
 * handlers, then finishes into hand_over(). A failing step ends in a default response instead of
 * an error. A shared alive flag lets jobs that deliver still holds find out that the client is
 * gone.
 */
#include "app/platform/net/HttpClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>
#include <atomic>
#include <thread>
#include <utility>

#include "app/platform/net/WsUrl.h"
#include "common/Log.h"

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// One request on its own connection; keeps itself alive through its handlers.
class Exchange : public std::enable_shared_from_this<Exchange> {
 public:
  using Finish = std::function<void(services::HttpResponse)>;

  Exchange(asio::io_context& io, WsUrl url, http::request<http::string_body> request, HttpClient::Options options,
           Finish finish)
      : resolver_(io), stream_(io), url_(std::move(url)), request_(std::move(request)), finish_(std::move(finish)) {
    parser_.body_limit(options.max_body_bytes);
    // Set once and not renewed per step, so connect, write and read share one deadline. It runs
    // from construction, so time spent waiting for the thread or resolving the name counts too.
    stream_.expires_after(options.timeout);
  }

  void run() {
    resolver_.async_resolve(url_.host, std::to_string(url_.port),
                            [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type found) {
                              if (ec) return self->fail(ec, "resolve");
                              self->stream_.async_connect(found, [self](beast::error_code ec2, const tcp::endpoint&) {
                                if (ec2) return self->fail(ec2, "connect");
                                self->write();
                              });
                            });
  }

 private:
  void write() {
    http::async_write(stream_, request_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->fail(ec, "write");
      http::async_read(self->stream_, self->buffer_, self->parser_, [self](beast::error_code ec2, std::size_t) {
        if (ec2) return self->fail(ec2, "read");
        auto& answer = self->parser_.get();
        self->done({static_cast<int>(answer.result_int()), std::move(answer.body())});
      });
    });
  }

  // Finishes with a default response, so the caller gets its callback on failure as well.
  void fail(const beast::error_code& ec, const char* step) {
    ludo::logf("http: {} {} failed at {}: {}", request_.method_string(), url_.host_header, step, ec.message());
    done({});
  }

  void done(services::HttpResponse response) {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    // finish_ is emptied before the call, so one Exchange answers at most once.
    if (finish_) std::exchange(finish_, nullptr)(std::move(response));
  }

  tcp::resolver resolver_;
  beast::tcp_stream stream_;
  WsUrl url_;
  http::request<http::string_body> request_;
  beast::flat_buffer buffer_;
  http::response_parser<http::string_body> parser_;
  Finish finish_;
};

}  // namespace

class HttpClient::Impl {
 public:
  Impl(Deliver deliver, Options options)
      : deliver_(std::move(deliver)), options_(options), thread_([this] { io_.run(); }) {}

  // Clears the flag first so that queued deliveries skip their callback, then stops the loop and
  // joins before io_ and deliver_, which the thread uses, are destroyed. Requests cut off here get
  // no callback.
  ~Impl() {
    *alive_ = false;
    guard_.reset();
    io_.stop();
    thread_.join();
  }

  void request(http::verb verb, const std::string& url, std::string body, Callback done) {
    auto parsed = WsUrl::parse_http(url);
    if (!parsed) {
      ludo::logf("http: cannot ask {}: {}", url, parsed.error());
      // No Exchange is made for a bad URL, so deliver_ is called on the caller's thread here, not
      // on the background one.
      hand_over(std::move(done), {});
      return;
    }
    http::request<http::string_body> request{verb, parsed->target, 11};
    request.set(http::field::host, parsed->host_header);
    request.set(http::field::user_agent, "ludo");
    request.set(http::field::connection, "close");
    if (verb == http::verb::post) {
      request.set(http::field::content_type, "application/x-www-form-urlencoded");
      request.body() = std::move(body);
      // Sets Content-Length from the body, so it has to come after the body is filled in.
      request.prepare_payload();
    }
    auto exchange = std::make_shared<Exchange>(
        io_, std::move(parsed).value(), std::move(request), options_,
        [this, done = std::move(done)](services::HttpResponse response) mutable {
          hand_over(std::move(done), std::move(response));
        });
    asio::post(io_, [exchange] { exchange->run(); });
  }

 private:
  void hand_over(Callback done, services::HttpResponse response) {
    if (!done) return;
    // The job holds its own reference to the flag, since it may run after Impl is destroyed, and
    // it touches nothing else of Impl.
    deliver_([alive = alive_, done = std::move(done), response = std::move(response)] {
      if (*alive) done(response);
    });
  }

  Deliver deliver_;
  const Options options_;
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> guard_ = asio::make_work_guard(io_);
  // Declared last: the thread runs io_ as soon as it starts, so io_ and guard_ have to exist by
  // then. The guard keeps run() from returning while no request is pending.
  std::thread thread_;
};

HttpClient::HttpClient(Deliver deliver) : HttpClient(std::move(deliver), Options{}) {}

HttpClient::HttpClient(Deliver deliver, Options options) : impl_(std::make_unique<Impl>(std::move(deliver), options)) {}

HttpClient::~HttpClient() = default;

void HttpClient::get(const std::string& url, Callback done) { impl_->request(http::verb::get, url, {}, std::move(done)); }

void HttpClient::post_form(const std::string& url, const std::map<std::string, std::string>& fields, Callback done) {
  impl_->request(http::verb::post, url, form_body(fields), std::move(done));
}

// Joins the pairs in the map's key order and percent-encodes all but the unreserved characters.
// For example, the key "a b" with value "1&2" and the key "c" with an empty value give
// a%20b=1%262&c= as the body.
std::string HttpClient::form_body(const std::map<std::string, std::string>& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += '&';
    body += boost::urls::encode(key, boost::urls::unreserved_chars);
    body += '=';
    body += boost::urls::encode(value, boost::urls::unreserved_chars);
  }
  return body;
}

}  // namespace net
