/*
 * Drives one pooled zombie from activation to its return to the pool. Setup gives it health and
 * speed while it is still inactive, and activation then runs OnEnable, which clears the last
 * life's state and picks a destination. From then on LateUpdate steers the agent each frame, stops
 * the zombie at the wall and turns it. Damage comes in through Hit, whose killing blow stops the
 * agent, reports to the spawner, pays the reward and starts the death animation. The isDeleting
 * flag ties these together: it makes a death by Hit count once and stays set until the next
 * activation.
 */
#include "enemies/Enemy.h"

#include "battle/Game.h"
#include "battle/SoundCues.h"
#include "battle/NumberFormat.h"
#include "enemies/EnemySpawner.h"

#include "engine/Animator.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "pathfinding/PathAgent.h"
#include "pathfinding/PathGrid.h"

#include <cmath>

namespace qm {

namespace {

// Where a removed zombie is parked before it is hidden, well off the field.
constexpr Vec3 kParked{50, 50, 0};
// In world units. The same radius stops a big zombie at its wall spot and tells that a boss bound
// for a roaming point is still beside the wall.
constexpr float kArrivalDistance = 0.3f;
constexpr float kTwoPi = 6.2831855f;
// Draws of a different roaming point before giving up on chance (a list of one or of equal points).
constexpr int kTargetDraws = 32;

}  // namespace

// Setup can run before Awake on a copy that has never been active, so each entry point calls this
// and bound_ makes repeats free. A part the template lacks leaves an empty handle, which is why
// every user tests its handle first.
void Enemy::Bind() {
    if (bound_) return;
    bound_ = true;
    SceneObject& o = gameObject();
    self.Reset(&o);
    zombie.Reset(o.Find(parts.zombie));
    anim.Reset(zombie ? zombie->GetComponent<Animator>() : nullptr);
    aimBody.Reset(o.Find(parts.aimBody));
    aimHead.Reset(o.Find(parts.aimHead));
    healthContainer.Reset(o.Find(parts.healthContainer));
    healthFill.Reset(o.Find(parts.healthFill));
    coins.Reset(o.Find(parts.coins));
    SceneObject* text = o.Find(parts.textCoins);
    textCoins.Reset(text ? text->GetComponent<Label>() : nullptr);
    ai.Reset(o.GetComponent<PathAgent>());
    // Hit may replace this picture with the gem icon, and the copy is used again, so the original
    // is kept to be put back.
    if (coins)
        if (const auto* icon = coins->GetComponent<SpriteRenderer>()) {
            coinIcon_ = icon->sprite;
            hasCoinIcon_ = true;
        }
}

void Enemy::Awake() { Bind(); }

// Health and speed are left alone here: Setup has already written them, and resetting them would
// undo it.
void Enemy::OnEnable() {
    Bind();
    isDeleting = false;
    isShocked = false;
    nukeTarget = false;
    damageOnWay = 0;
    // With no facing recorded, the first RotateTowards always differs from it and writes the scale
    // for the new life.
    aiDirection = Direction::none;
    target.Reset();
    // The boss's pause routine died with its last life; a count left over from it would send a boss
    // back from the pool away from the wall after its first blow.
    attackCount = 0;

    if (Animator* a = anim.Get()) {
        // A pooled zombie starts its animation afresh each time it comes back.
        a->keepAnimatorStateOnDisable = false;
        a->SetBool("IsHeadshot", false);
        a->SetBool("Shocked", false);
        a->SetBool("Destroyed", false);
    }
    // The boss has a fixed size, the others vary a little. RotateTowards rebuilds the scale from
    // this number at each turn, so it has to hold the size actually in use.
    randomSize = enemyType == enemyTypes::boss ? 0.5f : GlobalRandom().Range(0.25f, 0.3f);
    gameObject().SetLocalScale(Vec3{randomSize, randomSize, randomSize});
    RandomiseBodyAndHead();
    ApplyColors();
    // Undoes the swap made at death, when Hit shows the reward and hides the bar.
    if (coins) coins->SetActive(false);
    if (healthContainer) healthContainer->SetActive(true);

    if (PathAgent* agent = ai.Get()) agent->SetCanMove(true);
    if (world().Single<PathGrid>()) FindNewTarget(true);
}

// Health starts at its maximum, so the bar is drawn full. The destination chosen here is chosen
// again on activation, because OnEnable clears the target.
void Enemy::Setup(float newHealth, float newSpeed) {
    Bind();
    speed = newSpeed;
    if (PathAgent* agent = ai.Get()) agent->SetSpeed(newSpeed);
    maxHealth = newHealth;
    health = newHealth;
    UpdateHealth();
    FindNewTarget(true);
}

// The path is relative to the visual child, not to the zombie's own object. A renderer with an
// empty sprite counts as missing, so random pictures and colours never fill a part that the
// template leaves blank.
SpriteRenderer* Enemy::PartWithSprite(const std::string& path) const {
    const SceneObject* visual = zombie.Get();
    SceneObject* part = visual ? visual->Find(path) : nullptr;
    auto* renderer = part ? part->GetComponent<SpriteRenderer>() : nullptr;
    return renderer && !renderer->sprite.IsEmpty() ? renderer : nullptr;
}

// The integer Range excludes its upper bound, so a list of 4 gives indices 0 to 3. An empty list
// would leave nothing to index and keeps the template's picture instead.
void Enemy::RandomiseBodyAndHead() {
    Random& random = GlobalRandom();
    if (!headSprites.empty()) {
        // The head sits directly under the body for these two kinds and one level deeper for the
        // rest.
        const bool bigHead = enemyType == enemyTypes::big || enemyType == enemyTypes::boss;
        if (SpriteRenderer* head = PartWithSprite(bigHead ? "Body/Head" : "Body/Head/Head_A"))
            head->sprite =
                headSprites[static_cast<size_t>(random.Range(0, static_cast<int>(headSprites.size())))];
    }
    if (!bodies.empty()) {
        if (SpriteRenderer* body = PartWithSprite("Body")) {
            const size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(bodies.size())));
            body->sprite = bodies[i];
            if (enemyType == enemyTypes::big && !arm1.empty() && !arm2.empty()) {
                // Arms go with their body; a shorter arm list keeps the arm it has.
                if (SpriteRenderer* a1 = PartWithSprite("Body/Arm_1"); a1 && i < arm1.size())
                    a1->sprite = arm1[i];
                if (SpriteRenderer* a2 = PartWithSprite("Body/Arm_2"); a2 && i < arm2.size())
                    a2->sprite = arm2[i];
            }
        }
    }
}

