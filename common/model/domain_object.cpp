/*
 * Gives a default-constructed object a random id in the 36-character text form of a version 4
 * UUID.
 */
#include "common/model/domain_object.h"

#include <cstdint>
#include <random>

namespace Common::Domain {

DomainObject::DomainObject() : id(NewGuid()) {}

std::string DomainObject::NewGuid() {
  // Identity, not game randomness: independent of the seeded game generator.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uint64_t hi = engine(), lo = engine();
  // Fixes the version digit to 4 and, on the next line, the top two bits to 10, so the third group
  // starts with 4 and the fourth with 8, 9, a or b.
  hi = (hi & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
  lo = (lo & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  auto put = [&](std::uint64_t v, int nibbles) {
    for (int i = nibbles - 1; i >= 0; --i) out.push_back(digits[(v >> (i * 4)) & 0xf]);
  };
  put(hi >> 32, 8);
  out.push_back('-');
  put((hi >> 16) & 0xffff, 4);
  out.push_back('-');
  put(hi & 0xffff, 4);
  out.push_back('-');
  put(lo >> 48, 4);
  out.push_back('-');
  put(lo & 0xffffffffffffULL, 12);
  return out;
}

}  // namespace Common::Domain
