/*
 * Runs the waves of a battle. SpawnEnemy plans a wave into zombiesList, resets its counters and
 * starts passes, five seconds apart, that let planned zombies onto the field while there is room.
 * Zombies report their removal through UpdateEnemy, which makes room for more and, after the last
 * kill, starts the delayed FinishedWave. SetState derives the visible panels from waveActive, so
 * the flag has to change before each call. Setup comes first, as it fills the pool and binds the
 * start button.
 */
#include "enemies/EnemySpawner.h"

#include "state/DataManager.h"
#include "battle/BattlePanels.h"
#include "battle/Game.h"
#include "battle/WallExtend.h"
#include "enemies/Enemy.h"
#include "enemies/ObjectPool.h"
#include "enemies/WaveComposer.h"
#include "battle/PowerupBar.h"
#include "battle/SoundCues.h"
#include "battle/TutorialLead.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>
#include <array>

namespace qm {

// Only these two settings are copied here; the original's pooled zombies and wave counters stay
// with it.
EnemySpawner::EnemySpawner(const EnemySpawner& other)
    : ComponentOf(other), itemsToPool(other.itemsToPool), maxZombies(other.maxZombies) {}

EnemySpawner::~EnemySpawner() {}

void EnemySpawner::Awake() {
    if (!world().ClaimSingleOrLeave(this, "EnemySpawner")) return;
}

void EnemySpawner::OnDestroy() {
    world().UnregisterSingle(this);
}

void EnemySpawner::Show(SceneObject* panel) {
    if (panel) panel->SetActive(true);
}

// A panel whose animator has a "Close" parameter is only told to close and remains active for now,
// so it can still react to input. Any other panel is hidden at once.
void EnemySpawner::Close(SceneObject* panel) {
    if (!panel || !panel->activeInHierarchy()) return;
    Animator* animator = panel->GetComponent<Animator>();
    if (animator && animator->HasParameter("Close"))
        animator->SetBool("Close", true);
    else
        panel->SetActive(false);
}

// The flag is set only after a button was found, so an early call without one can be repeated,
// while a second success cannot add a second listener.
void EnemySpawner::BindSpawnButton() {
    if (spawnButtonBound_) return;
    Button* button = buttonSpawn ? buttonSpawn->GetComponent<Button>() : nullptr;
    if (!button) return;
    // The listener holds a handle instead of a bare pointer because the button may outlive the
    // spawner.
    Handle<EnemySpawner> self(this);
    button->onClick.AddListener([self] {
        if (EnemySpawner* spawner = self.Get()) spawner->SpawnEnemy();
    });
    spawnButtonBound_ = true;
}

void EnemySpawner::Setup() {
    BindSpawnButton();
    if (levelEnd) levelEnd->SetActive(false);
    UpdateEnemyText();
    StartPooler();
    SetState();
    StartRoutine(Groan());
}

void EnemySpawner::StartPooler() {
    ObjectPool::Fill(itemsToPool, pooledObjects, world(), enemyContainer.Get());
}

SceneObject* EnemySpawner::GetPooledObject(const std::string& tag) {
    return ObjectPool::Get(itemsToPool, pooledObjects, tag, ObjectPool::Key::Name, world(),
                           enemyContainer.Get());
}

void EnemySpawner::SpawnEnemy() {
    // The button is closed during a wave, but its closing animation still takes presses; a second
    // start would throw away the wave on the field.
    if (waveActive) return;
    Game* game = world().Single<Game>();
    DataManager* dm = world().Single<DataManager>();
    if (!game || !dm) return;
    game->SaveCurrentLevel();
    // Step 5 is the wave lesson, and starting a wave completes it.
    if (TutorialLead* tutorial = TutorialLead::Running(world()); tutorial && tutorial->curStep == 5) tutorial->FinishStep();
    const std::optional<Waves>& waves = dm->gm.wavesData;
    // Tested before anything is planned, so on failure waveActive stays false and the start button
    // keeps working.
    if (!waves || waves->gold.empty()) {
        LogError("EnemySpawner: the configuration has no wave gold values; the wave cannot start");
        return;
    }
    // Waves beyond the list use its last entry: with 10 values, wave 14 reads index 9.
    const float gold =
        waves->gold[static_cast<size_t>(std::min<int>(wave, static_cast<int>(waves->gold.size()) - 1))];
    // Planning must come before the routine starts, because the passes read the list and index
    // that it resets.
    GetNumberOfEnemies(gold);
    StartRoutine(ZombieSpawner());
    if (SoundCues* sound = world().Single<SoundCues>()) sound->CallZombies();
    Show(waveStart.Get());
    waveActive = true;
    SetState();
    dm->SendStats("&type=start");
}

void EnemySpawner::GetNumberOfEnemies(float /*gold*/) {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return;
    // Looked up once and then remembered. Zombies at the wall also read this position to know
    // which way to face.
    if (!crafter) {
        if (SceneObject* found = world().FindByName("Crafter")) {
            crafter.Reset(found);
            crafterPosition = found->Position();
        }
    }
    const Game* game = world().Single<Game>();
    const int highest = game ? game->FindHighestNodeLevel() : 1;
    const bool extended = dm->data.wallExtends && !dm->data.wallExtends->empty();
    const WaveComposer::Offsets offsets = WaveComposer::SpawnOffsets(highest, extended);
    minOffset = offsets.minOffset;
    maxOffset = offsets.maxOffset;
    // Cleared first, so that a missing plan leaves an empty wave and not the previous one.
    zombiesList.clear();
    if (const WavePlan* plan = WaveComposer::ChoosePlan(dm->gm.wavePlan, wave))
        zombiesList = WaveComposer::Compose(*plan, crafterPosition, offsets, GlobalRandom());
    else
        LogError("EnemySpawner: the configuration has no wave plan; the wave is empty");
    // These counters belong to one wave. enemyKilled is left out because it runs on across waves.
    killedZombies = 0;
    curZombies = 0;
    curZombieIndex = 0;
    totalZombies = static_cast<int>(zombiesList.size());
}

// Uses the offsets of the wave planned last.
Vec3 EnemySpawner::GetDirectionPosition(float angle) const {
    return WaveComposer::GetDirectionPosition(crafterPosition, angle, minOffset, maxOffset, GlobalRandom());
}

Vec3 EnemySpawner::GetSpawnPosition(Vec3 center, float min, float max) const {
    return WaveComposer::GetSpawnPosition(center, min, max, GlobalRandom());
}

// The first pass starts at once and the next ones follow at five-second steps. With room for 20
// and 30 planned, the first pass lets out 20, and later ones send the other 10 as kills make room.
Routine EnemySpawner::ZombieSpawner() {
    for (;;) {
        StartRoutine(SpawnEnemies());
        co_await WaitSeconds(5);
    }
}

Routine EnemySpawner::SpawnEnemies() {
    DataManager* dm = world().Single<DataManager>();
    const bool lost = world().Single<Game>() && world().Single<Game>()->gameOver;
    if (dm && dm->gm.wavesData && !lost) {
        const Waves& waves = *dm->gm.wavesData;
        const size_t count = zombiesList.size();
        // Resumes where the previous pass stopped, since curZombieIndex outlives the routine.
        for (size_t i = static_cast<size_t>(curZombieIndex); i < count; ++i) {
            if (!CanSpawn()) break;  // nothing leaves the field during a pass
            // Advanced before the lookups, so the next pass goes on behind this entry whatever
            // becomes of it.
            ++curZombieIndex;
            const EnemySpawn entry = zombiesList[i];
            SceneObject* original = GetEnemyTemplate(entry.enemyType);
            if (!original) continue;
            SceneObject* zombie = GetPooledObject(original->name);
            if (!zombie) continue;
            // The speed takes the random generator as well, so two zombies of one kind need not
            // walk equally fast.
            const float health = WaveComposer::Health(waves, entry.enemyType, wave);
            const float speed = WaveComposer::Speed(waves, entry.enemyType, GlobalRandom());
            // Placed and set up while still inactive: activation runs OnEnable, which picks the
            // nearest wall spot from the current position. Counting the zombie here lets CanSpawn
            // see it on the next turn of the loop.
            zombie->SetPosition(entry.position);
            zombie->SetLocalRotation(0);
            if (Enemy* enemy = zombie->GetComponent<Enemy>()) enemy->Setup(health, speed);
            UpdateEnemy(1, false);
            zombie->SetActive(true);
        }
    }
    co_await NextFrame();
}

// The kind's numeric value is the index into the templates. Kinds above 3 have no template here
// and give null, which the spawning pass skips.
SceneObject* EnemySpawner::GetEnemyTemplate(enemyTypes type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || index > 3 || index >= static_cast<int>(enemyTemplates.size())) return nullptr;
    return enemyTemplates[static_cast<size_t>(index)].Get();
}

