/*
 * Supplies the data hub with its fixed paths and with plain records that carry the game tables,
 * the update info file, the bundle table and the stored login between JSON and memory. A visitor
 * given to a record's Fields receives each listed key with a reference to its member, and reaches
 * nested records through the members that hold them, so one list can serve reading and writing.
 * The update info lists lead to bundle table entries at the same position, and the text bundles in
 * turn fill the table records. Many tables are addressed by row number, so row order carries
 * meaning. Range and index checks belong to the code that uses the rows.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
// These types stay incomplete here, which the std::shared_ptr members below permit: copying,
// resetting or destroying such a pointer needs no definition. Code that calls into a texture or a
// bundle has to include the real header.
struct TextureData;
class Asset;
class AssetBundle;
}  // namespace platform

// The data hub's definitions: the asset path of every game table, in load order, and the
// records the tables fill. Every record lists its fields once in `Fields`, by the JSON key of
// each; that list is the whole binding, so a key spelled here is the key the table must use.
class MainDataDef {
public:
    // The class is only a named scope for constants and types, so creating one is a compile error.
    // The nested records are still built on their own, as MainData does with its ST_GameData
    // member.
    MainDataDef() = delete;

    // Table 1. The paths are views of string literals, so they live as long as the program and
    // copying one copies no text. A std::string parameter, such as the one LoadGameDataTextAsset
    // takes, needs an explicit std::string(AB_NPC_NORMAL_SETTINGS_FILE), because a view does not
    // convert implicitly.
    static constexpr std::string_view AB_NPC_NORMAL_SETTINGS_FILE =
        "Assets/AssetBundles/TextAsset/Npc/NormalSettings.json";
    static constexpr std::string_view AB_NPCRES_SPECIAL_ACTION_FILE =
        "Assets/AssetBundles/TextAsset/NpcRes/SpecialAction.json";
    static constexpr std::string_view AB_NPCRES_SPECIAL_LAYER_FILE =
        "Assets/AssetBundles/TextAsset/NpcRes/SpecialLayer.json";
    static constexpr std::string_view AB_ITEM_TOWNPORTAL_FILE = "Assets/AssetBundles/TextAsset/Item/TownPortal.json";
    static constexpr std::string_view AB_ITEM_QUESTKEY_FILE = "Assets/AssetBundles/TextAsset/Item/QuestKey.json";
    static constexpr std::string_view AB_ITEM_POTION_FILE = "Assets/AssetBundles/TextAsset/Item/Potion.json";
    // Tables 7 to 17 run from here to the Ring file: eleven files that share one row shape,
    // ST_MemberItemEquipmentData. The table numbers used further down are positions in this list,
    // so a path inserted in the middle shifts the numbers of those after it.
    static constexpr std::string_view AB_ITEM_AMULET_FILE = "Assets/AssetBundles/TextAsset/Item/Amulet.json";
    static constexpr std::string_view AB_ITEM_ARMOR_FILE = "Assets/AssetBundles/TextAsset/Item/Armor.json";
    static constexpr std::string_view AB_ITEM_BELT_FILE = "Assets/AssetBundles/TextAsset/Item/Belt.json";
    static constexpr std::string_view AB_ITEM_BOOT_FILE = "Assets/AssetBundles/TextAsset/Item/Boot.json";
    static constexpr std::string_view AB_ITEM_CUFF_FILE = "Assets/AssetBundles/TextAsset/Item/Cuff.json";
    static constexpr std::string_view AB_ITEM_HELM_FILE = "Assets/AssetBundles/TextAsset/Item/Helm.json";
    static constexpr std::string_view AB_ITEM_HORSE_FILE = "Assets/AssetBundles/TextAsset/Item/Horse.json";
    static constexpr std::string_view AB_ITEM_MELEEWEAPON_FILE = "Assets/AssetBundles/TextAsset/Item/MeleeWeapon.json";
    static constexpr std::string_view AB_ITEM_PENDANT_FILE = "Assets/AssetBundles/TextAsset/Item/Pendant.json";
    static constexpr std::string_view AB_ITEM_RANGEWEAPON_FILE = "Assets/AssetBundles/TextAsset/Item/RangeWeapon.json";
    static constexpr std::string_view AB_ITEM_RING_FILE = "Assets/AssetBundles/TextAsset/Item/Ring.json";
    static constexpr std::string_view AB_ITEM_MAGICATTRIB_FILE = "Assets/AssetBundles/TextAsset/Item/MagicAttrib.json";
    static constexpr std::string_view AB_MAGICDESC_FILE = "Assets/AssetBundles/TextAsset/MagicDesc.json";
    static constexpr std::string_view AB_SKILL_SKILL_FILE = "Assets/AssetBundles/TextAsset/Skill/Skill.json";
    static constexpr std::string_view AB_MISSLE_MISSLE_FILE = "Assets/AssetBundles/TextAsset/Missle/Missle.json";
    static constexpr std::string_view AB_MAP_FILE = "Assets/AssetBundles/TextAsset/Map/Map.json";
    static constexpr std::string_view AB_SKILL_STATEMAGIC_FILE = "Assets/AssetBundles/TextAsset/Skill/StateMagic.json";
    static constexpr std::string_view AB_MAINPLAYER_LEVELEXP_FILE =
        "Assets/AssetBundles/TextAsset/MainPlayer/LevelExp.json";
    static constexpr std::string_view AB_MAINPLAYER_LEVELADD_FILE =
        "Assets/AssetBundles/TextAsset/MainPlayer/LevelAdd.json";
    // Table 26 brings in file names only. The textures and frame sheets it names come from the
    // application's resources, so this table depends on the two RS_ folders as well as on its
    // bundle.
    static constexpr std::string_view AB_NPCRES_SPECIAL_EQUIP_FILE =
        "Assets/AssetBundles/TextAsset/NpcRes/SpecialEquip.json";
    static constexpr std::string_view AB_OBJ_DROP_DATA_FILE = "Assets/AssetBundles/TextAsset/ObjDrop/ObjDropData.json";

    // Where the special-equipment pairs find their sheets among the application's resources.
    static constexpr std::string_view RS_SPRITE_NPCRES_FOLDER = "Sprite/NpcRes/";
    // Both resource folders end in a slash and start without one, so a relative name can follow
    // directly: the name Body/a gives TextAsset/NpcRes/Body/a.
    static constexpr std::string_view RS_TEXTASSET_NPCRES_FOLDER = "TextAsset/NpcRes/";

    // The leading slash is the separator when this follows a folder path that ends without one:
    // /data becomes /data/LoginAccountData.ifd. A folder that already ends in a slash would give a
    // double one.
    static constexpr std::string_view LOGIN_ACCOUNT_DATA_FILE = "/LoginAccountData.ifd";

    // The content cache's folder below the data folder, and the update folder below the
    // configured update address: both are joined by plain concatenation.
    static constexpr std::string_view GAME_DATA_FOLDER = "Android/";
    // The resident effect bundles in the read-only asset folder, open for the whole run.
    static constexpr std::string_view STA_MISSLERES_ALL_NOT_UN = "/MissleRes/prefab_missleres";
    // Like the missile path above, this starts with a slash and has no extension, so it has to be
    // joined to a folder without a trailing slash. GAME_DATA_FOLDER follows the opposite rule,
    // with its slash at the end.
    static constexpr std::string_view STA_SKILL_ALL_NOT_UN = "/Skill/prefab_skill";

    // Table 1 row; row number = the character's setting index.
    struct ST_MemberNpcNormalSettingsData {
        // The row holds no index of its own: the character with setting index 4 gets row 4 because
        // of its position alone. Removing a row in the middle therefore gives every later
        // character its neighbour's settings. The zero initialisers leave a defined value in a
        // member that the visitor does not fill.
        std::string strNpcResType;
        int32_t nDeathFrame = 0;
        int32_t nWalkFrame = 0;
        int32_t nRunFrame = 0;
        int32_t nHurtFrame = 0;
        int32_t nStandFrame = 0;
        int32_t nAttackFrame = 0;
        int32_t nCastFrame = 0;
        int32_t nWalkSpeed = 0;
        int32_t nRunSpeed = 0;
        int32_t nStature = 0;
        int32_t nTypeNpc = 0;
        // Any type works as V if it can be called with a key and a reference to each member type
        // listed; other records add float, uint32_t, vectors and nested records to the int32_t and
        // std::string used here. Fields is not const, since a reading visitor writes through the
        // references, so a const record cannot be passed through it.
        template <class V> void Fields(V& v) {
            v("strNpcResType", strNpcResType);
            v("nDeathFrame", nDeathFrame);
            v("nWalkFrame", nWalkFrame);
            v("nRunFrame", nRunFrame);
            v("nHurtFrame", nHurtFrame);
            v("nStandFrame", nStandFrame);
            v("nAttackFrame", nAttackFrame);
            v("nCastFrame", nCastFrame);
            v("nWalkSpeed", nWalkSpeed);
            v("nRunSpeed", nRunSpeed);
            v("nStature", nStature);
            v("nTypeNpc", nTypeNpc);
        }
    };

    // The root of the JSON file is an object with this one key, whose array becomes the rows. The
    // other row tables are wrapped the same way, so a bare array at the top of a file does not fit
    // the binding.
    struct ST_NpcNormalSettingsData {
        std::vector<ST_MemberNpcNormalSettingsData> aStMemberNpcNormalSettingsData;
        template <class V> void Fields(V& v) { v("aStMemberNpcNormalSettingsData", aStMemberNpcNormalSettingsData); }
    };

    // Table 2: sex > riding > weapon type > client action, giving the sprite action.
    struct ST_NpcResActionWeaponEquipData {
        // The innermost level is the answer itself: the client action is the index and the stored
        // number is the sprite action. With 7, 3, 9 stored here, client action 1 gives sprite
        // action 3.
        std::vector<int32_t> aClientDoing;
        template <class V> void Fields(V& v) { v("aClientDoing", aClientDoing); }
    };

    // One riding state, with the weapon type as the index. The inner vectors may differ in length
    // from branch to branch, so a weapon type that is valid under one riding state proves nothing
    // about the other.
    struct ST_NpcResActionHorseData {
        std::vector<ST_NpcResActionWeaponEquipData> aNpcResActionWeaponEquipData;
        template <class V> void Fields(V& v) { v("aNpcResActionWeaponEquipData", aNpcResActionWeaponEquipData); }
    };

    struct ST_NpcResActionSexData {
        std::vector<ST_NpcResActionHorseData> aNpcResActionHorseData;
        template <class V> void Fields(V& v) { v("aNpcResActionHorseData", aNpcResActionHorseData); }
    };

    // A lookup goes from the outside in: sex 1, riding 0, weapon type 4 and client action 2 read
    // aNpcResActionSexData[1].aNpcResActionHorseData[0].aNpcResActionWeaponEquipData[4].aClientDoing[2].
    // The vector's operator[] checks none of these, so each of the four indexes needs a test
    // against the size of its own vector.
    struct ST_NpcResActionData {
        std::vector<ST_NpcResActionSexData> aNpcResActionSexData;
        template <class V> void Fields(V& v) { v("aNpcResActionSexData", aNpcResActionSexData); }
    };

    // Table 3: sex > sprite action > direction > frame entries with the layer orders.
    struct ST_NpcResLayerFrameData {
        // A float among integer members: a visitor without a call for float& fails to compile on
        // this record rather than losing the fraction at run time.
        float fTime = 0.0f;
        // The sequence is the data here, since these numbers give a layer order. Sorting the
        // vector or dropping duplicates from it would change what is drawn over what.
        std::vector<int32_t> aLayer;
        template <class V> void Fields(V& v) {
            v("fTime", fTime);
            v("aLayer", aLayer);
        }
    };

    struct ST_NpcResLayerDirData {
        std::vector<ST_NpcResLayerFrameData> aNpcResLayerFrameData;
        template <class V> void Fields(V& v) { v("aNpcResLayerFrameData", aNpcResLayerFrameData); }
    };

    // One sprite action, indexed by direction. The action number that leads here is the value
    // table 2 yields, so a new sprite action in table 2 needs an entry at that position under each
    // sex that uses it.
    struct ST_NpcResLayerActionData {
        std::vector<ST_NpcResLayerDirData> aNpcResLayerDirData;
        template <class V> void Fields(V& v) { v("aNpcResLayerDirData", aNpcResLayerDirData); }
    };

    struct ST_NpcResLayerSexData {
        std::vector<ST_NpcResLayerActionData> aNpcResLayerActionData;
        template <class V> void Fields(V& v) { v("aNpcResLayerActionData", aNpcResLayerActionData); }
    };

    // Four vectors lead to a frame entry and a fifth, aLayer, lies inside it. Sex 0, sprite action
    // 3, direction 2, frame 5 is
    // aNpcResLayerSexData[0].aNpcResLayerActionData[3].aNpcResLayerDirData[2].aNpcResLayerFrameData[5].
    // As in table 2, the lengths may differ between branches.
    struct ST_NpcResLayerData {
        std::vector<ST_NpcResLayerSexData> aNpcResLayerSexData;
        template <class V> void Fields(V& v) { v("aNpcResLayerSexData", aNpcResLayerSexData); }
    };

    // Table 4 row; only row 0 is used.
    struct ST_MemberItemTownPortalData {
        // This shape has no detail type and no level, so nothing in a row tells it apart from a
        // second one. Rows after the first are bound like any other but have no effect, and moving
        // another row to the front changes the item.
        std::string strName;
        int32_t nItemGenre = 0;
        std::string strImageName;
        int32_t nPrice = 0;
        std::string strIntro;
        template <class V> void Fields(V& v) {
            v("strName", strName);
            v("nItemGenre", nItemGenre);
            v("strImageName", strImageName);
            v("nPrice", nPrice);
            v("strIntro", strIntro);
        }
    };

    // The vector is empty until the table is read, and also when the file holds an empty array, so
    // taking row 0 needs an emptiness test first.
    struct ST_ItemTownPortalData {
        std::vector<ST_MemberItemTownPortalData> aStMemberItemTownPortalData;
        template <class V> void Fields(V& v) { v("aStMemberItemTownPortalData", aStMemberItemTownPortalData); }
    };

    // Table 5 row; row number = the item's detail type.
    struct ST_MemberItemQuestData {
        // nDetailType repeats what the position already says. The lookup goes by position, so in a
        // consistent table row 3 carries nDetailType 3, and a misplaced row answers for another
        // item without the binding noticing.
        std::string strName;
        int32_t nItemGenre = 0;
        int32_t nDetailType = 0;
        std::string strImageName;
        std::string strIntro;
        int32_t nStack = 0;
        int32_t nLevel = 0;
        int32_t nPrice = 0;
        template <class V> void Fields(V& v) {
            v("strName", strName);
            v("nItemGenre", nItemGenre);
            v("nDetailType", nDetailType);
            v("strImageName", strImageName);
            v("strIntro", strIntro);
            v("nStack", nStack);
            v("nLevel", nLevel);
            v("nPrice", nPrice);
        }
    };

    struct ST_ItemQuestData {
        std::vector<ST_MemberItemQuestData> aStMemberItemQuestData;
        template <class V> void Fields(V& v) { v("aStMemberItemQuestData", aStMemberItemQuestData); }
    };

    // Table 6 row; row number = detail type x 5 + level - 1.
    struct ST_MemberItemMedicineData {
        // Detail type 2 at level 3 is row 2 x 5 + 3 - 1 = 12. The formula leaves room for levels 1
        // to 5 only: level 6 of type 2 would give row 15, which is level 1 of type 3. A type with
        // fewer levels still has to occupy five rows.
        std::string strName;
        int32_t nItemGenre = 0;
        int32_t nDetailType = 0;
        int32_t nParticularType = 0;
        std::string strImageName;
        std::string strIntro;
        int32_t nSeries = 0;
        int32_t nPrice = 0;
        int32_t nLevel = 0;
        int32_t nStack = 0;
        // Two groups of three, A0 and A1, are spread over separate keys instead of an array. A
        // third group would need three more members and three more lines in Fields.
        int32_t nA0Attrib = 0;
        int32_t nA0Value = 0;
        int32_t nA0Time = 0;
        int32_t nA1Attrib = 0;
        int32_t nA1Value = 0;
        int32_t nA1Time = 0;
        template <class V> void Fields(V& v) {
            v("strName", strName);
            v("nItemGenre", nItemGenre);
            v("nDetailType", nDetailType);
            v("nParticularType", nParticularType);
            v("strImageName", strImageName);
            v("strIntro", strIntro);
            v("nSeries", nSeries);
            v("nPrice", nPrice);
            v("nLevel", nLevel);
            v("nStack", nStack);
            v("nA0Attrib", nA0Attrib);
            v("nA0Value", nA0Value);
            v("nA0Time", nA0Time);
            v("nA1Attrib", nA1Attrib);
            v("nA1Value", nA1Value);
            v("nA1Time", nA1Time);
        }
    };

    struct ST_ItemMedicineData {
        std::vector<ST_MemberItemMedicineData> aStMemberItemMedicineData;
        template <class V> void Fields(V& v) { v("aStMemberItemMedicineData", aStMemberItemMedicineData); }
    };

    // Tables 7 to 17 row (65 keys); row number = particular type x 10 + level - 1.
    struct ST_MemberItemEquipmentData {
        // Particular type 3 at level 4 is row 3 x 10 + 4 - 1 = 33, and its last level, 10, is row
        // 39. Level 11 would run into row 40, which is level 1 of type 4. The step is ten here
        // against five in the medicine table, so the two lookups cannot share a constant.
        std::string strName;
        int32_t nItemGenre = 0;
        int32_t nDetailType = 0;
        int32_t nParticularType = 0;
        std::string strImageName;
        std::string strIntro;
        int32_t nSeries = 0;
        int32_t nPrice = 0;
        int32_t nLevel = 0;
        int32_t nStack = 0;
        // Seven groups, nPB0 to nPB6, each with a type and the two numbers RMin and RMax. The
        // record stores them as given and does not enforce that RMin is the smaller, which matters
        // to code that takes a span from them.
        int32_t nPB0Type = 0;
        int32_t nPB0RMin = 0;
        int32_t nPB0RMax = 0;
        int32_t nPB1Type = 0;
        int32_t nPB1RMin = 0;
        int32_t nPB1RMax = 0;
        int32_t nPB2Type = 0;
        int32_t nPB2RMin = 0;
        int32_t nPB2RMax = 0;
        int32_t nPB3Type = 0;
        int32_t nPB3RMin = 0;
        int32_t nPB3RMax = 0;
        int32_t nPB4Type = 0;
        int32_t nPB4RMin = 0;
        int32_t nPB4RMax = 0;
        int32_t nPB5Type = 0;
        int32_t nPB5RMin = 0;
        int32_t nPB5RMax = 0;
        int32_t nPB6Type = 0;
        int32_t nPB6RMin = 0;
        int32_t nPB6RMax = 0;
        // The nPR groups carry a single Para number instead of a pair, and there are six of them
        // against seven nPB groups, so a loop bound for one does not fit the other.
        int32_t nPR0Type = 0;
        int32_t nPR0Para = 0;
        int32_t nPR1Type = 0;
        int32_t nPR1Para = 0;
        int32_t nPR2Type = 0;
        int32_t nPR2Para = 0;
        int32_t nPR3Type = 0;
        int32_t nPR3Para = 0;
        int32_t nPR4Type = 0;
        int32_t nPR4Para = 0;
        int32_t nPR5Type = 0;
        int32_t nPR5Para = 0;
        // nItemLevel and nItemSeries are separate members from nLevel and nSeries near the top of
        // the row. Filling one leaves the other untouched, so a reader has to pick the intended
        // pair with care.
        int32_t nItemType = 0;
        int32_t nItemGroup = 0;
        int32_t nItemLevel = 0;
        int32_t nItemSeries = 0;
        // Six groups with the layout of the nPB ones. They complete the key count: 10 general
        // keys, 7 x 3 for nPB, 6 x 2 for nPR, 4 item keys and 6 x 3 for nPG make 65.
        int32_t nPG0Type = 0;
        int32_t nPG0RMin = 0;
        int32_t nPG0RMax = 0;
        int32_t nPG1Type = 0;
        int32_t nPG1RMin = 0;
        int32_t nPG1RMax = 0;
        int32_t nPG2Type = 0;
        int32_t nPG2RMin = 0;
        int32_t nPG2RMax = 0;
        int32_t nPG3Type = 0;
        int32_t nPG3RMin = 0;
        int32_t nPG3RMax = 0;
        int32_t nPG4Type = 0;
        int32_t nPG4RMin = 0;
        int32_t nPG4RMax = 0;
        int32_t nPG5Type = 0;
        int32_t nPG5RMin = 0;
        int32_t nPG5RMax = 0;
        // Each line pairs a key with a member by hand. Crossing two of them, such as the key
        // nPB3RMin with the member nPB2RMin, compiles because both are int32_t, and the value then
        // lands in the wrong group. A member added above without a line here stays at 0.
        template <class V> void Fields(V& v) {
            v("strName", strName);
            v("nItemGenre", nItemGenre);
            v("nDetailType", nDetailType);
            v("nParticularType", nParticularType);
            v("strImageName", strImageName);
            v("strIntro", strIntro);
            v("nSeries", nSeries);
            v("nPrice", nPrice);
            v("nLevel", nLevel);
            v("nStack", nStack);
            v("nPB0Type", nPB0Type);
            v("nPB0RMin", nPB0RMin);
            v("nPB0RMax", nPB0RMax);
            v("nPB1Type", nPB1Type);
            v("nPB1RMin", nPB1RMin);
            v("nPB1RMax", nPB1RMax);
            v("nPB2Type", nPB2Type);
            v("nPB2RMin", nPB2RMin);
            v("nPB2RMax", nPB2RMax);
            v("nPB3Type", nPB3Type);
            v("nPB3RMin", nPB3RMin);
            v("nPB3RMax", nPB3RMax);
            v("nPB4Type", nPB4Type);
            v("nPB4RMin", nPB4RMin);
            v("nPB4RMax", nPB4RMax);
            v("nPB5Type", nPB5Type);
            v("nPB5RMin", nPB5RMin);
            v("nPB5RMax", nPB5RMax);
            v("nPB6Type", nPB6Type);
            v("nPB6RMin", nPB6RMin);
            v("nPB6RMax", nPB6RMax);
            v("nPR0Type", nPR0Type);
            v("nPR0Para", nPR0Para);
            v("nPR1Type", nPR1Type);
            v("nPR1Para", nPR1Para);
            v("nPR2Type", nPR2Type);
            v("nPR2Para", nPR2Para);
            v("nPR3Type", nPR3Type);
            v("nPR3Para", nPR3Para);
            v("nPR4Type", nPR4Type);
            v("nPR4Para", nPR4Para);
            v("nPR5Type", nPR5Type);
            v("nPR5Para", nPR5Para);
            v("nItemType", nItemType);
            v("nItemGroup", nItemGroup);
            v("nItemLevel", nItemLevel);
            v("nItemSeries", nItemSeries);
            v("nPG0Type", nPG0Type);
            v("nPG0RMin", nPG0RMin);
            v("nPG0RMax", nPG0RMax);
            v("nPG1Type", nPG1Type);
            v("nPG1RMin", nPG1RMin);
            v("nPG1RMax", nPG1RMax);
            v("nPG2Type", nPG2Type);
            v("nPG2RMin", nPG2RMin);
            v("nPG2RMax", nPG2RMax);
            v("nPG3Type", nPG3Type);
            v("nPG3RMin", nPG3RMin);
            v("nPG3RMax", nPG3RMax);
            v("nPG4Type", nPG4Type);
            v("nPG4RMin", nPG4RMin);
            v("nPG4RMax", nPG4RMax);
            v("nPG5Type", nPG5Type);
            v("nPG5RMin", nPG5RMin);
            v("nPG5RMax", nPG5RMax);
        }
    };

    // Each of the eleven equipment files fills one value of this type. Nothing in the type tells
    // which file that was, so the holder has to keep, say, belts and boots apart.
    struct ST_ItemEquipmentData {
        std::vector<ST_MemberItemEquipmentData> aStMemberItemEquipmentData;
        template <class V> void Fields(V& v) { v("aStMemberItemEquipmentData", aStMemberItemEquipmentData); }
    };

    // Table 18 row; the generator walks rows in table order.
    struct ST_MemberItemMagicAttribData {
        // Rows are met one after another instead of being computed from an id, so their order in
        // the file is part of the behaviour. Sorting them by nClass or nLevel would change the
        // order in which the generator meets them.
        int32_t nPos = 0;
        int32_t nClass = 0;
        int32_t nLevel = 0;
        int32_t nMAPropKind = 0;
        int32_t nMAR0Min = 0;
        int32_t nMAR0Max = 0;
        int32_t nMAR1Min = 0;
        int32_t nMAR1Max = 0;
        int32_t nMAR2Min = 0;
        int32_t nMAR2Max = 0;
        // Eleven separate members, numbered 0 to 10, not an array. Choosing one by number needs a
        // switch or a table of member pointers; stepping a pointer on from nDropRate0 is undefined
        // behaviour in C++.
        int32_t nDropRate0 = 0;
        int32_t nDropRate1 = 0;
        int32_t nDropRate2 = 0;
        int32_t nDropRate3 = 0;
        int32_t nDropRate4 = 0;
        int32_t nDropRate5 = 0;
        int32_t nDropRate6 = 0;
        int32_t nDropRate7 = 0;
        int32_t nDropRate8 = 0;
        int32_t nDropRate9 = 0;
        int32_t nDropRate10 = 0;
        template <class V> void Fields(V& v) {
            v("nPos", nPos);
            v("nClass", nClass);
            v("nLevel", nLevel);
            v("nMAPropKind", nMAPropKind);
            v("nMAR0Min", nMAR0Min);
            v("nMAR0Max", nMAR0Max);
            v("nMAR1Min", nMAR1Min);
            v("nMAR1Max", nMAR1Max);
            v("nMAR2Min", nMAR2Min);
            v("nMAR2Max", nMAR2Max);
            v("nDropRate0", nDropRate0);
            v("nDropRate1", nDropRate1);
            v("nDropRate2", nDropRate2);
            v("nDropRate3", nDropRate3);
            v("nDropRate4", nDropRate4);
            v("nDropRate5", nDropRate5);
            v("nDropRate6", nDropRate6);
            v("nDropRate7", nDropRate7);
            v("nDropRate8", nDropRate8);
            v("nDropRate9", nDropRate9);
            v("nDropRate10", nDropRate10);
        }
    };

    struct ST_ItemMagicAttribData {
        std::vector<ST_MemberItemMagicAttribData> aStMemberItemMagicAttribData;
        template <class V> void Fields(V& v) { v("aStMemberItemMagicAttribData", aStMemberItemMagicAttribData); }
    };

    // Table 19 row; row number = magic attribute id.
    struct ST_MemberMagicDescData {
        // Attribute id 0 is the first row and id 7 the eighth. Neither text repeats the id, so a
        // line inserted in the middle attaches every later description to the wrong attribute.
        std::string strName;
        std::string strDesc;
        template <class V> void Fields(V& v) {
            v("strName", strName);
            v("strDesc", strDesc);
        }
    };

    struct ST_MagicDescData {
        std::vector<ST_MemberMagicDescData> aStMemberMagicDescData;
        template <class V> void Fields(V& v) { v("aStMemberMagicDescData", aStMemberMagicDescData); }
    };

    // One attribute type with three values. Four lists of a level block use this record, so a key
    // added here becomes part of the format of all four.
    struct ST_MemberMagicAttribChildData {
        int32_t nAttribType = 0;
        int32_t nValue0 = 0;
        int32_t nValue1 = 0;
        int32_t nValue2 = 0;
        template <class V> void Fields(V& v) {
            v("nAttribType", nAttribType);
            v("nValue0", nValue0);
            v("nValue1", nValue1);
            v("nValue2", nValue2);
        }
    };

    // Two values and no attribute type. Being a type of its own, it lets the compiler reject a
    // mix-up between an added-damage list and an attribute list.
    struct ST_MemberAddSkillDameChildData {
        int32_t nValue0 = 0;
        int32_t nValue1 = 0;
        template <class V> void Fields(V& v) {
            v("nValue0", nValue0);
            v("nValue1", nValue1);
        }
    };

    // One level block of a skill row (16 keys).
    struct ST_MemberChildDataByLevel {
        // A block states its own level. Code that takes block 0 for level 1 relies on the order of
        // the file and not on anything this record guarantees.
        int32_t nLevel = 0;
        std::vector<ST_MemberMagicAttribChildData> aMmacdMissleAttribs;
        int32_t nCost = 0;
        int32_t nSkillCostType = 0;
        int32_t nMinTimePerCast = 0;
        int32_t nMinTimePerCastHorse = 0;
        int32_t nChildSkillNum = 0;
        int32_t nMisslesForm = 0;
        int32_t nValue1 = 0;
        int32_t nValue2 = 0;
        int32_t nEventSkillLevel = 0;
        // This list and the next two have the same element type as aMmacdMissleAttribs, so only
        // the key keeps them apart. Swapping two of them in Fields still compiles and makes, for
        // example, state attributes act as damage attributes.
        std::vector<ST_MemberMagicAttribChildData> aMmacdDamageAttribs;
        std::vector<ST_MemberMagicAttribChildData> aMmacdImmediateAttribs;
        std::vector<ST_MemberMagicAttribChildData> aMmacdStateAttribs;
        std::vector<ST_MemberAddSkillDameChildData> aMasdcdAddSkillsDame;
        int32_t nAddSkillMisslesRun = 0;
        // Five of the sixteen lines pass a vector of records. Fields only hands over the vector:
        // sizing it and descending into the Fields of each element is the visitor's work.
        template <class V> void Fields(V& v) {
            v("nLevel", nLevel);
            v("aMmacdMissleAttribs", aMmacdMissleAttribs);
            v("nCost", nCost);
            v("nSkillCostType", nSkillCostType);
            v("nMinTimePerCast", nMinTimePerCast);
            v("nMinTimePerCastHorse", nMinTimePerCastHorse);
            v("nChildSkillNum", nChildSkillNum);
            v("nMisslesForm", nMisslesForm);
            v("nValue1", nValue1);
            v("nValue2", nValue2);
            v("nEventSkillLevel", nEventSkillLevel);
            v("aMmacdDamageAttribs", aMmacdDamageAttribs);
            v("aMmacdImmediateAttribs", aMmacdImmediateAttribs);
            v("aMmacdStateAttribs", aMmacdStateAttribs);
            v("aMasdcdAddSkillsDame", aMasdcdAddSkillsDame);
            v("nAddSkillMisslesRun", nAddSkillMisslesRun);
        }
    };

    // Table 20 row (53 keys); handed to the skill manager, not kept.
    struct ST_MemberSkillsData {
        // The row carries its own nId, and this shape does not tie that number to the row's
        // position. The two must not be used in place of each other.
        std::string strName;
        int32_t nId = 0;
        int32_t nMaxSkillLevel = 0;
        std::string strSkillIcon;
        std::string strPreCastEffectFile;
        std::string strManPreCastSoundFile;
        std::string strFMPreCastSoundFile;
        int32_t nLRSkillInfo = 0;
        int32_t nReqLevel = 0;
        int32_t nCharClass = 0;
        int32_t nSkillStyle = 0;
        int32_t nClientSend = 0;
        // This spelling is part of the key, as are nEquiptLimited below and nFollowNpcWhenCollid
        // in the missile row. Changing the quoted string alone makes the reader look for a key
        // that existing tables do not have; the member name can change freely.
        int32_t nInteruptTypeWhenMove = 0;
        int32_t nHeelAtParent = 0;
        int32_t nCharActionId = 0;
        int32_t nWaitTime = 0;
        // Members such as nIsAura are int32_t and not bool, so values other than 0 and 1 fit. For
        // a stored 2, a test for non-zero and a comparison with 1 give different answers.
        int32_t nIsAura = 0;
        int32_t nIsMelee = 0;
        int32_t nUseAttackRate = 0;
        int32_t nTargetOnly = 0;
        int32_t nTargetEnemy = 0;
        int32_t nTargetAlly = 0;
        int32_t nTargetObj = 0;
        int32_t nTargetSelf = 0;
        int32_t nRelation = 0;
        int32_t nBaseSkill = 0;
        int32_t nByMissle = 0;
        int32_t nIsPhysical = 0;
        int32_t nIsSkillPhysical = 0;
        int32_t nIsSkillMagic = 0;
        int32_t nChildSkillId = 0;
        int32_t nChildSkillLevel = 0;
        int32_t nFlyingEvent = 0;
        int32_t nStartEvent = 0;
        int32_t nCollideEvent = 0;
        int32_t nVanishedEvent = 0;
        // The skill ids come in the order fly, start, vanished, collide, while the event members
        // above run fly, start, collide, vanished. They have to be matched by name; pairing them
        // by position would trade the collide and vanished skills.
        int32_t nFlySkillId = 0;
        int32_t nFlyEventTime = 0;
        int32_t nStartSkillId = 0;
        int32_t nVanishedSkillId = 0;
        int32_t nCollideSkillId = 0;
        int32_t nMisslesGenerateStyle = 0;
        int32_t nMisslesGenerateData = 0;
        int32_t nMaxShadowNum = 0;
        int32_t nNeedShadow = 0;
        int32_t nAttackRadius = 0;
        int32_t nStateSpecialId = 0;
        int32_t nEquiptLimited = 0;
        int32_t nHorseLimited = 0;
        int32_t nDoHurt = 0;
        int32_t nHurtT = 0;
        // The only vector in the row, and its blocks hold vectors again, so copying a skill row
        // duplicates all levels and their attribute lists. Passing the row by reference or moving
        // it avoids that.
        std::vector<ST_MemberChildDataByLevel> aStMemberChildDataByLevel;
        std::string strSkillDesc;
        template <class V> void Fields(V& v) {
            v("strName", strName);
            v("nId", nId);
            v("nMaxSkillLevel", nMaxSkillLevel);
            v("strSkillIcon", strSkillIcon);
            v("strPreCastEffectFile", strPreCastEffectFile);
            v("strManPreCastSoundFile", strManPreCastSoundFile);
            v("strFMPreCastSoundFile", strFMPreCastSoundFile);
            v("nLRSkillInfo", nLRSkillInfo);
            v("nReqLevel", nReqLevel);
            v("nCharClass", nCharClass);
            v("nSkillStyle", nSkillStyle);
            v("nClientSend", nClientSend);
            v("nInteruptTypeWhenMove", nInteruptTypeWhenMove);
            v("nHeelAtParent", nHeelAtParent);
            v("nCharActionId", nCharActionId);
            v("nWaitTime", nWaitTime);
            v("nIsAura", nIsAura);
            v("nIsMelee", nIsMelee);
            v("nUseAttackRate", nUseAttackRate);
            v("nTargetOnly", nTargetOnly);
            v("nTargetEnemy", nTargetEnemy);
            v("nTargetAlly", nTargetAlly);
            v("nTargetObj", nTargetObj);
            v("nTargetSelf", nTargetSelf);
            v("nRelation", nRelation);
            v("nBaseSkill", nBaseSkill);
            v("nByMissle", nByMissle);
            v("nIsPhysical", nIsPhysical);
            v("nIsSkillPhysical", nIsSkillPhysical);
            v("nIsSkillMagic", nIsSkillMagic);
            v("nChildSkillId", nChildSkillId);
            v("nChildSkillLevel", nChildSkillLevel);
            v("nFlyingEvent", nFlyingEvent);
            v("nStartEvent", nStartEvent);
            v("nCollideEvent", nCollideEvent);
            v("nVanishedEvent", nVanishedEvent);
            v("nFlySkillId", nFlySkillId);
            v("nFlyEventTime", nFlyEventTime);
            v("nStartSkillId", nStartSkillId);
            v("nVanishedSkillId", nVanishedSkillId);
            v("nCollideSkillId", nCollideSkillId);
            v("nMisslesGenerateStyle", nMisslesGenerateStyle);
            v("nMisslesGenerateData", nMisslesGenerateData);
            v("nMaxShadowNum", nMaxShadowNum);
            v("nNeedShadow", nNeedShadow);
            v("nAttackRadius", nAttackRadius);
            v("nStateSpecialId", nStateSpecialId);
            v("nEquiptLimited", nEquiptLimited);
            v("nHorseLimited", nHorseLimited);
            v("nDoHurt", nDoHurt);
            v("nHurtT", nHurtT);
            v("aStMemberChildDataByLevel", aStMemberChildDataByLevel);
            v("strSkillDesc", strSkillDesc);
        }
    };

    struct ST_SkillData {
        std::vector<ST_MemberSkillsData> aStMemberSkillsData;
        template <class V> void Fields(V& v) { v("aStMemberSkillsData", aStMemberSkillsData); }
    };

    // Table 21 row (35 keys); handed to the missile templates, not kept.
    struct ST_MemberMissleData {
        // As with skills, the id is stored in the row and nothing here links it to the row number.
        int32_t nMissleId = 0;
        int32_t nHeight = 0;
        int32_t nLifeTime = 0;
        int32_t nSpeed = 0;
        int32_t nCollideRange = 0;
        int32_t nCollideVanish = 0;
        int32_t nCollideFriend = 0;
        int32_t nCanSlow = 0;
        // nRangeDamage and the next key, nDamageRange, are two different settings built from the
        // same words. Both are int32_t, so taking one for the other compiles without a warning.
        int32_t nRangeDamage = 0;
        int32_t nDamageRange = 0;
        int32_t nMoveKind = 0;
        int32_t nFollowKind = 0;
        int32_t nZAcceleration = 0;
        int32_t nHeightSpeed = 0;
        int32_t nParam1 = 0;
        int32_t nParam2 = 0;
        int32_t nParam3 = 0;
        int32_t nAutoExplode = 0;
        int32_t nDamageInterval = 0;
        int32_t nMultiShow = 0;
        // Five keys for the flight begin here, and five with the same layout follow for the
        // collision: animation file, sound file, total frames, directions and interval. A change
        // to how one set is read usually concerns the other as well.
        std::string strFlyAnimFileName;
        std::string strFlySndFileName;
        int32_t nFlyAnimTotalFrame = 0;
        int32_t nFlyAnimDir = 0;
        int32_t nFlyAnimInterval = 0;
        std::string strCollisionAnimFileName;
        std::string strCollisionSndFileName;
        int32_t nCollisionAnimTotalFrame = 0;
        int32_t nCollisionAnimDir = 0;
        int32_t nCollisionAnimInterval = 0;
        int32_t nLoopAnim = 0;
        int32_t nSubLoop = 0;
        int32_t nSubStart = 0;
        int32_t nSubStop = 0;
        int32_t nFollowNpcWhenCollid = 0;
        template <class V> void Fields(V& v) {
            v("nMissleId", nMissleId);
            v("nHeight", nHeight);
            v("nLifeTime", nLifeTime);
            v("nSpeed", nSpeed);
            v("nCollideRange", nCollideRange);
            v("nCollideVanish", nCollideVanish);
            v("nCollideFriend", nCollideFriend);
            v("nCanSlow", nCanSlow);
            v("nRangeDamage", nRangeDamage);
            v("nDamageRange", nDamageRange);
            v("nMoveKind", nMoveKind);
            v("nFollowKind", nFollowKind);
            v("nZAcceleration", nZAcceleration);
            v("nHeightSpeed", nHeightSpeed);
            v("nParam1", nParam1);
            v("nParam2", nParam2);
            v("nParam3", nParam3);
            v("nAutoExplode", nAutoExplode);
            v("nDamageInterval", nDamageInterval);
            v("nMultiShow", nMultiShow);
            v("strFlyAnimFileName", strFlyAnimFileName);
            v("strFlySndFileName", strFlySndFileName);
            v("nFlyAnimTotalFrame", nFlyAnimTotalFrame);
            v("nFlyAnimDir", nFlyAnimDir);
            v("nFlyAnimInterval", nFlyAnimInterval);
            v("strCollisionAnimFileName", strCollisionAnimFileName);
            v("strCollisionSndFileName", strCollisionSndFileName);
            v("nCollisionAnimTotalFrame", nCollisionAnimTotalFrame);
            v("nCollisionAnimDir", nCollisionAnimDir);
            v("nCollisionAnimInterval", nCollisionAnimInterval);
            v("nLoopAnim", nLoopAnim);
            v("nSubLoop", nSubLoop);
            v("nSubStart", nSubStart);
            v("nSubStop", nSubStop);
            v("nFollowNpcWhenCollid", nFollowNpcWhenCollid);
        }
    };

    struct ST_MissleData {
        std::vector<ST_MemberMissleData> aStMemberMissleData;
        template <class V> void Fields(V& v) { v("aStMemberMissleData", aStMemberMissleData); }
    };

    // Table 22 row; looked up by nId, the first row wins.
    struct ST_MemberMapData {
        // With rows of ids 5, 8 and 5, a lookup of 5 gives row 0 and the last row is never
        // reached. The row number means nothing here, so rows with different ids can be moved
        // freely.
        int32_t nId = 0;
        std::string strFile;
        std::string strMusic;
        std::string strName;
        template <class V> void Fields(V& v) {
            v("nId", nId);
            v("strFile", strFile);
            v("strMusic", strMusic);
            v("strName", strName);
        }
    };

    struct ST_MapData {
        std::vector<ST_MemberMapData> aStMemberMapData;
        template <class V> void Fields(V& v) { v("aStMemberMapData", aStMemberMapData); }
    };

    // Table 23 row; row number = state graphics id - 1.
    struct ST_MemberStateMagic {
        // State graphics id 1 is row 0 and id 12 is row 11. Id 0 gives -1, which turns into a huge
        // number when converted to an unsigned vector index, so it has to be ruled out before the
        // subtraction.
        int32_t nType = 0;
        int32_t nPlayType = 0;
        int32_t nBackStart = 0;
        int32_t nBackEnd = 0;
        int32_t nTotalFrame = 0;
        int32_t nTotalDir = 0;
        // The key has a capital V, and JSON keys are case-sensitive: nInterval would be another
        // key. The object table's interval is called uInterval and is unsigned, so the two differ
        // in name and in type.
        int32_t nInterVal = 0;
        std::string strName;
        template <class V> void Fields(V& v) {
            v("nType", nType);
            v("nPlayType", nPlayType);
            v("nBackStart", nBackStart);
            v("nBackEnd", nBackEnd);
            v("nTotalFrame", nTotalFrame);
            v("nTotalDir", nTotalDir);
            v("nInterVal", nInterVal);
            v("strName", strName);
        }
    };

    struct ST_StateMagic {
        std::vector<ST_MemberStateMagic> aStMemberStateMagic;
        template <class V> void Fields(V& v) { v("aStMemberStateMagic", aStMemberStateMagic); }
    };

    // Table 24 row; kept, read by nothing.
    struct ST_MemberMainPlayerLevelExpData {
        // The first of the six columns has no digit and the others run from 1 to 5. Code that
        // builds the key from a number has to treat the first column separately.
        int32_t nLevelExp = 0;
        int32_t nLevelExp1 = 0;
        int32_t nLevelExp2 = 0;
        int32_t nLevelExp3 = 0;
        int32_t nLevelExp4 = 0;
        int32_t nLevelExp5 = 0;
        template <class V> void Fields(V& v) {
            v("nLevelExp", nLevelExp);
            v("nLevelExp1", nLevelExp1);
            v("nLevelExp2", nLevelExp2);
            v("nLevelExp3", nLevelExp3);
            v("nLevelExp4", nLevelExp4);
            v("nLevelExp5", nLevelExp5);
        }
    };

    struct ST_MainPlayerLevelExpData {
        std::vector<ST_MemberMainPlayerLevelExpData> aStMemberMainPlayerLevelExpData;
        template <class V> void Fields(V& v) { v("aStMemberMainPlayerLevelExpData", aStMemberMainPlayerLevelExpData); }
    };

    // Table 25 row; row number = series.
    struct ST_MemberMainPlayerLevelAddData {
        // A character of series 2 takes its gains from row 2. The row has no series key, so the
        // order of the rows is the only link between the two.
        int32_t nLifePerLevel = 0;
        int32_t nStaminaPerLevel = 0;
        int32_t nManaPerLevel = 0;
        int32_t nLifePerVitality = 0;
        int32_t nStaminaPerVitality = 0;
        int32_t nManaPerEnergy = 0;
        int32_t nLeadExpShare = 0;
        int32_t nFireResistPerLevel = 0;
        int32_t nColdResistPerLevel = 0;
        int32_t nPoisonResistPerLevel = 0;
        int32_t nLightResistPerLevel = 0;
        int32_t nPhysicsResistPerLevel = 0;
        template <class V> void Fields(V& v) {
            v("nLifePerLevel", nLifePerLevel);
            v("nStaminaPerLevel", nStaminaPerLevel);
            v("nManaPerLevel", nManaPerLevel);
            v("nLifePerVitality", nLifePerVitality);
            v("nStaminaPerVitality", nStaminaPerVitality);
            v("nManaPerEnergy", nManaPerEnergy);
            v("nLeadExpShare", nLeadExpShare);
            v("nFireResistPerLevel", nFireResistPerLevel);
            v("nColdResistPerLevel", nColdResistPerLevel);
            v("nPoisonResistPerLevel", nPoisonResistPerLevel);
            v("nLightResistPerLevel", nLightResistPerLevel);
            v("nPhysicsResistPerLevel", nPhysicsResistPerLevel);
        }
    };

    struct ST_MainPlayerLevelAddData {
        std::vector<ST_MemberMainPlayerLevelAddData> aStMemberMainPlayerLevelAddData;
        template <class V> void Fields(V& v) { v("aStMemberMainPlayerLevelAddData", aStMemberMainPlayerLevelAddData); }
    };

    // Table 26: per special sprite layer, per equipment type, the male and female sprite file.
    struct ST_NpcResEquipPathData {
        // The two names are relative, and the special-equipment resource folders supply the front
        // part of the path. The pair lives in one row, so the choice by sex comes last, after the
        // layer and the equipment type.
        std::string strManFile;
        std::string strWomanFile;
        template <class V> void Fields(V& v) {
            v("strManFile", strManFile);
            v("strWomanFile", strWomanFile);
        }
    };

    struct ST_NpcResEquipData {
        std::vector<ST_NpcResEquipPathData> aNpcResEquipPathData;
        template <class V> void Fields(V& v) { v("aNpcResEquipPathData", aNpcResEquipPathData); }
    };

    // The outer position is the special sprite layer and the inner one the equipment type:
    // aNpcResEquipData[2].aNpcResEquipPathData[5].strWomanFile is the female file of type 5 on
    // layer 2. Layers may hold different numbers of types, so the second index is tested against
    // the chosen layer's vector.
    struct ST_NpcResSpecialEquipData {
        std::vector<ST_NpcResEquipData> aNpcResEquipData;
        template <class V> void Fields(V& v) { v("aNpcResEquipData", aNpcResEquipData); }
    };

    // Frame table of one equipment sprite sheet, read from a resource beside its texture.
    struct ST_NpcResSpecialEquipActionFrameTextureData {
        // Four integers, then two floats. A visitor that narrowed the floats to integers would
        // turn 0.5 into 0, so both kinds need a call of their own.
        int32_t nX = 0;
        int32_t nY = 0;
        int32_t nW = 0;
        int32_t nH = 0;
        float fPx = 0.0f;
        float fPy = 0.0f;
        template <class V> void Fields(V& v) {
            v("nX", nX);
            v("nY", nY);
            v("nW", nW);
            v("nH", nH);
            v("fPx", fPx);
            v("fPy", fPy);
        }
    };

    struct ST_NpcResSpecialEquipActionTextureData {
        // The frames of one action lie in a single flat vector with no level for the direction.
        // nNumDir is a separate number beside it, and the record does not enforce any relation
        // between that number and the vector's size.
        int32_t nNumDir = 0;
        std::vector<ST_NpcResSpecialEquipActionFrameTextureData> aStNpcResSpecialEquipActionFrameTextureData;
        template <class V> void Fields(V& v) {
            v("nNumDir", nNumDir);
            v("aStNpcResSpecialEquipActionFrameTextureData", aStNpcResSpecialEquipActionFrameTextureData);
        }
    };

    // A sheet that was not found keeps width and height 0 and an empty action list. Code that
    // divides by the sheet's size, for instance to scale a frame to the 0 to 1 range, has to rule
    // out the zero first.
    struct ST_NpcResSpecialEquipTextureData {
        int32_t nWidth = 0;
        int32_t nHeight = 0;
        std::vector<ST_NpcResSpecialEquipActionTextureData> aStNpcResSpecialEquipActionTextureData;
        template <class V> void Fields(V& v) {
            v("nWidth", nWidth);
            v("nHeight", nHeight);
            v("aStNpcResSpecialEquipActionTextureData", aStNpcResSpecialEquipActionTextureData);
        }
    };

    // Table 26 as built at load: the textures and frame sheets themselves (none / empty when missing).
    struct ST_NpcResEquipPathDataFullLoad {
        // The male and female textures can be missing independently of each other, so each pointer
        // is tested on its own. The pointee is const: holders share one texture and cannot alter
        // it through these members.
        std::shared_ptr<const platform::TextureData> texManTexture;
        std::shared_ptr<const platform::TextureData> texWomanTexture;
        ST_NpcResSpecialEquipTextureData stManNpcResSpecialEquipTextureData;
        ST_NpcResSpecialEquipTextureData stWomanNpcResSpecialEquipTextureData;
        // Only the two frame sheets are listed. The textures are not JSON data, so a visitor
        // neither sees nor changes them, and a record filled through Fields alone has null
        // textures.
        template <class V> void Fields(V& v) {
            v("stManNpcResSpecialEquipTextureData", stManNpcResSpecialEquipTextureData);
            v("stWomanNpcResSpecialEquipTextureData", stWomanNpcResSpecialEquipTextureData);
        }
    };

    struct ST_NpcResEquipDataFullLoad {
        std::vector<ST_NpcResEquipPathDataFullLoad> aNpcResEquipPathDataFullLoad;
        template <class V> void Fields(V& v) { v("aNpcResEquipPathDataFullLoad", aNpcResEquipPathDataFullLoad); }
    };

    // The nesting repeats that of ST_NpcResSpecialEquipData, so the layer and type that find a
    // pair of names there find the matching textures and sheets here. Skipping a missing entry
    // while building this list would shift all later ones.
    struct ST_NpcResSpecialEquipDataFullLoad {
        std::vector<ST_NpcResEquipDataFullLoad> aNpcResEquipDataFullLoad;
        template <class V> void Fields(V& v) { v("aNpcResEquipDataFullLoad", aNpcResEquipDataFullLoad); }
    };

    // Table 27 row; row number = object data id - 1.
    struct ST_MemberObjDropData {
        // Object data id 10 is row 9, and id 0 has no row. nDataID repeats the id but the position
        // decides, so the two disagree as soon as a row is moved.
        int32_t nDataID = 0;
        int32_t nKind = 0;
        int32_t nLayer = 0;
        int32_t nHeight = 0;
        int32_t nLifeTime = 0;
        std::string strName;
        std::string strSoundName;
        std::string strImageName;
        int32_t nTotalFrame = 0;
        int32_t nTotalDir = 0;
        int32_t nCurFrame = 0;
        int32_t nCurDir = 0;
        // Unsigned, unlike most numbers in the row, so a visitor needs a call for uint32_t& too.
        // Subtracting a larger value wraps instead of going negative: 30 - 40 gives 4294967286.
        uint32_t uInterval = 0;
        int32_t nCgXpos = 0;
        int32_t nCgYpos = 0;
        // Eight keys from here repeat the display keys above, from strImageName to nCgYpos, for
        // the dropped form. The word Drop sits inside this name but right after the type letter in
        // the other seven, so the keys cannot be derived by adding one prefix.
        std::string strImageDropName;
        int32_t nDropTotalFrame = 0;
        int32_t nDropTotalDir = 0;
        int32_t nDropCurFrame = 0;
        int32_t nDropCurDir = 0;
        uint32_t uDropInterval = 0;
        int32_t nDropCgXpos = 0;
        int32_t nDropCgYpos = 0;
        // Fifteen separate members, nBar0 to nBar14, each with its own key. As with the drop
        // rates, a number cannot select one without a switch or a table of member pointers.
        int32_t nBar0 = 0;
        int32_t nBar1 = 0;
        int32_t nBar2 = 0;
        int32_t nBar3 = 0;
        int32_t nBar4 = 0;
        int32_t nBar5 = 0;
        int32_t nBar6 = 0;
        int32_t nBar7 = 0;
        int32_t nBar8 = 0;
        int32_t nBar9 = 0;
        int32_t nBar10 = 0;
        int32_t nBar11 = 0;
        int32_t nBar12 = 0;
        int32_t nBar13 = 0;
        int32_t nBar14 = 0;
        int32_t nDrawFlag = 0;
        template <class V> void Fields(V& v) {
            v("nDataID", nDataID);
            v("nKind", nKind);
            v("nLayer", nLayer);
            v("nHeight", nHeight);
            v("nLifeTime", nLifeTime);
            v("strName", strName);
            v("strSoundName", strSoundName);
            v("strImageName", strImageName);
            v("nTotalFrame", nTotalFrame);
            v("nTotalDir", nTotalDir);
            v("nCurFrame", nCurFrame);
            v("nCurDir", nCurDir);
            v("uInterval", uInterval);
            v("nCgXpos", nCgXpos);
            v("nCgYpos", nCgYpos);
            v("strImageDropName", strImageDropName);
            v("nDropTotalFrame", nDropTotalFrame);
            v("nDropTotalDir", nDropTotalDir);
            v("nDropCurFrame", nDropCurFrame);
            v("nDropCurDir", nDropCurDir);
            v("uDropInterval", uDropInterval);
            v("nDropCgXpos", nDropCgXpos);
            v("nDropCgYpos", nDropCgYpos);
            v("nBar0", nBar0);
            v("nBar1", nBar1);
            v("nBar2", nBar2);
            v("nBar3", nBar3);
            v("nBar4", nBar4);
            v("nBar5", nBar5);
            v("nBar6", nBar6);
            v("nBar7", nBar7);
            v("nBar8", nBar8);
            v("nBar9", nBar9);
            v("nBar10", nBar10);
            v("nBar11", nBar11);
            v("nBar12", nBar12);
            v("nBar13", nBar13);
            v("nBar14", nBar14);
            v("nDrawFlag", nDrawFlag);
        }
    };

    struct ST_ObjDropData {
        std::vector<ST_MemberObjDropData> aStMemberObjDropData;
        template <class V> void Fields(V& v) { v("aStMemberObjDropData", aStMemberObjDropData); }
    };

    // One bundle of the update info file. The name is the file name on the update server
    // and in the game data folder alike; the size only weighs the progress display.
    struct ST_InfoUpdateGameDataAB {
        // Since this names the cached file, two records with the same name, even in different
        // lists, would share one file and overwrite each other's content.
        std::string strName;
        // A cached copy counts as current by comparison with the nVersion in its bundle info file,
        // so changed content under an unchanged number would keep being served from the cache.
        int32_t nVersion = 0;
        // One size fits 32 bits, but a sum may not: three bundles of 1,000,000,000 give
        // 3,000,000,000, above the int32_t limit of 2,147,483,647. This is why ST_UpdateWork adds
        // them up in int64_t.
        int32_t nSize = 0;
        template <class V> void Fields(V& v) {
            v("strName", strName);
            v("nVersion", nVersion);
            v("nSize", nSize);
        }
    };

    // Each list has a partner with the matching name in ST_GameDataPrefab. A new kind of prefab
    // needs a list in both records and an addition to MainData's UpdateLists, whose length is
    // fixed in its type.
    struct ST_InfoUpdateGameDataPrefab {
        std::vector<ST_InfoUpdateGameDataAB> aStInfoUpdateGameDataPNRSpecial;
        std::vector<ST_InfoUpdateGameDataAB> aStInfoUpdateGameDataPNRNormal;
        std::vector<ST_InfoUpdateGameDataAB> aStInfoUpdateGameDataPSkillAndMissleRes;
        std::vector<ST_InfoUpdateGameDataAB> aStInfoUpdateGameDataPUi;
        template <class V> void Fields(V& v) {
            v("aStInfoUpdateGameDataPNRSpecial", aStInfoUpdateGameDataPNRSpecial);
            v("aStInfoUpdateGameDataPNRNormal", aStInfoUpdateGameDataPNRNormal);
            v("aStInfoUpdateGameDataPSkillAndMissleRes", aStInfoUpdateGameDataPSkillAndMissleRes);
            v("aStInfoUpdateGameDataPUi", aStInfoUpdateGameDataPUi);
        }
    };

    // Four prefab lists, one scene list and one text list make six, and the static and movable
    // halves double that to the twelve entries of UpdateLists.
    struct ST_InfoUpdateGameDataStatus {
        ST_InfoUpdateGameDataPrefab stInfoUpdateGameDataPrefab;
        std::vector<ST_InfoUpdateGameDataAB> aStInfoUpdateGameDataScene;
        std::vector<ST_InfoUpdateGameDataAB> aStInfoUpdateGameDataTextAsset;
        template <class V> void Fields(V& v) {
            v("stInfoUpdateGameDataPrefab", stInfoUpdateGameDataPrefab);
            v("aStInfoUpdateGameDataScene", aStInfoUpdateGameDataScene);
            v("aStInfoUpdateGameDataTextAsset", aStInfoUpdateGameDataTextAsset);
        }
    };

    // The update info file: the client version the content is made for, and the twelve
    // bundle lists of the two halves. Record order in a list is the bundle table's order.
    struct ST_InfoUpdateGameData {
        // The version is text, which suits a test for equality. Ordering by string comparison
        // would put 1.10 before 1.9.
        std::string strVersion;
        ST_InfoUpdateGameDataStatus stInfoUpdateGameDataStatic;
        ST_InfoUpdateGameDataStatus stInfoUpdateGameDataMovable;
        template <class V> void Fields(V& v) {
            v("strVersion", strVersion);
            v("stInfoUpdateGameDataStatic", stInfoUpdateGameDataStatic);
            v("stInfoUpdateGameDataMovable", stInfoUpdateGameDataMovable);
        }
    };

    // The bundle info file beside each cached bundle: the version it was downloaded as and
    // the paths it holds. Written with nVersion first, which the field order gives.
    struct ST_GameDataFileInfoSaveAB {
        // The order in the written file comes from the calls in Fields, not from the order of
        // these members. Rearranging the members changes nothing in the file, while swapping the
        // two calls does.
        int32_t nVersion = 0;
        // With the paths on disk beside the bundle, a table entry can list what the bundle holds
        // while the bundle itself stays closed.
        std::vector<std::string> aStrPathAsset;
        template <class V> void Fields(V& v) {
            v("nVersion", nVersion);
            v("aStrPathAsset", aStrPathAsset);
        }
    };

    // One bundle of the bundle table. The handle and the loaded objects are run-time state
    // and are not part of the field list.
    struct ST_GameDataAB {
        // An empty pointer means that this entry holds no open bundle. Copying the entry shares
        // the open bundle instead of opening another, and the copy then keeps it alive after the
        // original lets go.
        std::shared_ptr<platform::AssetBundle> abData;
        std::string strName;
        // These references keep the loaded objects alive independently of abData: resetting the
        // bundle pointer alone does not release them, and clearing this vector frees only what
        // nobody else still holds.
        std::vector<std::shared_ptr<const platform::Asset>> obAsset;
        // FindGameDataAB takes such a path to find its entry in a list, so an entry whose paths
        // have not been filled in cannot be found even though its name is known.
        std::vector<std::string> aStrPathAsset;
        template <class V> void Fields(V& v) {
            v("strName", strName);
            v("aStrPathAsset", aStrPathAsset);
        }
    };

    // The nSpecies number given to MainData's prefab methods selects one of these lists, in the
    // static or the movable half. A path is searched in the selected list only, so the right path
    // with the wrong species finds nothing.
    struct ST_GameDataPrefab {
        std::vector<ST_GameDataAB> aStGameDataPNRSpecial;
        std::vector<ST_GameDataAB> aStGameDataPNRNormal;
        std::vector<ST_GameDataAB> aStGameDataPSkillAndMissleRes;
        std::vector<ST_GameDataAB> aStGameDataPUi;
        template <class V> void Fields(V& v) {
            v("aStGameDataPNRSpecial", aStGameDataPNRSpecial);
            v("aStGameDataPNRNormal", aStGameDataPNRNormal);
            v("aStGameDataPSkillAndMissleRes", aStGameDataPSkillAndMissleRes);
            v("aStGameDataPUi", aStGameDataPUi);
        }
    };

    // Scenes and text assets stand beside the prefab group because they have one list each: their
    // load methods take a path but no species.
    struct ST_GameDataStatus {
        ST_GameDataPrefab stGameDataPrefab;
        std::vector<ST_GameDataAB> aStGameDataScene;
        std::vector<ST_GameDataAB> aStGameDataTextAsset;
        template <class V> void Fields(V& v) {
            v("stGameDataPrefab", stGameDataPrefab);
            v("aStGameDataScene", aStGameDataScene);
            v("aStGameDataTextAsset", aStGameDataTextAsset);
        }
    };

    // The bundle table: every downloadable bundle, entry i of a list belonging to record i of
    // the same list of the update info file. Empty lists until the content update fills them.
    struct ST_GameData {
        // Routines keep references to lists or entries while they wait, and resizing a vector
        // would leave an entry reference dangling. MainData counts replacements of the table in
        // m_uGameDataGeneration, so a staged load can tell after a wait that its entry is gone.
        ST_GameDataStatus stGameDataStatic;
        ST_GameDataStatus stGameDataMovable;
        template <class V> void Fields(V& v) {
            v("stGameDataStatic", stGameDataStatic);
            v("stGameDataMovable", stGameDataMovable);
        }
    };

    // The remembered login as stored: the account and its password digest, never the password.
    struct ST_LoginData {
        // Both members are empty until a login is stored or loaded. The digest belongs to this
        // account, so the two have to be replaced together.
        std::string strAccount;
        std::string strPasswordMD5;
        // These keys are the format of the login file's content. Renaming one makes the remembered
        // login of an existing installation unreadable under the new name.
        template <class V> void Fields(V& v) {
            v("strAccount", strAccount);
            v("strPasswordMD5", strPasswordMD5);
        }
    };
};
