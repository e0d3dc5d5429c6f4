// StoreReview: the store's in-app review flow — request it, then launch it with what the request
// returned. Results arrive from Poll() on the main thread. The store alone decides whether the
// user sees anything, so callers only log failures; they never retry or tell the user.
#pragma once
#include <functional>
#include <string>

#include "engine/platform/services/completion_queue.h"

namespace Engine::Platform {

enum class ReviewError { None = 0, Unavailable = 1, RequestFailed = 2, LaunchFailed = 3 };

struct ReviewInfo {
  std::string token;  // opaque to the app
};

struct ReviewRequestResult {
  ReviewError error = ReviewError::None;
  ReviewInfo info;
};

class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) = 0;
  virtual void Poll() = 0;
};

// Desktop has no store: every step fails with Unavailable.
class DesktopStoreReview final : public StoreReview {
 public:
  void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) override;
  void Poll() override { completions.Drain(); }

 private:
  CompletionQueue completions;
};

class FakeStoreReview final : public StoreReview {
 public:
  void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) override {
    ++requests;
    ReviewRequestResult r{requestError, {"fake-review"}};
    if (done) completions.Post([done = std::move(done), r] { done(r); });
  }
  void LaunchReviewFlow(const ReviewInfo&, std::function<void(ReviewError)> done) override {
    ++launches;
    if (done) completions.Post([done = std::move(done), e = launchError] { done(e); });
  }
  void Poll() override { completions.Drain(); }

  ReviewError requestError = ReviewError::None;
  ReviewError launchError = ReviewError::None;
  int requests = 0;
  int launches = 0;

 private:
  CompletionQueue completions;
};

}  // namespace Engine::Platform
