#pragma once
// The combat side of a placed tower: after its build countdown it shoots, once per firing cycle, one
// bullet at each of up to `maxTargets` engaged zombies while it holds ammunition. Its stats come from
// the controller's tower upgrade values, its level and the two tower powerups.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace qm {

class Animator;
class Collider2D;
class Enemy;
class SpriteRenderer;

class Tower : public ComponentOf<Tower> {
public:
    /// Level pictures beyond this show the last one.
    static constexpr int kLevelLooks = 19;
    /// Points of the range circle: 128 segments, the last point closing it.
    static constexpr int kCirclePoints = 129;

    // Scene references, found under the tower by these paths on every copy (Awake).
    std::string shootStartPath = "ShootStart";
    std::string refillAnimatorPath = "Refill";
    std::string shootRangePath = "ShootRange";  ///< its sprite is a polygon: the range circle
    std::string progressBarPath = "Bar/Fill";   ///< a sprite with its pivot on the left edge
    std::string levelsPath = "Levels";          ///< its children, in order, are the level pictures
    std::string buildingPath = "Building";
    std::string buildingOverPath = "BuildingOver";
    std::string floorColliderPath = "Floor";

    ObjectRef shootStart;
    Handle<Animator> anim;
    Handle<Animator> refillAnimator;
    ObjectRef shootRange;
    /// The bar's fill is the x scale of its object, 0 to 1: the sprite is drawn in the world.
    Handle<SpriteRenderer> progressBar;
    std::vector<ObjectRef> levels;
    ObjectRef building;
    ObjectRef buildingOver;
    /// 0: the ammunition bar; 1: the build progress bar.
    std::vector<Color> fillColors{Color::Rgb(255, 196, 40), Color::Rgb(80, 170, 255)};
    Handle<Collider2D> floorCollider;

    float baseRof = 1;
    float baseSpeed = 10;
    float baseRange = 6;
    float baseBullets = 10;

    /// The parts are named by child path; every copy looks them up when it wakes.
    template <typename V>
    static void Fields(V& v) {
        v.Value("shootStart", &Tower::shootStartPath);
        v.Value("refillAnimator", &Tower::refillAnimatorPath);
        v.Value("shootRange", &Tower::shootRangePath);
        v.Value("progressBar", &Tower::progressBarPath);
        v.Value("levelsPath", &Tower::levelsPath);
        v.Value("building", &Tower::buildingPath);
        v.Value("buildingOver", &Tower::buildingOverPath);
        v.Value("floorCollider", &Tower::floorColliderPath);
        v.Value("fillColors", &Tower::fillColors);
        v.Value("baseRof", &Tower::baseRof);
        v.Value("baseSpeed", &Tower::baseSpeed);
        v.Value("baseRange", &Tower::baseRange);
        v.Value("baseBullets", &Tower::baseBullets);
        v.Require([](const Tower& t) { return t.fillColors.size() >= 2; }, "\"fillColors\" must list at least two colours: ammunition, then building");
    }
    float rof = 1;
    float speed = 10;
    float range = 0;
    float damage = 0;
    float accuracy = 0;
    float headshot = 0;
    int maxTargets = 0;
    float bullets = 0;
    float maxBullets = 0;
    bool isActive = false;
    float buildingCountdown = 0;
    /// Engaged zombies, in the order they were engaged.
    std::vector<ObjectRef> targets;

    void UpgradeStats();
    void UpgradeLevel(int level);
    void SetBuilding();
    void MakeItActive();
    bool IsActive() const { return isActive; }
    void AddBullets(float amount);
    void RefillTrigger();
    void UpdateBullets();
    void DoCircleRenderer();
    void HideCircleRenderer();

    void StartShooting();
    Routine Shooting();
    void Shoot();
    void FindTargets();
    /// The nearest zombie this tower may engage now, or null.
    SceneObject* FindTarget() const;
    bool IsInRange(Vec3 target) const;
    /// The fill the bar shows, 0 to 1.
    float BarFill() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    struct Candidate {
        float distance;
        size_t order;  // child index
        SceneObject* zombie;
    };
    /// The tower's range shape, set up once for a walk over the zombies.
    struct RangeShape {
        explicit RangeShape(const Tower& tower);
        bool Contains(Vec3 target) const;
        Vec3 here;
        Vec2 right;
        float range;
    };

    /// Every zombie this tower could engage now, in child order.
    void CollectCandidates() const;
    void ResolveReferences();
    void SetBarColor(int index);
    void SetBarFill(float fill);
    int TowerLevel() const;
    static bool Engageable(const Enemy& enemy);

    // Scratch space of the target search.
    mutable std::vector<Candidate> candidates_;
    mutable std::vector<const SceneObject*> engaged_;
};

}  // namespace qm
