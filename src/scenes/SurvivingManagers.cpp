/*
 * Creates the sound manager and, when the context supplies what they need, the ad controller and
 * the analytics manager, each on an object of its own. AddSurvivingManagers is the entry point: it
 * has BuildSoundManager create and wire the audio objects, then adds the other two in turn. When
 * the context carries a state dump, each manager's object also gets a StateDumpEntry, so its dump
 * members go away with the object that reports them.
 */
#include "scenes/SurvivingManagers.h"

#include "scenes/StateDumpEntry.h"
#include "services/AdController.h"
#include "services/AdsStateDump.h"
#include "services/AnalyticsLog.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsStateDump.h"
#include "services/SocialLog.h"
#include "ui/AudioStateDump.h"
#include "ui/SoundClips.h"
#include "ui/SoundManager.h"

#include "engine/World.h"

namespace qm {
namespace {

// Levels chosen so that a full battle (30 zombies groaning and dying, nine towers firing, the music)
// stays inside full scale in the mixer: the tower source carries the most voices at once.
constexpr float kInterfaceVolume = 0.55f;
constexpr float kGameVolume = 0.45f;
constexpr float kTowerVolume = 0.12f;
constexpr float kZombieVolume = 0.22f;
constexpr float kMusicVolume = 0.35f;

// Puts the source on a child object of its own, so each group of sounds keeps its own volume. With
// a `musicClip` the source is also set up as a looping track that is already running but muted;
// starting a track is then a matter of unmuting it. Without one the source stays without a clip.
Handle<AudioSource> AddSource(World& world, SceneObject* parent, const char* name, float volume,
                              const char* musicClip = nullptr) {
    auto* source = world.CreateObject(name, parent)->AddComponent<AudioSource>();
    source->SetVolume(volume);
    if (musicClip) {
        source->clip = SoundClips::Get(musicClip);
        source->loop = true;
        source->playOnAwake = true;
        // Both tracks start unheard: before a battle the two loops would otherwise play at once.
        source->SetMute(true);
        source->Play();  // the source woke before it had its clip
    }
    return Handle<AudioSource>(source);
}

}  // namespace

// The sources become children of the manager's object and the manager holds handles to them. The
// clip names are keys for SoundClips, so a name changed here must change there too.
SoundManager* BuildSoundManager(World& world) {
    SceneObject* root = world.CreateObject("SoundManager");
    auto* s = root->AddComponent<SoundManager>();
    s->interfaceAudioSource = AddSource(world, root, "Interface", kInterfaceVolume);
    s->gameAudioSource = AddSource(world, root, "Game", kGameVolume);
    s->towerAudioSource = AddSource(world, root, "Tower", kTowerVolume);
    s->zombieAudioSource = AddSource(world, root, "Zombie", kZombieVolume);
    s->musicNoSwarm = AddSource(world, root, "MusicNoSwarm", kMusicVolume, "music_no_swarm");
    s->musicSpawned = AddSource(world, root, "MusicSpawned", kMusicVolume, "music_spawned");

    s->popupMenuOpen = SoundClips::Get("popup_open");
    s->popupMenuClose = SoundClips::Get("popup_close");
    s->sideMenuOpen = SoundClips::Get("side_menu_open");
    s->sideMenuClose = SoundClips::Get("side_menu_close");
    s->collectGems = SoundClips::Get("collect_gems");
    s->collectCoinsMap = SoundClips::Get("collect_coins_map");
    s->spendCoins = SoundClips::Get("spend_coins");
    s->spendGems = SoundClips::Get("spend_gems");
    s->buildingDestroy = SoundClips::Get("building_destroy");
    s->buildingPickup = SoundClips::Get("building_pickup");
    s->buildingPlace = SoundClips::Get("building_place");
    s->buildingUpgrade = SoundClips::Get("building_upgrade");
    s->defeatSound = SoundClips::Get("defeat");
    s->refillSound = SoundClips::Get("refill");
    s->callZombies = SoundClips::Get("call_zombies");
    s->zombieDropGems = SoundClips::Get("zombie_drop_gems");

    s->simpleInterfaceClicks = SoundClips::Group("click", 3);
    s->collectCoins = SoundClips::Group("collect_coins", 2);
    s->cannonHit = SoundClips::Group("cannon_hit", 3);
    s->cannonShot = SoundClips::Group("cannon_shot", 3);
    s->cannonTrail = SoundClips::Group("cannon_trail", 2);
    s->buildingComplete = SoundClips::Group("building_complete", 2);
    s->zombieEat = SoundClips::Group("zombie_eat", 2);
    s->zombieExplosion = SoundClips::Group("zombie_explosion", 2);
    s->zombieGroan = SoundClips::Group("zombie_groan", 4);
    return s;
}

// The sound manager is made in every case; the other two depend on which parts of `context` are
// set.
void AddSurvivingManagers(World& world, const DataManager::Context& context) {
    SoundManager* sound = BuildSoundManager(world);
    // The entry sits on the manager's own object, so destroying that object also takes the
    // provider out of the dump.
    if (context.dump) sound->gameObject().AddComponent<StateDumpEntry>(*context.dump, &AudioStateDump::Write, AudioStateDump::kMembers);

    if (context.services) {
        SceneObject* ads = world.CreateObject("AdController");
        ads->AddComponent<AdController>(context.services->ads, &context.services->resources, context.adSeed);
        if (context.dump) ads->AddComponent<StateDumpEntry>(*context.dump, &AdsStateDump::Write, AdsStateDump::kMembers);
    }

    // Analytics needs both logs, so one alone creates nothing. This return leaves the whole
    // function: a manager that does not depend on the logs has to be added above it.
    if (!context.analytics || !context.social) return;
    SceneObject* analytics = world.CreateObject("AnalyticsManager");
    analytics->AddComponent<AnalyticsManager>(*context.analytics, *context.social);
    if (context.dump) {
        // The lambda outlives this call, so it captures the two log pointers by value instead of a
        // reference to `context`. Both logs must exist for as long as the entry is registered.
        const AnalyticsLog* log = context.analytics;
        const SocialLog* social = context.social;
        analytics->AddComponent<StateDumpEntry>(
            *context.dump, [log, social](const World& w, nlohmann::ordered_json& state) { AnalyticsStateDump::Write(w, state, *log, *social); },
            AnalyticsStateDump::kMembers);
    }
}

}  // namespace qm