// One draw colours the body and both arms, and a second one both legs, so the limbs of a pair
// always match. An empty list keeps the colours as they are.
void Enemy::ApplyColors() {
    Random& random = GlobalRandom();
    if (!colorBodyArm.empty()) {
        const Color c =
            colorBodyArm[static_cast<size_t>(random.Range(0, static_cast<int>(colorBodyArm.size())))];
        ColorPart("Body", c);
        ColorPart("Body/Arm_1", c);
        ColorPart("Body/Arm_2", c);
    }
    if (!colorLegs.empty()) {
        const Color c = colorLegs[static_cast<size_t>(random.Range(0, static_cast<int>(colorLegs.size())))];
        ColorPart("Body/Leg_1", c);
        ColorPart("Body/Leg_2", c);
    }
}

void Enemy::ColorPart(const std::string& part, Color color) {
    if (SpriteRenderer* renderer = PartWithSprite(part)) renderer->color = color;
}

// The wall flag matters only to the boss: true sends it to the wall, false to a roaming point. Big
// zombies take the wall either way, and the other kinds roam either way.
void Enemy::FindNewTarget(bool wall) {
    Game* game = world().Single<Game>();
    if (!game) return;
    PathAgent* agent = ai.Get();
    if (enemyType == enemyTypes::big || (enemyType == enemyTypes::boss && wall)) {
        // An empty target is how LateUpdate recognises a march to the wall, so it must be cleared
        // before the wall spot is set.
        target.Reset();
        if (game->activeWallColliders.empty()) return;  // nothing to march to until the wall is known
        targetPosition = game->FindClosestWall(gameObject().Position2D());
        if (agent) agent->SetDestination(targetPosition.xy());
        return;
    }
    const std::vector<ObjectRef>& points = game->targets;
    if (points.empty()) return;
    SceneObject* current = target.Get();
    Random& random = GlobalRandom();
    // With two distinct points each draw fails half the time, so all 32 fail about once in four
    // billion calls. The bound keeps a list without another point from looping forever.
    for (int i = 0; i < kTargetDraws; ++i) {
        SceneObject* candidate =
            points[static_cast<size_t>(random.Range(0, static_cast<int>(points.size())))].Get();
        if (candidate && candidate != current) {
            SetTarget(candidate);
            return;
        }
    }
    // Fewer than two distinct points: take any other one, else stay with the one there is.
    for (const ObjectRef& p : points)
        if (p && p.Get() != current) {
            SetTarget(p.Get());
            return;
        }
    // Choosing the same point again still draws a new offset, so the zombie gets a fresh spot near
    // it.
    if (current) SetTarget(current);
}

