/*
 * Checks what each table record hands to a field visitor. Signature creates a record, sends a
 * KeyLister through its Fields method and returns one string of key:kind pairs, which the tests
 * compare with a list written out by hand. Kind turns the static type of a field into its short
 * tag, so spelling, order and type are settled by a single string comparison. No table file is
 * read and no field value is looked at, so the result depends on the record declarations alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/MainDataDef.h"

using MDD = MainDataDef;

// The binding is only as right as each record's field list: a misspelt key, a key bound to
// the wrong type, a lost key or a swapped pair would load silently as zeros. These are the
// key lists the table files use, in their order, with the type of each value
// (i int, u uint, f float, s text, ai array of int, ar array of records).

namespace {

// Chooses the tag at compile time by exact type, so int32_t and uint32_t stay apart although both
// hold 32-bit numbers. Whatever matches none of the listed types falls through to "ar": a vector
// of records does, but so would a bool, a 64-bit integer or a const-qualified int32_t. A field of
// a new scalar type therefore needs its own branch here before its tag means anything.
template <class F> constexpr const char* Kind() {
    if constexpr (std::is_same_v<F, int32_t>) return "i";
    else if constexpr (std::is_same_v<F, uint32_t>) return "u";
    else if constexpr (std::is_same_v<F, float>) return "f";
    else if constexpr (std::is_same_v<F, std::string>) return "s";
    else if constexpr (std::is_same_v<F, std::vector<int32_t>>) return "ai";
    else return "ar";
}

// Stands in for the visitor that would normally fill a record. Fields calls it once per field with
// the key and a reference to the member, and it writes down the key and the member's type rather
// than storing a value. The calls arrive in the order Fields makes them, and that order is what
// the finished string shows.
struct KeyLister {
    std::string out;
    // The member is left unnamed because only its type matters: F is deduced from it, and its
    // value is never read. A record whose numbers were never initialised is therefore fine here.
    template <class F> void operator()(std::string_view key, F&) {
        // The space goes in front of each pair except the first, so the string has no blank at
        // either end. For example, nW as int32_t and then fPx as float give "nW:i", then "nW:i
        // fPx:f".
        if (!out.empty()) out += ' ';
        out.append(key);
        out += ':';
        out += Kind<F>();
    }
};

// T must be default-constructible and its Fields must accept a generic visitor. The result covers
// one level only: a vector of records adds its own key and "ar", and the keys of its elements do
// not appear, because the fresh record is not walked any deeper.
template <class T> std::string Signature() {
    T record;
    KeyLister lister;
    // The lister collects into its own string, so Fields has to work on this very object. With a
    // copy, out would still be empty on the next line.
    record.Fields(lister);
    return lister.out;
}

// One comparison: got is built from the record at run time, want is the expected text, and name
// only labels a failure. Both are std::string, so == compares the characters and not pointers.
struct Case {
    const char* name;
    std::string got;
    std::string want;
};

}  // namespace

// Records that stand for a table row or for a small group of values inside one. Adding, renaming,
// moving or retyping a field in Fields makes its case fail until the text here is changed at the
// same position. For instance, uInterval in ST_MemberObjDropData is expected as "u", so turning
// the member into an int32_t would yield "uInterval:i" and a mismatch.
TEST(GameTableRecordKeys, RowRecordsUseTheTableKeysInOrder) {
    // The compiler joins neighbouring literals without adding anything, so each piece that is
    // continued on the next line must end with its own space. Without it, two pairs would run
    // together, as in "nStandFrame:inAttackFrame:i".
    const Case cases[] = {
        {"ST_MemberNpcNormalSettingsData", Signature<MDD::ST_MemberNpcNormalSettingsData>(),
         "strNpcResType:s nDeathFrame:i nWalkFrame:i nRunFrame:i nHurtFrame:i nStandFrame:i "
         "nAttackFrame:i nCastFrame:i nWalkSpeed:i nRunSpeed:i nStature:i nTypeNpc:i"},
        {"ST_NpcResLayerFrameData", Signature<MDD::ST_NpcResLayerFrameData>(), "fTime:f aLayer:ai"},
        {"ST_MemberMapData", Signature<MDD::ST_MemberMapData>(), "nId:i strFile:s strMusic:s strName:s"},
        {"ST_MemberStateMagic", Signature<MDD::ST_MemberStateMagic>(),
         "nType:i nPlayType:i nBackStart:i nBackEnd:i nTotalFrame:i nTotalDir:i nInterVal:i "
         "strName:s"},
        {"ST_MemberMainPlayerLevelAddData", Signature<MDD::ST_MemberMainPlayerLevelAddData>(),
         "nLifePerLevel:i nStaminaPerLevel:i nManaPerLevel:i nLifePerVitality:i "
         "nStaminaPerVitality:i nManaPerEnergy:i nLeadExpShare:i nFireResistPerLevel:i "
         "nColdResistPerLevel:i nPoisonResistPerLevel:i nLightResistPerLevel:i "
         "nPhysicsResistPerLevel:i"},
        {"ST_MemberObjDropData", Signature<MDD::ST_MemberObjDropData>(),
         "nDataID:i nKind:i nLayer:i nHeight:i nLifeTime:i strName:s strSoundName:s "
         "strImageName:s nTotalFrame:i nTotalDir:i nCurFrame:i nCurDir:i uInterval:u nCgXpos:i "
         "nCgYpos:i strImageDropName:s nDropTotalFrame:i nDropTotalDir:i nDropCurFrame:i "
         "nDropCurDir:i uDropInterval:u nDropCgXpos:i nDropCgYpos:i nBar0:i nBar1:i nBar2:i "
         "nBar3:i nBar4:i nBar5:i nBar6:i nBar7:i nBar8:i nBar9:i nBar10:i nBar11:i nBar12:i "
         "nBar13:i nBar14:i nDrawFlag:i"},
        {"ST_MemberItemTownPortalData", Signature<MDD::ST_MemberItemTownPortalData>(),
         "strName:s nItemGenre:i strImageName:s nPrice:i strIntro:s"},
        {"ST_MemberItemQuestData", Signature<MDD::ST_MemberItemQuestData>(),
         "strName:s nItemGenre:i nDetailType:i strImageName:s strIntro:s nStack:i nLevel:i "
         "nPrice:i"},
        {"ST_MemberItemMedicineData", Signature<MDD::ST_MemberItemMedicineData>(),
         "strName:s nItemGenre:i nDetailType:i nParticularType:i strImageName:s strIntro:s "
         "nSeries:i nPrice:i nLevel:i nStack:i nA0Attrib:i nA0Value:i nA0Time:i nA1Attrib:i "
         "nA1Value:i nA1Time:i"},
        {"ST_MemberMagicDescData", Signature<MDD::ST_MemberMagicDescData>(), "strName:s strDesc:s"},
        {"ST_MemberSkillsData", Signature<MDD::ST_MemberSkillsData>(),
         "strName:s nId:i nMaxSkillLevel:i strSkillIcon:s strPreCastEffectFile:s "
         "strManPreCastSoundFile:s strFMPreCastSoundFile:s nLRSkillInfo:i nReqLevel:i "
         "nCharClass:i nSkillStyle:i nClientSend:i nInteruptTypeWhenMove:i nHeelAtParent:i "
         "nCharActionId:i nWaitTime:i nIsAura:i nIsMelee:i nUseAttackRate:i nTargetOnly:i "
         "nTargetEnemy:i nTargetAlly:i nTargetObj:i nTargetSelf:i nRelation:i nBaseSkill:i "
         "nByMissle:i nIsPhysical:i nIsSkillPhysical:i nIsSkillMagic:i nChildSkillId:i "
         "nChildSkillLevel:i nFlyingEvent:i nStartEvent:i nCollideEvent:i nVanishedEvent:i "
         "nFlySkillId:i nFlyEventTime:i nStartSkillId:i nVanishedSkillId:i nCollideSkillId:i "
         "nMisslesGenerateStyle:i nMisslesGenerateData:i nMaxShadowNum:i nNeedShadow:i "
         "nAttackRadius:i nStateSpecialId:i nEquiptLimited:i nHorseLimited:i nDoHurt:i nHurtT:i "
         "aStMemberChildDataByLevel:ar strSkillDesc:s"},
        {"ST_MemberChildDataByLevel", Signature<MDD::ST_MemberChildDataByLevel>(),
         "nLevel:i aMmacdMissleAttribs:ar nCost:i nSkillCostType:i nMinTimePerCast:i "
         "nMinTimePerCastHorse:i nChildSkillNum:i nMisslesForm:i nValue1:i nValue2:i "
         "nEventSkillLevel:i aMmacdDamageAttribs:ar aMmacdImmediateAttribs:ar "
         "aMmacdStateAttribs:ar aMasdcdAddSkillsDame:ar nAddSkillMisslesRun:i"},
        {"ST_MemberMissleData", Signature<MDD::ST_MemberMissleData>(),
         "nMissleId:i nHeight:i nLifeTime:i nSpeed:i nCollideRange:i nCollideVanish:i "
         "nCollideFriend:i nCanSlow:i nRangeDamage:i nDamageRange:i nMoveKind:i nFollowKind:i "
         "nZAcceleration:i nHeightSpeed:i nParam1:i nParam2:i nParam3:i nAutoExplode:i "
         "nDamageInterval:i nMultiShow:i strFlyAnimFileName:s strFlySndFileName:s "
         "nFlyAnimTotalFrame:i nFlyAnimDir:i nFlyAnimInterval:i strCollisionAnimFileName:s "
         "strCollisionSndFileName:s nCollisionAnimTotalFrame:i nCollisionAnimDir:i "
         "nCollisionAnimInterval:i nLoopAnim:i nSubLoop:i nSubStart:i nSubStop:i "
         "nFollowNpcWhenCollid:i"},
        {"ST_MemberItemEquipmentData", Signature<MDD::ST_MemberItemEquipmentData>(),
         "strName:s nItemGenre:i nDetailType:i nParticularType:i strImageName:s strIntro:s "
         "nSeries:i nPrice:i nLevel:i nStack:i nPB0Type:i nPB0RMin:i nPB0RMax:i nPB1Type:i "
         "nPB1RMin:i nPB1RMax:i nPB2Type:i nPB2RMin:i nPB2RMax:i nPB3Type:i nPB3RMin:i nPB3RMax:i "
         "nPB4Type:i nPB4RMin:i nPB4RMax:i nPB5Type:i nPB5RMin:i nPB5RMax:i nPB6Type:i nPB6RMin:i "
         "nPB6RMax:i nPR0Type:i nPR0Para:i nPR1Type:i nPR1Para:i nPR2Type:i nPR2Para:i nPR3Type:i "
         "nPR3Para:i nPR4Type:i nPR4Para:i nPR5Type:i nPR5Para:i nItemType:i nItemGroup:i "
         "nItemLevel:i nItemSeries:i nPG0Type:i nPG0RMin:i nPG0RMax:i nPG1Type:i nPG1RMin:i "
         "nPG1RMax:i nPG2Type:i nPG2RMin:i nPG2RMax:i nPG3Type:i nPG3RMin:i nPG3RMax:i nPG4Type:i "
         "nPG4RMin:i nPG4RMax:i nPG5Type:i nPG5RMin:i nPG5RMax:i"},
        {"ST_MemberItemMagicAttribData", Signature<MDD::ST_MemberItemMagicAttribData>(),
         "nPos:i nClass:i nLevel:i nMAPropKind:i nMAR0Min:i nMAR0Max:i nMAR1Min:i nMAR1Max:i "
         "nMAR2Min:i nMAR2Max:i nDropRate0:i nDropRate1:i nDropRate2:i nDropRate3:i nDropRate4:i "
         "nDropRate5:i nDropRate6:i nDropRate7:i nDropRate8:i nDropRate9:i nDropRate10:i"},
        {"ST_MemberMainPlayerLevelExpData", Signature<MDD::ST_MemberMainPlayerLevelExpData>(),
         "nLevelExp:i nLevelExp1:i nLevelExp2:i nLevelExp3:i nLevelExp4:i nLevelExp5:i"},
        {"ST_MemberMagicAttribChildData", Signature<MDD::ST_MemberMagicAttribChildData>(),
         "nAttribType:i nValue0:i nValue1:i nValue2:i"},
        {"ST_MemberAddSkillDameChildData", Signature<MDD::ST_MemberAddSkillDameChildData>(), "nValue0:i nValue1:i"},
        {"ST_NpcResEquipPathData", Signature<MDD::ST_NpcResEquipPathData>(), "strManFile:s strWomanFile:s"},
        {"ST_LoginData", Signature<MDD::ST_LoginData>(), "strAccount:s strPasswordMD5:s"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each
    // record that differs, by name.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// Records that mostly hold a single list, checked level by level. Since "ar" does not say which
// record a list contains, each level of a nested table gets a case of its own: ST_NpcResActionData
// leads through the sex, horse and weapon records down to aClientDoing, whose "ai" shows that the
// chain ends in plain integers. A new level in such a chain needs a new case, as the cases above
// it would not show its keys.
TEST(GameTableRecordKeys, RootAndNestedRecords) {
    // The key is spelled in full even where it only repeats the record's name with another prefix.
    // Deriving it from the name would lose the exceptions, such as aStMemberStateMagic, which has
    // no "Data" at its end.
    const Case cases[] = {
        {"ST_NpcNormalSettingsData", Signature<MDD::ST_NpcNormalSettingsData>(), "aStMemberNpcNormalSettingsData:ar"},
        {"ST_NpcResActionData", Signature<MDD::ST_NpcResActionData>(), "aNpcResActionSexData:ar"},
        {"ST_NpcResActionSexData", Signature<MDD::ST_NpcResActionSexData>(), "aNpcResActionHorseData:ar"},
        {"ST_NpcResActionHorseData", Signature<MDD::ST_NpcResActionHorseData>(), "aNpcResActionWeaponEquipData:ar"},
        {"ST_NpcResActionWeaponEquipData", Signature<MDD::ST_NpcResActionWeaponEquipData>(), "aClientDoing:ai"},
        {"ST_NpcResLayerData", Signature<MDD::ST_NpcResLayerData>(), "aNpcResLayerSexData:ar"},
        {"ST_NpcResLayerSexData", Signature<MDD::ST_NpcResLayerSexData>(), "aNpcResLayerActionData:ar"},
        {"ST_NpcResLayerActionData", Signature<MDD::ST_NpcResLayerActionData>(), "aNpcResLayerDirData:ar"},
        {"ST_NpcResLayerDirData", Signature<MDD::ST_NpcResLayerDirData>(), "aNpcResLayerFrameData:ar"},
        {"ST_ItemTownPortalData", Signature<MDD::ST_ItemTownPortalData>(), "aStMemberItemTownPortalData:ar"},
        {"ST_ItemQuestData", Signature<MDD::ST_ItemQuestData>(), "aStMemberItemQuestData:ar"},
        {"ST_ItemMedicineData", Signature<MDD::ST_ItemMedicineData>(), "aStMemberItemMedicineData:ar"},
        {"ST_ItemEquipmentData", Signature<MDD::ST_ItemEquipmentData>(), "aStMemberItemEquipmentData:ar"},
        {"ST_ItemMagicAttribData", Signature<MDD::ST_ItemMagicAttribData>(), "aStMemberItemMagicAttribData:ar"},
        {"ST_MagicDescData", Signature<MDD::ST_MagicDescData>(), "aStMemberMagicDescData:ar"},
        {"ST_SkillData", Signature<MDD::ST_SkillData>(), "aStMemberSkillsData:ar"},
        {"ST_MissleData", Signature<MDD::ST_MissleData>(), "aStMemberMissleData:ar"},
        {"ST_MapData", Signature<MDD::ST_MapData>(), "aStMemberMapData:ar"},
        {"ST_StateMagic", Signature<MDD::ST_StateMagic>(), "aStMemberStateMagic:ar"},
        {"ST_MainPlayerLevelExpData", Signature<MDD::ST_MainPlayerLevelExpData>(),
         "aStMemberMainPlayerLevelExpData:ar"},
        {"ST_MainPlayerLevelAddData", Signature<MDD::ST_MainPlayerLevelAddData>(),
         "aStMemberMainPlayerLevelAddData:ar"},
        {"ST_NpcResSpecialEquipData", Signature<MDD::ST_NpcResSpecialEquipData>(), "aNpcResEquipData:ar"},
        {"ST_NpcResEquipData", Signature<MDD::ST_NpcResEquipData>(), "aNpcResEquipPathData:ar"},
        {"ST_ObjDropData", Signature<MDD::ST_ObjDropData>(), "aStMemberObjDropData:ar"},
        {"ST_NpcResSpecialEquipTextureData", Signature<MDD::ST_NpcResSpecialEquipTextureData>(),
         "nWidth:i nHeight:i aStNpcResSpecialEquipActionTextureData:ar"},
        {"ST_NpcResSpecialEquipActionTextureData", Signature<MDD::ST_NpcResSpecialEquipActionTextureData>(),
         "nNumDir:i aStNpcResSpecialEquipActionFrameTextureData:ar"},
        {"ST_NpcResSpecialEquipActionFrameTextureData", Signature<MDD::ST_NpcResSpecialEquipActionFrameTextureData>(),
         "nX:i nY:i nW:i nH:i fPx:f fPy:f"},
    };
    // Both strings are printed on a failure, and the name tells which record to open, which helps
    // here because many of these signatures differ by only a word.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}
