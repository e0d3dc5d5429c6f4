// MyExtensions: the in-place uniform shuffle every game uses for its random orders, drawn from
// the calling thread's generator (ThreadSafeRandom). Any list with size() and operator[] will do.
#pragma once
#include <cstddef>
#include <iterator>
#include <utility>

namespace Common::Utils {

class MyExtensions {
 public:
  // Every order of the elements is equally likely.
  template <class List>
  static void Shuffle(List& list) {
    std::size_t n = std::size(list);
    while (n > 1) {
      std::size_t k = RandomBelow(n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  // Uniform in [0, n); 0 for n of 0 or 1.
  static std::size_t RandomBelow(std::size_t n);
};

}  // namespace Common::Utils