// The zombie heads for a random spot 0.5 to 1 unit from the point, so those sharing a point spread
// around it. An angle of 0 with length 0.75, for instance, gives a spot 0.75 above. The offset is
// kept because LateUpdate adds it to the point's current position each frame.
void Enemy::SetTarget(SceneObject* newTarget) {
    target.Reset(newTarget);
    if (!newTarget) return;
    Random& random = GlobalRandom();
    const float a = random.Range(0.0f, kTwoPi);
    const float l = random.Range(0.5f, 1.0f);
    offsetPosition = Vec3{std::sin(a), std::cos(a), 0} * l;
    if (PathAgent* agent = ai.Get()) agent->SetDestination(newTarget->Position2D() + offsetPosition.xy());
}

void Enemy::LateUpdate() {
    PathAgent* agent = ai.Get();
    if (!agent) return;
    // After the defeat the zombies stand where they are (Game::StopBattle stopped their agents).
    if (world().Single<Game>() && world().Single<Game>()->gameOver) return;
    const Vec2 position = gameObject().Position2D();
    // Lower on the field is nearer the viewer: a smaller depth draws over the zombies behind.
    if (SceneObject* visual = zombie.Get())
        visual->SetLocalPosition({visual->localPosition().xy(), position.y * 0.001f});
    const bool wallKind = enemyType == enemyTypes::big || enemyType == enemyTypes::boss;
    SceneObject* point = target.Get();

    if (wallKind && !point) {
        const bool arrived = enemyType == enemyTypes::big
                                 ? Vec2::Distance(position, targetPosition.xy()) < kArrivalDistance
                                 : agent->pathPending() && agent->reachedEndOfPath();
        if (arrived) {
            if (Animator* a = anim.Get()) a->SetBool("AtTarget", true);
            // Repeated every frame at the wall, because AttackFinished lets the agent move after
            // each blow. While it is stopped RotateTowards returns early, so the zombie keeps the
            // facing it arrived with.
            agent->SetCanMove(false);
        }
        const Vec2 crafter = world().Single<EnemySpawner>() ? world().Single<EnemySpawner>()->crafterPosition.xy() : position;
        RotateTowards((crafter - position).Normalized());
        return;
    }
    // A roamer without a point only picks one now and starts steering on the next frame.
    if (!point) {
        FindNewTarget(true);
        return;
    }
    agent->SetDestination(point->Position2D() + offsetPosition.xy());
    // SetTarget leaves targetPosition alone, so it still holds the last wall spot. A boss that has
    // been given a roaming point while standing there must drop its attack pose and be released.
    if (wallKind && Vec2::Distance(position, targetPosition.xy()) < kArrivalDistance) {
        if (Animator* a = anim.Get()) a->SetBool("AtTarget", false);
        agent->SetCanMove(true);
    }
    if (!agent->pathPending() && agent->reachedEndOfPath()) FindNewTarget(true);
    RotateTowards((agent->steeringTarget() - position).Normalized());
}

bool Enemy::IsMirroredKind(enemyTypes type) {
    return type == enemyTypes::boss || type == enemyTypes::bloober || type == enemyTypes::bomber ||
           type == enemyTypes::shooter;
}

// The inequality works as an exclusive or. For x = -1 a walker gets true != false, hence left, and
// a boss true != true, hence right. An x of 0 counts as not left.
Enemy::Direction Enemy::FacingFor(enemyTypes type, float dirX) {
    const bool towardsLeft = dirX < 0;
    return towardsLeft != IsMirroredKind(type) ? Direction::left : Direction::right;
}

// Turning is a sign change of the x scale. A stopped agent keeps its facing, and an unchanged
// facing writes nothing.
void Enemy::RotateTowards(Vec2 dir) {
    const PathAgent* agent = ai.Get();
    if (!agent || !agent->canMove()) return;
    const Direction facing = FacingFor(enemyType, dir.x);
    if (facing == aiDirection) return;
    const float s = randomSize;
    gameObject().SetLocalScale(facing == Direction::left ? Vec3{-s, s, s} : Vec3{s, s, s});
    if (enemyType == enemyTypes::boss)
        if (SceneObject* bar = healthContainer.Get()) {
            // The bar is a child, so the boss's negative x would mirror it. Negating the bar too
            // cancels that: -0.5 times -1 is 0.5. The absolute value keeps repeated turns from
            // building on the previous sign.
            const float x = std::fabs(bar->localScale().x);
            bar->SetLocalScale({facing == Direction::left ? -x : x, bar->localScale().y, bar->localScale().z});
        }
    aiDirection = facing;
}

// The fill is held between 0 and 1: 30 of 40 gives 0.75, and overkill at -5 gives 0 rather than a
// flipped bar. Without a positive maximum there is nothing to divide by.
void Enemy::UpdateHealth() {
    SceneObject* fill = healthFill.Get();
    if (!fill || maxHealth <= 0) return;
    const float share = health / maxHealth;
    fill->SetLocalScale({share < 0 ? 0 : (share > 1 ? 1 : share), fill->localScale().y, fill->localScale().z});
}

