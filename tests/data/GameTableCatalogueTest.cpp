/*
 * Checks the loading of game tables from in-memory JSON texts: the fixed step order, the parsing
 * of table shapes, the building of special equipment, and the hand-over to skills and missile
 * templates. The catalogue tests go through RunStep, either with a single step or with a loop over
 * Steps() that takes its texts from a fake bundle map; rows land in a GameTables object or, for
 * skills, missiles and the equipment file pairs, in a separate rows object. The form tests skip
 * the steps and call the parser directly. Failures are observed through the return values and the
 * captured log lines.
 */
#include "data/GameTableCatalogue.h"

#include <gtest/gtest.h>
#include <map>

#include "data/GameTableParser.h"
#include "skills/MissleLib.h"
#include "skills/SkillManager.h"
#include "platform/Log.h"

using MDD = MainDataDef;

namespace {

// Copies by length, not up to a terminator, so zero bytes inside the view survive and no closing
// zero is added. Several tests depend on both.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// The bundles as the loader sees them: lower-case asset path -> text.
struct FakeTexts {
    // Keys have to be in lower case already, because Get looks them up exactly as given.
    std::map<std::string, std::vector<uint8_t>> texts;
    // Requests are recorded before the lookup, so a missing table still counts as asked. The tests
    // read the number of steps attempted from the size of this list.
    std::vector<std::string> asked;
    // Returns a pointer into the map, valid while that entry stays in place. A null pointer is how
    // a missing table reaches RunStep.
    const std::vector<uint8_t>* Get(const std::string& lowerPath) {
        asked.push_back(lowerPath);
        auto it = texts.find(lowerPath);
        return it == texts.end() ? nullptr : &it->second;
    }
};

// The data hub's routine, without its waits: step after step, stopping at the first failure.
int RunAll(FakeTexts& source, GameTables& tables, ST_GameTableLoaderRows& rows,
           const GameTableCatalogue::ST_ResourceSource& resources = {}) {
    for (const auto& step : GameTableCatalogue::Steps()) {
        // A null text is passed on instead of being handled here, since the failure line has to
        // come from RunStep.
        const auto* text = source.Get(GameTableCatalogue::LowerAssetPath(step.strAssetPath));
        // The number of the failing step is the result. Steps count from 1, so the 0 returned
        // below can only mean a complete run.
        if (!GameTableCatalogue::RunStep(step, text, tables, rows, resources)) return step.nStep;
    }
    return 0;
}

// Gives each step a text that parses, so a test can break exactly one table. The bare "{}" is
// accepted as a table without rows.
FakeTexts AllTables() {
    FakeTexts f;
    for (const auto& step : GameTableCatalogue::Steps())
        f.texts[GameTableCatalogue::LowerAssetPath(step.strAssetPath)] = Bytes("{}");
    // Four tables are overwritten with a single row each, so that a loaded table can be told from
    // an untouched one. These are the tables of steps 1, 22, 20 and 21.
    f.texts[GameTableCatalogue::LowerAssetPath(MDD::AB_NPC_NORMAL_SETTINGS_FILE)] =
        Bytes(R"({"aStMemberNpcNormalSettingsData":[{"nRunSpeed":12}]})");
    f.texts[GameTableCatalogue::LowerAssetPath(MDD::AB_MAP_FILE)] =
        Bytes(R"({"aStMemberMapData":[{"nId":11,"strFile":"bando11"}]})");
    f.texts[GameTableCatalogue::LowerAssetPath(MDD::AB_SKILL_SKILL_FILE)] =
        Bytes(R"({"aStMemberSkillsData":[{"nId":1}]})");
    f.texts[GameTableCatalogue::LowerAssetPath(MDD::AB_MISSLE_MISSLE_FILE)] =
        Bytes(R"({"aStMemberMissleData":[{"nMissleId":1}]})");
    return f;
}

// Compares the path as the catalogue spells it, not the lower-case form used as a key in
// FakeTexts. The returned reference requires Steps() to hand out storage that outlives the call.
// An unknown path throws, which gtest reports as a failed test.
const GameTableCatalogue::ST_Step& StepOf(std::string_view path) {
    for (const auto& step : GameTableCatalogue::Steps())
        if (step.strAssetPath == path) return step;
    throw std::runtime_error("no step");
}

template <class T> T Parse(std::string_view json) {
    T out;
    std::string error;
    // EXPECT is used because the fatal ASSERT macros do not compile in a function that returns a
    // value. After a failed parse the test therefore goes on with whatever is in out.
    EXPECT_TRUE(GameTableParser::Parse(Bytes(json), out, error)) << error;
    return out;
}

}  // namespace

