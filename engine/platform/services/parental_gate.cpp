/*
 * Puts a parental gate in front of opening links and launching reviews: the wrapped object is
 * called from the gate's answer, and only if that answer is true. The gate source is asked anew on
 * each call, so a gate may be installed or replaced after construction.
 */
#include "engine/platform/services/parental_gate.h"

#include "engine/core/log.h"

namespace Engine::Platform {

GatedUrlOpener::GatedUrlOpener(std::unique_ptr<UrlOpener> inner_, GateSource gate_)
    : inner(std::move(inner_)), gate(std::move(gate_)) {}

bool GatedUrlOpener::Open(const std::string& url) {
  ParentalGate* asked = gate ? gate() : nullptr;
  if (!asked) {
    Log::Warning("ParentalGate: none installed; the link is not opened");
    return false;
  }
  // The opener lives as long as the device set, which outlives every question it puts.
  asked->Ask([this, url](bool passed) {
    if (passed) inner->Open(url);
    else Log::Info("ParentalGate: not passed; the link is not opened");
  });
  // True means the question was put, not that the link opened; the inner opener's own result is
  // not passed on.
  return true;
}

GatedStoreReview::GatedStoreReview(std::unique_ptr<StoreReview> inner_, GateSource gate_)
    : inner(std::move(inner_)), gate(std::move(gate_)) {}

void GatedStoreReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
  inner->RequestReviewFlow(std::move(done));
}

void GatedStoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) {
  ParentalGate* asked = gate ? gate() : nullptr;
  if (!asked) {
    Log::Warning("ParentalGate: none installed; the review is not shown");
    if (done) done(ReviewError::LaunchFailed);
    return;
  }
  // `info` is copied because the answer may come after this call returns, and `mutable` lets the
  // lambda move `done` onward.
  asked->Ask([this, info, done = std::move(done)](bool passed) mutable {
    if (passed) {
      inner->LaunchReviewFlow(info, std::move(done));
    } else if (done) {
      done(ReviewError::LaunchFailed);
    }
  });
}

}  // namespace Engine::Platform
