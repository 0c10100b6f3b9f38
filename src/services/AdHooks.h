#pragma once
// What the ad side asks of the tutorial, which is not built yet: one place for it to wire into.

namespace qm {

class AdHooks {
public:
    /// The tutorial is leading the player: no teaser opens an offer. Reads the game controller's
    /// tutorialMode until the tutorial answers here itself.
    static bool TutorialRunning();
};

}  // namespace qm