TEST(GameTableCatalogue, FixedOrderPathsAndFailureLines) {
    struct Case {
        int step;
        std::string_view path;
        const char* line;
    };
    // Order, paths and log lines are written out by hand and not derived from Steps(), so a
    // reordered or renamed step shows up as a difference. The lines are compared letter by letter,
    // so a spelling such as tasItemTownPortaData has to match on both sides.
    const Case cases[] = {
        {1, MDD::AB_NPC_NORMAL_SETTINGS_FILE, "Loi MainData SCIELoadGameDataStart tasNpcNormalSettingsData == null"},
        {2, MDD::AB_NPCRES_SPECIAL_ACTION_FILE, "Loi MainData SCIELoadGameDataStart tasNpcResActionData == null"},
        {3, MDD::AB_NPCRES_SPECIAL_LAYER_FILE, "Loi MainData SCIELoadGameDataStart tasNpcResLayerData == null"},
        {4, MDD::AB_ITEM_TOWNPORTAL_FILE, "Loi MainData SCIELoadGameDataStart tasItemTownPortaData == null"},
        {5, MDD::AB_ITEM_QUESTKEY_FILE, "Loi MainData SCIELoadGameDataStart tasItemQuestKeyData == null"},
        {6, MDD::AB_ITEM_POTION_FILE, "Loi MainData SCIELoadGameDataStart tasItemPotionData == null"},
        {7, MDD::AB_ITEM_AMULET_FILE, "Loi MainData SCIELoadGameDataStart tasItemAmuletData == null"},
        {8, MDD::AB_ITEM_ARMOR_FILE, "Loi MainData SCIELoadGameDataStart tasItemArmorData == null"},
        {9, MDD::AB_ITEM_BELT_FILE, "Loi MainData SCIELoadGameDataStart tasItemBeltData == null"},
        {10, MDD::AB_ITEM_BOOT_FILE, "Loi MainData SCIELoadGameDataStart tasItemBootData == null"},
        {11, MDD::AB_ITEM_CUFF_FILE, "Loi MainData SCIELoadGameDataStart tasItemCuffData == null"},
        {12, MDD::AB_ITEM_HELM_FILE, "Loi MainData SCIELoadGameDataStart tasItemHelmData == null"},
        {13, MDD::AB_ITEM_HORSE_FILE, "Loi MainData SCIELoadGameDataStart tasItemHorseData == null"},
        {14, MDD::AB_ITEM_MELEEWEAPON_FILE, "Loi MainData SCIELoadGameDataStart tasItemMeleeWeaponData == null"},
        {15, MDD::AB_ITEM_PENDANT_FILE, "Loi MainData SCIELoadGameDataStart tasItemPendantData == null"},
        {16, MDD::AB_ITEM_RANGEWEAPON_FILE, "Loi MainData SCIELoadGameDataStart tasItemRangeWeaponData == null"},
        {17, MDD::AB_ITEM_RING_FILE, "Loi MainData SCIELoadGameDataStart tasItemRingData == null"},
        {18, MDD::AB_ITEM_MAGICATTRIB_FILE, "Loi MainData SCIELoadGameDataStart tasItemMagicAttribData == null"},
        {19, MDD::AB_MAGICDESC_FILE, "Loi MainData SCIELoadGameDataStart tasMagicDescData == null"},
        {20, MDD::AB_SKILL_SKILL_FILE, "Loi MainData SCIELoadGameDataStart tasSkillData == null"},
        {21, MDD::AB_MISSLE_MISSLE_FILE, "Loi MainData SCIELoadGameDataStart tasMissleData == null"},
        {22, MDD::AB_MAP_FILE, "Loi MainData SCIELoadGameDataStart tasMapData == null"},
        {23, MDD::AB_SKILL_STATEMAGIC_FILE, "Loi MainData SCIELoadGameDataStart tasStateMagic == null"},
        {24, MDD::AB_MAINPLAYER_LEVELEXP_FILE, "Loi MainData SCIELoadGameDataStart tasMainPlayerLevelExpData == null"},
        {25, MDD::AB_MAINPLAYER_LEVELADD_FILE, "Loi MainData SCIELoadGameDataStart tasMainPlayerLevelAddData == null"},
        {26, MDD::AB_NPCRES_SPECIAL_EQUIP_FILE, "Loi MainData SCIELoadGameDataStart tasNpcResSpecialEquipData == null"},
        {27, MDD::AB_OBJ_DROP_DATA_FILE, "Loi MainData SCIELoadGameDataStart tasObjDropData == null"},
    };
    // Fatal on purpose: the loop indexes Steps() by the step numbers of this list, and a shorter
    // catalogue would be read past its end.
    ASSERT_EQ(GameTableCatalogue::Steps().size(), std::size(cases));
    for (const auto& c : cases) {
        // Step numbers start at 1 and the container index at 0, so step 27 sits at index 26.
        const auto& step = GameTableCatalogue::Steps()[static_cast<size_t>(c.step - 1)];
        EXPECT_EQ(step.nStep, c.step);
        EXPECT_EQ(step.strAssetPath, c.path) << c.step;
        EXPECT_EQ(step.strFailureLine, c.line) << c.step;

        // A run with exactly this table missing logs its line, stops there, asks for nothing
        // later, and keeps what the earlier steps loaded.
        FakeTexts source = AllTables();
        // Removing the entry makes Get return null for this one path, while the other 26 texts
        // stay valid.
        source.texts.erase(GameTableCatalogue::LowerAssetPath(c.path));
        GameTables tables;
        ST_GameTableLoaderRows rows;
        // Created anew for each case, so the count of one line below refers to this run alone. It
        // also shows that the steps before the failure log nothing.
        platform::LogCapture log;
        EXPECT_EQ(RunAll(source, tables, rows), c.step);
        EXPECT_TRUE(log.Contains(c.line)) << c.step;
        EXPECT_EQ(log.Lines().size(), 1u) << c.step;
        // The failing request is included: with step 5 missing, five paths are asked and steps 6
        // to 27 are never reached.
        EXPECT_EQ(source.asked.size(), static_cast<size_t>(c.step));
        // The row of step 1 is there unless step 1 itself is the missing one. The next two checks
        // work the same way: with step 20 missing there are no skill rows, with step 21 missing
        // there is one, and the map row first appears when step 23 is missing.
        EXPECT_EQ(tables.m_stNpcNormalSettingsData.aStMemberNpcNormalSettingsData.size(), c.step > 1 ? 1u : 0u);
        EXPECT_EQ(rows.stSkillData.aStMemberSkillsData.size(), c.step > 20 ? 1u : 0u);
        EXPECT_EQ(tables.m_stMapData.aStMemberMapData.size(), c.step > 22 ? 1u : 0u);
    }
}

