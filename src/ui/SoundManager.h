#pragma once
// Plays every sound effect and switches the music. One manager lives across scene changes, reached
// through world().Single<SoundManager>(); a later one switches itself off and stays silent.
//
// Effects are one-shots on four sources, only while the saved allowSound is set. Groans and eating
// sounds are limited in how many overlap; their counters are released after real seconds by this
// surviving manager, so neither the game speed nor a scene change can strand them. The two music
// tracks loop all the time and the audible one is chosen by muting the other; both start muted.
// Random clip choices draw from the manager's own source, so sound never shifts the game's draws.

#include "battle/SoundCues.h"
#include "engine/AudioClip.h"
#include "engine/World.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Random.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace qm {

class SoundManager final : public ComponentOf<SoundManager>, public SoundCues {
public:
    static constexpr float kGroanSeconds = 5;
    static constexpr float kEatSeconds = 2;
    static constexpr uint64_t kRandomSeed = 0x51C0FFEEull;

    SoundManager() = default;
    /// A copy takes the clips and sources' settings, none of the counters.
    SoundManager(const SoundManager& other);

    Handle<AudioSource> interfaceAudioSource;
    Handle<AudioSource> gameAudioSource;
    Handle<AudioSource> towerAudioSource;
    Handle<AudioSource> zombieAudioSource;
    Handle<AudioSource> musicNoSwarm;
    Handle<AudioSource> musicSpawned;

    AudioClipPtr popupMenuOpen, popupMenuClose, sideMenuOpen, sideMenuClose, collectGems, collectCoinsMap,
        spendCoins, spendGems, buildingDestroy, buildingPickup, buildingPlace, buildingUpgrade, defeatSound,
        refillSound, callZombies, zombieDropGems;

    using ClipGroup = std::vector<AudioClipPtr>;
    ClipGroup simpleInterfaceClicks, collectCoins, cannonHit, cannonShot, cannonTrail, buildingComplete, zombieEat,
        zombieExplosion, zombieGroan;

    int playingGroans = 0;
    int playingEat = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Effects.
    void PlaySimpleClick();
    void PlayPopupOpenSound() override;
    void PlayPopupCloseSound() override;
    void PlaySideMenuOpenSound();
    void PlaySideMenuCloseSound() override;
    void PlayGemsCollectedSound();
    void PlayCoinsCollectedSound();
    void PlayGemsSpendSound() override;
    void PlayCoinsCollectedMapSound();
    void PlayCoinsSpendSound() override;
    void PlayBuildingCompleteSound();
    void PlayBuildingDestroySound() override;
    void PlayBuildingPickupSound() override;
    void PlayBuildingPlaceSound() override;
    void PlayBuildingUpgradeSound() override;
    void PlayDefeatSound() override;
    void PlayRefillSound() override;
    void PlayCannonHitSound() override;
    void PlayCannonShotSound() override;
    void PlayCannonTrailSound() override;
    void CallZombies() override;
    void PlayZombieDropGem();
    void PlayZombieExplosion() override;
    void PlayZombieGroan() override;
    void PlayZombieEat();
    /// A caller's clip on the game, tower or zombie source; they follow allowSound like the rest.
    void PlayGameSound(const AudioClipPtr& sound);
    void PlayTowerSound(const AudioClipPtr& sound);
    void PlayZombieSound(const AudioClipPtr& sound);

    // Music and settings.
    void PlayMusicNoSpawn() override;
    void PlayMusicSpawn() override;
    void MuteMusic();
    void CheckMusic();
    void AllowMusic(bool allow);
    void AllowSounds(bool allow);

    /// A clip of the group drawn uniformly over all of it; none for an empty group.
    AudioClipPtr GetRandomClip(const ClipGroup& clips);
    /// How many groans may overlap: by the wave spawner's enemyCount, 1 without a spawner.
    static int GetGroanLimit(const World& world);
    static int GroanLimitFor(int enemyCount);

    // What plays, for the state dump and tests.
    bool allowSound() const;
    bool allowMusic() const;
    /// "none", "noSpawn" or "spawn": the track that can be heard now.
    const char* music() const;
    /// Effects sounding now.
    int playing();
    /// How often each clip was played since start, by clip name.
    const std::map<std::string, int>& played() const { return played_; }
    /// The manager's own random source (clip choices, the tower's trail chance).
    Random& random() override { return random_; }

private:
    void Play(const Handle<AudioSource>& source, const AudioClipPtr& clip);
    Routine Release(int* counter, float seconds);

    // The switches when no data manager holds the saved state (a scene on its own, in tests).
    bool ownAllowSound_ = true;
    bool ownAllowMusic_ = true;
    bool active_ = false;  // false for a duplicate, which stays silent
    Random random_{kRandomSeed};
    std::map<std::string, int> played_;
    std::deque<double> endsAt_;  // real times at which the effects now sounding end
};

}  // namespace qm
