// Observable: the observer machinery of the saved models. Observers added during a
// notification pass are called in the same pass; removals asked for during a pass take effect
// when it ends. Observers are not owned; they must remove themselves before they die.
#pragma once
#include <vector>

namespace Common::Domain::Observer {

class Observable;

class IObserver {
 public:
  virtual ~IObserver() = default;
  virtual void OnObjectChanged(Observable& observable) = 0;
};

class Observable {
 public:
  virtual ~Observable() = default;

  void AddObserver(IObserver* observer);
  void RemoveObserver(IObserver* observer);
  bool HasObserver(const IObserver* observer) const;
  std::size_t ObserverCount() const { return _observers.size(); }

  bool Commited() const { return commited; }
  void Commit() { commited = true; }
  void Notify();
  void CommitAndNotify();

 private:
  std::vector<IObserver*> _observers;
  std::vector<IObserver*> _removeObservers;
  bool commited = true;
};

}  // namespace Common::Domain::Observer