TEST(GameTableCatalogue, CompleteRunAsksEveryPathInLowerCase) {
    FakeTexts source = AllTables();
    GameTables tables;
    ST_GameTableLoaderRows rows;
    EXPECT_EQ(RunAll(source, tables, rows), 0);
    ASSERT_EQ(source.asked.size(), 27u);
    // Index 21 is step 22. The other tests build their keys with LowerAssetPath and would agree
    // with any consistent mapping; this literal is what pins the folder, the extension and the
    // lower case.
    EXPECT_EQ(source.asked[21], "assets/assetbundles/textasset/map/map.json");
    EXPECT_EQ(tables.m_stMapData.aStMemberMapData[0].strFile, "bando11");
    EXPECT_EQ(rows.stMissleData.aStMemberMissleData.size(), 1u);
}

TEST(GameTableCatalogue, RejectedTextFailsItsTableAndKeepsThePreviousRows) {
    GameTables tables;
    ST_GameTableLoaderRows rows;
    const auto& map = StepOf(MDD::AB_MAP_FILE);
    // Loads one valid row first. The rejected texts below all go to the same table, and this row
    // must outlast them.
    auto good = Bytes(R"({"aStMemberMapData":[{"nId":1}]})");
    ASSERT_TRUE(GameTableCatalogue::RunStep(map, &good, tables, rows, {}));
    struct Case {
        const char* text;
        const char* line;
    };
    // The first number is 2^32 + 1, which would wrap to 1 in 32 bits and look valid, so only a
    // range check can catch it. The expected messages also pin the error path, which names the
    // array, the row index and the field.
    const Case cases[] = {
        {R"({"aStMemberMapData":[{"nId":4294967297}]})",
         "Loi MainData SCIELoadGameDataStart tasMapData parse: aStMemberMapData[0].nId: out of range"},
        {R"([])", "Loi MainData SCIELoadGameDataStart tasMapData parse: root: not an object"},
        {R"({"aStMemberMapData":[{"strFile":3}]})",
         "Loi MainData SCIELoadGameDataStart tasMapData parse: aStMemberMapData[0].strFile: not a text"},
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        auto text = Bytes(c.text);
        EXPECT_FALSE(GameTableCatalogue::RunStep(map, &text, tables, rows, {})) << c.text;
        EXPECT_TRUE(log.Contains(c.line)) << c.text;
    }
    platform::LogCapture log;
    // The text stops inside the array. Only the start of the log line is checked, which leaves the
    // wording of the syntax error open.
    auto broken = Bytes(R"({"aStMemberMapData":[)");
    EXPECT_FALSE(GameTableCatalogue::RunStep(map, &broken, tables, rows, {}));
    EXPECT_TRUE(log.ContainsText("Loi MainData SCIELoadGameDataStart tasMapData parse: "));
    // After four rejected texts the table still holds the single row with nId 1. A parse that
    // wrote straight into the live table could lose it or leave half-read rows behind.
    ASSERT_EQ(tables.m_stMapData.aStMemberMapData.size(), 1u);
    EXPECT_EQ(tables.m_stMapData.aStMemberMapData[0].nId, 1);
}

TEST(GameTableForm, ZeroByteEndsTheTextAndHighBytesStay) {
    // The bytes from \xae on are not valid UTF-8 in this sequence. They have to arrive unchanged,
    // so the parser must neither reject nor convert them.
    std::string text = "{\"aStMemberMapData\":[{\"nId\":5,\"strName\":\"B\xb8n \xae\xb6\"}]}";
    // The zero is appended separately because a string built from a plain literal would end at it.
    // What follows is not JSON, so the parse succeeds only if reading stops here.
    text.push_back('\0');
    text += "garbage that is no JSON";
    MDD::ST_MapData map;
    std::string error;
    ASSERT_TRUE(GameTableParser::Parse(Bytes(text), map, error)) << error;
    EXPECT_EQ(map.aStMemberMapData[0].strName, "B\xb8n \xae\xb6");

    // The counterpart: the brackets that would complete the JSON come after the zero. They must
    // not be read, so the text counts as unfinished and is refused.
    std::string cut = "{\"aStMemberMapData\":[{\"nId\":5}";
    cut.push_back('\0');
    cut += "]}";
    EXPECT_FALSE(GameTableParser::Parse(Bytes(cut), map, error));

    // An empty array is a valid table without rows, not an error.
    auto empty = Parse<MDD::ST_MapData>(R"({"aStMemberMapData":[]})");
    EXPECT_TRUE(empty.aStMemberMapData.empty());
}

