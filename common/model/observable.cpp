/*
 * Calls registered observers in the order they were added, and lets them add or remove observers
 * from inside the call. commited is false while Notify runs, which makes RemoveObserver queue
 * instead of erase.
 */
#include "common/model/observable.h"

#include <algorithm>

namespace Common::Domain::Observer {

void Observable::AddObserver(IObserver* observer) {
  if (!observer || HasObserver(observer)) return;
  _observers.push_back(observer);
}

void Observable::RemoveObserver(IObserver* observer) {
  if (!HasObserver(observer)) return;
  if (commited) {
    std::erase(_observers, observer);
  } else {
    // Erasing now would shift the later observers down one index, and the loop in Notify could
    // pass over one of them.
    _removeObservers.push_back(observer);
  }
}

bool Observable::HasObserver(const IObserver* observer) const {
  return std::find(_observers.begin(), _observers.end(), observer) != _observers.end();
}

void Observable::Notify() {
  commited = false;
  // The count is read again before each call: observers added by a call are called too.
  for (std::size_t i = 0; i < _observers.size(); ++i) {
    IObserver* observer = _observers[i];
    if (std::find(_removeObservers.begin(), _removeObservers.end(), observer) != _removeObservers.end()) continue;
    observer->OnObjectChanged(*this);
  }
  for (IObserver* observer : _removeObservers) std::erase(_observers, observer);
  _removeObservers.clear();
}

void Observable::CommitAndNotify() {
  Notify();
  commited = true;
}

}  // namespace Common::Domain::Observer
