// PopupManager: the registry from popup class to the one popup of that class in the loaded
// scene, and the list of shown popups, oldest first. Every scene load forgets the shown list;
// the registry stays until its popups are destroyed.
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
  void RegisterPopup(PopupView* popup);
  void UnRegisterPopup(PopupView* popup);
  PopupView* GetRegisteredPopup(std::type_index popupType) const;
  template <class T>
  T* GetRegisteredPopup() const {
    return dynamic_cast<T*>(GetRegisteredPopup(std::type_index(typeid(T))));
  }
  void OnShowPopup(PopupView* popup);
  void OnClosePopup(PopupView* popup);
  PopupView* GetUpper() const;
  void CloseCurrentPopup();
  void Clear();
  std::size_t ShownCount() const;

 private:
  std::map<std::type_index, Engine::Ref<PopupView>> _availablePopups;
  std::vector<Engine::Ref<PopupView>> _popups;
};

}  // namespace Common::UI