TEST(GameTableForm, CharacterTables) {
    // The key "extra" belongs to no field and is skipped. The second row is an empty object and
    // still becomes a row, with its fields at their defaults.
    auto settings = Parse<MDD::ST_NpcNormalSettingsData>(
        R"({"aStMemberNpcNormalSettingsData":[{"strNpcResType":"ani001","nRunFrame":8,"nTypeNpc":3,"extra":1},{}]})");
    ASSERT_EQ(settings.aStMemberNpcNormalSettingsData.size(), 2u);
    EXPECT_EQ(settings.aStMemberNpcNormalSettingsData[0].strNpcResType, "ani001");
    EXPECT_EQ(settings.aStMemberNpcNormalSettingsData[0].nRunFrame, 8);
    EXPECT_EQ(settings.aStMemberNpcNormalSettingsData[0].nTypeNpc, 3);
    EXPECT_EQ(settings.aStMemberNpcNormalSettingsData[1].strNpcResType, "");

    // sex > riding > weapon type > client action
    auto actions = Parse<MDD::ST_NpcResActionData>(R"({"aNpcResActionSexData":[{},{"aNpcResActionHorseData":[
        {"aNpcResActionWeaponEquipData":[{"aClientDoing":[0]},{"aClientDoing":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]}]}]}]})");
    // Follows one path through four nested arrays: sex 1, riding 0, weapon type 1, action 9. The
    // values there run from 1 to 15, so index 9 holds 10, and a mix-up with the first weapon
    // entry, which holds a single 0, would be noticed.
    EXPECT_EQ(actions.aNpcResActionSexData[1].aNpcResActionHorseData[0].aNpcResActionWeaponEquipData[1].aClientDoing[9],
              10);
    // An object without the nested array gives an empty vector at that level, so code that walks
    // these tables has to check sizes before indexing.
    EXPECT_TRUE(actions.aNpcResActionSexData[0].aNpcResActionHorseData.empty());

    auto layers =
        Parse<MDD::ST_NpcResLayerData>(R"({"aNpcResLayerSexData":[{"aNpcResLayerActionData":[{"aNpcResLayerDirData":[
        {"aNpcResLayerFrameData":[{"fTime":0.0,"aLayer":[1,2]},{"fTime":0.5,"aLayer":[3]}]}]}]}]})");
    const auto& frames =
        layers.aNpcResLayerSexData[0].aNpcResLayerActionData[0].aNpcResLayerDirData[0].aNpcResLayerFrameData;
    // Fatal, because frames[1] is read next. The two frames have layer lists of different lengths,
    // so the inner arrays are not of a fixed size.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FLOAT_EQ(frames[1].fTime, 0.5f);
    EXPECT_EQ(frames[0].aLayer, (std::vector<int32_t>{1, 2}));
}

TEST(GameTableForm, WorldTables) {
    auto drops = Parse<MDD::ST_ObjDropData>(
        R"({"aStMemberObjDropData":[{"nDataID":1,"nKind":3,"uInterval":4294967295,"uDropInterval":2,"nBar14":9,"nDrawFlag":1,"strImageDropName":"drop"}]})");
    const auto& d = drops.aStMemberObjDropData[0];
    // This is the largest unsigned 32-bit value. It lies beyond the signed range, so it would be
    // refused or turn into -1 if the field were read as a signed number.
    EXPECT_EQ(d.uInterval, 4294967295u);
    EXPECT_EQ(d.uDropInterval, 2u);
    EXPECT_EQ(d.nBar14, 9);
    EXPECT_EQ(d.nDrawFlag, 1);
    EXPECT_EQ(d.strImageDropName, "drop");

    auto states = Parse<MDD::ST_StateMagic>(
        R"({"aStMemberStateMagic":[{"nType":1,"nTotalDir":8,"nInterVal":2,"strName":"buff"}]})");
    EXPECT_EQ(states.aStMemberStateMagic[0].nInterVal, 2);
    EXPECT_EQ(states.aStMemberStateMagic[0].strName, "buff");

    auto adds = Parse<MDD::ST_MainPlayerLevelAddData>(
        R"({"aStMemberMainPlayerLevelAddData":[{"nFireResistPerLevel":75,"nPhysicsResistPerLevel":-3}]})");
    EXPECT_EQ(adds.aStMemberMainPlayerLevelAddData[0].nFireResistPerLevel, 75);
    // Negative amounts are legal in this table and must keep their sign.
    EXPECT_EQ(adds.aStMemberMainPlayerLevelAddData[0].nPhysicsResistPerLevel, -3);

    auto exp =
        Parse<MDD::ST_MainPlayerLevelExpData>(R"({"aStMemberMainPlayerLevelExpData":[{"nLevelExp5":2147483647}]})");
    // The upper limit of a signed 32-bit number still has to pass the range check.
    EXPECT_EQ(exp.aStMemberMainPlayerLevelExpData[0].nLevelExp5, 2147483647);
}

