#include "towers/Tower.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "battle/SoundCues.h"
#include "battle/Building.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "enemies/ObjectPooler.h"
#include "towers/Bullet.h"
#include "battle/TutorialLead.h"

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm {
namespace {

bool PowerupActive(const World& world, const char* type) {
    if (!world.Single<DataManager>()) return false;
    const Powerup* p = world.Single<DataManager>()->gm.FindPowerup(type);
    return p && p->isActive;
}

float BuildTime(const World& world) {
    if (!world.Single<DataManager>() || !world.Single<DataManager>()->gm.settings) return 0;
    return world.Single<DataManager>()->gm.settings->tower_build_time;
}

}  // namespace

void Tower::Awake() {
    ResolveReferences();
    rof = baseRof;
    speed = baseSpeed;
}

void Tower::ResolveReferences() {
    SceneObject& self = gameObject();
    shootStart.Reset(self.Find(shootStartPath));
    shootRange.Reset(self.Find(shootRangePath));
    building.Reset(self.Find(buildingPath));
    buildingOver.Reset(self.Find(buildingOverPath));
    SceneObject* refill = self.Find(refillAnimatorPath);
    refillAnimator.Reset(refill ? refill->GetComponent<Animator>() : nullptr);
    SceneObject* bar = self.Find(progressBarPath);
    progressBar.Reset(bar ? bar->GetComponent<SpriteRenderer>() : nullptr);
    SceneObject* floor = self.Find(floorColliderPath);
    floorCollider.Reset(floor ? floor->GetComponent<Collider2D>() : nullptr);
    levels.clear();
    if (SceneObject* holder = self.Find(levelsPath))
        for (SceneObject* picture : holder->Children()) levels.emplace_back(picture);
    if (levels.empty())
        LogWarning("Tower '" + self.Path() + "' has no level pictures under '" + levelsPath + "'");
}

void Tower::Start() {
    UpgradeStats();
    UpdateBullets();
    // A random start so that towers bought together do not fire in step.
    Invoke("StartShooting", GlobalRandom().Range(0.0f, rof), [this] { StartShooting(); });
}

int Tower::TowerLevel() const {
    const Building* node = gameObject().GetComponent<Building>();
    return node ? node->nodeLevel : 1;
}

void Tower::UpgradeStats() {
    const Game* game = world().Single<Game>();
    if (!game) return;
    range = baseRange / 40.0f * game->towerRange;
    damage = game->towerDamage;
    if (PowerupActive(world(), "battle_drums")) damage *= 3.0f;
    accuracy = game->towerAccuracy / 100.0f;
    headshot = PowerupActive(world(), "tower_frenzy") ? 1.0f : game->towerHeadshot / 100.0f;
    const int level = TowerLevel();
    maxBullets = baseBullets * static_cast<float>(level);
    maxTargets = level;
}

void Tower::UpgradeLevel(int level) {
    rof = baseRof;
    speed = baseSpeed;
    if (levels.empty()) return;
    const int last = static_cast<int>(levels.size());
    const int shown = std::clamp(std::min(level, kLevelLooks), 1, last) - 1;
    for (int i = 0; i < last; ++i)
        if (SceneObject* picture = levels[static_cast<size_t>(i)].Get()) picture->SetActive(i == shown);
    SceneObject* picture = levels[static_cast<size_t>(shown)].Get();
    anim.Reset(picture ? picture->GetComponent<Animator>() : nullptr);
}

void Tower::SetBarColor(int index) {
    if (!progressBar || index >= static_cast<int>(fillColors.size())) return;
    progressBar->color = fillColors[static_cast<size_t>(index)];
}

void Tower::SetBarFill(float fill) {
    if (!progressBar) return;
    SceneObject& bar = progressBar->gameObject();
    bar.SetLocalScale({std::clamp(fill, 0.0f, 1.0f), bar.localScale().y, bar.localScale().z});
}

float Tower::BarFill() const { return progressBar ? progressBar->gameObject().localScale().x : 0.0f; }

void Tower::SetBuilding() {
    isActive = false;
    if (building) building->SetActive(true);
    buildingCountdown = BuildTime(world());
    SetBarColor(1);
}

void Tower::MakeItActive() {
    isActive = true;
    if (building) building->SetActive(false);
    SetBarColor(0);
    UpdateBullets();
}

void Tower::LateUpdate() {
    if (isActive) return;
    buildingCountdown -= time().deltaTime;
    const float total = BuildTime(world());
    SetBarFill(total > 0 ? 1.0f - buildingCountdown / total : 1.0f);
    if (buildingCountdown > 0) return;
    buildingCountdown = 0;
    if (buildingOver) buildingOver->SetActive(true);
    MakeItActive();
}

void Tower::AddBullets(float amount) {
    bullets += amount;
    RefillTrigger();
    UpdateBullets();
}

void Tower::RefillTrigger() {
    if (refillAnimator) refillAnimator->SetTrigger("Refill");
}

void Tower::UpdateBullets() {
    if (bullets >= maxBullets) bullets = maxBullets;
    // A tower whose stats are not set yet has no capacity: show an empty bar, not a NaN.
    SetBarFill(maxBullets > 0 ? bullets / maxBullets : 0.0f);
    // Five towers stand and one shows its ammunition: the building lesson is over.
    Game* game = world().Single<Game>();
    TutorialLead* tutorial = TutorialLead::Running(world());
    if (tutorial && !tutorial->towerChecked && tutorial->curStep == 1 && game->CountBuiltSlots() > 4) {
        tutorial->towerChecked = true;
        tutorial->FinishStep();
        game->CheckForNextTutorialStep(false, 2);
    }
}

// The circle is the outline of a polygon sprite in the tower's local space; no points, nothing drawn.
void Tower::DoCircleRenderer() {
    SpriteRenderer* line = shootRange ? shootRange->GetComponent<SpriteRenderer>() : nullptr;
    if (!line) return;
    line->sprite.kind = Sprite::Kind::Polygon;
    line->sprite.points.resize(kCirclePoints);
    for (int k = 0; k < kCirclePoints; ++k) {
        const float a = static_cast<float>(k) * 0.049087387f;
        line->sprite.points[static_cast<size_t>(k)] = Vec2{range * std::cos(a), range * std::sin(a)};
    }
}

void Tower::HideCircleRenderer() {
    if (SpriteRenderer* line = shootRange ? shootRange->GetComponent<SpriteRenderer>() : nullptr)
        line->sprite.points.clear();
}

void Tower::StartShooting() { StartRoutine(Shooting()); }

Routine Tower::Shooting() {
    for (;;) {
        Shoot();
        co_await WaitSeconds(rof);
    }
}

bool Tower::Engageable(const Enemy& enemy) { return enemy.IsActive() && enemy.damageOnWay < enemy.health; }

void Tower::Shoot() {
    // The battle stands still after the defeat.
    if (!isActive || (world().Single<Game>() && world().Single<Game>()->gameOver)) return;
    std::erase_if(targets, [](const ObjectRef& ref) {
        const SceneObject* o = ref.Get();
        const Enemy* enemy = o ? o->GetComponent<Enemy>() : nullptr;
        return !enemy || enemy->damageOnWay >= enemy->health;
    });
    if (static_cast<int>(targets.size()) < maxTargets) FindTargets();

    Random& random = GlobalRandom();
    bool fired = false;
    for (const ObjectRef& ref : targets) {
        SceneObject* zombie = ref.Get();
        if (!zombie || bullets <= 0) continue;
        Enemy* enemy = zombie->GetComponent<Enemy>();
        if (!enemy || !Engageable(*enemy)) continue;

        bullets -= 1;
        UpdateBullets();
        SceneObject* shot =
            world().Single<ObjectPooler>() ? world().Single<ObjectPooler>()->GetPooledObject("Bullet") : nullptr;
        Bullet* bullet = shot ? shot->GetComponent<Bullet>() : nullptr;
        if (!bullet) {
            // The unit stays spent. Said once: without a bullet pool no tower ever hits anything.
            static bool told = false;
            if (!std::exchange(told, true))
                LogError("Tower '" + gameObject().Path() +
                         "': no bullet from the scene's pool (an ObjectPooler with a \"Bullet\" item); shots "
                         "are lost");
            continue;
        }
        shot->SetPosition(shootStart ? shootStart->Position() : gameObject().Position());
        shot->SetLocalRotation(0);

        bool isHeadshot = false;
        float bodyAccuracy = accuracy;
        switch (enemy->enemyType) {
            case enemyTypes::crawl:
                isHeadshot = random.Value() <= headshot * 0.5f;
                bodyAccuracy = accuracy * 1.5f;
                break;
            case enemyTypes::boss:
                break;
            default:
                isHeadshot = random.Value() <= headshot;
                break;
        }
        float dealt;
        SceneObject* aim;
        if (isHeadshot) {
            dealt = enemy->health;
            aim = enemy->aimHead.Get();
            if (world().Single<Game>()) world().Single<Game>()->IncreaseQuestProgress("headshots", 1);
        } else {
            dealt = damage * random.Range(std::min(bodyAccuracy, 1.0f), 1.0f);
            aim = enemy->aimBody.Get();
        }
        // Without its aim point the bullet would vanish at once and its damage would stay on the way
        // for good, so the zombie could never be engaged again: aim at the zombie itself instead.
        if (!aim) aim = zombie;
        bullet->Init(enemy, aim, dealt, speed, isHeadshot);
        enemy->damageOnWay += dealt;
        shot->SetActive(true);
        if (world().Single<Game>()) world().Single<Game>()->IncreaseQuestProgress("ammo_used", 1);
        fired = true;
    }
    if (fired && anim) anim->SetTrigger("Shooting");
    // The trail's chance draws from the sound manager's own source: sound never shifts the battle's draws.
    if (SoundCues* sound = world().Single<SoundCues>(); sound && fired) {
        sound->PlayCannonShotSound();
        if (sound->random().Value() < 0.3f) sound->PlayCannonTrailSound();
    }
}

void Tower::FindTargets() {
    const int need = maxTargets - static_cast<int>(targets.size());
    if (need <= 0) return;
    // Engaging the nearest zombie again and again takes the nearest ones in order of distance (the
    // earlier child on a tie): one walk and a partial sort give the same list.
    CollectCandidates();
    const auto closer = [](const Candidate& a, const Candidate& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
    };
    const size_t take = std::min(candidates_.size(), static_cast<size_t>(need));
    std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(take),
                      candidates_.end(), closer);
    for (size_t i = 0; i < take; ++i) targets.emplace_back(candidates_[i].zombie);
}

