#pragma once
// Shuffles of the quiz games: the first n elements of an array, in place, each from a fresh
// generator drawn from the engine's random generator (so --seed fixes them too).
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/random.h"

namespace pw {
class GameObject;
class Text;
}  // namespace pw

namespace pw::game {

class RandomCommon {
 public:
  static void Random_QuesInt(std::vector<int>& items, int n) { ShuffleFirst(items, n); }
  static void Random_ObjectSingle(std::vector<Ref<GameObject>>& items, int n) { ShuffleFirst(items, n); }
  static void Random_SlotSingle(std::vector<Ref<GameObject>>& items, int n) { ShuffleFirst(items, n); }
  static void Random_TextSingle(std::vector<Ref<Text>>& items, int n) { ShuffleFirst(items, n); }
  // One permutation for all three arrays.
  template <class A, class B, class C>
  static void Random_Images_Ques(std::vector<A>& a, std::vector<B>& b, std::vector<C>& c, int n) {
    Rng rng;
    for (int i = Last(n, a.size(), b.size(), c.size()); i >= 1; --i) {
      int j = rng.Next(i + 1);
      std::swap(a[i], a[j]);
      std::swap(b[i], b[j]);
      std::swap(c[i], c[j]);
    }
  }

  // Fisher-Yates from the back; n beyond the array's length is cut to it.
  template <class T>
  static void ShuffleFirst(std::vector<T>& items, int n) {
    Rng rng;
    for (int i = Last(n, items.size()); i >= 1; --i) std::swap(items[i], items[rng.Next(i + 1)]);
  }

 private:
  template <class... S>
  static int Last(int n, S... sizes) {
    int last = n - 1;
    ((last = std::min(last, static_cast<int>(sizes) - 1)), ...);
    return last;
  }
};

}  // namespace pw::game