TEST(GameTableForm, ItemTablesKeepRowOrderForTheirIndexRules) {
    // Potions: row = detail x 5 + level - 1; equipment: row = particular x 10 + level - 1.
    std::string potions = R"({"aStMemberItemMedicineData":[)";
    // The comma is written before a row, not after it, and is left out only for detail 0, level 1,
    // which keeps the array valid JSON. nA1Time is set to detail x 100 + level, so a row tells by
    // its value where it came from.
    for (int detail = 0; detail < 2; ++detail)
        for (int level = 1; level <= 5; ++level)
            potions += (detail || level > 1 ? "," : "") + std::string("{\"nDetailType\":") + std::to_string(detail) +
                       ",\"nLevel\":" + std::to_string(level) + ",\"nA1Time\":" + std::to_string(detail * 100 + level) +
                       "}";
    potions += "]}";
    auto medicine = Parse<MDD::ST_ItemMedicineData>(potions);
    // Detail 1, level 5 gives 1 x 5 + 5 - 1 = 9, the last of the ten rows, and its marker is 1 x
    // 100 + 5 = 105. A parser that sorted or dropped rows would return another marker.
    EXPECT_EQ(medicine.aStMemberItemMedicineData[1 * 5 + 5 - 1].nA1Time, 105);

    std::string equipment = R"({"aStMemberItemEquipmentData":[)";
    // Three kinds with ten levels make 30 rows. nPB6RMax serves as the marker and is one more than
    // the row index.
    for (int particular = 0; particular < 3; ++particular)
        for (int level = 1; level <= 10; ++level)
            equipment += (particular || level > 1 ? "," : "") + std::string("{\"nParticularType\":") +
                         std::to_string(particular) + ",\"nLevel\":" + std::to_string(level) +
                         ",\"nPB6RMax\":" + std::to_string(particular * 10 + level) +
                         ",\"nPG5RMax\":-1,\"nPR5Para\":7}";
    equipment += "]}";
    auto equip = Parse<MDD::ST_ItemEquipmentData>(equipment);
    // Particular 2, level 3 gives 2 x 10 + 3 - 1 = 22, and the marker of that row is 2 x 10 + 3 =
    // 23.
    const auto& row22 = equip.aStMemberItemEquipmentData[2 * 10 + 3 - 1];
    EXPECT_EQ(row22.nParticularType, 2);
    EXPECT_EQ(row22.nLevel, 3);
    EXPECT_EQ(row22.nPB6RMax, 23);
    EXPECT_EQ(row22.nPG5RMax, -1);
    EXPECT_EQ(row22.nPR5Para, 7);

    auto magic = Parse<MDD::ST_ItemMagicAttribData>(
        R"({"aStMemberItemMagicAttribData":[{"nClass":-1,"nMAPropKind":85,"nDropRate10":4}]})");
    EXPECT_EQ(magic.aStMemberItemMagicAttribData[0].nClass, -1);
    EXPECT_EQ(magic.aStMemberItemMagicAttribData[0].nDropRate10, 4);

    auto desc = Parse<MDD::ST_MagicDescData>(R"({"aStMemberMagicDescData":[{"strDesc":"Sinh l\u00fdc #d1+"}]})");
    // Only the six plain characters before the escape are compared. How an escaped character is
    // turned into a byte is tested separately further down.
    EXPECT_EQ(desc.aStMemberMagicDescData[0].strDesc.substr(0, 6), "Sinh l");

    auto portal =
        Parse<MDD::ST_ItemTownPortalData>(R"({"aStMemberItemTownPortalData":[{"nItemGenre":5,"nPrice":100}]})");
    EXPECT_EQ(portal.aStMemberItemTownPortalData[0].nItemGenre, 5);
    // The empty first row must keep its place, otherwise the second one would move to index 0 and
    // break lookups by position.
    auto quest = Parse<MDD::ST_ItemQuestData>(R"({"aStMemberItemQuestData":[{},{"nDetailType":1,"nLevel":2}]})");
    EXPECT_EQ(quest.aStMemberItemQuestData[1].nLevel, 2);
}

TEST(GameTableForm, SkillAndMissileTables) {
    // The literal is split because \xb5 is not interpreted inside a raw string. The middle piece
    // is an ordinary literal and puts the real byte into the JSON.
    auto skills = Parse<MDD::ST_SkillData>(R"({"aStMemberSkillsData":[{"nId":3,"strName":")"
                                           "Ch\xb5o"
                                           R"(","nSkillStyle":1,
        "aStMemberChildDataByLevel":[{"nLevel":2,"nCost":9,"aMmacdDamageAttribs":[{"nAttribType":59,"nValue0":1,"nValue2":3}],
        "aMasdcdAddSkillsDame":[{"nValue0":4,"nValue1":50}],"nAddSkillMisslesRun":6}],"strSkillDesc":"d"}]})");
    ASSERT_EQ(skills.aStMemberSkillsData.size(), 1u);
    const auto& row = skills.aStMemberSkillsData[0];
    EXPECT_EQ(row.strName, "Ch\xb5o");
    // Levels are stored by position: index 0 holds the entry whose nLevel is 2, so the array index
    // does not stand for the level.
    const auto& level = row.aStMemberChildDataByLevel[0];
    EXPECT_EQ(level.nCost, 9);
    EXPECT_EQ(level.aMmacdDamageAttribs[0].nValue2, 3);
    EXPECT_EQ(level.aMasdcdAddSkillsDame[0].nValue1, 50);
    EXPECT_EQ(level.nAddSkillMisslesRun, 6);
    EXPECT_EQ(row.strSkillDesc, "d");

    auto missiles = Parse<MDD::ST_MissleData>(
        R"({"aStMemberMissleData":[{"nMissleId":7,"nMoveKind":100,"strCollisionAnimFileName":"hit","nFollowNpcWhenCollid":0}]})");
    EXPECT_EQ(missiles.aStMemberMissleData[0].nMoveKind, 100);
    EXPECT_EQ(missiles.aStMemberMissleData[0].strCollisionAnimFileName, "hit");
}

namespace {

// A texture handle the build can pass around; the test never looks inside it.
std::shared_ptr<const platform::TextureData> FakeTexture(const void* tag) {
    // Uses the aliasing constructor with an empty owner. The pointer is not null and compares
    // equal to the tag, but nothing is owned, so the tag is not deleted when the last copy goes
    // away.
    return std::shared_ptr<const platform::TextureData>(std::shared_ptr<void>(),
                                                        static_cast<const platform::TextureData*>(tag));
}

}  // namespace

