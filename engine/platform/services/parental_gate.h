// ParentalGate: a question only a reading grown-up answers, asked before anything leaves the app
// (a link, the mail program, the store, a review request). The device set puts it in front of its
// link opener and its review flow, so no caller can go around it. Without a gate nothing opens.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/services/store_review.h"
#include "engine/platform/services/url_opener.h"

namespace Engine::Platform {

class ParentalGate {
 public:
  virtual ~ParentalGate() = default;
  // done(true) only once the question was answered right; done may run later, from a tap.
  virtual void Ask(std::function<void(bool passed)> done) = 0;
};

// Answers at once with `answer`; counts the questions.
class FakeParentalGate final : public ParentalGate {
 public:
  void Ask(std::function<void(bool passed)> done) override {
    ++asked;
    if (done) done(answer);
  }
  bool answer = true;
  int asked = 0;
};

using GateSource = std::function<ParentalGate*()>;

// Opens a link only after the gate passed. Open answers true when the question was put.
class GatedUrlOpener final : public UrlOpener {
 public:
  GatedUrlOpener(std::unique_ptr<UrlOpener> inner, GateSource gate);
  bool Open(const std::string& url) override;
  UrlOpener& Inner() { return *inner; }
  void SetInner(std::unique_ptr<UrlOpener> opener) { inner = std::move(opener); }

 private:
  std::unique_ptr<UrlOpener> inner;
  GateSource gate;
};

// The review flow's request passes through (it shows nothing); its launch waits for the gate and
// answers LaunchFailed when the gate was not passed.
class GatedStoreReview final : public StoreReview {
 public:
  GatedStoreReview(std::unique_ptr<StoreReview> inner, GateSource gate);
  void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) override;
  void Poll() override { inner->Poll(); }
  StoreReview& Inner() { return *inner; }
  void SetInner(std::unique_ptr<StoreReview> review) { inner = std::move(review); }

 private:
  std::unique_ptr<StoreReview> inner;
  GateSource gate;
};

}  // namespace Engine::Platform
