// The game controller's powerup operations: what a powerup does to the field while it acts.

#include "state/DataManager.h"
#include "battle/Game.h"
#include "data/Powerup.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"

#include "engine/World.h"

#include <cstddef>

namespace qm {
namespace {

// Tuning key for the number of nukes that NukeZombies hands to ThrowNukes.
constexpr const char* kNukeNumber = "zombie_nuke_number";

SceneObject* EnemyContainer(const World& world) {
    const EnemySpawner* spawner = world.Single<EnemySpawner>();
    return spawner ? spawner->enemyContainer.Get() : nullptr;
}

}  // namespace

// The flag must change before InformForPowerup, which reads isActive to choose between starting
// and ending the effect. Quest progress is counted on activation only, so one use counts once.
void Game::ActivatePowerup(Powerup& powerup) {
    IncreaseQuestProgress("powerup_used", 1);
    powerup.isActive = true;
    InformForPowerup(powerup);
}

void Game::DeactivatePowerup(Powerup& powerup) {
    powerup.isActive = false;
    InformForPowerup(powerup);
}

// Raising nukeRound_ cancels the nuke routines still waiting: ThrowNukes and RadiusDamage keep the
// round they started in and stop when it differs. A plain DeactivatePowerup leaves the round
// alone, so blasts already thrown still deal their damage.
void Game::EndPowerupEarly(Powerup& powerup) {
    if (powerup.powerupType == "zombie_nuke") ++nukeRound_;
    DeactivatePowerup(powerup);
}

void Game::InformForPowerup(const Powerup& powerup) {
    // An index beyond the configured effects or an empty reference is skipped, so a powerup still
    // acts when it has no visual. The effect follows isActive, so the same call shows and hides
    // it.
    const auto showEffect = [this, &powerup](size_t index) {
        if (index < powerupGame.size())
            if (SceneObject* effect = powerupGame[index].Get()) effect->SetActive(powerup.isActive);
    };
    const std::string& type = powerup.powerupType;
    if (type == "zombie_nuke") {
        showEffect(1);
        NukeZombies(powerup);
    } else if (type == "zombie_emp") {
        showEffect(0);
        PowerupShockZombies(powerup.isActive);
    } else if (type == "tower_frenzy") {
        showEffect(3);
        UpgradeTowers();
    } else if (type == "battle_drums") {
        showEffect(2);
        UpgradeTowers();
    }
}

// Activation starts the timed throws; deactivation removes the blast objects still in the
// container. Removing them does not stop the waiting routines, which depend on nukeRound_ alone.
void Game::NukeZombies(const Powerup& powerup) {
    if (powerup.isActive) {
        const DataManager* dm = world().Single<DataManager>();
        if (!dm) return;
        const float numNukes = Powerup::TuningValue(dm->gm, dm->data, kNukeNumber);
        StartRoutine(ThrowNukes(powerup.GetDuration(dm->gm, dm->data), numNukes));
        return;
    }
    if (SceneObject* container = nukeContainer.Get())
        for (SceneObject* blast : container->Children()) world().Destroy(blast);
}

void Game::PowerupShockZombies(bool isActive) {
    SceneObject* container = EnemyContainer(world());
    if (!container) return;
    // The zombies on the field now; pooled ones are set up afresh when they come out.
    for (SceneObject* child : container->Children())
        if (Enemy* enemy = child->GetComponent<Enemy>(); enemy && child->activeInHierarchy()) enemy->Shock(isActive);
}

// Spreads the throws evenly, with the first at once: 4 nukes over 10 seconds fall at 0, 2.5, 5 and
// 7.5. A fractional count is rounded up by the loop test, so 2.5 gives three throws, and a count
// of zero or less gives none.
Routine Game::ThrowNukes(float duration, float numNukes) {
    const int round = nukeRound_;
    const float interval = duration / numNukes;
    for (int i = 0; numNukes > static_cast<float>(i); ++i) {
        ThrowNuke();
        co_await WaitSeconds(interval);
        if (round != nukeRound_) co_return;
    }
}

void Game::ThrowNuke() {
    SceneObject* container = EnemyContainer(world());
    if (!container) return;
    for (SceneObject* child : container->Children()) {
        Enemy* enemy = child->GetComponent<Enemy>();
        if (!enemy || !enemy->IsActive() || enemy->nukeTarget) continue;
        // The mark keeps the next throw from choosing the same enemy. Each throw takes the first
        // active enemy without it, and does nothing when none is left.
        enemy->nukeTarget = true;
        // The position is copied now, so the blast and its later damage stay at this spot even if
        // the enemy walks on.
        const Vec3 at = child->Position();
        if (const SceneObject* original = nukeExplosion.Get()) {
            SceneObject* blast = world().Instantiate(*original, nukeContainer.Get());
            blast->SetPosition(at);
        }
        StartRoutine(RadiusDamage(at, kNukeRadius, kNukeDelay));
        return;
    }
}

float Game::BlastFraction(float distance, float radius) {
    // The radius is tested first, and the negated form also turns a NaN distance into 0. With a
    // radius of 3, distances 0.8, 1.5, 2.5 and 3 give 1, 0.66, 0.33 and 0.
    if (!(distance < radius)) return 0;
    if (distance <= 1) return 1;
    return distance <= 2 ? 0.66f : 0.33f;
}

// Distances are measured after the wait, so the enemies hit are those near the target when the
// blast lands, not those who stood there at the throw. The container is also looked up after the
// wait for that reason.
Routine Game::RadiusDamage(Vec3 target, float radius, float duration) {
    const int round = nukeRound_;
    co_await WaitSeconds(duration);
    if (round != nukeRound_) co_return;
    SceneObject* container = EnemyContainer(world());
    if (!container) co_return;
    for (SceneObject* child : container->Children()) {
        Enemy* enemy = child->GetComponent<Enemy>();
        if (!enemy || !enemy->IsActive()) continue;
        const float fraction = BlastFraction(Vec2::Distance(target.xy(), child->Position2D()), radius);
        if (fraction > 0) enemy->NukeEnemy(fraction);
    }
}

}  // namespace qm