SceneObject* Tower::FindTarget() const {
    CollectCandidates();
    SceneObject* best = nullptr;
    float bestDistance = 0;
    for (const Candidate& c : candidates_) {
        if (best && c.distance >= bestDistance) continue;
        best = c.zombie;
        bestDistance = c.distance;
    }
    return best;
}

void Tower::CollectCandidates() const {
    candidates_.clear();
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    const SceneObject* container = spawner ? spawner->enemyContainer.Get() : nullptr;
    if (!container) return;
    const RangeShape shape(*this);
    engaged_.clear();
    for (const ObjectRef& t : targets)
        if (const SceneObject* o = t.Get()) engaged_.push_back(o);
    // One placement for the whole walk: the zombies' world positions from their local ones.
    const WorldTransform& placement = container->Placement();
    for (size_t i = 0; i < container->childCount(); ++i) {
        SceneObject* zombie = container->GetChild(i);
        if (!zombie || zombie->tag != "Enemy") continue;
        // The geometry first: it is cheaper than finding the zombie component, and most zombies are
        // out of reach of any one tower.
        const Vec3 local = zombie->localPosition();
        const Vec3 there{placement.Apply(local.xy()), placement.z + local.z};
        const float distance = Vec3::Distance(shape.here, there);
        if (distance >= range || !shape.Contains(there)) continue;
        const Enemy* enemy = zombie->GetComponent<Enemy>();
        if (!enemy || !Engageable(*enemy)) continue;
        if (std::find(engaged_.begin(), engaged_.end(), zombie) != engaged_.end()) continue;
        candidates_.push_back({distance, i, zombie});
    }
}

