/*
 * Makes the text of every table the game table catalogue lists, filled with the small set of rows
 * the demo needs. Tables() goes through the catalogue's steps; for each, TableText() picks the
 * builder, Made() turns the record it returns into JSON and counts its rows, and BundleOf() names
 * the bundle it belongs in. The builders share no mutable state and can run in any order, but
 * their rows refer to each other through the numbers in DemoIds and the kinds in DemoItems, so a
 * changed id or level has to hold in every table that uses it. Names shown to the player pass
 * through DemoText::Tcvn3().
 */
#include "democontent/DemoTables.h"

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>

#include "core/GameDef.h"
#include "core/MagicAttribDef.h"
#include "data/GameTableCatalogue.h"
#include "data/MainDataDef.h"
#include "data/RecordJsonWriter.h"
#include "democontent/DemoIds.h"
#include "democontent/DemoItems.h"
#include "democontent/DemoMap.h"
#include "democontent/DemoText.h"
#include "items/ItemDef.h"
#include "skills/SkillDef.h"
#include "world/NpcDef.h"

namespace demo {

namespace {

using MDD = MainDataDef;
using T = DemoText;

// A bundle name has to be known in two places: BundleOf() assigns tables to it and Bundles() lists
// it.
constexpr std::string_view BUNDLE_NPC = "textasset_npc";
constexpr std::string_view BUNDLE_ITEM = "textasset_item";
constexpr std::string_view BUNDLE_SKILL = "textasset_skill";
constexpr std::string_view BUNDLE_WORLD = "textasset_world";

// The client actions a sprite sheet has, in the order of their numbers.
constexpr int32_t CLIENT_ACTIONS = 15;
constexpr int32_t SPRITE_DIRS = 8;
// The length of both the equipment list in SpecialEquip() and the aLayer row in SpecialLayer().
// The two use the same positions: 0 is the head, 2 the armour and 6 the weapon.
constexpr int32_t SPECIAL_LAYERS = 11;
constexpr int32_t WEAPON_TYPES = 2;

MDD::ST_NpcNormalSettingsData NormalSettings() {
    MDD::ST_NpcNormalSettingsData t;
    // Rows are found by their DemoIds::SETTING_ number, so the table gets its full size first and
    // each row is written at its own index. A setting without a row() call below keeps the
    // record's defaults.
    t.aStMemberNpcNormalSettingsData.resize(DemoIds::SETTING_COUNT);
    auto row = [&](int32_t i, std::string_view sheet, int32_t stature) {
        auto& r = t.aStMemberNpcNormalSettingsData[static_cast<size_t>(i)];
        r.strNpcResType = std::string(sheet);
        r.nDeathFrame = 16;
        r.nWalkFrame = 12;
        r.nRunFrame = 10;
        r.nHurtFrame = 8;
        r.nStandFrame = 18;
        r.nAttackFrame = 12;
        r.nCastFrame = 12;
        r.nWalkSpeed = 5;
        r.nRunSpeed = 10;
        r.nStature = stature;
    };
    row(DemoIds::SETTING_WOLF, DemoIds::SHEET_WOLF, 30);
    row(DemoIds::SETTING_TIGER, DemoIds::SHEET_TIGER, 40);
    row(DemoIds::SETTING_KEEPER, DemoIds::SHEET_KEEPER, 60);
    return t;
}

// Every sex, riding or not, and weapon type draws each client action with the sprite action
// of the same number: the demo's sheets hold one sprite action per client action.
MDD::ST_NpcResActionData SpecialAction() {
    // Built from the inside out, because assign() copies: each inner record must be complete
    // before it is repeated in the one around it. The result is 2 sexes, each with 2 riding
    // states, each with WEAPON_TYPES lists of the actions 0 to 14.
    MDD::ST_NpcResActionData t;
    MDD::ST_NpcResActionWeaponEquipData weapon;
    for (int32_t a = 0; a < CLIENT_ACTIONS; ++a) weapon.aClientDoing.push_back(a);
    MDD::ST_NpcResActionHorseData horse;
    horse.aNpcResActionWeaponEquipData.assign(WEAPON_TYPES, weapon);
    MDD::ST_NpcResActionSexData sex;
    sex.aNpcResActionHorseData.assign(2, horse);
    t.aNpcResActionSexData.assign(2, sex);
    return t;
}

// Horse under everything, then the armour, the head and the weapon in front, except that a
// player facing away from the viewer holds the weapon behind the body.
MDD::ST_NpcResLayerData SpecialLayer() {
    MDD::ST_NpcResLayerData t;
    MDD::ST_NpcResLayerSexData sex;
    for (int32_t a = 0; a < CLIENT_ACTIONS; ++a) {
        MDD::ST_NpcResLayerActionData action;
        for (int32_t d = 0; d < SPRITE_DIRS; ++d) {
            // Directions 3 to 5 are the ones facing away from the viewer.
            const bool away = d >= 3 && d <= 5;
            MDD::ST_NpcResLayerFrameData frame;
            frame.fTime = 0.0f;
            // A higher number is drawn further in front. Armour has 4 to 7 and the head 9 and 10,
            // so a weapon at 12 and 13 covers both, while at 2 and 3 it falls behind the armour.
            // The three horse entries come last in the row but hold the lowest numbers, 0 to 2.
            frame.aLayer = {9, 10, 4, 5, 6, 7, away ? 2 : 12, away ? 3 : 13, 0, 1, 2};
            MDD::ST_NpcResLayerDirData dir;
            dir.aNpcResLayerFrameData.push_back(frame);
            action.aNpcResLayerDirData.push_back(dir);
        }
        sex.aNpcResLayerActionData.push_back(action);
    }
    t.aNpcResLayerSexData.assign(2, sex);
    return t;
}

// Fills three of the eleven layers; the others keep empty lists. Within a layer the position is
// the number of the look, so these positions must match the DemoIds constants. Each look has a
// file for either sex, under Man/ and Woman/.
MDD::ST_NpcResSpecialEquipData SpecialEquip() {
    MDD::ST_NpcResSpecialEquipData t;
    t.aNpcResEquipData.resize(SPECIAL_LAYERS);
    auto pair = [](std::string_view sheet) {
        MDD::ST_NpcResEquipPathData p;
        p.strManFile = "Man/" + std::string(sheet);
        p.strWomanFile = "Woman/" + std::string(sheet);
        return p;
    };
    auto& helm = t.aNpcResEquipData[0].aNpcResEquipPathData;
    helm = {pair(DemoIds::SHEET_HEAD), pair(DemoIds::SHEET_HAT)};
    auto& armor = t.aNpcResEquipData[2].aNpcResEquipPathData;
    // Sized by the plate armour's number so that both assignments below stay in range; an armour
    // with a higher number would need a larger list.
    armor.resize(DemoIds::ARMOR_PLATE + 1);
    armor[DemoIds::ARMOR_CLOTH] = pair(DemoIds::SHEET_CLOTH);
    armor[DemoIds::ARMOR_PLATE] = pair(DemoIds::SHEET_PLATE);
    auto& weapon = t.aNpcResEquipData[6].aNpcResEquipPathData;
    // One entry per weapon type, of which only the sword gets files. The other keeps empty paths.
    weapon.resize(WEAPON_TYPES);
    weapon[DemoIds::WEAPON_SWORD] = pair(DemoIds::SHEET_SWORD);
    return t;
}

// Takes the name from DemoItems, so a table row and the demo's item kind cannot show different
// names.
std::string NameOf(DemoItems::EN_KIND kind) { return T::Tcvn3(DemoItems::Kind(kind).strName); }

MDD::ST_ItemTownPortalData TownPortal() {
    MDD::ST_ItemTownPortalData t;
    MDD::ST_MemberItemTownPortalData r;
    r.strName = NameOf(DemoItems::kind_portal);
    r.nItemGenre = item_townportal;
    r.strImageName = "ThoDiaPhu";
    r.nPrice = 100;
    r.strIntro = T::Tcvn3("Đưa người dùng về thành.");
    t.aStMemberItemTownPortalData.push_back(r);
    return t;
}

MDD::ST_ItemQuestData QuestKey() {
    MDD::ST_ItemQuestData t;
    MDD::ST_MemberItemQuestData r;
    r.strName = NameOf(DemoItems::kind_key);
    r.nItemGenre = item_task;
    r.strImageName = "ChiaKhoa";
    r.strIntro = T::Tcvn3("Mở rương của chủ rương.");
    r.nLevel = 1;
    t.aStMemberItemQuestData.push_back(r);
    return t;
}

// Five levels of each of the two potions, rows by detail type and level.
MDD::ST_ItemMedicineData Potions() {
    MDD::ST_ItemMedicineData t;
    // The detail type must be the outer loop to give the row order: row = detail * 5 + level - 1,
    // counted from 0. The mana potion of level 3 is row 7, with price 60 and value 150. Detail 0
    // and 1 are also the nDetail values of the two potion kinds in DemoItems.
    for (int32_t detail = 0; detail < 2; ++detail)
        for (int32_t level = 1; level <= 5; ++level) {
            MDD::ST_MemberItemMedicineData r;
            r.strName = NameOf(detail == 0 ? DemoItems::kind_life_potion : DemoItems::kind_mana_potion);
            r.nItemGenre = item_medicine;
            r.nDetailType = detail;
            r.strImageName = detail == 0 ? "HoiThienDan" : "TuKhiDan";
            r.strIntro = T::Tcvn3(detail == 0 ? "Hồi phục sinh lực." : "Hồi phục nội lực.");
            r.nPrice = 20 * level;
            r.nLevel = level;
            r.nStack = 1;
            r.nA0Attrib = detail == 0 ? magic_lifepotion_v : magic_manapotion_v;
            r.nA0Value = 50 * level;
            r.nA0Time = 18;
            t.aStMemberItemMedicineData.push_back(r);
        }
    return t;
}

// Ten levels of particular type 0 of one equipment kind: its base values grow with the level,
// and it asks for that level.
MDD::ST_ItemEquipmentData Equipment(DemoItems::EN_KIND kind, std::string_view image) {
    const DemoItems::ST_Kind& k = DemoItems::Kind(kind);
    MDD::ST_ItemEquipmentData t;
    for (int32_t level = 1; level <= 10; ++level) {
        MDD::ST_MemberItemEquipmentData r;
        r.strName = NameOf(kind);
        r.nItemGenre = item_equip;
        r.nDetailType = k.nDetail;
        r.strImageName = std::string(image);
        r.strIntro = T::Tcvn3("Trang bị của người mới vào nghề.");
        r.nSeries = k.nSeries;
        r.nPrice = 100 * level;
        r.nLevel = level;
        // Weapons carry two damage properties, everything else a single defence property, and for
        // those the PB1 fields keep their defaults.
        const bool weapon = k.nDetail == equip_meleeweapon || k.nDetail == equip_rangeweapon;
        if (weapon) {
            r.nPB0Type = magic_weapondamagemin_v;
            // At level 1 the minimum damage lies in 5 to 7 and the maximum in 12 to 14; at level
            // 10 they are 14 to 16 and 30 to 32. The highest minimum, 6 + level, stays below the
            // lowest maximum, 10 + 2 * level, so no roll can put the minimum above the maximum.
            r.nPB0RMin = 4 + level;
            r.nPB0RMax = 6 + level;
            r.nPB1Type = magic_weapondamagemax_v;
            r.nPB1RMin = 10 + 2 * level;
            r.nPB1RMax = 12 + 2 * level;
        } else {
            r.nPB0Type = magic_armordefense_v;
            r.nPB0RMin = 2 + level;
            r.nPB0RMax = 4 + level;
        }
        r.nPB2Type = magic_durability_v;
        // Equal bounds leave no range: durability is 40 at every level.
        r.nPB2RMin = 40;
        r.nPB2RMax = 40;
        r.nPR0Type = magic_requirelevel;
        r.nPR0Para = level;
        t.aStMemberItemEquipmentData.push_back(r);
    }
    return t;
}

// A few attributes that every kind may carry as magic, at every level.
MDD::ST_ItemMagicAttribData MagicAttrib() {
    MDD::ST_ItemMagicAttribData t;
    auto row = [&](int32_t pos, int32_t kind, int32_t lo, int32_t hi) {
        MDD::ST_MemberItemMagicAttribData r;
        r.nPos = pos;
        r.nClass = -1;
        r.nLevel = 1;
        r.nMAPropKind = kind;
        r.nMAR0Min = lo;
        r.nMAR0Max = hi;
        // The rates are separate fields and not an array, so their addresses are listed to set all
        // eleven to the same value.
        for (int32_t* rate : {&r.nDropRate0, &r.nDropRate1, &r.nDropRate2, &r.nDropRate3, &r.nDropRate4, &r.nDropRate5,
                              &r.nDropRate6, &r.nDropRate7, &r.nDropRate8, &r.nDropRate9, &r.nDropRate10})
            *rate = 100;
        t.aStMemberItemMagicAttribData.push_back(r);
    };
    // Three rows have position 1 and three position 0, so either position has attributes to choose
    // from.
    row(1, magic_lifemax_v, 10, 30);
    row(1, magic_strength_v, 1, 5);
    row(1, magic_fireres_p, 2, 8);
    row(0, magic_manamax_v, 10, 30);
    row(0, magic_dexterity_v, 1, 5);
    row(0, magic_lucky_v, 1, 3);
    return t;
}

// One description per attribute id; the ones the demo's items and skills show say what they
// are, the rest a plain number.
MDD::ST_MagicDescData MagicDesc() {
    MDD::ST_MagicDescData t;
    // The attribute id is the row index, and the + 1 gives the last id a row too. Ids above
    // magic_pass_new_end have no place here and must not be added to the list below.
    t.aStMemberMagicDescData.resize(magic_pass_new_end + 1);
    // The general text goes in first and the named ones then replace it; the other way round it
    // would wipe them out. An attribute newly used by an item or skill works without an entry
    // below but shows only this text.
    for (auto& r : t.aStMemberMagicDescData) r.strDesc = T::Tcvn3("Thuộc tính: #d1+");
    const std::pair<int32_t, std::string_view> named[] = {
        {magic_weapondamagemin_v, "Sát thương tối thiểu: #d1+"},
        {magic_weapondamagemax_v, "Sát thương tối đa: #d1+"},
        {magic_armordefense_v, "Phòng thủ: #d1+"},
        {magic_durability_v, "Độ bền: #d1+"},
        {magic_requirelevel, "Cấp yêu cầu: #d1+"},
        {magic_firedamage_v, "Hỏa sát: #d1+"},
        {magic_colddamage_v, "Băng sát: #d1+"},
        {magic_physicsdamage_v, "Ngoại công: #d1+"},
        {magic_lifemax_v, "Sinh lực tối đa: #d1+"},
        {magic_manamax_v, "Nội lực tối đa: #d1+"},
        {magic_strength_v, "Sức mạnh: #d1+"},
        {magic_dexterity_v, "Thân pháp: #d1+"},
        {magic_fireres_p, "Kháng hỏa: #d1+%"},
        {magic_lucky_v, "May mắn: #d1+"},
        {magic_adddefense_v, "Phòng thủ thêm: #d1+"},
        {magic_lifepotion_v, "Hồi sinh lực: #d1+"},
        {magic_manapotion_v, "Hồi nội lực: #d1+"},
    };
    // The index is not checked, so each id in the list has to be below the size set above.
    for (const auto& [id, desc] : named) t.aStMemberMagicDescData[static_cast<size_t>(id)].strDesc = T::Tcvn3(desc);
    return t;
}

MDD::ST_MemberMagicAttribChildData Attrib(int32_t type, int32_t v0, int32_t v1 = 0, int32_t v2 = 0) {
    MDD::ST_MemberMagicAttribChildData a;
    a.nAttribType = type;
    a.nValue0 = v0;
    a.nValue1 = v1;
    a.nValue2 = v2;
    return a;
}

// Two missile skills, an aura and the claw, which is a missile skill with changes. Each names its
// missile by id, so Missiles() must hold a row for it.
MDD::ST_SkillData Skills() {
    MDD::ST_SkillData t;
    // A missile skill whose levels hit harder and cost more.
    auto missiles = [&](int32_t id, std::string_view name, std::string_view icon, int32_t missle, int32_t action,
                        int32_t damage, int32_t radius, int32_t maxLevel) {
        MDD::ST_MemberSkillsData s;
        s.strName = T::Tcvn3(name);
        s.nId = id;
        s.nMaxSkillLevel = maxLevel;
        s.strSkillIcon = std::string(icon);
        s.nSkillStyle = SkillDef::SKILL_SS_Missles;
        s.nCharActionId = action;
        s.nClientSend = 1;
        s.nTargetEnemy = 1;
        s.nRelation = relation_enemy;
        s.nBaseSkill = 1;
        s.nIsSkillMagic = 1;
        s.nChildSkillId = missle;
        s.nChildSkillLevel = 1;
        s.nAttackRadius = radius;
        s.strSkillDesc = T::Tcvn3("Phóng ra một luồng chân khí về phía kẻ địch.");
        // One record per level, in ascending order, so level n is at index n - 1. Level 1 costs 5
        // mana and has the damage values 30 and 40; level 5 would cost 9 and have 70 and 80.
        for (int32_t level = 1; level <= maxLevel; ++level) {
            MDD::ST_MemberChildDataByLevel b;
            b.nLevel = level;
            b.nCost = 4 + level;
            b.nSkillCostType = attrib_mana;
            b.nMinTimePerCast = 12;
            b.nMinTimePerCastHorse = 12;
            b.nChildSkillNum = 1;
            b.nMisslesForm = SkillDef::SKILL_MF_Line;
            b.nEventSkillLevel = level;
            b.aMmacdDamageAttribs = {Attrib(damage, 20 + 10 * level, 30 + 10 * level)};
            s.aStMemberChildDataByLevel.push_back(b);
        }
        return s;
    };
    MDD::ST_MemberSkillsData fire = missiles(DemoIds::SKILL_FIREBALL, "Hỏa cầu", "VoCongHoa", DemoIds::MISSLE_FIREBALL,
                                             cdo_magic, magic_firedamage_v, 400, DemoIds::SKILL_FIREBALL_LEVELS);
    // Set after the shared builder has run, because only the fireball has a pre-cast effect; the
    // other skills leave the field at its default.
    fire.strPreCastEffectFile = std::string(DemoIds::EFFECT_PRECAST);
    t.aStMemberSkillsData.push_back(fire);
    t.aStMemberSkillsData.push_back(missiles(DemoIds::SKILL_ICE, "Băng tiễn", "VoCongThuy", DemoIds::MISSLE_ICE,
                                             cdo_attack, magic_colddamage_v, 320, DemoIds::SKILL_ICE_LEVELS));

    // Written out by hand since it shares little with the missile skills: it targets the caster,
    // launches no missile, and its levels carry state attributes instead of damage and set no
    // cost.
    MDD::ST_MemberSkillsData aura;
    aura.strName = T::Tcvn3("Hộ thể");
    aura.nId = DemoIds::SKILL_AURA;
    aura.nMaxSkillLevel = DemoIds::SKILL_AURA_LEVELS;
    aura.strSkillIcon = "VoCongHaoQuang";
    aura.nSkillStyle = SkillDef::SKILL_SS_PassivityNpcState;
    aura.nCharActionId = cdo_magic;
    aura.nIsAura = 1;
    aura.nTargetSelf = 1;
    aura.nRelation = relation_self;
    // Ties the skill to the state effect whose picture StateMagic() describes.
    aura.nStateSpecialId = DemoIds::STATE_AURA;
    aura.strSkillDesc = T::Tcvn3("Chân khí hộ thân, tăng phòng thủ.");
    for (int32_t level = 1; level <= DemoIds::SKILL_AURA_LEVELS; ++level) {
        MDD::ST_MemberChildDataByLevel b;
        b.nLevel = level;
        // The defence grows by 5 with each level, so level 3 gives 15. The third value, 18 * 60 =
        // 1080, is the same at every level.
        b.aMmacdStateAttribs = {Attrib(magic_adddefense_v, 5 * level, 0, 18 * 60)};
        aura.aStMemberChildDataByLevel.push_back(b);
    }
    t.aStMemberSkillsData.push_back(aura);

    MDD::ST_MemberSkillsData claw = missiles(DemoIds::SKILL_CLAW, "Hổ trảo", "HoTrao", DemoIds::MISSLE_CLAW, cdo_attack,
                                             magic_physicsdamage_v, 120, DemoIds::SKILL_CLAW_LEVELS);
    // Changes the level 1 record alone, and needs SKILL_CLAW_LEVELS to be at least 1 for it to
    // exist. Any higher level would keep the line form from the shared builder.
    claw.aStMemberChildDataByLevel[0].nMisslesForm = SkillDef::SKILL_MF_AtTarget;
    t.aStMemberSkillsData.push_back(claw);
    return t;
}

MDD::ST_MissleData Missiles() {
    MDD::ST_MissleData t;
    // Collision, direction count and frame count are the same for all missiles; a row chooses only
    // its movement, speed, life and the two effects.
    auto row = [&](int32_t id, int32_t kind, int32_t speed, int32_t life, std::string_view fly, std::string_view hit) {
        MDD::ST_MemberMissleData m;
        m.nMissleId = id;
        m.nLifeTime = life;
        m.nSpeed = speed;
        m.nCollideRange = 1;
        m.nCollideVanish = 1;
        m.nMoveKind = kind;
        m.strFlyAnimFileName = std::string(fly);
        m.nFlyAnimTotalFrame = DemoIds::EFFECT_FRAMES;
        m.nFlyAnimDir = 1;
        m.nFlyAnimInterval = 2;
        m.strCollisionAnimFileName = std::string(hit);
        m.nCollisionAnimTotalFrame = DemoIds::EFFECT_FRAMES;
        m.nCollisionAnimDir = 1;
        m.nCollisionAnimInterval = 3;
        m.nLoopAnim = 1;
        t.aStMemberMissleData.push_back(m);
    };
    row(DemoIds::MISSLE_FIREBALL, SkillDef::MISSLE_MMK_Line, 24, 24, DemoIds::EFFECT_FIREBALL,
        DemoIds::EFFECT_FIREBALL_HIT);
    row(DemoIds::MISSLE_ICE, SkillDef::MISSLE_MMK_Line, 32, 16, DemoIds::EFFECT_ICE, DemoIds::EFFECT_ICE_HIT);
    // The claw stands still: its move kind is Stand and its speed 0, so it lasts out its 8 units
    // of life where it appears. One effect serves both as its flight and as its hit.
    row(DemoIds::MISSLE_CLAW, SkillDef::MISSLE_MMK_Stand, 0, 8, DemoIds::EFFECT_CLAW, DemoIds::EFFECT_CLAW);
    return t;
}

// One row per entry of DemoMap::All(), so a map added there appears here by itself. The file name
// is copied unchanged because bundle and scene names are completed from it; only the shown name is
// converted.
MDD::ST_MapData Maps() {
    MDD::ST_MapData t;
    for (const DemoMap& m : DemoMap::All()) {
        MDD::ST_MemberMapData r;
        r.nId = m.nId;
        r.strFile = std::string(m.strFile);
        r.strName = T::Tcvn3(m.strName);
        t.aStMemberMapData.push_back(r);
    }
    return t;
}

MDD::ST_StateMagic StateMagic() {
    MDD::ST_StateMagic t;
    MDD::ST_MemberStateMagic r;
    r.nType = 2;
    r.nTotalFrame = DemoIds::EFFECT_FRAMES;
    r.nTotalDir = 1;
    r.nInterVal = 3;
    r.strName = std::string(DemoIds::EFFECT_AURA);
    t.aStMemberStateMagic.push_back(r);
    return t;
}

MDD::ST_MainPlayerLevelExpData LevelExp() {
    MDD::ST_MainPlayerLevelExpData t;
    // The row carries no level number, so its position stands for it: row 0 is level 1. The need
    // grows with the square of the level, from 100 at level 1 to 40000 at level 20.
    for (int32_t level = 1; level <= 20; ++level) {
        MDD::ST_MemberMainPlayerLevelExpData r;
        r.nLevelExp = 100 * level * level;
        t.aStMemberMainPlayerLevelExpData.push_back(r);
    }
    return t;
}

MDD::ST_MainPlayerLevelAddData LevelAdd() {
    MDD::ST_MainPlayerLevelAddData t;
    // Rows carry no series number either, so they must be added in the order of the series values,
    // from 0 up to series_num - 1.
    for (int32_t series = 0; series < series_num; ++series) {
        MDD::ST_MemberMainPlayerLevelAddData r;
        r.nLifePerLevel = 10;
        r.nStaminaPerLevel = 5;
        r.nManaPerLevel = 8;
        // Earth gets 5 life per vitality where the others get 4, and water, two lines on, gets 4
        // mana per energy instead of 3.
        r.nLifePerVitality = 4 + (series == series_earth ? 1 : 0);
        r.nStaminaPerVitality = 2;
        r.nManaPerEnergy = 3 + (series == series_water ? 1 : 0);
        // Each series has exactly one resistance at 60 and the other four at 40: fire against
        // fire, water against cold, wood against poison, metal against light and earth against
        // physics.
        r.nFireResistPerLevel = series == series_fire ? 60 : 40;
        r.nColdResistPerLevel = series == series_water ? 60 : 40;
        r.nPoisonResistPerLevel = series == series_wood ? 60 : 40;
        r.nLightResistPerLevel = series == series_metal ? 60 : 40;
        r.nPhysicsResistPerLevel = series == series_earth ? 60 : 40;
        t.aStMemberMainPlayerLevelAddData.push_back(r);
    }
    return t;
}

// Money and dropped items lie a short while, so that a picked-up drop is soon gone from the
// ground as well; the campfire never goes out.
MDD::ST_ObjDropData ObjDrops() {
    MDD::ST_ObjDropData t;
    // An object's row is its id - 1, so the three ids must be exactly 1 to 3. Sizing the table
    // before taking the references matters, since a later resize could move the rows and leave
    // money, item and fire dangling.
    t.aStMemberObjDropData.resize(3);
    auto& money = t.aStMemberObjDropData[DemoIds::OBJ_MONEY - 1];
    money.nDataID = DemoIds::OBJ_MONEY;
    money.nKind = Obj_Kind_Money;
    money.nLifeTime = 36;
    money.strName = T::Tcvn3("Tiền");
    money.strImageName = std::string(DemoIds::SHEET_MONEY);
    money.nTotalFrame = 4;
    money.nTotalDir = 1;
    money.uInterval = 12;
    auto& item = t.aStMemberObjDropData[DemoIds::OBJ_ITEM - 1];
    item.nDataID = DemoIds::OBJ_ITEM;
    item.nKind = Obj_Kind_Item;
    item.nLifeTime = 36;
    item.strName = T::Tcvn3("Vật phẩm");
    item.strImageName = std::string(DemoIds::SHEET_ITEM);
    item.nTotalFrame = 1;
    item.nTotalDir = 1;
    item.uInterval = 1;
    // Unlike the other two, an item has a second picture with its own frame count and interval for
    // the drop itself: 6 frames, after which the resting picture needs just one.
    item.strImageDropName = std::string(DemoIds::SHEET_ITEM_DROP);
    item.nDropTotalFrame = 6;
    item.nDropTotalDir = 1;
    item.uDropInterval = 12;
    auto& fire = t.aStMemberObjDropData[DemoIds::OBJ_CAMPFIRE - 1];
    fire.nDataID = DemoIds::OBJ_CAMPFIRE;
    // No nLifeTime is set for the campfire, which leaves the default in place, where money and
    // items get 36.
    fire.nKind = Obj_Kind_MapObj;
    fire.strName = T::Tcvn3("Lửa trại");
    fire.strImageName = std::string(DemoIds::SHEET_CAMPFIRE);
    fire.nTotalFrame = 4;
    fire.nTotalDir = 1;
    fire.uInterval = 8;
    return t;
}

// Counts the one array a table's root record holds, from the same field list that writes it.
struct RowCounter {
    size_t uRows = 0;
    // Called by the record's Fields() once per field. A field counts as an array if it has size()
    // and a value_type; numbers have neither and are passed over. If a record had several arrays,
    // the last one would set the count.
    template <class F> void operator()(std::string_view, F& field) {
        if constexpr (requires {
                          field.size();
                          typename F::value_type;
                      }) {
            // std::string also has size() and a value_type, so without this test a text field
            // would be counted by its length.
            if constexpr (!std::is_same_v<F, std::string>) uRows = field.size();
        }
    }
};

struct ST_Made {
    std::string strJson;
    size_t uRows;
};

// Counts the root level only: for SpecialAction() the result is 2, the two sexes, however many
// actions lie below them, and for SpecialEquip() it is the 11 layers.
template <class R> ST_Made Made(R record) {
    RowCounter counter;
    record.Fields(counter);
    return {RecordJsonWriter::Write(record), counter.uRows};
}

// The case numbers are the catalogue's nStep values, not a numbering of this code's own, so they
// must follow the catalogue. A builder moved to another number may also need a change in
// BundleOf(), which sorts by the same numbers.
ST_Made TableText(int step) {
    switch (step) {
        case 1:
            return Made(NormalSettings());
        case 2:
            return Made(SpecialAction());
        case 3:
            return Made(SpecialLayer());
        case 4:
            return Made(TownPortal());
        case 5:
            return Made(QuestKey());
        case 6:
            return Made(Potions());
        case 7:
            // The image name is passed in because DemoItems holds none. The equipment cases differ
            // only in kind and image, and the kind brings the detail type along.
            return Made(Equipment(DemoItems::kind_amulet, "DayChuyen"));
        case 8:
            return Made(Equipment(DemoItems::kind_armor, "ChienBao"));
        case 9:
            return Made(Equipment(DemoItems::kind_belt, "DaiLung"));
        case 10:
            return Made(Equipment(DemoItems::kind_boots, "GiayCo"));
        case 11:
            return Made(Equipment(DemoItems::kind_cuff, "HoUyen"));
        case 12:
            return Made(Equipment(DemoItems::kind_helm, "NonLa"));
        case 13:
            return Made(Equipment(DemoItems::kind_horse, "NguaO"));
        case 14:
            return Made(Equipment(DemoItems::kind_sword, "TruongKiem"));
        case 15:
            return Made(Equipment(DemoItems::kind_pendant, "NgocBoi"));
        case 16:
            return Made(Equipment(DemoItems::kind_bow, "CungGo"));
        case 17:
            return Made(Equipment(DemoItems::kind_ring, "NhanDong"));
        case 18:
            return Made(MagicAttrib());
        case 19:
            return Made(MagicDesc());
        case 20:
            return Made(Skills());
        case 21:
            return Made(Missiles());
        case 22:
            return Made(Maps());
        case 23:
            return Made(StateMagic());
        case 24:
            return Made(LevelExp());
        case 25:
            return Made(LevelAdd());
        case 26:
            return Made(SpecialEquip());
        case 27:
            return Made(ObjDrops());
        default:
            // A step without a builder still yields a valid, empty JSON object with 0 rows, so the
            // result keeps one entry for every catalogue step.
            return {"{}", 0};
    }
}

// Tests run from top to bottom and rely on it: after the first, step is 4 to 25, and after the
// second 20 to 25. Of these, 20, 21 and 23 are skills, missiles and states, which leaves maps (22)
// and the two level tables (24 and 25) for the world bundle.
std::string_view BundleOf(int step) {
    if (step <= 3 || step >= 26) return BUNDLE_NPC;
    if (step <= 19) return BUNDLE_ITEM;
    if (step == 20 || step == 21 || step == 23) return BUNDLE_SKILL;
    return BUNDLE_WORLD;
}

}  // namespace

std::vector<DemoTables::ST_Table> DemoTables::Tables() {
    std::vector<ST_Table> out;
    for (const GameTableCatalogue::ST_Step& step : GameTableCatalogue::Steps()) {
        ST_Made made = TableText(step.nStep);
        // Moving the JSON text avoids copying a whole table. The row count is a separate member,
        // so it can still be read after the move.
        out.push_back({step.strAssetPath, BundleOf(step.nStep), std::move(made.strJson), made.uRows});
    }
    return out;
}

// Must name each bundle BundleOf() can return; a table assigned to a bundle left out here would
// belong to one this list does not mention.
std::vector<std::string_view> DemoTables::Bundles() { return {BUNDLE_NPC, BUNDLE_ITEM, BUNDLE_SKILL, BUNDLE_WORLD}; }

}  // namespace demo