// Takes +1 for a zombie entering and -1 for one leaving. A baited departure frees its place on the
// field but is not counted as a kill.
void EnemySpawner::UpdateEnemy(int count, bool baited) {
    enemyCount += count;
    curZombies += count;
    if (count < 0 && !baited) {
        // The count is negative here, so subtracting it adds: -1 raises both totals by one.
        enemyKilled -= count;
        killedZombies -= count;
        if (Game* game = world().Single<Game>())
            game->IncreaseQuestProgress("zombie_killed", static_cast<float>(-count));
        if (Animator* a = animatorEnemy.Get()) a->SetTrigger("Active");
    }
    // In a wave of 12 the twelfth kill starts the closing routine.
    if (killedZombies >= totalZombies) StartRoutine(FinishedWave());
    UpdateEnemyText();
}

// Needs both a free place and kills still to be made: with a limit of 20, the twentieth zombie
// closes the field until one leaves.
bool EnemySpawner::CanSpawn() const { return curZombies < maxZombies && killedZombies < totalZombies; }

// The chance is a fraction, so 0.1 gives gems about one time in ten. Without a current level it is
// 0, and no draw is below that.
bool EnemySpawner::GetGemChance() const {
    const DataManager* dm = world().Single<DataManager>();
    const float chance = dm && dm->curLevel ? dm->curLevel->battle_gems_change : 0.0f;
    // The draw may return 1 itself; a chance of 1 still means every time.
    const float draw = GlobalRandom().Value();
    return draw < chance || chance >= 1;
}

