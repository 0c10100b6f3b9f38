#pragma once
// Number formats for every amount and duration the game shows, and list shuffling.

#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace qm {

class NumberFormat {
public:
    /// A whole number, one blank and a suffix ("K", "M", "G", "T" or none): 1500 -> "1500 ",
    /// with startK 1500 -> "2 K". Halves round away from zero.
    static std::string toMoney(float amount, bool startK);
    /// "m:ss", or the minutes alone with onlyminutes; 125 -> "2:05".
    static std::string toTime(float timeInSeconds, bool onlyminutes);

    template <typename T>
    static void Swap(std::vector<T>& list, size_t i, size_t j) {
        std::swap(list[i], list[j]);
    }
    /// Fisher-Yates with j drawn from i to count - 1 inclusive.
    template <typename T>
    static void Shuffle(std::vector<T>& list, Random& random = GlobalRandom()) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) Swap(list, i, static_cast<size_t>(random.Range(i, count)));
    }
};

}  // namespace qm
