// CurlWebClient: the desktop WebClient, libcurl's multi interface on one worker thread, so many
// requests run at once without a thread each. Destroying it stops the worker and drops the
// completions of unfinished requests. TLS peers are always verified.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/services/web_client.h"

namespace Engine::Platform {

class CurlWebClient final : public WebClient {
 public:
  CurlWebClient();
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  void Cancel(WebRequestId id) override;
  void Poll() override;

 private:
  WebRequestId Start(const std::string& url, WebCallback done, WebRequestOptions options) override;

  struct Worker;
  struct Finished {
    WebRequestId id;
    WebResponse response;
  };

  void Finish(WebRequestId id, WebResponse response);

  std::unique_ptr<Worker> worker;
  std::map<WebRequestId, WebCallback> callbacks;  // main thread only
  WebRequestId nextId = 1;
  std::mutex finishedMutex;
  std::vector<Finished> finished;
};

}  // namespace Engine::Platform
