/*
 * Tests the web client against a local server and the reachability rule against made-up interface
 * lists. Get only starts a request: its completion runs inside Poll, so each test has to keep
 * polling to see an answer. Fetch wraps that loop for the tests that just want the response. The
 * others call Get, Cancel and Poll themselves to check when a completion may run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/services/curl_web_client.h"
#include "engine/platform/services/network_reachability.h"
#include "tests/engine/services/test_http_server.h"

namespace Engine::Platform {
namespace {

using Testing::TestHttpServer;

// Polls like the main loop does until the completion arrives (or a generous limit passes).
std::optional<WebResponse> Fetch(CurlWebClient& client, const std::string& url,
                                 WebRequestOptions options = {}) {
  // Filled by the completion through a reference. It stays empty if the limit passes first, which
  // callers catch with ASSERT_TRUE.
  std::optional<WebResponse> result;
  client.Get(url, [&](const WebResponse& r) { result = r; }, options);
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!result && std::chrono::steady_clock::now() < limit) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return result;
}

class WebClientTest : public ::testing::Test {
 protected:
  LogCapture log;
  // Declared before the client, so the client is destroyed first and the server outlives its
  // requests. Each route lists status, body, extra headers and whether it hangs.
  TestHttpServer server{{
      {"/ok", {200, "hello", {}, false}},
      {"/missing", {404, "not here", {}, false}},
      {"/slow", {200, {}, {}, true}},
      {"/big", {200, std::string(5000, 'x'), {}, false}},
      {"/to-file", {302, {}, "Location: file:///etc/passwd\r\n", false}},
      {"/to-ok", {302, {}, "Location: /ok\r\n", false}},
  }};
  CurlWebClient client;
};

TEST_F(WebClientTest, AnswersReachTheMainThreadThroughPoll) {
  struct Case {
    const char* path;
    WebRequestOptions options;
    bool ok;
    long status;
    const char* body;
    const char* errorPart;
  };
  // The options hold the time limit in seconds and the largest body accepted. The 5000 bytes of
  // /big fail at 4096, with status 200 but no body, and pass at exactly 5000, so the limit is
  // inclusive. /slow never answers, so its status stays 0. The redirect to a file: address is not
  // followed and ends as a failed 302.
  const Case cases[] = {
      {"/ok", {}, true, 200, "hello", ""},
      {"/to-ok", {}, true, 200, "hello", ""},
      {"/missing", {}, false, 404, "not here", "HTTP 404"},
      {"/big", {10.0, 4096}, false, 200, "", "larger than 4096"},
      {"/big", {10.0, 5000}, true, 200, nullptr, ""},
      {"/slow", {0.3, 4096}, false, 0, "", "timed out"},
      {"/to-file", {}, false, 302, "", ""},
  };
  for (const Case& c : cases) {
    auto r = Fetch(client, server.Url(c.path), c.options);
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(r->Ok(), c.ok) << c.path << ": " << r->error;
    EXPECT_EQ(r->status, c.status) << c.path;
    // A null body means the case does not compare it. Building a string from null would be
    // undefined.
    if (c.body) {
      EXPECT_EQ(r->body, c.body) << c.path;
    }
    // An empty errorPart is found in any text, so those cases put no demand on the error.
    EXPECT_NE(r->error.find(c.errorPart), std::string::npos) << c.path << ": " << r->error;
  }
}

TEST_F(WebClientTest, RefusedConnectionAndForeignSchemesAreErrors) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort());
  // A port where nothing listens, three foreign schemes, an address without a scheme and one with
  // a raw space. All have to end in a completion with status 0, meaning no HTTP answer was
  // received.
  const std::string links[] = {refused, "file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://a",
                               "127.0.0.1/ok", "http://127.0.0.1/a b"};
  for (const std::string& link : links) {
    auto r = Fetch(client, link);
    ASSERT_TRUE(r) << link;
    EXPECT_FALSE(r->Ok()) << link;
    EXPECT_EQ(r->status, 0) << link;
    EXPECT_TRUE(r->body.empty()) << link;
  }
}

TEST_F(WebClientTest, CompletionNeverRunsOutsidePollNorAfterCancel) {
  int calls = 0;
  WebRequestId id = client.Get(server.Url("/ok"), [&](const WebResponse&) { ++calls; });
  // Cancelled before the first Poll, so the completion cannot have run yet. The Fetch below polls
  // the same client until a later request is done, which gives a wrongly kept completion its
  // chance to show.
  client.Cancel(id);
  auto done = Fetch(client, server.Url("/ok"));  // a later request finishing proves time passed
  ASSERT_TRUE(done);
  EXPECT_EQ(calls, 0);

  bool refusedDone = false;
  client.Get("file:///x", [&](const WebResponse&) { refusedDone = true; });
  EXPECT_FALSE(refusedDone) << "even a refusal waits for Poll";
  // A single Poll is enough here, because a refused scheme has no network answer to wait for.
  client.Poll();
  EXPECT_TRUE(refusedDone);
}

TEST_F(WebClientTest, DestroyingWithRequestsInFlightIsClean) {
  auto early = std::make_unique<CurlWebClient>();
  int calls = 0;
  early->Get(server.Url("/slow"), [&](const WebResponse&) { ++calls; });
  early->Get(server.Url("/ok"), [&](const WebResponse&) { ++calls; });
  // Destroys the client while /slow is still held open by the server. Neither completion may run,
  // during the destructor or after it.
  early.reset();
  EXPECT_EQ(calls, 0);
}

TEST(NetworkReachabilityTest, OnlyARoutableInterfaceThatIsUpCounts) {
  using F = InterfaceAddress::Family;
  // The values are built to differ in one respect at a time. ethNoCarrier differs from ethUp only
  // in the second flag, packet only in name and family, and linkLocal6 from global6 only in the
  // last flag. A wrong answer therefore points at the condition that was missed.
  const InterfaceAddress lo{"lo", true, true, true, F::IPv4, false};
  const InterfaceAddress ethUp{"eth0", true, true, false, F::IPv4, false};
  const InterfaceAddress ethDown{"eth0", false, false, false, F::IPv4, false};
  const InterfaceAddress ethNoCarrier{"eth0", true, false, false, F::IPv4, false};
  const InterfaceAddress linkLocal6{"wlan0", true, true, false, F::IPv6, true};
  const InterfaceAddress global6{"wlan0", true, true, false, F::IPv6, false};
  const InterfaceAddress packet{"eth1", true, true, false, F::Other, false};
  struct Case {
    std::vector<InterfaceAddress> addresses;
    Reachability expected;
  };
  // The third case puts all the unusable kinds together and still expects None, so they cannot add
  // up to a connection. One usable address among them is enough for LocalArea.
  const Case cases[] = {
      {{}, Reachability::None},
      {{lo}, Reachability::None},
      {{lo, ethDown, ethNoCarrier, linkLocal6, packet}, Reachability::None},
      {{lo, ethUp}, Reachability::LocalArea},
      {{linkLocal6, global6}, Reachability::LocalArea},
  };
  for (const Case& c : cases) EXPECT_EQ(ReachabilityOf(c.addresses), c.expected);
  DesktopNetwork network;
  network.Current();  // the real call must not fail on this machine, whatever it answers
}

}  // namespace
}  // namespace Engine::Platform
