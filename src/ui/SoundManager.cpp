/*
 * Plays sound effects and picks the audible music track for the one manager that claimed the
 * world's single slot in Awake. The named effect methods choose a clip and a source and hand both
 * to Play, which applies the shared checks and does the bookkeeping. Groans and eating sounds
 * first pass a limit on overlap, with a counter that a timed routine lowers again. Music methods
 * only change mutes, and the switches come from the DataManager whenever there is one.
 */
#include "ui/SoundManager.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "enemies/EnemySpawner.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

// Only the clips and clip groups are copied here. Fields left out of the list, such as counters,
// active_ and random_, start from their defaults, so a copy is inactive until its own Awake claims
// the slot. A new clip field has to be added to this list too.
SoundManager::SoundManager(const SoundManager& other)
    : ComponentOf(other),
      popupMenuOpen(other.popupMenuOpen),
      popupMenuClose(other.popupMenuClose),
      sideMenuOpen(other.sideMenuOpen),
      sideMenuClose(other.sideMenuClose),
      collectGems(other.collectGems),
      collectCoinsMap(other.collectCoinsMap),
      spendCoins(other.spendCoins),
      spendGems(other.spendGems),
      buildingDestroy(other.buildingDestroy),
      buildingPickup(other.buildingPickup),
      buildingPlace(other.buildingPlace),
      buildingUpgrade(other.buildingUpgrade),
      defeatSound(other.defeatSound),
      refillSound(other.refillSound),
      callZombies(other.callZombies),
      zombieDropGems(other.zombieDropGems),
      simpleInterfaceClicks(other.simpleInterfaceClicks),
      collectCoins(other.collectCoins),
      cannonHit(other.cannonHit),
      cannonShot(other.cannonShot),
      cannonTrail(other.cannonTrail),
      buildingComplete(other.buildingComplete),
      zombieEat(other.zombieEat),
      zombieExplosion(other.zombieExplosion),
      zombieGroan(other.zombieGroan) {}

void SoundManager::Awake() {
    // The loser leaves active_ false as well as disabling itself, because its play methods can
    // still be called directly.
    if (!world().ClaimSingle(this)) {
        LogInfo("SoundManager on '" + gameObject().Path() + "': one already plays; this one stays silent");
        SetEnabled(false);
        return;
    }
    // The same object also answers lookups by the SoundCues interface; OnDestroy has to undo both
    // registrations.
    world().RegisterSingle<SoundCues>(this);
    active_ = true;
    world().DontDestroyOnLoad(&gameObject());
    // The intro asks for the quiet music through start-up's link.
    if (DataManager* dm = world().Single<DataManager>())
        dm->links.playQuietMusic = [world = world().ref()] {
            // The link captures the world, not this, and looks the manager up at the time of the
            // call.
            if (auto* single = World::Single<SoundManager>(world)) single->PlayMusicNoSpawn();
        };
}

void SoundManager::Start() {
    if (active_) CheckMusic();
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not remove the registrations and the link of the manager in
    // use.
    if (world().Single<SoundManager>() != this) return;
    world().UnregisterSingle(this);
    world().UnregisterSingle<SoundCues>(this);
    if (DataManager* dm = world().Single<DataManager>()) dm->links.playQuietMusic = nullptr;
}

bool SoundManager::allowSound() const {
    // The saved switch wins; the manager's own copy counts only without a DataManager.
    const DataManager* dm = world().Single<DataManager>();
    return dm ? dm->data.allowSound : ownAllowSound_;
}

bool SoundManager::allowMusic() const {
    const DataManager* dm = world().Single<DataManager>();
    return dm ? dm->data.allowMusic : ownAllowMusic_;
}

// An empty group gives null, which Play ignores. A single clip is returned without using up a
// random draw; with three clips the index is 0, 1 or 2.
AudioClipPtr SoundManager::GetRandomClip(const ClipGroup& clips) {
    if (clips.empty()) return nullptr;
    if (clips.size() == 1) return clips.front();
    return clips[static_cast<size_t>(random_.Range(0, static_cast<int>(clips.size())))];
}

