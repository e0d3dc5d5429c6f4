/*
 * Answers both review steps with Unavailable, posted to the queue that Poll drains, so desktop
 * callers get results the same way as elsewhere.
 */
#include "engine/platform/services/store_review.h"

namespace Engine::Platform {

void DesktopStoreReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
  if (done) completions.Post([done = std::move(done)] { done({ReviewError::Unavailable, {}}); });
}

void DesktopStoreReview::LaunchReviewFlow(const ReviewInfo&, std::function<void(ReviewError)> done) {
  if (done) completions.Post([done = std::move(done)] { done(ReviewError::Unavailable); });
}

}  // namespace Engine::Platform
