#pragma once
// What the ad side asks of the tutorial, in one place.

namespace qm {

class World;

class AdHooks {
public:
    /// The tutorial is leading the player (Game.tutorialMode): no teaser opens an offer.
    static bool TutorialRunning(World& world);
};

}  // namespace qm