TEST(SpecialEquipBuild, LoadsEachPairsTexturesAndSheetsAndConfinesNames) {
    // Only the address matters, as an identity that can be recognised in the built table.
    static const int texTag = 0;
    // Filled by both loaders, so the checks at the end cover texture and sheet requests together.
    std::vector<std::string> asked;
    GameTableCatalogue::ST_ResourceSource resources;
    // Only the man's texture of the first pair exists. The null pointer for other paths stands for
    // a missing texture.
    resources.LoadTexture = [&](const std::string& path) -> std::shared_ptr<const platform::TextureData> {
        asked.push_back(path);
        return path == "Sprite/NpcRes/helm_m" ? FakeTexture(&texTag) : nullptr;
    };
    // Three outcomes are possible: a valid sheet for helm_w, a broken text for bad_sheet, and
    // nullopt for a sheet that does not exist.
    resources.LoadText = [&](const std::string& path) -> std::optional<std::vector<uint8_t>> {
        asked.push_back(path);
        if (path == "TextAsset/NpcRes/helm_w")
            return Bytes(R"({"nWidth":64,"nHeight":32,"aStNpcResSpecialEquipActionTextureData":[{"nNumDir":8,
                "aStNpcResSpecialEquipActionFrameTextureData":[{"nX":1,"nY":2,"nW":3,"nH":4,"fPx":0.5,"fPy":0.25}]}]})");
        if (path == "TextAsset/NpcRes/bad_sheet") return Bytes("{");
        return std::nullopt;
    };

    // The first group mixes found, missing, empty and broken resources, the second has no pairs,
    // and the third holds only names that must be refused. In JSON the doubled backslash stands
    // for one, so that name arrives as a\b.
    auto pairs = Parse<MDD::ST_NpcResSpecialEquipData>(R"({"aNpcResEquipData":[
        {"aNpcResEquipPathData":[{"strManFile":"helm_m","strWomanFile":"helm_w"},{"strManFile":"","strWomanFile":"bad_sheet"}]},
        {"aNpcResEquipPathData":[]},
        {"aNpcResEquipPathData":[{"strManFile":"../etc/passwd","strWomanFile":"/abs"},{"strManFile":"a\\b","strWomanFile":"x/../../y"}]}]})");
    GameTables tables;
    platform::LogCapture log;
    GameTableCatalogue::BuildSpecialEquip(pairs, resources, tables.m_stNpcResSpecialEquipDataFullLoad);

    const auto& built = tables.m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad;
    // The empty group in the middle keeps its place. Dropping it would shift the third group to
    // index 1.
    ASSERT_EQ(built.size(), 3u);
    ASSERT_EQ(built[0].aNpcResEquipPathDataFullLoad.size(), 2u);
    EXPECT_TRUE(built[1].aNpcResEquipPathDataFullLoad.empty());
    // Refused names do not remove their pairs either, so positions in the built table match those
    // in the source.
    ASSERT_EQ(built[2].aNpcResEquipPathDataFullLoad.size(), 2u);

    const auto& helm = built[0].aNpcResEquipPathDataFullLoad[0];
    EXPECT_EQ(helm.texManTexture.get(), static_cast<const void*>(&texTag));
    // The four resources of a pair are independent: the woman's texture is missing here, yet her
    // sheet is loaded, and for the man it is the other way round.
    EXPECT_EQ(helm.texWomanTexture, nullptr);
    EXPECT_EQ(helm.stManNpcResSpecialEquipTextureData.nWidth, 0);  // man sheet missing: empty
    EXPECT_TRUE(helm.stManNpcResSpecialEquipTextureData.aStNpcResSpecialEquipActionTextureData.empty());
    EXPECT_EQ(helm.stWomanNpcResSpecialEquipTextureData.nWidth, 64);
    const auto& frame = helm.stWomanNpcResSpecialEquipTextureData.aStNpcResSpecialEquipActionTextureData[0]
                            .aStNpcResSpecialEquipActionFrameTextureData[0];
    EXPECT_EQ(frame.nH, 4);
    EXPECT_FLOAT_EQ(frame.fPy, 0.25f);

    // A sheet that does not parse leaves its data empty and writes a log line with the file name,
    // while the rest of the build goes on.
    EXPECT_EQ(built[0].aNpcResEquipPathDataFullLoad[1].stWomanNpcResSpecialEquipTextureData.nWidth, 0);
    EXPECT_TRUE(log.ContainsText("Loi MainData SCIELoadGameDataStart bad_sheet parse: "));

    for (const char* name : {"../etc/passwd", "/abs", "a\\b", "x/../../y"})
        EXPECT_TRUE(
            log.Contains(std::string("Loi MainData SCIELoadGameDataStart IsConfinedName(strFile) == false ") + name))
            << name;
    // Looks at what was requested, not just at what came back: the fake loaders return nothing for
    // unknown paths, so an empty result alone would not prove that a name was held back.
    for (const auto& path : asked) {
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_NE(path, "Sprite/NpcRes/");  // empty names are not looked up
    }
    for (const auto& entry : built[2].aNpcResEquipPathDataFullLoad) {
        EXPECT_EQ(entry.texManTexture, nullptr);
        EXPECT_EQ(entry.stWomanNpcResSpecialEquipTextureData.nWidth, 0);
    }
}

