// The saved-state classes as the platform's binary formatter sees them: the same class names, field
// names, field order and defaults as src/data/SaveData.h. Compiled into the assembly named by the
// game's library text ("QuarantineMerge", version 1.0.0.0), so that both sides resolve the same types.
using System;
using System.Collections.Generic;
using System.Reflection;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class SaveData {
    public string user_id;
    public float money = 0f;
    public float gems = 20f;
    public bool introSkipped = false;
    public int appStarts = 0;
    public int towerUnlocked = 1;
    public float timeTotal = 0f;
    public bool rateClicked = false;
    public int performance = -1;
    public bool allowMusic = true;
    public bool allowSound = true;
    public string language;
    public List<LevelData> levelData = new List<LevelData>();
    public List<BuildData> buildData = new List<BuildData>();
    public List<UpgradeData> upgradeData = new List<UpgradeData>();
    public List<string> powerupUnlocked = new List<string>();
    public List<int> doneTutorials = new List<int>();
    public List<string> inApps = new List<string>();
    public List<int> dailyClaimed = new List<int>();
    public List<int> wallExtends = new List<int>();
    public List<int> wallBarricades = new List<int>();
    public DateTime dailyDate = DateTime.MinValue;
    public List<QuestSaveData> questData = new List<QuestSaveData>();
    public float killedZombies = 0f;
    public float usedPowerups = 0f;
    public float spentAmmo = 0f;
    public float killedBosses = 0f;
    public float killedBigZombies = 0f;
    public float headshots = 0f;
    public float spentCoins = 0f;
    public float spentGems = 0f;
    public float upgradedTowers = 0f;
    public float upgradedWorkers = 0f;
}

[Serializable]
public class LevelData {
    public int level;
    public int zombiesKilled;
    public int productionUpgrade;
    public int storageUpgrade;
    public int collectUpgrade;
    public float money;
    public double lastCalced;
    public int wave;
    public float spawnTime;
    public float timeInterval;
    public List<LevelBuilding> buildings = new List<LevelBuilding>();
    public List<ActivePowerup> powerups = new List<ActivePowerup>();
    public List<EnemyData> enemies = new List<EnemyData>();
}

[Serializable]
public class LevelBuilding {
    public string nodeType;
    public int level;
    public float bullets;
    public float position_x;
    public float position_y;
    public float position_z;
    public int buildSlot;

    public LevelBuilding() {}
    public LevelBuilding(string type, int lvl, float x, float y, float z, float ammo, int slot) {
        nodeType = type; level = lvl; position_x = x; position_y = y; position_z = z; bullets = ammo; buildSlot = slot;
    }
}

[Serializable]
public class ActivePowerup {
    public string powerupType;
    public float duration;
}

[Serializable]
public class EnemyData {
    public int enemyType;
    public float health;
    public float speed;
    public float position_x;
    public float position_y;
    public float position_z;
}

[Serializable]
public class BuildData {
    public string buildType;
    public int level;
}

[Serializable]
public class UpgradeData {
    public string upgradeType;
    public int level;
}

[Serializable]
public class QuestSaveData {
    public string questId;
    public int step;
    public bool claimed = false;
}