// Every effect ends up here. The played count and the end time are recorded only after all checks
// pass, so a suppressed sound leaves no trace in either.
void SoundManager::Play(const Handle<AudioSource>& source, const AudioClipPtr& clip) {
    if (!active_ || !allowSound() || !clip) return;
    AudioSource* s = source.Get();
    if (!s || !s->isActiveAndEnabled()) return;
    s->PlayOneShot(clip);
    ++played_[clip->name];
    // A clip of 0.5 seconds started at 10.0 is kept as 10.5, in unscaled time like the clock that
    // playing() compares it with.
    endsAt_.push_back(time().unscaledTime + clip->length);
}

int SoundManager::playing() {
    const double now = time().unscaledTime;
    // Clips differ in length, so the end times are not in order and the whole list has to be
    // checked, not just its front.
    std::erase_if(endsAt_, [now](double end) { return end <= now; });
    return static_cast<int>(endsAt_.size());
}

// Gives back one overlap slot after the wait. The counter must be a field of this manager, since
// it is written long after the caller has returned.
Routine SoundManager::Release(int* counter, float seconds) {
    co_await WaitRealSeconds(seconds);
    --*counter;
}

// For the methods that use a group, the random clip is drawn before Play makes its checks, so a
// call with sound switched off still advances random_ if the group has several clips.
void SoundManager::PlaySimpleClick() { Play(interfaceAudioSource, GetRandomClip(simpleInterfaceClicks)); }
void SoundManager::PlayPopupOpenSound() { Play(interfaceAudioSource, popupMenuOpen); }
void SoundManager::PlayPopupCloseSound() { Play(interfaceAudioSource, popupMenuClose); }
void SoundManager::PlaySideMenuOpenSound() { Play(interfaceAudioSource, sideMenuOpen); }
void SoundManager::PlaySideMenuCloseSound() { Play(interfaceAudioSource, sideMenuClose); }
void SoundManager::PlayGemsCollectedSound() { Play(interfaceAudioSource, collectGems); }
void SoundManager::PlayCoinsCollectedSound() { Play(interfaceAudioSource, GetRandomClip(collectCoins)); }
void SoundManager::PlayGemsSpendSound() { Play(interfaceAudioSource, spendGems); }
void SoundManager::PlayCoinsCollectedMapSound() { Play(interfaceAudioSource, collectCoinsMap); }
void SoundManager::PlayCoinsSpendSound() { Play(interfaceAudioSource, spendCoins); }
void SoundManager::PlayBuildingCompleteSound() { Play(gameAudioSource, GetRandomClip(buildingComplete)); }
void SoundManager::PlayBuildingDestroySound() { Play(gameAudioSource, buildingDestroy); }
void SoundManager::PlayBuildingPickupSound() { Play(gameAudioSource, buildingPickup); }
void SoundManager::PlayBuildingPlaceSound() { Play(gameAudioSource, buildingPlace); }
void SoundManager::PlayBuildingUpgradeSound() { Play(gameAudioSource, buildingUpgrade); }
void SoundManager::PlayDefeatSound() { Play(gameAudioSource, defeatSound); }
void SoundManager::PlayRefillSound() { Play(gameAudioSource, refillSound); }
void SoundManager::PlayCannonHitSound() { Play(towerAudioSource, GetRandomClip(cannonHit)); }
void SoundManager::PlayCannonShotSound() { Play(towerAudioSource, GetRandomClip(cannonShot)); }
void SoundManager::PlayCannonTrailSound() { Play(towerAudioSource, GetRandomClip(cannonTrail)); }
void SoundManager::CallZombies() { Play(zombieAudioSource, callZombies); }
void SoundManager::PlayZombieDropGem() { Play(zombieAudioSource, zombieDropGems); }
void SoundManager::PlayZombieExplosion() { Play(zombieAudioSource, GetRandomClip(zombieExplosion)); }
void SoundManager::PlayGameSound(const AudioClipPtr& sound) { Play(gameAudioSource, sound); }
void SoundManager::PlayTowerSound(const AudioClipPtr& sound) { Play(towerAudioSource, sound); }
void SoundManager::PlayZombieSound(const AudioClipPtr& sound) { Play(zombieAudioSource, sound); }

