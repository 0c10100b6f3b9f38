#pragma once
// The game's sound clips by name, with their lengths in seconds: the synthesised sounds the front end
// plays. Both front ends know the same clips, so a headless run counts voices as the window plays
// them (a test compares this table with the synthesiser).

#include "engine/AudioClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class SoundClips {
public:
    struct Entry {
        const char* name;
        float seconds;
    };
    static const std::vector<Entry>& All();
    /// The clip of that name; empty, with one logged line, for an unknown name.
    static AudioClipPtr Get(std::string_view name);
    /// Clips name_1 .. name_count.
    static std::vector<AudioClipPtr> Group(const std::string& name, int count);
};

}  // namespace qm