Tower::RangeShape::RangeShape(const Tower& tower) : here(tower.gameObject().Position()), range(tower.range) {
    const float rotation = tower.gameObject().Rotation() * kDeg2Rad;
    right = {std::cos(rotation), std::sin(rotation)};
}

// The edge point in the direction of the target, at angle t from the tower's right, is
// (1.2 r cos t, 0.72 r sin t) from the tower, at depth 0. With the squared cosine and sine written
// through the target's offset d (a = d . right, b = right x d, q = |d|^2 in the plane), the test
// |d|^2 + dz^2 <= |edge|^2 needs no angle: q (q + dz^2 - ez^2) <= r^2 (1.44 a^2 + 0.5184 b^2).
bool Tower::RangeShape::Contains(Vec3 target) const {
    const Vec2 d{target.x - here.x, target.y - here.y};
    const float dz = target.z - here.z;
    const float ez = -here.z;
    const float q = d.x * d.x + d.y * d.y;
    const float r2 = range * range;
    if (q == 0) return dz * dz <= 1.44f * r2 + ez * ez;  // straight ahead: the edge lies on the right
    const float a = right.x * d.x + right.y * d.y;
    const float b = right.x * d.y - right.y * d.x;
    return q * (q + dz * dz - ez * ez) <= r2 * (1.44f * a * a + 0.5184f * b * b);
}

bool Tower::IsInRange(Vec3 target) const { return RangeShape(*this).Contains(target); }

}  // namespace qm
