// Loading full-size game tables into their records, against parsing the same bytes into a
// plain JSON value tree. The binding parses first and then fills records, so the ratio
// (records / tree) is the binding's own price; it should stay within 2x.
#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <string>

#include "data/GameTableParser.h"
#include "data/MainDataDef.h"
#include "skills/SkillManager.h"

namespace {

// Appends one quoted key and an array of count objects to out, with no comma before or after it,
// so the caller places the separators. With count 2 and seed 5 the objects have nAttribType 5 and
// 6, nValue0 0 and 7, and nValue2 15 in both. The minus of nValue1 is literal text in front of i,
// so the first object carries -0.
void Attribs(std::string& out, const char* key, int count, int seed) {
    out += "\"";
    out += key;
    out += "\":[";
    for (int i = 0; i < count; ++i) {
        // JSON allows no trailing comma, so the separator goes in front of each element but the
        // first. The row and level loops below do the same.
        if (i) out += ",";
        out += "{\"nAttribType\":" + std::to_string(seed + i) + ",\"nValue0\":" + std::to_string(i * 7) +
               ",\"nValue1\":-" + std::to_string(i) + ",\"nValue2\":" + std::to_string(seed * 3) + "}";
    }
    out += "]";
}

// 509 skills of 64 levels, with attribute lists of typical lengths and TCVN3 texts.
std::string SkillTable() {
    // The \x escapes put single TCVN3 bytes into the text, which are not valid UTF-8. A hex escape
    // takes in every hex digit that follows it, so the character after each one must not be 0-9 or
    // a-f.
    std::string out = "{\"aStMemberSkillsData\":[";
    for (int id = 1; id <= 509; ++id) {
        if (id > 1) out += ",";
        out += "{\"strName\":\"K\xfd n\xa8ng " + std::to_string(id) + "\",\"nId\":" + std::to_string(id) +
               ",\"nMaxSkillLevel\":64,\"strSkillIcon\":\"icon" + std::to_string(id) +
               "\",\"strPreCastEffectFile\":\"pre\",\"strManPreCastSoundFile\":\"m\",\"strFMPreCastSoundFile\":\"f\"";
        const char* ints[] = {"nLRSkillInfo",
                              "nReqLevel",
                              "nCharClass",
                              "nSkillStyle",
                              "nClientSend",
                              "nInteruptTypeWhenMove",
                              "nHeelAtParent",
                              "nCharActionId",
                              "nWaitTime",
                              "nIsAura",
                              "nIsMelee",
                              "nUseAttackRate",
                              "nTargetOnly",
                              "nTargetEnemy",
                              "nTargetAlly",
                              "nTargetObj",
                              "nTargetSelf",
                              "nRelation",
                              "nBaseSkill",
                              "nByMissle",
                              "nIsPhysical",
                              "nIsSkillPhysical",
                              "nIsSkillMagic",
                              "nChildSkillId",
                              "nChildSkillLevel",
                              "nFlyingEvent",
                              "nStartEvent",
                              "nCollideEvent",
                              "nVanishedEvent",
                              "nFlySkillId",
                              "nFlyEventTime",
                              "nStartSkillId",
                              "nVanishedSkillId",
                              "nCollideSkillId",
                              "nMisslesGenerateStyle",
                              "nMisslesGenerateData",
                              "nMaxShadowNum",
                              "nNeedShadow",
                              "nAttackRadius",
                              "nStateSpecialId",
                              "nEquiptLimited",
                              "nHorseLimited",
                              "nDoHurt",
                              "nHurtT"};
        // k numbers the keys within one skill, so neighbouring keys get neighbouring values from 0
        // to 96. Skill 1 starts with 1, 2, 3, and skill 509 starts with 509 % 97 = 24.
        int k = 0;
        for (const char* key : ints) out += ",\"" + std::string(key) + "\":" + std::to_string((id + k++) % 97);
        out += ",\"aStMemberChildDataByLevel\":[";
        // The levels run from 1 up to the nMaxSkillLevel written above. BM_SkillManagerBuild asks
        // for the last of them, so both bounds have to change together.
        for (int level = 1; level <= 64; ++level) {
            if (level > 1) out += ",";
            out += "{\"nLevel\":" + std::to_string(level) + ",";
            // The level is the seed, so attribute types and values differ from level to level.
            Attribs(out, "aMmacdMissleAttribs", 2, level);
            out += ",\"nCost\":" + std::to_string(level * 3) +
                   ",\"nSkillCostType\":0,\"nMinTimePerCast\":18,\"nMinTimePerCastHorse\":27,\"nChildSkillNum\":3,"
                   "\"nMisslesForm\":2,\"nValue1\":1,\"nValue2\":2,\"nEventSkillLevel\":" +
                   std::to_string(level) + ",";
            Attribs(out, "aMmacdDamageAttribs", 4, level);
            out += ",";
            Attribs(out, "aMmacdImmediateAttribs", 1, level);
            out += ",";
            Attribs(out, "aMmacdStateAttribs", 2, level);
            out += ",\"aMasdcdAddSkillsDame\":[{\"nValue0\":5,\"nValue1\":10}],\"nAddSkillMisslesRun\":0}";
        }
        out += "],\"strSkillDesc\":\"M\xf4 t\xb6 k\xfd n\xa8ng\"}";
    }
    return out + "]}";
}

// One equipment kind: 40 particular types of 10 levels, all 65 keys.
std::string EquipmentTable(int kind) {
    std::string out = "{\"aStMemberItemEquipmentData\":[";
    // Ten successive rows share a particular type and differ in level: row 237 has nParticularType
    // 23 and nLevel 8.
    for (int row = 0; row < 400; ++row) {
        if (row) out += ",";
        out += "{\"strName\":\"Trang b\xfb " + std::to_string(row) +
               "\",\"nItemGenre\":0,\"nDetailType\":" + std::to_string(kind) +
               ",\"nParticularType\":" + std::to_string(row / 10) +
               ",\"strImageName\":\"img\",\"strIntro\":\"Gi\xe9i thi\xd6u\",\"nSeries\":1,\"nPrice\":1000,\"nLevel\":" +
               std::to_string(row % 10 + 1) + ",\"nStack\":0";
        // The key count adds up as 10 keys above, 7 x 3 here, 6 x 2 in the next loop, 4 plain ones
        // and 6 x 3 in the last loop, which makes 65.
        for (int k = 0; k < 7; ++k)
            out += ",\"nPB" + std::to_string(k) + "Type\":" + std::to_string(k) + ",\"nPB" + std::to_string(k) +
                   "RMin\":1,\"nPB" + std::to_string(k) + "RMax\":9";
        for (int k = 0; k < 6; ++k)
            out += ",\"nPR" + std::to_string(k) + "Type\":" + std::to_string(k) + ",\"nPR" + std::to_string(k) +
                   "Para\":3";
        out += ",\"nItemType\":0,\"nItemGroup\":0,\"nItemLevel\":0,\"nItemSeries\":0";
        for (int k = 0; k < 6; ++k)
            out += ",\"nPG" + std::to_string(k) + "Type\":" + std::to_string(k) + ",\"nPG" + std::to_string(k) +
                   "RMin\":2,\"nPG" + std::to_string(k) + "RMax\":8";
        out += "}";
    }
    return out + "]}";
}

std::string MagicAttribTable() {
    std::string out = "{\"aStMemberItemMagicAttribData\":[";
    // The values depend on the row only through its remainders by 2, 10 and 80, so the rows repeat
    // after 80 and each distinct row occurs 75 times. nMAPropKind runs from 85 to 164.
    for (int row = 0; row < 6000; ++row) {
        if (row) out += ",";
        out += "{\"nPos\":" + std::to_string(row % 2) + ",\"nClass\":-1,\"nLevel\":" + std::to_string(row % 10) +
               ",\"nMAPropKind\":" + std::to_string(85 + row % 80) +
               ",\"nMAR0Min\":1,\"nMAR0Max\":10,\"nMAR1Min\":0,\"nMAR1Max\":0,\"nMAR2Min\":0,\"nMAR2Max\":0";
        for (int k = 0; k <= 10; ++k) out += ",\"nDropRate" + std::to_string(k) + "\":" + std::to_string(k * 5);
        out += "}";
    }
    return out + "]}";
}

// The member initialisers build the skill and magic texts first, then the constructor body adds
// the eleven equipment texts, one for each kind from 0 to 10.
struct Tables {
    std::string skill = SkillTable();
    std::vector<std::string> equipment;
    std::string magic = MagicAttribTable();
    Tables() {
        for (int kind = 0; kind < 11; ++kind) equipment.push_back(EquipmentTable(kind));
    }
    size_t Bytes() const {
        size_t n = skill.size() + magic.size();
        for (const auto& e : equipment) n += e.size();
        return n;
    }
};

// The texts are built on the first call and shared from then on. A benchmark calls this before its
// timed loop so that generating them does not count as parsing.
const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

// Only a view: the string must outlive the span. The callers here pass texts held by the static
// tables.
std::span<const uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

double ParseTreesOnce() {
    const auto& t = TheTables();
    boost::json::parse_options options;
    // Without this option the parser would reject the TCVN3 bytes in the names and descriptions.
    options.allow_invalid_utf8 = true;
    size_t sink = 0;
    auto parse = [&](const std::string& text) {
        // Each text gets its own arena, declared before the value so that it is destroyed after
        // it. The tree's nodes live in this memory and are released with it in one go.
        boost::json::monotonic_resource memory;
        boost::system::error_code ec;
        auto value = boost::json::parse(text, ec, &memory, options);
        // A failed parse leaves a null value and adds 0. Each text has one top-level key, so a
        // full run returns 1 + 11 + 1 = 13.
        sink += value.is_object() ? value.get_object().size() : 0;
    };
    parse(t.skill);
    for (const auto& e : t.equipment) parse(e);
    parse(t.magic);
    return static_cast<double>(sink);
}

// Fills the records from the same thirteen texts as ParseTreesOnce, in the same order. The result
// is the number of records, 509 + 11 x 400 + 6000 = 10909 when each row becomes one.
double LoadRecordsOnce() {
    const auto& t = TheTables();
    std::string error;
    MainDataDef::ST_SkillData skills;
    GameTableParser::Parse(AsBytes(t.skill), skills, error);
    size_t sink = skills.aStMemberSkillsData.size();
    for (const auto& e : t.equipment) {
        // Declared inside the loop, so each kind starts with empty records and the cost of freeing
        // them is part of the measured time.
        MainDataDef::ST_ItemEquipmentData equipment;
        GameTableParser::Parse(AsBytes(e), equipment, error);
        sink += equipment.aStMemberItemEquipmentData.size();
    }
    MainDataDef::ST_ItemMagicAttribData magic;
    GameTableParser::Parse(AsBytes(t.magic), magic, error);
    sink += magic.aStMemberItemMagicAttribData.size();
    return static_cast<double>(sink);
}

// Gives the mean seconds of one call. rounds must be at least 1, since the total is divided by it.
double Seconds(double (*fn)(), int rounds) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(fn());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_ParseValueTree(benchmark::State& state) {
    TheTables();  // built once, outside the timing
    for (auto _ : state) benchmark::DoNotOptimize(ParseTreesOnce());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TheTables().Bytes()));
}

