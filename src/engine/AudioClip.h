#pragma once
// A sound by name (the front end finds its samples) and its length. Clips are shared and never
// change, so sources and sound groups hold them by AudioClipPtr; an empty pointer is "no clip".

#include <memory>
#include <string>

namespace qm {

struct AudioClip {
    std::string name;
    float length = 0;  ///< seconds

    static std::shared_ptr<const AudioClip> Make(std::string name, float length) {
        return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace qm
