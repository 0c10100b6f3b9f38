#pragma once
// What an animator is playing: the state, its clip and how far it has got.

#include <string>
#include <string_view>

namespace qm {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;  ///< seconds of one pass of the clip
    bool loop = false;
    /// Passes played: 0.5 is halfway through the first, 2.25 a quarter into the third. A non-looping
    /// state keeps counting past 1 after its end.
    float normalizedTime = 0;
    /// A non-looping state has reached the end of its clip.
    bool finished = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace qm
