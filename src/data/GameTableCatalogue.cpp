/*
 * Holds the ordered list of table files and turns each file's bytes into records. RunStep takes
 * one entry with its text and parses it through the entry's function pointer, either into the game
 * tables or into the loader's own rows. One step goes further: BuildSpecialEquip expands its file
 * pairs, loading a texture and a frame sheet for each name through the resource source it is
 * given. A missing or rejected table text ends the step with false, while a missing texture or
 * sheet leaves just its own place empty.
 */
#include "data/GameTableCatalogue.h"

#include <array>

#include "data/GameTableParser.h"
#include "platform/Log.h"
#include "platform/content/Asset.h"
#include "platform/content/Resources.h"

namespace {

using MDD = MainDataDef;

// The field is a template argument, so each table gets a plain function that fits ParseFn with no
// captured state. The unnamed rows parameter is there to match that shared signature.
template <auto Field>
bool ParseKept(std::span<const uint8_t> text, GameTables& tables, ST_GameTableLoaderRows&, std::string& error) {
    return GameTableParser::Parse(text, tables.*Field, error);
}

// The same shape for tables that land in the loader's rows instead of GameTables. The equipment
// file pairs are one of them: RunStep builds the full records from them and then drops them.
template <auto Field>
bool ParseHeld(std::span<const uint8_t> text, GameTables&, ST_GameTableLoaderRows& rows, std::string& error) {
    return GameTableParser::Parse(text, rows.*Field, error);
}

#define LOI "Loi MainData SCIELoadGameDataStart "
// The path is pasted after MDD::, so it must be the name of a constant there. The tas argument
// must be a string literal, because the failure line is joined from neighbouring literals: step 1
// gives "Loi MainData SCIELoadGameDataStart tasNpcNormalSettingsData == null".
#define STEP(n, path, tas, fn) \
    GameTableCatalogue::ST_Step { n, MDD::path, tas, LOI tas " == null", fn }

// The step numbers are written by hand and must follow the order of the entries. When one is added
// or moved, keep TABLE_COUNT and SPECIAL_EQUIP_STEP in line: too many entries do not compile, but
// too few leave blank ones at the end with a null parse function.
const std::array<GameTableCatalogue::ST_Step, GameTableCatalogue::TABLE_COUNT> kSteps = {{
    STEP(1, AB_NPC_NORMAL_SETTINGS_FILE, "tasNpcNormalSettingsData",
         &ParseKept<&GameTables::m_stNpcNormalSettingsData>),
    STEP(2, AB_NPCRES_SPECIAL_ACTION_FILE, "tasNpcResActionData", &ParseKept<&GameTables::m_stNpcResActionData>),
    STEP(3, AB_NPCRES_SPECIAL_LAYER_FILE, "tasNpcResLayerData", &ParseKept<&GameTables::m_stNpcResLayerData>),
    // The name lacks its "l" in the line operators search the logs for; kept as it is.
    STEP(4, AB_ITEM_TOWNPORTAL_FILE, "tasItemTownPortaData", &ParseKept<&GameTables::m_stItemTownPortalData>),
    STEP(5, AB_ITEM_QUESTKEY_FILE, "tasItemQuestKeyData", &ParseKept<&GameTables::m_stItemQuestKeyData>),
    STEP(6, AB_ITEM_POTION_FILE, "tasItemPotionData", &ParseKept<&GameTables::m_stItemPotionData>),
    STEP(7, AB_ITEM_AMULET_FILE, "tasItemAmuletData", &ParseKept<&GameTables::m_stItemAmuletData>),
    STEP(8, AB_ITEM_ARMOR_FILE, "tasItemArmorData", &ParseKept<&GameTables::m_stItemArmorData>),
    STEP(9, AB_ITEM_BELT_FILE, "tasItemBeltData", &ParseKept<&GameTables::m_stItemBeltData>),
    STEP(10, AB_ITEM_BOOT_FILE, "tasItemBootData", &ParseKept<&GameTables::m_stItemBootData>),
    STEP(11, AB_ITEM_CUFF_FILE, "tasItemCuffData", &ParseKept<&GameTables::m_stItemCuffData>),
    STEP(12, AB_ITEM_HELM_FILE, "tasItemHelmData", &ParseKept<&GameTables::m_stItemHelmData>),
    STEP(13, AB_ITEM_HORSE_FILE, "tasItemHorseData", &ParseKept<&GameTables::m_stItemHorseData>),
    STEP(14, AB_ITEM_MELEEWEAPON_FILE, "tasItemMeleeWeaponData", &ParseKept<&GameTables::m_stItemMeleeWeaponData>),
    STEP(15, AB_ITEM_PENDANT_FILE, "tasItemPendantData", &ParseKept<&GameTables::m_stItemPendantData>),
    STEP(16, AB_ITEM_RANGEWEAPON_FILE, "tasItemRangeWeaponData", &ParseKept<&GameTables::m_stItemRangeWeaponData>),
    STEP(17, AB_ITEM_RING_FILE, "tasItemRingData", &ParseKept<&GameTables::m_stItemRingData>),
    STEP(18, AB_ITEM_MAGICATTRIB_FILE, "tasItemMagicAttribData", &ParseKept<&GameTables::m_stItemMagicAttribData>),
    STEP(19, AB_MAGICDESC_FILE, "tasMagicDescData", &ParseKept<&GameTables::m_stMagicDescData>),
    STEP(20, AB_SKILL_SKILL_FILE, "tasSkillData", &ParseHeld<&ST_GameTableLoaderRows::stSkillData>),
    STEP(21, AB_MISSLE_MISSLE_FILE, "tasMissleData", &ParseHeld<&ST_GameTableLoaderRows::stMissleData>),
    STEP(22, AB_MAP_FILE, "tasMapData", &ParseKept<&GameTables::m_stMapData>),
    STEP(23, AB_SKILL_STATEMAGIC_FILE, "tasStateMagic", &ParseKept<&GameTables::m_stStateMagic>),
    STEP(24, AB_MAINPLAYER_LEVELEXP_FILE, "tasMainPlayerLevelExpData",
         &ParseKept<&GameTables::m_stMainPlayerLevelExpData>),
    STEP(25, AB_MAINPLAYER_LEVELADD_FILE, "tasMainPlayerLevelAddData",
         &ParseKept<&GameTables::m_stMainPlayerLevelAddData>),
    STEP(26, AB_NPCRES_SPECIAL_EQUIP_FILE, "tasNpcResSpecialEquipData",
         &ParseHeld<&ST_GameTableLoaderRows::stNpcResSpecialEquipData>),
    STEP(27, AB_OBJ_DROP_DATA_FILE, "tasObjDropData", &ParseKept<&GameTables::m_stObjDropData>),
}};

#undef STEP
#undef LOI

// The source may come without a LoadTexture function; calling an empty std::function would throw,
// so that case gives null like an empty name.
std::shared_ptr<const platform::TextureData> LoadTexture(const GameTableCatalogue::ST_ResourceSource& resources,
                                                         const std::string& name) {
    if (name.empty() || !resources.LoadTexture) return nullptr;
    return resources.LoadTexture(std::string(MDD::RS_SPRITE_NPCRES_FOLDER) + name);
}

// Clears the sheet first, so an early return leaves it empty rather than holding old frames. A
// sheet that is not found passes without a log line; one that fails to parse is logged.
void LoadSheet(const GameTableCatalogue::ST_ResourceSource& resources, const std::string& name,
               MDD::ST_NpcResSpecialEquipTextureData& out) {
    out = {};
    if (name.empty() || !resources.LoadText) return;
    auto text = resources.LoadText(std::string(MDD::RS_TEXTASSET_NPCRES_FOLDER) + name);
    if (!text) return;
    std::string error;
    if (!GameTableParser::Parse(*text, out, error)) {
        // A broken sheet only leaves its layer unseen; the rest of the load goes on.
        platform::Log::Line("Loi MainData SCIELoadGameDataStart ", name, " parse: ", error);
    }
}

}  // namespace

