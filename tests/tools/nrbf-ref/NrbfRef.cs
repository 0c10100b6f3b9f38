// Reference side of the save-file tests: the platform's own binary formatter, driven from the command
// line. Numbers travel as exact bit patterns (a float as the unsigned integer of its 32 bits, a double
// of its 64), because the runtime's own float text is not always exact.
//
//   gen DIR                        write the fixture files DIR/NAME.dat and DIR/NAME.exact.json
//   dump IN.dat OUT.json [...]     read save files, write them as exact JSON
//   write IN.json OUT.dat [...]    read exact JSON, write save files
//   bench FILE...                  time reading and writing each file
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class NrbfRef {
    static readonly UTF8Encoding Utf8 = new UTF8Encoding(false);

    public static int Main(string[] args) {
        try {
            if (args.Length >= 2 && args[0] == "gen") return Gen(args[1]);
            if (args.Length >= 3 && args.Length % 2 == 1 && args[0] == "dump") {
                for (int i = 1; i < args.Length; i += 2)
                    File.WriteAllText(args[i + 1], ExactJson.Write(Read(File.ReadAllBytes(args[i]))), Utf8);
                return 0;
            }
            if (args.Length >= 3 && args.Length % 2 == 1 && args[0] == "write") {
                for (int i = 1; i < args.Length; i += 2)
                    File.WriteAllBytes(args[i + 1], Write(ExactJson.Read(File.ReadAllText(args[i], Utf8))));
                return 0;
            }
            if (args.Length >= 2 && args[0] == "bench") {
                for (int i = 1; i < args.Length; ++i) Bench(args[i]);
                return 0;
            }
        } catch (Exception e) {
            Console.Error.WriteLine("nrbf-ref: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: nrbf-ref gen DIR | dump IN OUT... | write IN OUT... | bench FILE...");
        return 2;
    }

    static SaveData Read(byte[] bytes) {
        using (var s = new MemoryStream(bytes)) return (SaveData)new BinaryFormatter().Deserialize(s);
    }

    static byte[] Write(SaveData data) {
        using (var s = new MemoryStream()) {
            new BinaryFormatter().Serialize(s, data);
            return s.ToArray();
        }
    }

    // ---- fixtures -------------------------------------------------------------------------------

    static int Gen(string dir) {
        Directory.CreateDirectory(dir);
        var states = new Dictionary<string, SaveData> {
            {"fresh", new SaveData()},
            {"rich", Rich()},
            {"capacity", Capacity()},
            {"nulls", Nulls()},
            {"unicode", Unicode()},
            {"floats", Floats()},
            {"localdate", LocalDate()},
            {"large", Large()},
        };
        foreach (var kv in states) {
            byte[] bytes = Write(kv.Value);
            File.WriteAllBytes(Path.Combine(dir, kv.Key + ".dat"), bytes);
            // The expected content is what the formatter itself reads back from the file.
            File.WriteAllText(Path.Combine(dir, kv.Key + ".exact.json"), ExactJson.Write(Read(bytes)), Utf8);
        }
        return 0;
    }

    static float F(uint bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }
    static double D(ulong bits) { return BitConverter.Int64BitsToDouble((long)bits); }

    static SaveData Rich() {
        var d = new SaveData {
            user_id = "3F2504E0-4F89-41D3-9A0C-0305E82C3301", money = 15234.5f, gems = 87f, introSkipped = true,
            appStarts = 42, towerUnlocked = 9, timeTotal = 18234f, rateClicked = true, performance = 60,
            allowMusic = false, allowSound = true, language = "en-US",
            dailyDate = new DateTime(2024, 5, 1, 6, 0, 0, DateTimeKind.Local),
            killedZombies = 5234f, usedPowerups = 17f, spentAmmo = 48211f, killedBosses = 3f, killedBigZombies = 61f,
            headshots = 902f, spentCoins = 120500f, spentGems = 310f, upgradedTowers = 44f, upgradedWorkers = 12f,
        };
        var first = new LevelData { level = 1, zombiesKilled = 5234, wave = 37, spawnTime = 3.5f, timeInterval = 0.75f };
        first.buildings.Add(new LevelBuilding("Crafter", 1, 0f, -1.25f, 0f, 0f, 0));
        for (int i = 0; i < 12; ++i)
            first.buildings.Add(new LevelBuilding("Tower", 1 + i % 7, -2.5f + 0.5f * i, 1.75f, 0f, 10f + i, i));
        var second = new LevelData { level = 2, zombiesKilled = 12, wave = 1, spawnTime = 5f, timeInterval = 1f };
        second.buildings.Add(new LevelBuilding("Crafter", 1, 0f, -1.25f, 0f, 0f, 0));
        second.buildings.Add(new LevelBuilding("Tower", 2, 0.5f, 1.75f, 0f, 25f, 3));
        d.levelData.Add(first);
        d.levelData.Add(second);
        string[] upgrades = {"tower_range", "tower_damage", "tower_accuracy", "tower_headshot", "worker_count",
                             "worker_speed", "worker_load", "wall_health", "nuke_power", "shock_time"};
        for (int i = 0; i < upgrades.Length; ++i) d.upgradeData.Add(new UpgradeData { upgradeType = upgrades[i], level = i % 4 });
        d.buildData.Add(new BuildData { buildType = "Tower", level = 2 });
        d.powerupUnlocked.AddRange(new[] {"nuke", "shock", "frenzy"});
        for (int i = 0; i < 7; ++i) d.doneTutorials.Add(i);
        d.inApps.AddRange(new[] {"gems_pack_1", "gems_pack_1", "coins_pack_2", "gems_pack_1", "coins_pack_2", "no_ads"});
        d.dailyClaimed.AddRange(new[] {0, 1, 2});
        d.wallExtends.AddRange(new[] {1, 2});
        d.wallBarricades.Add(1);
        d.questData.Add(new QuestSaveData { questId = "zombie_killed", step = 0, claimed = true });
        d.questData.Add(new QuestSaveData { questId = "zombie_killed", step = 1 });
        d.questData.Add(new QuestSaveData { questId = "coins_spent", step = 0, claimed = true });
        return d;
    }

    static SaveData Capacity() {
        var d = new SaveData { user_id = "CAPACITY-ABOVE-COUNT" };
        d.levelData = new List<LevelData>(4);
        for (int i = 1; i <= 3; ++i) {
            var l = new LevelData { level = i, wave = i * 10 };
            l.buildings = new List<LevelBuilding>(10);
            for (int k = 0; k < 3; ++k) l.buildings.Add(new LevelBuilding("Tower", k + 1, k, 0f, 0f, 5f, k));
            d.levelData.Add(l);
        }
        d.doneTutorials = new List<int>(16) {1, 2, 3};
        d.inApps = new List<string>(8) {"gems_pack_1", "no_ads"};
        d.questData = new List<QuestSaveData>(300);
        d.questData.Add(new QuestSaveData { questId = "headshots", step = 2 });
        d.dailyClaimed = new List<int>(4) {0, 1, 2};
        return d;
    }

    static SaveData Nulls() {
        var d = new SaveData { user_id = null, language = null, buildData = null, inApps = null, wallBarricades = null };
        var l = new LevelData { level = 1, powerups = null };
        l.buildings.Add(new LevelBuilding(null, 3, 1f, 2f, 0f, 4f, 5));
        d.levelData.Add(l);
        d.levelData.Add(new LevelData { level = 2, buildings = null, enemies = null });
        d.upgradeData.Add(new UpgradeData { upgradeType = null, level = 3 });
        d.powerupUnlocked = new List<string>(8) {"nuke", null, null, "shock", null};
        d.questData.Add(new QuestSaveData { questId = null, step = 1, claimed = true });
        return d;
    }

    static SaveData Unicode() {
        var d = new SaveData {
            user_id = "игрок-玩家-\U0001F600", language = "zh-CN",
        };
        d.powerupUnlocked.AddRange(new[] {"ñandú", "日本語テキスト", "zombie \U0001F9DF\u200D\u2642\uFE0F"});
        d.inApps.Add("ü");
        d.inApps.Add(string.Concat(Enumerable.Repeat("Grüße-äöü-", 20)));
        d.questData.Add(new QuestSaveData { questId = "квест-" + new string('ж', 300), step = 1 });
        var l = new LevelData { level = 1 };
        l.buildings.Add(new LevelBuilding("Башня", 2, 0f, 0f, 0f, 1f, 0));
        d.levelData.Add(l);
        d.upgradeData.Add(new UpgradeData { upgradeType = "", level = 1 });
        return d;
    }

    static SaveData Floats() {
        var d = new SaveData {
            user_id = "FLOATS", money = float.MaxValue, gems = float.Epsilon, timeTotal = F(0x80000000),
            killedZombies = float.NaN, usedPowerups = float.PositiveInfinity, spentAmmo = float.NegativeInfinity,
            killedBosses = F(0x00800000), killedBigZombies = F(0x007FFFFF), headshots = 0.1f, spentCoins = 16777216f,
            spentGems = 3.3333333f, upgradedTowers = -float.MaxValue, upgradedWorkers = F(0x7FC00001),
        };
        double[] calced = {double.MaxValue, double.Epsilon, D(0x8000000000000000), D(0x7FF8000000000123), 0.1,
                           1e300, double.NegativeInfinity};
        for (int i = 0; i < calced.Length; ++i)
            d.levelData.Add(new LevelData { level = i, lastCalced = calced[i], money = F(0xFF7FFFFF), spawnTime = 1e-7f });
        d.levelData[0].buildings.Add(new LevelBuilding("Tower", 1, 123456.79f, -0.000123f, F(0x80000000), float.NaN, 1));
        d.levelData[1].powerups.Add(new ActivePowerup { powerupType = "nuke", duration = 2.5f });
        d.levelData[1].enemies.Add(new EnemyData { enemyType = 2, health = 1e30f, speed = 0.33f, position_x = -7.5f });
        return d;
    }

    static SaveData LocalDate() {
        return new SaveData {
            user_id = "LOCAL-DATE",
            dailyDate = new DateTime(2024, 3, 15, 8, 30, 0, DateTimeKind.Local).AddTicks(1234567),
        };
    }

    static SaveData Large() {
        var rng = new Random(12345);
        var d = Rich();
        d.levelData.Clear();
        for (int m = 1; m <= 8; ++m) {
            var l = new LevelData { level = m, zombiesKilled = rng.Next(100000), wave = rng.Next(200),
                                    spawnTime = (float)rng.NextDouble() * 5f, timeInterval = 0.5f };
            l.buildings.Add(new LevelBuilding("Crafter", 1, 0f, -1.25f, 0f, 0f, 0));
            for (int i = 0; i < 120; ++i)
                l.buildings.Add(new LevelBuilding("Tower", 1 + rng.Next(19), (float)rng.NextDouble() * 6f - 3f,
                                                  (float)rng.NextDouble() * 4f, 0f, rng.Next(500), i));
            d.levelData.Add(l);
        }
        string[] products = {"gems_pack_1", "gems_pack_2", "gems_pack_3", "coins_pack_1", "coins_pack_2",
                             "coins_pack_3", "no_ads", "starter_bundle"};
        for (int i = 0; i < 4000; ++i) d.inApps.Add(products[rng.Next(products.Length)]);
        for (int i = 0; i < 400; ++i)
            d.questData.Add(new QuestSaveData { questId = "quest_" + (i % 12), step = i / 12, claimed = i % 3 == 0 });
        for (int i = 0; i < 20; ++i) d.upgradeData.Add(new UpgradeData { upgradeType = "upgrade_" + i, level = rng.Next(30) });
        for (int i = 7; i < 40; ++i) d.doneTutorials.Add(i);
        return d;
    }

    // ---- timing ---------------------------------------------------------------------------------

    static void Bench(string path) {
        byte[] bytes = File.ReadAllBytes(path);
        SaveData data = Read(bytes);
        double readUs = Median(() => Read(bytes));
        var output = new MemoryStream(bytes.Length * 2);
        var formatter = new BinaryFormatter();
        double writeUs = Median(() => { output.SetLength(0); formatter.Serialize(output, data); });
        Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "{0}: {1} bytes, read {2:F1} us, write {3:F1} us",
                                        Path.GetFileName(path), bytes.Length, readUs, writeUs));
    }

    // Median over 25 batches of the time per call, after a warm-up.
    static double Median(Action op) {
        var watch = Stopwatch.StartNew();
        int calls = 0;
        while (watch.ElapsedMilliseconds < 300) { op(); ++calls; }
        int perBatch = Math.Max(1, calls / 6);  // about 50 ms a batch
        var times = new List<double>();
        for (int b = 0; b < 25; ++b) {
            watch.Restart();
            for (int i = 0; i < perBatch; ++i) op();
            times.Add(watch.Elapsed.TotalMilliseconds * 1000.0 / perBatch);
        }
        times.Sort();
        return times[times.Count / 2];
    }
}

