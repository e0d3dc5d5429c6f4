/*
 * Serves fixed answers over real loopback sockets. The constructor binds and listens, then starts
 * one thread that accepts connections and gives each its own thread. The destructor raises the
 * stop flag, wakes the hanging routes and joins every thread before it closes the listener. One
 * mutex guards the thread list and pairs with the condition variable that the hanging routes wait
 * on.
 */
#include "tests/engine/services/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace Engine::Platform::Testing {
namespace {

int BindLoopback(int& portOut) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, and getsockname below reads back which one it chose.
  addr.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  portOut = ntohs(addr.sin_port);
  return fd;
}

void SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung
    // up early into an error return instead of a SIGPIPE that would end the test process.
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

TestHttpServer::TestHttpServer(std::map<std::string, Route> routes_) : routes(std::move(routes_)) {
  listener = BindLoopback(port);
  // Listening starts before the thread does, so a client may connect as soon as the constructor
  // returns: the system queues it until accept.
  listen(listener, 16);
  acceptor = std::thread([this] { Accept(); });
}

TestHttpServer::~TestHttpServer() {
  {
    // Setting the flag under the mutex keeps a hanging route from checking it, missing the notify
    // and then sleeping for good.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  stopped.notify_all();
  // Joined first because this thread adds to `clients`. Afterwards the list can no longer change
  // under the loop below.
  acceptor.join();
  for (auto& t : clients) t.join();
  close(listener);
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

int TestHttpServer::UnusedPort() {
  int p = 0;
  int fd = BindLoopback(p);
  close(fd);
  return p;
}

void TestHttpServer::Accept() {
  while (!stopping) {
    pollfd pfd{listener, POLLIN, 0};
    // The 20 ms limit brings the loop back to the stop flag even when nobody connects.
    if (poll(&pfd, 1, 20) <= 0) continue;
    int client = accept(listener, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard lock(mutex);
    clients.emplace_back([this, client] { Serve(client); });
  }
}

void TestHttpServer::Serve(int client) {
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos) {
    ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  std::string path;
  // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the path is the 3 characters from index
  // 4. A request without two spaces leaves the path empty and, unless a route has that name, gets
  // the 404.
  auto first = request.find(' ');
  auto second = request.find(' ', first + 1);
  if (first != std::string::npos && second != std::string::npos) {
    path = request.substr(first + 1, second - first - 1);
  }
  auto it = routes.find(path);
  Route route = it != routes.end() ? it->second : Route{404, "no such route", {}, false};
  if (route.hang) {
    std::unique_lock lock(mutex);
    stopped.wait(lock, [this] { return stopping.load(); });
  } else {
    std::string head = "HTTP/1.0 " + std::to_string(route.status) + " Test\r\n" +
                       "Content-Length: " + std::to_string(route.body.size()) + "\r\n" +
                       route.extraHeaders + "Connection: close\r\n\r\n";
    SendAll(client, head + route.body);
  }
  shutdown(client, SHUT_RDWR);
  close(client);
}

}  // namespace Engine::Platform::Testing
