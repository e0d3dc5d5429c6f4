// DomainObject: an observable model object with a GUID identity (never saved).
#pragma once
#include <string>

#include "common/model/observable.h"

namespace Common::Domain {

class DomainObject : public Observer::Observable {
 public:
  DomainObject();
  const std::string& Id() const { return id; }

  // 32 lower-case hexadecimal digits in groups 8-4-4-4-12 (a version 4 GUID).
  static std::string NewGuid();

 private:
  std::string id;
};

}  // namespace Common::Domain
