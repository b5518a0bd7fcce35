#pragma once

#include "data/MainDataDef.h"

// The game tables the data hub keeps, in load order: the root record of each, holding its
// one row array, plus the built special-equipment table. The data hub exposes these as its
// own public fields (it derives from this), and every reader uses them in place, read-only,
// once the table load has completed. Each is empty until the loader has run.
class GameTables {
public:
    MainDataDef::ST_NpcNormalSettingsData m_stNpcNormalSettingsData;
    MainDataDef::ST_NpcResActionData m_stNpcResActionData;
    MainDataDef::ST_NpcResLayerData m_stNpcResLayerData;
    MainDataDef::ST_ItemTownPortalData m_stItemTownPortalData;
    MainDataDef::ST_ItemQuestData m_stItemQuestKeyData;
    MainDataDef::ST_ItemMedicineData m_stItemPotionData;
    MainDataDef::ST_ItemEquipmentData m_stItemAmuletData;
    MainDataDef::ST_ItemEquipmentData m_stItemArmorData;
    MainDataDef::ST_ItemEquipmentData m_stItemBeltData;
    MainDataDef::ST_ItemEquipmentData m_stItemBootData;
    MainDataDef::ST_ItemEquipmentData m_stItemCuffData;
    MainDataDef::ST_ItemEquipmentData m_stItemHelmData;
    MainDataDef::ST_ItemEquipmentData m_stItemHorseData;
    MainDataDef::ST_ItemEquipmentData m_stItemMeleeWeaponData;
    MainDataDef::ST_ItemEquipmentData m_stItemPendantData;
    MainDataDef::ST_ItemEquipmentData m_stItemRangeWeaponData;
    MainDataDef::ST_ItemEquipmentData m_stItemRingData;
    MainDataDef::ST_ItemMagicAttribData m_stItemMagicAttribData;
    MainDataDef::ST_MagicDescData m_stMagicDescData;
    MainDataDef::ST_MapData m_stMapData;
    MainDataDef::ST_StateMagic m_stStateMagic;
    MainDataDef::ST_MainPlayerLevelExpData m_stMainPlayerLevelExpData;
    MainDataDef::ST_MainPlayerLevelAddData m_stMainPlayerLevelAddData;
    MainDataDef::ST_NpcResSpecialEquipDataFullLoad m_stNpcResSpecialEquipDataFullLoad;
    MainDataDef::ST_ObjDropData m_stObjDropData;
};

// What the loader holds for the length of one run and does not keep: the skill and missile
// rows until the hand-over, and the special-equipment file pairs until the build.
struct ST_GameTableLoaderRows {
    MainDataDef::ST_SkillData stSkillData;
    MainDataDef::ST_MissleData stMissleData;
    MainDataDef::ST_NpcResSpecialEquipData stNpcResSpecialEquipData;
};