// Each iteration times both paths back to back, so the ratio compares like with like.
void BM_LoadRecords(benchmark::State& state) {
    TheTables();
    // Both times are summed over all iterations and divided once, so a single slow iteration moves
    // the ratio less than a mean of ratios would.
    double records = 0, tree = 0;
    for (auto _ : state) {
        records += Seconds(&LoadRecordsOnce, 1);
        tree += Seconds(&ParseTreesOnce, 1);
    }
    // The time the library prints for this case covers both paths together; the price of the
    // binding is read from this counter.
    state.counters["records_over_tree"] = records / tree;
    state.counters["MB"] = static_cast<double>(TheTables().Bytes()) / 1e6;
}

void BM_SkillManagerBuild(benchmark::State& state) {
    MainDataDef::ST_SkillData skills;
    std::string error;
    // Parsed once ahead of the loop, so only building the manager is timed, not reading the table.
    GameTableParser::Parse(AsBytes(TheTables().skill), skills, error);
    for (auto _ : state) {
        // A new manager in each iteration starts without skills from the one before. Its
        // destruction falls within the timing too.
        SkillManager manager;
        manager.Create();
        manager.LoadGameDataStart(skills);
        benchmark::DoNotOptimize(manager.GetSkill(509, 64));
    }
}

}  // namespace

BENCHMARK(BM_ParseValueTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkillManagerBuild)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