// Shows how many are left to kill, including those still waiting to enter: 12 planned and 5 killed
// reads 7. An empty field reads 0.
void EnemySpawner::UpdateEnemyText() {
    Label* text = enemyText.Get();
    if (!text) return;
    text->SetText(enemyCount <= 0 ? "0" : std::to_string(totalZombies - killedZombies));
}

// The delay leaves time for the last death to play out, and the wave still counts as active until
// it ends.
Routine EnemySpawner::FinishedWave() {
    co_await WaitSeconds(3.5f);
    Game* game = world().Single<Game>();
    // A wave lost meanwhile is not cleared: it is tried again from its start.
    if (game && game->gameOver) co_return;
    if (game) {
        game->IncreaseQuestProgress("wave_reached", 1);
        game->ShowWaveNumber();
    }
    Show(waveClear.Get());
    waveActive = false;
    if (game) {
        game->RefundGems(1);
        game->SaveCurrentLevel();
    }
    if (DataManager* dm = world().Single<DataManager>()) dm->SendStats("&type=completed&done=1");
    SetState();
    if (game) game->CheckForNextTutorialStep(false, 2);
}

// Can be called repeatedly: everything follows from the current flags, and Close ignores panels
// that are already hidden.
void EnemySpawner::SetState() {
    Game* game = world().Single<Game>();
    SceneObject* battleBar = game ? game->containerPowerupsBattle.Get() : nullptr;
    SceneObject* idleBar = game ? game->containerPowerupIdle.Get() : nullptr;
    BattlePanels* panels = world().Single<BattlePanels>();
    if (waveActive) {
        Close(buttonSpawn.Get());
        Close(leftIdle.Get());
        Show(footer.Get());
        Show(waveIndicator.Get());
        if (game && game->adContainer && panels) panels->CloseAdOffer(*game);
        if (PowerupBar* bar = game ? game->powerups.Get() : nullptr) bar->ResetActive();
        Show(battleBar);
        Close(idleBar);
    } else {
        Show(buttonSpawn.Get());
        Show(leftIdle.Get());
        Close(footer.Get());
        Close(waveIndicator.Get());
        if (game && game->adContainer && !game->tutorialMode && panels) panels->ShowAdOffer(*game);
        // What still acts when a wave closes ends with it, rather than carrying over to the next.
        if (PowerupBar* bar = game ? game->powerups.Get() : nullptr) bar->ResetActive();
        Show(idleBar);
        Close(battleBar);
        if (game && game->ammoRefill && panels) panels->CloseRefill(*game);
    }
    // The expansion signs are offered only between waves.
    if (game && game->wallExtend) game->wallExtend->Setup();
    // Comes last because it overrides the panels shown just above. During the tutorial both
    // powerup bars and the left idle panel stay hidden.
    if (game && game->tutorialMode) {
        // The wave lesson points at the start control: it stays for that lesson (a player who came
        // back with it pending would otherwise have no way to start a wave).
        SceneObject* start = game->NextTutorialStep() == 5 ? nullptr : buttonSpawn.Get();
        for (SceneObject* o : {start, leftIdle.Get(), battleBar, idleBar})
            if (o) o->SetActive(false);
        if (game->ammoRefill && panels) panels->CloseRefill(*game);
    }
}

