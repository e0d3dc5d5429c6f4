// PopupManager: the registry from popup class to the one popup of that class in the loaded
// scene, and the list of shown popups, oldest first. Every scene load forgets the shown list
// (Clear, from the SceneLoader's before-load hook); the registry stays until its popups are
// destroyed. Entries are weak: a destroyed popup is never handed out.
#pragma once
#include <typeindex>
#include <map>
#include <vector>

#include "common/utils/persistent_singleton.h"
#include "engine/core/ref.h"

namespace Common::UI {

class PopupView;

class PopupManager : public Utils::PersistentSingleton<PopupManager> {
 public:
  bool IsShowing() const;
  // Replaces any earlier popup of the same class.
  void RegisterPopup(PopupView* popup);
  // Removes the class's entry only while it is this popup: a popup that was replaced by a newer
  // one of its class must not take the newer one's entry with it when destroyed.
  void UnRegisterPopup(PopupView* popup);
  PopupView* GetRegisteredPopup(std::type_index popupType) const;
  template <class T>
  T* GetRegisteredPopup() const {
    return dynamic_cast<T*>(GetRegisteredPopup(std::type_index(typeid(T))));
  }
  void OnShowPopup(PopupView* popup);
  void OnClosePopup(PopupView* popup);
  // The most recently shown popup, or nullptr.
  PopupView* GetUpper() const;
  // Close on the upper popup; false when none is shown (the back key's first step).
  bool CloseCurrentPopup();
  // Forgets the shown popups; the registry stays.
  void Clear();
  // Clear on the instance (made on first need): the SceneLoader's before-load hook.
  static void ClearShown();
  std::size_t ShownCount() const;

 private:
  std::map<std::type_index, Engine::Ref<PopupView>> _availablePopups;
  std::vector<Engine::Ref<PopupView>> _popups;
};

}  // namespace Common::UI