// The tests run from the highest threshold down: up to 4 enemies allow 1 groan, 5 to 7 allow 2, 8
// to 13 allow 3, 14 to 26 allow 4, and 27 or more allow 6.
int SoundManager::GroanLimitFor(int enemyCount) {
    if (enemyCount > 26) return 6;
    if (enemyCount > 13) return 4;
    if (enemyCount > 7) return 3;
    if (enemyCount > 4) return 2;
    return 1;
}

int SoundManager::GetGroanLimit(const World& world) {
    const EnemySpawner* spawner = world.Single<EnemySpawner>();
    return spawner ? GroanLimitFor(spawner->enemyCount) : 1;
}

void SoundManager::PlayZombieGroan() {
    // The switches are tested here as well as in Play so that a silenced groan takes no slot. With
    // 10 enemies the limit is 3, and a fourth groan is dropped until a slot is released.
    if (!active_ || !allowSound() || playingGroans >= GetGroanLimit(world())) return;
    Play(zombieAudioSource, GetRandomClip(zombieGroan));
    ++playingGroans;
    StartRoutine(Release(&playingGroans, kGroanSeconds));
}

void SoundManager::PlayZombieEat() {
    // Two eating sounds may overlap; a third is dropped until one of the two slots is released.
    if (!active_ || !allowSound() || playingEat > 1) return;
    Play(zombieAudioSource, GetRandomClip(zombieEat));
    ++playingEat;
    StartRoutine(Release(&playingEat, kEatSeconds));
}

// With music switched off both mutes stay as they are, so this cannot make a track audible against
// the setting.
void SoundManager::PlayMusicNoSpawn() {
    if (!active_ || !allowMusic()) return;
    if (AudioSource* s = musicNoSwarm.Get()) s->SetMute(false);
    if (AudioSource* s = musicSpawned.Get()) s->SetMute(true);
}

void SoundManager::PlayMusicSpawn() {
    if (!active_ || !allowMusic()) return;
    if (AudioSource* s = musicNoSwarm.Get()) s->SetMute(true);
    if (AudioSource* s = musicSpawned.Get()) s->SetMute(false);
}

// Has no check of active_ or the switch, since CheckMusic needs it exactly when music is not
// allowed.
void SoundManager::MuteMusic() {
    if (AudioSource* s = musicNoSwarm.Get()) s->SetMute(true);
    if (AudioSource* s = musicSpawned.Get()) s->SetMute(true);
}

// Brings the mutes in line with the switch. Music that is allowed starts with the quiet track, and
// only where a Game exists; elsewhere the mutes are left untouched.
void SoundManager::CheckMusic() {
    if (!allowMusic())
        MuteMusic();
    else if (world().Single<Game>())
        PlayMusicNoSpawn();
}

void SoundManager::AllowMusic(bool allow) {
    if (DataManager* dm = world().Single<DataManager>()) dm->data.allowMusic = allow;
    // Both copies are written before CheckMusic, which reads the switch back through allowMusic().
    ownAllowMusic_ = allow;
    CheckMusic();
}

// Affects only effects started from now on; those already sounding are not stopped.
void SoundManager::AllowSounds(bool allow) {
    if (DataManager* dm = world().Single<DataManager>()) dm->data.allowSound = allow;
    ownAllowSound_ = allow;
}

// A track counts only if it is both unmuted and playing, as a muted one may still be running.
const char* SoundManager::music() const {
    const AudioSource* quiet = musicNoSwarm.Get();
    const AudioSource* battle = musicSpawned.Get();
    if (quiet && !quiet->mute() && quiet->isPlaying()) return "noSpawn";
    if (battle && !battle->mute() && battle->isPlaying()) return "spawn";
    return "none";
}

}  // namespace qm
