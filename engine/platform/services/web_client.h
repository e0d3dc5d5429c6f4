// WebClient: HTTP GET off the main thread. The completion runs from Poll() on the main thread,
// exactly once per request unless the request was cancelled first. Only http and https links are
// fetched (redirects included); bodies are capped so a hostile server cannot exhaust memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Engine::Platform {

struct WebRequestOptions {
  double timeoutSeconds = 10.0;           // whole request, connect included
  std::size_t maxBodyBytes = 1u << 20;    // a larger body fails the request
};

struct WebResponse {
  std::string error;  // empty on success; HTTP statuses of 400 and above are errors too
  long status = 0;    // 0 when no HTTP answer arrived
  std::string body;   // kept for HTTP errors, empty for transport errors
  bool Ok() const { return error.empty(); }
};

using WebCallback = std::function<void(const WebResponse&)>;
using WebRequestId = std::uint64_t;

class WebClient {
 public:
  virtual ~WebClient() = default;
  WebRequestId Get(const std::string& url, WebCallback done, WebRequestOptions options = {}) {
    return Start(url, std::move(done), options);
  }
  // The completion of a cancelled request never runs; unknown ids are ignored.
  virtual void Cancel(WebRequestId id) = 0;
  virtual void Poll() = 0;

 protected:
  virtual WebRequestId Start(const std::string& url, WebCallback done,
                             WebRequestOptions options) = 0;
};

// Empty when the link may be fetched, else the reason (shared by every implementation).
std::string CheckWebLink(const std::string& url);

}  // namespace Engine::Platform