// The exact JSON form: field names in declaration order, floats and doubles as the unsigned integers
// of their bits, date-times as {"ticks": N, "kind": K}, null lists and strings as null.
public static class ExactJson {
    static FieldInfo[] Fields(Type t) {
        return t.GetFields(BindingFlags.Public | BindingFlags.Instance).OrderBy(f => f.MetadataToken).ToArray();
    }

    public static string Write(SaveData data) {
        var sb = new StringBuilder();
        Value(sb, data, typeof(SaveData), "");
        sb.Append('\n');
        return sb.ToString();
    }

    static void Value(StringBuilder sb, object v, Type t, string indent) {
        if (t == typeof(int)) { sb.Append(((int)v).ToString(CultureInfo.InvariantCulture)); return; }
        if (t == typeof(float)) { sb.Append(BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0).ToString(CultureInfo.InvariantCulture)); return; }
        if (t == typeof(double)) { sb.Append(((ulong)BitConverter.DoubleToInt64Bits((double)v)).ToString(CultureInfo.InvariantCulture)); return; }
        if (t == typeof(bool)) { sb.Append((bool)v ? "true" : "false"); return; }
        if (v == null) { sb.Append("null"); return; }
        if (t == typeof(string)) { Quote(sb, (string)v); return; }
        if (t == typeof(DateTime)) {
            var d = (DateTime)v;
            sb.Append("{\"ticks\": ").Append(d.Ticks.ToString(CultureInfo.InvariantCulture))
              .Append(", \"kind\": ").Append((int)d.Kind).Append('}');
            return;
        }
        string inner = indent + "  ";
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
            Type e = t.GetGenericArguments()[0];
            var list = (IList)v;
            if (list.Count == 0) { sb.Append("[]"); return; }
            sb.Append("[\n");
            for (int i = 0; i < list.Count; ++i) {
                sb.Append(inner);
                Value(sb, list[i], e, inner);
                sb.Append(i + 1 < list.Count ? ",\n" : "\n");
            }
            sb.Append(indent).Append(']');
            return;
        }
        FieldInfo[] fields = Fields(t);
        sb.Append("{\n");
        for (int i = 0; i < fields.Length; ++i) {
            sb.Append(inner);
            Quote(sb, fields[i].Name);
            sb.Append(": ");
            Value(sb, fields[i].GetValue(v), fields[i].FieldType, inner);
            sb.Append(i + 1 < fields.Length ? ",\n" : "\n");
        }
        sb.Append(indent).Append('}');
    }

    static void Quote(StringBuilder sb, string s) {
        sb.Append('"');
        foreach (char c in s) {
            if (c == '"') sb.Append("\\\"");
            else if (c == '\\') sb.Append("\\\\");
            else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
        }
        sb.Append('"');
    }

    // A small JSON reader: objects become ordered key lists, numbers stay as their text.
    sealed class Number { public string Text; }

    public static SaveData Read(string text) {
        int pos = 0;
        object tree = Parse(text, ref pos);
        Skip(text, ref pos);
        if (pos != text.Length) throw new FormatException("trailing text at " + pos);
        return (SaveData)Convert(tree, typeof(SaveData), "");
    }

    static bool At(string s, int p, string word) { return string.CompareOrdinal(s, p, word, 0, word.Length) == 0; }

    static void Skip(string s, ref int p) { while (p < s.Length && char.IsWhiteSpace(s[p])) ++p; }

    static object Parse(string s, ref int p) {
        Skip(s, ref p);
        if (p >= s.Length) throw new FormatException("unexpected end");
        char c = s[p];
        if (c == '{') {
            ++p;
            var members = new List<KeyValuePair<string, object>>();
            Skip(s, ref p);
            if (s[p] == '}') { ++p; return members; }
            for (;;) {
                Skip(s, ref p);
                string key = (string)Parse(s, ref p);
                Skip(s, ref p);
                if (s[p++] != ':') throw new FormatException("':' expected at " + (p - 1));
                members.Add(new KeyValuePair<string, object>(key, Parse(s, ref p)));
                Skip(s, ref p);
                char d = s[p++];
                if (d == '}') return members;
                if (d != ',') throw new FormatException("',' expected at " + (p - 1));
            }
        }
        if (c == '[') {
            ++p;
            var items = new List<object>();
            Skip(s, ref p);
            if (s[p] == ']') { ++p; return items; }
            for (;;) {
                items.Add(Parse(s, ref p));
                Skip(s, ref p);
                char d = s[p++];
                if (d == ']') return items;
                if (d != ',') throw new FormatException("',' expected at " + (p - 1));
            }
        }
        if (c == '"') {
            ++p;
            var sb = new StringBuilder();
            for (;;) {
                char d = s[p++];
                if (d == '"') return sb.ToString();
                if (d != '\\') { sb.Append(d); continue; }
                char e = s[p++];
                switch (e) {
                    case 'n': sb.Append('\n'); break;
                    case 't': sb.Append('\t'); break;
                    case 'r': sb.Append('\r'); break;
                    case 'b': sb.Append('\b'); break;
                    case 'f': sb.Append('\f'); break;
                    case 'u': sb.Append((char)int.Parse(s.Substring(p, 4), NumberStyles.HexNumber)); p += 4; break;
                    default: sb.Append(e); break;
                }
            }
        }
        if (At(s, p, "null")) { p += 4; return null; }
        if (At(s, p, "true")) { p += 4; return true; }
        if (At(s, p, "false")) { p += 5; return false; }
        int start = p;
        while (p < s.Length && "+-0123456789.eE".IndexOf(s[p]) >= 0) ++p;
        if (p == start) throw new FormatException("unexpected '" + c + "' at " + p);
        return new Number { Text = s.Substring(start, p - start) };
    }

    static string Num(object j, string path) {
        var n = j as Number;
        if (n == null) throw new FormatException(path + ": number expected");
        return n.Text;
    }

    static object Convert(object j, Type t, string path) {
        var inv = CultureInfo.InvariantCulture;
        if (t == typeof(int)) return int.Parse(Num(j, path), inv);
        if (t == typeof(float)) return BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(Num(j, path), inv)), 0);
        if (t == typeof(double)) return BitConverter.Int64BitsToDouble((long)ulong.Parse(Num(j, path), inv));
        if (t == typeof(bool)) return (bool)j;
        if (j == null) return null;
        if (t == typeof(string)) return (string)j;
        var members = j as List<KeyValuePair<string, object>>;
        if (t == typeof(DateTime)) {
            long ticks = long.Parse(Num(members.First(m => m.Key == "ticks").Value, path), inv);
            int kind = int.Parse(Num(members.First(m => m.Key == "kind").Value, path), inv);
            return new DateTime(ticks, (DateTimeKind)kind);
        }
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
            Type e = t.GetGenericArguments()[0];
            var list = (IList)Activator.CreateInstance(t);
            int i = 0;
            foreach (object item in (List<object>)j) list.Add(Convert(item, e, path + "/" + i++));
            return list;
        }
        object record = Activator.CreateInstance(t);
        foreach (var m in members) {
            FieldInfo f = t.GetField(m.Key);
            if (f == null) throw new FormatException(path + ": unknown field " + m.Key);
            f.SetValue(record, Convert(m.Value, f.FieldType, path + "/" + m.Key));
        }
        return record;
    }
}