TEST(SpecialEquipBuild, StepTwentySixBuildsAndDropsThePairs) {
    int textureLoads = 0;
    GameTableCatalogue::ST_ResourceSource resources;
    // Counts the calls and returns null each time, so the step has to succeed without any texture.
    // LoadText stays unset, which means there is no source for sheets either.
    resources.LoadTexture = [&](const std::string&) {
        ++textureLoads;
        return std::shared_ptr<const platform::TextureData>();
    };
    GameTables tables;
    ST_GameTableLoaderRows rows;
    auto text = Bytes(R"({"aNpcResEquipData":[{"aNpcResEquipPathData":[{"strManFile":"m","strWomanFile":"w"}]}]})");
    ASSERT_TRUE(GameTableCatalogue::RunStep(StepOf(MDD::AB_NPCRES_SPECIAL_EQUIP_FILE), &text, tables, rows, resources));
    // One pair leads to two lookups, one for the man's file and one for the woman's.
    EXPECT_EQ(textureLoads, 2);
    EXPECT_EQ(tables.m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad.size(), 1u);
    // The pairs are only an intermediate result. Once the full table is built, the step empties
    // them, so later code has to read the built table.
    EXPECT_TRUE(rows.stNpcResSpecialEquipData.aNpcResEquipData.empty());
}

TEST(SpecialEquipBuild, ConfinedNames) {
    struct Case {
        const char* name;
        bool ok;
    };
    // Two dots are refused only as a whole path segment, which is why a..b passes while a/.. does
    // not. A leading slash, a backslash and an empty name are refused as well.
    for (auto c : {Case{"helm/h01", true}, Case{"a..b", true}, Case{"..", false}, Case{"a/..", false},
                   Case{"../a", false}, Case{"/a", false}, Case{"a\\b", false}, Case{"", false}})
        EXPECT_EQ(GameTableCatalogue::IsConfinedName(c.name), c.ok) << c.name;
    // The length is given explicitly, because a view made from the bare literal would end at the
    // zero and test only the harmless name a.
    EXPECT_FALSE(GameTableCatalogue::IsConfinedName(std::string_view("a\0b", 3)));
}

TEST(GameTableForm, EscapedCharactersBecomeTheByteOfTheirLow8Bits) {
    struct Case {
        const char* json;
        std::string want;
    };
    // Only the low 8 bits count: 0x0141 becomes 0x41, the letter A, and 0x0122 becomes 0x22, a
    // quote that must not end the string. An escaped backslash followed by u00e9 is plain text and
    // stays as it is, so the conversion has to respect the escapes before it.
    const Case cases[] = {
        {R"({"aStMemberMapData":[{"strName":"\u00e9t\u00B8"}]})", "\xe9t\xb8"},
        {R"({"aStMemberMapData":[{"strName":"\u0141"}]})", "A"},
        {R"({"aStMemberMapData":[{"strName":"a\u0122b"}]})", "a\"b"},
        {R"({"aStMemberMapData":[{"strName":"\\u00e9"}]})", "\\u00e9"},
        {R"({"aStMemberMapData":[{"strName":"q\"\u00ff"}]})", "q\"\xff"},
        {R"({"aStMemberMapData":[{"strName":"\u0041\n"}]})", "A\n"},
        {R"({"aStMemberMapData":[{"strName":"x\u0100y"}]})", "x"},  // low byte 0 ends the text
    };
    for (const auto& c : cases) {
        auto map = Parse<MDD::ST_MapData>(c.json);
        ASSERT_EQ(map.aStMemberMapData.size(), 1u) << c.json;
        EXPECT_EQ(map.aStMemberMapData[0].strName, c.want) << c.json;
    }
    MDD::ST_MapData map;
    std::string error;
    EXPECT_FALSE(GameTableParser::Parse(Bytes(R"({"aStMemberMapData":[{"strName":"\u00zz"}]})"), map, error));
}

TEST(GameTableCatalogue, HandOverBuildsSkillsAndMissileTemplatesFromTheHeldRows) {
    FakeTexts source = AllTables();
    source.texts[GameTableCatalogue::LowerAssetPath(MDD::AB_SKILL_SKILL_FILE)] = Bytes(
        R"({"aStMemberSkillsData":[{"nId":2,"nSkillStyle":1,"aStMemberChildDataByLevel":[{"nLevel":1,"nCost":4},{"nLevel":65}]}]})");
    // Holds two rows with the same id 7 and different speeds, and one row with id 0, to show which
    // rows the templates take up.
    source.texts[GameTableCatalogue::LowerAssetPath(MDD::AB_MISSLE_MISSLE_FILE)] = Bytes(
        R"({"aStMemberMissleData":[{"nMissleId":7,"nSpeed":10},{"nMissleId":7,"nSpeed":20},{"nMissleId":0,"nSpeed":1}]})");
    GameTables tables;
    ST_GameTableLoaderRows rows;
    ASSERT_EQ(RunAll(source, tables, rows), 0);

    // The rows object has to stay alive until here, since skills and missiles are not kept in
    // GameTables but built from these rows after the run.
    SkillManager skills;
    skills.Create();
    skills.LoadGameDataStart(rows.stSkillData);
    std::vector<MissleLib> templates(SkillDef::MAX_MISSLESTYLE);
    // One template per possible id, with the index used as the id to look for. Ids without a row
    // go through the same calls.
    for (int32_t i = 0; i < SkillDef::MAX_MISSLESTYLE; ++i) {
        templates[static_cast<size_t>(i)].Create();
        templates[static_cast<size_t>(i)].LoadMissleData(rows.stMissleData, i);
    }
    ASSERT_NE(skills.GetSkill(2, 1, SkillDef::SKILL_SS_Melee), nullptr);
    EXPECT_EQ(skills.GetSkill(2, 1)->GetSkillCost(), 4);
    // Of the two rows with id 7 the first one counts, so the speed is 10 and not 20.
    EXPECT_EQ(templates[7].m_nSpeed, 10);
    // The row with id 0 is not taken up: template 0 still reports -1.
    EXPECT_EQ(templates[0].m_nMissleId, -1);
}

