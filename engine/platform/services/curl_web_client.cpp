#include "engine/platform/services/curl_web_client.h"

#include <curl/curl.h>

#include <set>

#include "engine/core/log.h"

namespace Engine::Platform {
namespace {

constexpr long kMaxRedirects = 5;
constexpr int kIdleWaitMs = 1000;
constexpr double kDefaultTimeoutSeconds = 10.0;

void InitCurlOnce() {
  static std::once_flag once;
  // Never cleaned up: other libraries in the process may use curl until exit.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  WebRequestId id = 0;
  std::string url;
  WebRequestOptions options;
  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  if (t->body.size() + bytes > t->options.maxBodyBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, bytes);
  return bytes;
}

}  // namespace

struct CurlWebClient::Worker {
  CurlWebClient* owner;
  CURLM* multi = nullptr;
  std::thread thread;
  std::mutex mutex;
  bool stopping = false;
  std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
  std::set<WebRequestId> cancelled;                 // guarded by mutex
  std::map<WebRequestId, std::unique_ptr<Transfer>> running;  // worker thread only

  explicit Worker(CurlWebClient* owner_) : owner(owner_) {
    InitCurlOnce();
    multi = curl_multi_init();
    if (multi) thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    if (multi) curl_multi_wakeup(multi);
    if (thread.joinable()) thread.join();
    for (auto& [id, t] : running) Release(*t);
    if (multi) curl_multi_cleanup(multi);
  }

  void Release(Transfer& t) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  void Submit(std::unique_ptr<Transfer> t) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(multi);
  }

  void CancelTransfer(WebRequestId id) {
    {
      std::lock_guard lock(mutex);
      cancelled.insert(id);
    }
    curl_multi_wakeup(multi);
  }

  bool Start(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    double seconds = t.options.timeoutSeconds > 0 ? t.options.timeoutSeconds : kDefaultTimeoutSeconds;
    curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(seconds * 1000.0));
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(t.options.maxBodyBytes));
    curl_easy_setopt(t.easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies after decoding
    curl_easy_setopt(t.easy, CURLOPT_USERAGENT, "Pebblix");
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    if (curl_multi_add_handle(multi, t.easy) != CURLM_OK) {
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
      return false;
    }
    return true;
  }

  WebResponse Result(Transfer& t, CURLcode code) {
    WebResponse response;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      response.error = "response larger than " + std::to_string(t.options.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
      response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    } else if (response.status >= 400) {
      response.error = "HTTP " + std::to_string(response.status);
      response.body = std::move(t.body);
    } else {
      response.body = std::move(t.body);
    }
    return response;
  }

  // Takes new and cancelled requests from the main thread; false once stopping.
  bool TakeRequests() {
    std::vector<std::unique_ptr<Transfer>> fresh;
    std::set<WebRequestId> gone;
    {
      std::lock_guard lock(mutex);
      if (stopping) return false;
      fresh.swap(incoming);
      gone.swap(cancelled);
    }
    for (auto& t : fresh) {
      if (gone.count(t->id)) continue;
      if (!Start(*t)) {
        owner->Finish(t->id, WebResponse{"could not start the request", 0, {}});
        continue;
      }
      running[t->id] = std::move(t);
    }
    for (WebRequestId id : gone) {
      auto it = running.find(id);
      if (it == running.end()) continue;
      Release(*it->second);
      running.erase(it);
    }
    return true;
  }

  void Run() {
    while (TakeRequests()) {
      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        WebResponse response = Result(*t, msg->data.result);
        WebRequestId id = t->id;
        Release(*t);
        running.erase(id);
        owner->Finish(id, std::move(response));
      }
      curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
  }
};

CurlWebClient::CurlWebClient() : worker(std::make_unique<Worker>(this)) {
  if (!worker->multi) Log::Error("WebClient: curl could not start; every request will fail");
}

CurlWebClient::~CurlWebClient() { worker.reset(); }

WebRequestId CurlWebClient::Start(const std::string& url, WebCallback done,
                                  WebRequestOptions options) {
  WebRequestId id = nextId++;
  callbacks[id] = std::move(done);
  std::string refusal = CheckWebLink(url);
  if (refusal.empty() && !worker->multi) refusal = "web requests are unavailable";
  if (!refusal.empty()) {
    Log::Warning("WebClient: " + refusal);
    Finish(id, WebResponse{refusal, 0, {}});
    return id;
  }
  if (options.maxBodyBytes == 0) options.maxBodyBytes = WebRequestOptions{}.maxBodyBytes;
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->url = url;
  transfer->options = options;
  worker->Submit(std::move(transfer));
  return id;
}

void CurlWebClient::Cancel(WebRequestId id) {
  if (callbacks.erase(id) && worker->multi) worker->CancelTransfer(id);
}

void CurlWebClient::Finish(WebRequestId id, WebResponse response) {
  std::lock_guard lock(finishedMutex);
  finished.push_back({id, std::move(response)});
}

void CurlWebClient::Poll() {
  std::vector<Finished> batch;
  {
    std::lock_guard lock(finishedMutex);
    batch.swap(finished);
  }
  for (auto& f : batch) {
    auto it = callbacks.find(f.id);
    if (it == callbacks.end()) continue;  // cancelled
    WebCallback done = std::move(it->second);
    callbacks.erase(it);
    if (done) done(f.response);
  }
}

}  // namespace Engine::Platform