void Enemy::Hit(float damage, bool isHeadshot) {
    // Bullets still in flight when the wall falls do nothing: no kill pays after the defeat.
    if (world().Single<Game>() && world().Single<Game>()->gameOver) return;
    // Takes back damage announced beforehand, as NukeEnemy does just before it calls this.
    damageOnWay -= damage;
    health -= damage;
    UpdateHealth();
    SoundCues* sound = world().Single<SoundCues>();
    if (sound) sound->PlayCannonHitSound();
    // Hits on a dying zombie still lower its health and sound, but isDeleting keeps them from
    // counting or paying a second time.
    if (health > 0 || isDeleting) return;
    if (sound && !isHeadshot) sound->PlayZombieExplosion();

    if (PathAgent* agent = ai.Get()) agent->SetCanMove(false);
    Game* game = world().Single<Game>();
    if (game) {
        if (enemyType == enemyTypes::big) game->IncreaseQuestProgress("crushers_killed", 1);
        if (enemyType == enemyTypes::boss) game->IncreaseQuestProgress("bosses_killed", 1);
    }
    EnemySpawner* spawner = world().Single<EnemySpawner>();
    if (spawner) spawner->UpdateEnemy(-1, false);

    // Drawn once and used for both picture and payout, so the two agree. The coin picture is put
    // back explicitly because the copy may have shown gems in an earlier life.
    const bool gems = spawner && spawner->GetGemChance();
    if (auto* icon = coins ? coins->GetComponent<SpriteRenderer>() : nullptr) {
        if (gems && game)
            icon->sprite = Sprite::Image(game->iconGems, icon->sprite.size);
        else if (hasCoinIcon_)
            icon->sprite = coinIcon_;
    }
    // The amount is the full starting health, whatever the last blow was worth.
    if (game) {
        if (gems)
            game->RefundGems(maxHealth);
        else
            game->RefundCoin(maxHealth);
    }
    // The corpse keeps no empty bar; the reward shows at one size for every zombie, facing the viewer.
    if (SceneObject* bar = healthContainer.Get()) bar->SetActive(false);
    if (SceneObject* popup = coins.Get()) {
        // Dividing by the zombie's own scale cancels it, sign included: 1.2 / -0.25 is -4.8, and
        // -4.8 times -0.25 is 1.2 again. A zero scale would divide by zero and falls back to the
        // plain size.
        const Vec3 own = gameObject().localScale();
        const float across = own.x != 0 ? kRewardScale / own.x : kRewardScale;
        const float up = own.y != 0 ? kRewardScale / own.y : kRewardScale;
        popup->SetLocalScale(Vec3{across, up, 1});
        popup->SetActive(true);
    }
    if (Label* text = textCoins.Get()) text->SetText("+" + NumberFormat::toMoney(maxHealth, false));

    isDeleting = true;
    if (Animator* a = anim.Get()) {
        a->SetBool("IsHeadshot", isHeadshot);
        a->SetBool("Destroyed", true);
    }
}

// The argument is a fraction of the current health, not of the maximum: 0.5 takes 40 from a zombie
// with 80 left, and 1 kills it.
void Enemy::NukeEnemy(float damagePercent) {
    if (enemyType == enemyTypes::boss) return;
    const float amount = health * damagePercent;
    damageOnWay += amount;
    Hit(amount, false);
}

// The boss returns before anything is set, so isShocked stays false for it.
void Enemy::Shock(bool active) {
    if (enemyType == enemyTypes::boss) return;
    isShocked = active;
    // A dying zombie was stopped by its death, and after the defeat every zombie stands where it
    // is: the end of a shock sets neither walking again.
    const bool halted = isDeleting || (world().Single<Game>() && world().Single<Game>()->gameOver);
    if (PathAgent* agent = ai.Get(); agent && (active || !halted)) agent->SetCanMove(!active);
    if (Animator* a = anim.Get()) a->SetBool("Shocked", active);
}

// Pays nothing and skips the death animation. It doesn't test isDeleting, so callers must pass
// over dying zombies, as KillEnemies does, or one would be counted twice.
void Enemy::KillEnemy() {
    if (PathAgent* agent = ai.Get()) agent->SetCanMove(false);
    if (EnemySpawner* spawner = world().Single<EnemySpawner>()) spawner->UpdateEnemy(-1, false);
    DestroyEnemy();
}

// The flag stays set while the copy waits in the pool; OnEnable clears it.
void Enemy::DestroyEnemy() {
    isDeleting = true;
    gameObject().SetPosition(kParked);
    gameObject().SetActive(false);
}

// A dying zombie is still shown on the field but no longer counts as active.
bool Enemy::IsActive() const { return gameObject().activeInHierarchy() && !isDeleting; }

}  // namespace qm