// Each step's rows land in that table's own place and nowhere else: a step bound to the
// wrong field (two equipment kinds swapped, say) would hand the item generator wrong rows.
TEST(GameTableCatalogue, EachStepFillsOnlyItsOwnPlace) {
    using Count = size_t (*)(const GameTables&, const ST_GameTableLoaderRows&);
    struct Case {
        int step;
        const char* key;
        // A plain function pointer is enough, since the lambdas below capture nothing. Both
        // objects are passed in because a step may fill either of them.
        Count count;
    };
    // Steps 7 to 17 share one key and one row type, so the parser accepts the same text for any of
    // them. Only the field read by the counter tells these eleven apart.
    const Case cases[] = {
        {1, "aStMemberNpcNormalSettingsData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stNpcNormalSettingsData.aStMemberNpcNormalSettingsData.size();
         }},
        {2, "aNpcResActionSexData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stNpcResActionData.aNpcResActionSexData.size();
         }},
        {3, "aNpcResLayerSexData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stNpcResLayerData.aNpcResLayerSexData.size();
         }},
        {4, "aStMemberItemTownPortalData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemTownPortalData.aStMemberItemTownPortalData.size();
         }},
        {5, "aStMemberItemQuestData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemQuestKeyData.aStMemberItemQuestData.size();
         }},
        {6, "aStMemberItemMedicineData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemPotionData.aStMemberItemMedicineData.size();
         }},
        {7, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemAmuletData.aStMemberItemEquipmentData.size();
         }},
        {8, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemArmorData.aStMemberItemEquipmentData.size();
         }},
        {9, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemBeltData.aStMemberItemEquipmentData.size();
         }},
        {10, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemBootData.aStMemberItemEquipmentData.size();
         }},
        {11, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemCuffData.aStMemberItemEquipmentData.size();
         }},
        {12, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemHelmData.aStMemberItemEquipmentData.size();
         }},
        {13, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemHorseData.aStMemberItemEquipmentData.size();
         }},
        {14, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemMeleeWeaponData.aStMemberItemEquipmentData.size();
         }},
        {15, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemPendantData.aStMemberItemEquipmentData.size();
         }},
        {16, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemRangeWeaponData.aStMemberItemEquipmentData.size();
         }},
        {17, "aStMemberItemEquipmentData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemRingData.aStMemberItemEquipmentData.size();
         }},
        {18, "aStMemberItemMagicAttribData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stItemMagicAttribData.aStMemberItemMagicAttribData.size();
         }},
        {19, "aStMemberMagicDescData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stMagicDescData.aStMemberMagicDescData.size();
         }},
        {20, "aStMemberSkillsData",
         [](const GameTables&, const ST_GameTableLoaderRows& r) { return r.stSkillData.aStMemberSkillsData.size(); }},
        {21, "aStMemberMissleData",
         [](const GameTables&, const ST_GameTableLoaderRows& r) { return r.stMissleData.aStMemberMissleData.size(); }},
        {22, "aStMemberMapData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) { return t.m_stMapData.aStMemberMapData.size(); }},
        {23, "aStMemberStateMagic",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stStateMagic.aStMemberStateMagic.size();
         }},
        {24, "aStMemberMainPlayerLevelExpData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stMainPlayerLevelExpData.aStMemberMainPlayerLevelExpData.size();
         }},
        {25, "aStMemberMainPlayerLevelAddData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stMainPlayerLevelAddData.aStMemberMainPlayerLevelAddData.size();
         }},
        // The file pairs are dropped once built; the built table holds the one layer.
        {26, "aNpcResEquipData",
         [](const GameTables& t, const ST_GameTableLoaderRows& r) {
             // Adding both sizes makes leftover pairs visible: the sum is 1 + 0 after a correct
             // step and would be 2 if the pairs were kept.
             return t.m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad.size() +
                    r.stNpcResSpecialEquipData.aNpcResEquipData.size();
         }},
        {27, "aStMemberObjDropData",
         [](const GameTables& t, const ST_GameTableLoaderRows&) {
             return t.m_stObjDropData.aStMemberObjDropData.size();
         }},
    };
    // The sum at the end can only notice stray rows in places that have a counter here, so a new
    // step needs a new entry.
    ASSERT_EQ(std::size(cases), GameTableCatalogue::Steps().size());
    for (const auto& c : cases) {
        // New objects for each case, otherwise rows from earlier steps would add to the sum.
        GameTables tables;
        ST_GameTableLoaderRows rows;
        // Gives for example {"aStMemberMapData":[{}]}: one row of defaults, enough to be counted.
        // For step 26 it is a group without file names, so the empty resource source is
        // sufficient.
        auto text = Bytes(std::string("{\"") + c.key + "\":[{}]}");
        ASSERT_TRUE(GameTableCatalogue::RunStep(GameTableCatalogue::Steps()[static_cast<size_t>(c.step - 1)], &text,
                                                tables, rows, {}))
            << c.step;
        EXPECT_EQ(c.count(tables, rows), 1u) << c.step;
        size_t everywhere = 0;
        // Adds up the counters of all the steps. If two steps had swapped fields, the check above
        // would find 0 in the expected place; if a step filled a second place as well, the sum
        // here would be 2.
        for (const auto& other : cases) everywhere += other.count(tables, rows);
        EXPECT_EQ(everywhere, 1u) << c.step;
    }
}
