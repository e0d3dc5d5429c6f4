// FakeWebClient: answers requests from a table of canned responses (by exact link) when the test
// calls Poll(); unknown links get a connection error. Requests stay pending while holdRequests.
#pragma once
#include <map>
#include <vector>

#include "engine/platform/services/web_client.h"

namespace Engine::Platform {

class FakeWebClient final : public WebClient {
 public:
  void Cancel(WebRequestId id) override {
    std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
  }
  void Poll() override {
    if (holdRequests) return;
    auto batch = std::move(pending);
    pending.clear();
    for (auto& p : batch) {
      auto it = responses.find(p.url);
      WebResponse r = it != responses.end() ? it->second
                                            : WebResponse{"Couldn't connect to server", 0, {}};
      if (p.done) p.done(r);
    }
  }
  std::size_t PendingCount() const { return pending.size(); }

  std::map<std::string, WebResponse> responses;
  std::vector<std::string> requested;
  WebRequestOptions lastOptions;
  bool holdRequests = false;

 protected:
  WebRequestId Start(const std::string& url, WebCallback done, WebRequestOptions options) override {
    requested.push_back(url);
    lastOptions = options;
    pending.push_back({nextId, url, std::move(done)});
    return nextId++;
  }

 private:
  struct Pending {
    WebRequestId id;
    std::string url;
    WebCallback done;
  };
  std::vector<Pending> pending;
  WebRequestId nextId = 1;
};

}  // namespace Engine::Platform
