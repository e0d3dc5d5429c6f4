// TestHttpServer: a tiny HTTP/1.0 server on 127.0.0.1 for web client tests. Each route answers
// with a fixed status and body; a "hang" route keeps the connection open until the server stops.
#pragma once
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Platform::Testing {

class TestHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string extraHeaders;  // each line ending in "\r\n"
    bool hang = false;
  };

  explicit TestHttpServer(std::map<std::string, Route> routes);
  ~TestHttpServer();

  int Port() const { return port; }
  std::string Url(const std::string& path) const;
  // A port on which nothing listens (bound, then closed).
  static int UnusedPort();

 private:
  void Accept();
  void Serve(int client);

  std::map<std::string, Route> routes;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::mutex mutex;
  std::condition_variable stopped;
  std::thread acceptor;
  std::vector<std::thread> clients;
};

}  // namespace Engine::Platform::Testing