// Keeps ticking between waves but makes a sound only while one is active.
Routine EnemySpawner::Groan() {
    for (;;) {
        co_await WaitSeconds(GlobalRandom().Range(0.2f, 1.0f));
        if (SoundCues* sound = world().Single<SoundCues>(); sound && waveActive) sound->PlayZombieGroan();
    }
}

Routine EnemySpawner::WaveBoss() {
    co_await WaitSeconds(2.5f);
    Show(waveBoss.Get());
}

// Each zombie goes through KillEnemy, so the counters and the kill quest advance but no reward is
// paid.
void EnemySpawner::KillEnemies() {
    // Dying zombies have been counted already; they finish their death animation.
    for (const ObjectRef& ref : pooledObjects) {
        SceneObject* o = ref.Get();
        Enemy* enemy = o ? o->GetComponent<Enemy>() : nullptr;
        if (enemy && enemy->IsActive()) enemy->KillEnemy();
    }
}

// The wave number is untouched, so the next start plans the same wave again. Setting the index to
// the list's size leaves the passes nothing to loop over.
void EnemySpawner::RestartLevel() {
    KillEnemies();
    // What has not been let onto the field yet is dropped, so the spawning passes stay quiet in idle.
    curZombieIndex = static_cast<int>(zombiesList.size());
    Close(levelEnd.Get());
    waveActive = false;
    SetState();
}

// Sums up the field and the wave counters as JSON. Inactive copies in the pool are passed over and
// appear only in the "pooled" figure.
void EnemySpawner::WriteState(nlohmann::ordered_json& state) const {
    std::array<int, 4> byKind{};
    int onField = 0;
    int dying = 0;
    float closest = -1;  // distance of the nearest zombie to the crafter; -1 with none on the field
    for (const ObjectRef& ref : pooledObjects) {
        const SceneObject* o = ref.Get();
        const Enemy* enemy = o ? o->GetComponent<Enemy>() : nullptr;
        if (!enemy || !o->activeInHierarchy()) continue;
        // Dying zombies are tallied apart, so they affect neither the field count nor the closest
        // distance.
        if (enemy->isDeleting) {
            ++dying;
            continue;
        }
        ++onField;
        const float d = Vec2::Distance(o->Position2D(), crafterPosition.xy());
        // The negative start value lets the first zombie set the distance.
        if (closest < 0 || d < closest) closest = d;
        const int kind = static_cast<int>(enemy->enemyType);
        // A kind outside the four reported ones still counts as on the field, so the kinds may add
        // up to less than onField.
        if (kind >= 0 && kind < 4) ++byKind[static_cast<size_t>(kind)];
    }
    auto& e = state["enemies"];
    e["onField"] = onField;
    for (int kind = 0; kind < 4; ++kind)
        e[std::string(EnemyTypeName(static_cast<enemyTypes>(kind)))] = byKind[static_cast<size_t>(kind)];
    e["dying"] = dying;
    e["closest"] = closest;
    e["enemyCount"] = enemyCount;
    e["totalZombies"] = totalZombies;
    e["killedZombies"] = killedZombies;
    // This is the position in the plan, not a count of arrivals: after RestartLevel it equals the
    // plan's size even if fewer zombies came out.
    e["spawned"] = curZombieIndex;
    e["enemyKilled"] = enemyKilled;
    e["waveActive"] = waveActive;
    e["wave"] = wave;
    e["pooled"] = pooledObjects.size();
}

}  // namespace qm