// The span views a static array, so callers may keep it for as long as the program runs.
std::span<const GameTableCatalogue::ST_Step> GameTableCatalogue::Steps() { return kSteps; }

GameTableCatalogue::ST_ResourceSource GameTableCatalogue::PackedResources() {
    ST_ResourceSource resources;
    resources.LoadTexture = [](const std::string& path) -> std::shared_ptr<const platform::TextureData> {
        auto asset = platform::Resources::Load(path, platform::EN_ASSET_KIND::Texture);
        return asset ? asset->SharedTexture() : nullptr;
    };
    resources.LoadText = [](const std::string& path) -> std::optional<std::vector<uint8_t>> {
        auto asset = platform::Resources::Load(path, platform::EN_ASSET_KIND::TextAsset);
        if (!asset) return std::nullopt;
        // The bytes are copied out because the asset handle ends with this call.
        return std::vector<uint8_t>(asset->Bytes().begin(), asset->Bytes().end());
    };
    return resources;
}

// Changes just the bytes A to Z, so the result does not depend on the locale and bytes above 127
// pass through.
std::string GameTableCatalogue::LowerAssetPath(std::string_view path) {
    std::string lower(path);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Splits the name at each slash and refuses a part that is exactly "..", so "a/../b" fails while
// "a/b" and "a..b" pass. An empty name is refused as well, which callers must allow for when empty
// means no file.
bool GameTableCatalogue::IsConfinedName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The last part sets start to one past the size, which ends the loop. After a trailing slash
    // start equals the size once; substr still accepts that and gives an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The output is sized from the input at both levels, so layer and pair indexes match between the
// two, and a pair with nothing to load still keeps its place.
void GameTableCatalogue::BuildSpecialEquip(const MDD::ST_NpcResSpecialEquipData& pairs,
                                           const ST_ResourceSource& resources,
                                           MDD::ST_NpcResSpecialEquipDataFullLoad& out) {
    out = {};
    out.aNpcResEquipDataFullLoad.resize(pairs.aNpcResEquipData.size());
    for (size_t layer = 0; layer < pairs.aNpcResEquipData.size(); ++layer) {
        const auto& source = pairs.aNpcResEquipData[layer].aNpcResEquipPathData;
        auto& built = out.aNpcResEquipDataFullLoad[layer].aNpcResEquipPathDataFullLoad;
        built.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            for (const std::string* name : {&source[i].strManFile, &source[i].strWomanFile}) {
                // IsConfinedName is false for an empty name too, so that case is tested first and
                // stays out of the log.
                if (!name->empty() && !IsConfinedName(*name)) {
                    platform::Log::Line("Loi MainData SCIELoadGameDataStart IsConfinedName(strFile) == false ", *name);
                }
            }
            // A refused name becomes an empty one, which LoadTexture and LoadSheet already take as
            // nothing to load, so one bad name does not stop the build.
            auto confined = [](const std::string& n) { return IsConfinedName(n) ? n : std::string(); };
            const std::string man = confined(source[i].strManFile);
            const std::string woman = confined(source[i].strWomanFile);
            // One name serves both lookups: the texture comes from the sprite folder and the sheet
            // from the text folder.
            built[i].texManTexture = LoadTexture(resources, man);
            built[i].texWomanTexture = LoadTexture(resources, woman);
            LoadSheet(resources, man, built[i].stManNpcResSpecialEquipTextureData);
            LoadSheet(resources, woman, built[i].stWomanNpcResSpecialEquipTextureData);
        }
    }
}

bool GameTableCatalogue::RunStep(const ST_Step& step, const std::vector<uint8_t>* text, GameTables& tables,
                                 ST_GameTableLoaderRows& rows, const ST_ResourceSource& resources) {
    // Null means the text could not be had. An empty text is not null and goes on to the parser,
    // which decides.
    if (!text) {
        platform::Log::Write(step.strFailureLine);
        return false;
    }
    std::string error;
    if (!step.pfnParse(*text, tables, rows, error)) {
        platform::Log::Line("Loi MainData SCIELoadGameDataStart ", step.strTasName, " parse: ", error);
        return false;
    }
    // This must follow the parse, which has just put the file pairs into rows.
    if (step.nStep == SPECIAL_EQUIP_STEP) {
        BuildSpecialEquip(rows.stNpcResSpecialEquipData, resources, tables.m_stNpcResSpecialEquipDataFullLoad);
        // The file pairs served only the build.
        rows.stNpcResSpecialEquipData = {};
    }
    return true;
}
