#pragma once
// The sounds the battle and the menus built on it ask for. Owned here, below the sound manager
// (ui/SoundManager), which fills it in and registers as its world's one, so that a tower, a zombie or
// an upgrade popup plays a sound without knowing presentation.

namespace qm {

class Random;

class SoundCues {
public:
    virtual ~SoundCues() = default;

    virtual void PlayPopupOpenSound() = 0;
    virtual void PlayPopupCloseSound() = 0;
    virtual void PlaySideMenuCloseSound() = 0;
    virtual void PlayGemsSpendSound() = 0;
    virtual void PlayCoinsSpendSound() = 0;
    virtual void PlayBuildingDestroySound() = 0;
    virtual void PlayBuildingPickupSound() = 0;
    virtual void PlayBuildingPlaceSound() = 0;
    virtual void PlayBuildingUpgradeSound() = 0;
    virtual void PlayDefeatSound() = 0;
    virtual void PlayRefillSound() = 0;
    virtual void PlayCannonHitSound() = 0;
    virtual void PlayCannonShotSound() = 0;
    virtual void PlayCannonTrailSound() = 0;
    virtual void CallZombies() = 0;
    virtual void PlayZombieExplosion() = 0;
    virtual void PlayZombieGroan() = 0;
    virtual void PlayMusicNoSpawn() = 0;
    virtual void PlayMusicSpawn() = 0;
    /// The sound's own random source: a draw for a sound never shifts the battle's draws.
    virtual Random& random() = 0;
};

}  // namespace qm
