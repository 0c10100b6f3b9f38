#pragma once
// A zombie: a pooled object that the wave spawner places, configures with Setup and activates. It
// walks with its path agent, faces the way it walks, roams between the scene's roaming points
// (walkers, crawlers) or marches to the wall (big zombies, the boss), takes damage from towers and
// powerups, pays its reward when it dies and goes back to the pool at the end of its death
// animation. The kind components (EnemyNormal, EnemyCrawl, EnemyBig, EnemyBoss) derive from it.
//
// The template names its own parts by child path; they are looked up when the copy wakes.

#include "engine/FieldTable.h"
#include "enemies/EnemyTypes.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace qm {

class Animator;
class Label;
class PathAgent;
class SpriteRenderer;

class Enemy : public Component {
public:
    enum class Direction { none = 0, left = 1, right = 2 };
    /// World scale of the reward popup, whatever the zombie's own size.
    static constexpr float kRewardScale = 1.2f;

    /// Child paths of the parts, relative to the zombie's own object (scene content may rename them).
    struct PartPaths {
        std::string zombie = "Zombie";
        std::string aimBody = "AimBody";
        std::string aimHead = "AimHead";
        std::string healthContainer = "HealthBar";
        std::string healthFill = "HealthBar/Fill";
        std::string coins = "Coins";
        std::string textCoins = "Coins/Text";

        template <typename V>
        static void Fields(V& v) {
            v.Value("zombie", &PartPaths::zombie);
            v.Value("aimBody", &PartPaths::aimBody);
            v.Value("aimHead", &PartPaths::aimHead);
            v.Value("healthContainer", &PartPaths::healthContainer);
            v.Value("healthFill", &PartPaths::healthFill);
            v.Value("coins", &PartPaths::coins);
            v.Value("textCoins", &PartPaths::textCoins);
        }
    };

    float speed = 0;
    enemyTypes enemyType = enemyTypes::walk;
    float damageOnWay = 0;
    float health = 0;
    float maxHealth = 0;
    bool isDeleting = false;
    Vec3 targetPosition{};
    ObjectRef target;
    ObjectRef zombie;
    Handle<Animator> anim;
    bool isShocked = false;
    bool nukeTarget = false;
    ObjectRef aimBody;
    ObjectRef aimHead;
    std::vector<Sprite> headSprites;
    std::vector<Sprite> bodies;
    std::vector<Sprite> arm1;
    std::vector<Sprite> arm2;
    std::vector<Color> colorBodyArm;
    std::vector<Color> colorLegs;
    ObjectRef healthContainer;
    /// The bar's fill: a sprite whose x scale is the share of health left (pivot on its left edge).
    ObjectRef healthFill;
    ObjectRef coins;
    Handle<Label> textCoins;
    int attackCount = 0;
    int maxAttacks = 10;
    /// The path agent; the rules' `ai` and `aiLerp` are this one agent.
    Handle<PathAgent> ai;
    Direction aiDirection = Direction::none;
    ObjectRef self;
    float randomSize = 0.25f;
    Vec3 offsetPosition{};
    PartPaths parts;

    template <typename V>
    static void Fields(V& v) {
        v.Copied(&Enemy::speed);
        v.Copied(&Enemy::enemyType);
        v.Value("headSprites", &Enemy::headSprites);
        v.Value("bodies", &Enemy::bodies);
        v.Value("arm1", &Enemy::arm1);
        v.Value("arm2", &Enemy::arm2);
        v.Value("colorBodyArm", &Enemy::colorBodyArm);
        v.Value("colorLegs", &Enemy::colorLegs);
        v.Copied(&Enemy::maxAttacks);
        v.Copied(&Enemy::randomSize);
        v.Group("", &Enemy::parts);
    }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    /// Called by the spawner before it activates the zombie.
    void Setup(float newHealth, float newSpeed);
    void Hit(float damage, bool isHeadshot);
    void NukeEnemy(float damagePercent);
    void Shock(bool active);
    /// Removes the zombie at once, counted as a kill (clearing the field).
    void KillEnemy();
    /// Back to the pool.
    void DestroyEnemy();
    bool IsActive() const;
    SceneObject* GetTarget() const { return target.Get(); }

    void FindNewTarget(bool wall);
    void SetTarget(SceneObject* newTarget);
    void RotateTowards(Vec2 dir);
    void UpdateHealth();
    void RandomiseBodyAndHead();
    void ApplyColors();
    void ColorPart(const std::string& part, Color color);

    /// The kinds whose pictures are drawn facing the other way.
    static bool IsMirroredKind(enemyTypes type);
    /// The facing for a walking direction: left for a negative x, right otherwise; mirrored kinds
    /// the other way round.
    static Direction FacingFor(enemyTypes type, float dirX);

protected:
    Enemy() = default;
    Enemy(const Enemy& other) : Component(other) { CopyFields(*this, other); }

    /// The sprite renderer of a part under the visual child, when the part exists and shows a sprite.
    SpriteRenderer* PartWithSprite(const std::string& path) const;
    void Bind();
    bool bound_ = false;

private:
    Sprite coinIcon_;  // the popup's own picture, put back for coin rewards
    bool hasCoinIcon_ = false;
};

}  // namespace qm
