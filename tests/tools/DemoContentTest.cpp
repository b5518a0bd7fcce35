// The demo content as the build made it, taken in by the client's own code: the update folder
// through the content update against the development server's update service, the 27 tables
// through the data hub's loader, and per map the barrier file, the map scene and the mini-map
// through the map loader, with the sheets and effects the tables name.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Wrap32.h"
#include "data/GameTableCatalogue.h"
#include "data/GameTableParser.h"
#include "democontent/DemoIds.h"
#include "democontent/DemoItems.h"
#include "democontent/DemoMap.h"
#include "democontent/DemoScene.h"
#include "democontent/DemoTables.h"
#include "democontent/DemoText.h"
#include "devlink/HttpFolderServer.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SpriteRenderer.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Resources.h"
#include "items/Item.h"
#include "skills/MissleDef.h"
#include "skills/MissleLib.h"
#include "skills/Skill.h"
#include "skills/SkillDef.h"
#include "support/ContentTestSupport.h"
#include "support/DataTestSupport.h"
#include "support/SpriteSheets.h"
#include "support/WorldBench.h"
#include "ui/UiKyNangDef.h"
#include "ui/UiTTSDCayKyDef.h"
#include "world/MapWorldDef.h"
#include "world/NpcRes.h"
#include "world/NpcResDef.h"
#include "world/ObjDropDef.h"
#include "world/ObjDropRes.h"

namespace fs = std::filesystem;
using demo::DemoIds;
using demo::DemoMap;
using demo::DemoTables;

namespace {

// Both folders come in as compile definitions, so the tests read the built content where it lies.
// The DemoUpdate fixture serves kUpdate over HTTP and sets kAssets as the resource root, while
// DemoWorld reaches kAssets through directory links made in the bench's own root.
const fs::path kAssets = CLIENT_ASSETS_DIR;
const fs::path kUpdate = CLIENT_UPDATE_DIR;

// Gives the scene description whose version, update path and info file name drive the update
// tests. A failed read is recorded through EXPECT, because ASSERT cannot be used in a function
// that returns a value, and the caller then goes on with a default scene.
demo::DemoScene FirstScene() {
    std::string error;
    std::optional<demo::DemoScene> scene =
        demo::DemoScene::Read(fs::path(CLIENT_SOURCE_DIR) / "content/scenes/Main.json", error);
    EXPECT_TRUE(scene) << error;
    return scene.value_or(demo::DemoScene{});
}

// The failure lines of loading. The benches hold the first scene only in part, so the
// reference checks objects make at their creation say nothing of the content and are left out.
std::vector<std::string> LoiLines(const platform::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.Lines()) {
        // rfind with start 0 can match at the beginning only, so this is a prefix test that does
        // not search the whole line.
        if (line.rfind("Loi ", 0) != 0) continue;
        // The search starts behind "Loi " and finds the end of the word that follows. For "Loi Foo
        // Create bar" it gives 7, where the eight characters " Create " match and the line is
        // dropped; "Loi Foo Load bar" is kept, and so is a line with no second space.
        const size_t op = line.find(' ', 4);
        if (op != std::string::npos && line.compare(op, 8, " Create ") == 0) continue;
        out.push_back(line);
    }
    return out;
}

// Puts each line on its own row for the failure message, so that a failed comparison with the
// empty list shows the whole log extract.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The generator's own text of a table, read by the client's parser.
template <class T> T DemoTable(std::string_view assetPath) {
    // Stays default-constructed when no table has the asked path, so callers that rely on rows
    // check the size themselves.
    T table;
    for (const DemoTables::ST_Table& t : DemoTables::Tables())
        if (t.strAssetPath == assetPath) {
            std::string error;
            // The parser gets a view of the JSON text and no copy; the table list lives until the
            // loop ends, which keeps the bytes valid during the parse.
            const auto* bytes = reinterpret_cast<const uint8_t*>(t.strJson.data());
            EXPECT_TRUE(GameTableParser::Parse(std::span<const uint8_t>(bytes, t.strJson.size()), table, error))
                << assetPath << ": " << error;
        }
    return table;
}

// Every frame of a sheet lies inside its texture and has a size.
template <class Frames>
void ExpectFramesInside(const Frames& frames, const platform::TextureData& tex, const std::string& what) {
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        // The far edges are exclusive: on a texture 128 wide, a frame 32 wide fits at x 96, since
        // 96 + 32 = 128, but not at x 97.
        EXPECT_TRUE(f.nW > 0 && f.nH > 0 && f.nX >= 0 && f.nY >= 0 && f.nX + f.nW <= tex.width &&
                    f.nY + f.nH <= tex.height)
            << what << " frame " << i << ": " << f.nX << "," << f.nY << " " << f.nW << "x" << f.nH << " on "
            << tex.width << "x" << tex.height;
    }
}

// ---- update and tables ----

class DemoUpdate : public ::testing::Test {
protected:
    // The scene is read first because its info file name and update path are needed for everything
    // after it. A fatal failure here keeps the test body from running, so the tests can use
    // m_server without checking it.
    void SetUp() override {
        m_scene = FirstScene();
        ASSERT_TRUE(fs::is_regular_file(kUpdate / m_scene.strInfoFile)) << kUpdate;
        // The server answers below the update path followed by the game data folder, while Start
        // hands the client the update path alone.
        m_server = std::make_unique<devlink::HttpFolderServer>(
            kUpdate, m_scene.strUpdatePath + std::string(MainDataDef::GAME_DATA_FOLDER), 0);
        ASSERT_TRUE(m_server->Listening());
        platform::Resources::SetRoot(kAssets.string());
    }
    // Runs even after SetUp has failed, when m_server may still be null; resetting it is harmless
    // then. The resource root and the data folder override are set through static calls and would
    // otherwise carry over into the next test.
    void TearDown() override {
        m_server.reset();
        platform::Resources::SetRoot("");
        platform::DataFolder::SetOverride("");
    }

    // Every call makes a new client over the same temporary folder, so a second client in one test
    // meets the files the first one left. The port is asked from the running server. The update
    // path follows it with nothing between, so the path has to begin with a slash.
    std::unique_ptr<datatest::Client> Start() {
        const std::string address = "http://127.0.0.1:" + std::to_string(m_server->Port()) + m_scene.strUpdatePath;
        return std::make_unique<datatest::Client>(m_tmp.Path(), m_scene.strVersion, address, m_scene.strInfoFile);
    }
    // The folder in which the client keeps its downloaded bundles, compared below with what the
    // server offered.
    fs::path Cache() const { return m_tmp.Path() / "Android"; }

    demo::DemoScene m_scene;
    // GoogleTest builds a new fixture for each test, so the clients of one test share this folder
    // and those of different tests do not.
    contenttest::TempFolder m_tmp;
    std::unique_ptr<devlink::HttpFolderServer> m_server;
};

// Runs the update twice over one cache folder and compares the server's request list after each
// run. The lists are compared whole, so a missing, repeated, extra or reordered request fails the
// test.
TEST_F(DemoUpdate, FirstRunDownloadsEveryBundleAndTheSecondOnlyTheInfoFile) {
    std::vector<std::string> bundles;
    for (std::string_view b : DemoTables::Bundles()) bundles.emplace_back(b);
    {
        // The block ends this client's life before the second one starts, so the second run can
        // build only on what is on disk.
        auto client = Start();
        // Capturing starts after the client is made and before the update, so the lines judged are
        // those of the update and the table loading.
        platform::LogCapture log;
        ASSERT_TRUE(client->RunUpdate());
        EXPECT_TRUE(client->data->IsLoadGameDataCompleted());
        EXPECT_EQ(client->GetWorld().ActiveSceneName(), "Login");
        EXPECT_EQ(LoiLines(log), std::vector<std::string>{}) << Joined(LoiLines(log));
    }
    // The info file has to be asked for first, then the bundles in the order the generator lists
    // them.
    std::vector<std::string> first = {m_scene.strInfoFile};
    first.insert(first.end(), bundles.begin(), bundles.end());
    EXPECT_EQ(m_server->Requests(), first);
    for (const std::string& b : bundles) {
        // Compares the full content, so a bundle that is cut short or altered on its way into the
        // cache is noticed.
        EXPECT_EQ(contenttest::ReadFile(Cache() / b), contenttest::ReadFile(kUpdate / b)) << b;
        // The extension is added to the whole bundle name: a bundle "abc" has "abc.json" beside
        // it.
        EXPECT_TRUE(fs::is_regular_file(Cache() / (b + ".json"))) << b;
    }

    // Without this the list would still hold the first run's downloads and the last comparison
    // could not match.
    m_server->ClearRequests();
    {
        auto client = Start();
        platform::LogCapture log;
        ASSERT_TRUE(client->RunUpdate());
        EXPECT_TRUE(client->data->IsLoadGameDataCompleted());
        EXPECT_EQ(LoiLines(log), std::vector<std::string>{}) << Joined(LoiLines(log));
    }
    // A list of just the info file shows that no bundle was downloaded again.
    EXPECT_EQ(m_server->Requests(), std::vector<std::string>{m_scene.strInfoFile});
}

// Compares what the loader stored with what the generator wrote: first the row counts of all
// tables, then the skill levels and their icons, and last the equipment sheets the
// special-equipment table leads to.
TEST_F(DemoUpdate, EveryTableLoadsWithTheRowsTheDemoGives) {
    auto client = Start();
    platform::LogCapture log;
    ASSERT_TRUE(client->RunUpdate());
    ASSERT_TRUE(client->data->IsLoadGameDataCompleted());
    EXPECT_EQ(LoiLines(log), std::vector<std::string>{}) << Joined(LoiLines(log));

    const MainData& d = *client->data;
    const MainCoreShell& shell = *client->shell;
    // The rows as the client holds them, in the loader's order; the skill and missile tables
    // are counted where the world owner took them.
    const std::vector<std::function<size_t()>> loaded = {
        [&] { return d.m_stNpcNormalSettingsData.aStMemberNpcNormalSettingsData.size(); },
        [&] { return d.m_stNpcResActionData.aNpcResActionSexData.size(); },
        [&] { return d.m_stNpcResLayerData.aNpcResLayerSexData.size(); },
        [&] { return d.m_stItemTownPortalData.aStMemberItemTownPortalData.size(); },
        [&] { return d.m_stItemQuestKeyData.aStMemberItemQuestData.size(); },
        [&] { return d.m_stItemPotionData.aStMemberItemMedicineData.size(); },
        [&] { return d.m_stItemAmuletData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemArmorData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemBeltData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemBootData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemCuffData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemHelmData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemHorseData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemMeleeWeaponData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemPendantData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemRangeWeaponData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemRingData.aStMemberItemEquipmentData.size(); },
        [&] { return d.m_stItemMagicAttribData.aStMemberItemMagicAttribData.size(); },
        [&] { return d.m_stMagicDescData.aStMemberMagicDescData.size(); },
        [&] {
            // Counts ids and not levels: a skill with several levels adds 1, because only level 1
            // is asked for. Ids start at 1, so 0 is left out.
            size_t n = 0;
            for (int32_t id = 1; id < SkillDef::MAX_SKILL; ++id) n += shell.m_smSkillManager.GetSkill(id, 1) ? 1u : 0u;
            return n;
        },
        [&] {
            // The library also holds unused entries; an id of 0 or less marks them and they are
            // not counted.
            return static_cast<size_t>(std::count_if(shell.m_mlMisslesLib.begin(), shell.m_mlMisslesLib.end(),
                                                     [](const MissleLib& m) { return m.m_nMissleId > 0; }));
        },
        [&] { return d.m_stMapData.aStMemberMapData.size(); },
        [&] { return d.m_stStateMagic.aStMemberStateMagic.size(); },
        [&] { return d.m_stMainPlayerLevelExpData.aStMemberMainPlayerLevelExpData.size(); },
        [&] { return d.m_stMainPlayerLevelAddData.aStMemberMainPlayerLevelAddData.size(); },
        [&] { return d.m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad.size(); },
        [&] { return d.m_stObjDropData.aStMemberObjDropData.size(); },
    };
    // Tables and counters are paired by position alone, so a table added or moved in the generator
    // needs the same change in the list above. The size check has to be fatal, as the loop indexes
    // both lists with one counter.
    const std::vector<DemoTables::ST_Table> tables = DemoTables::Tables();
    ASSERT_EQ(tables.size(), loaded.size());
    for (size_t i = 0; i < tables.size(); ++i) {
        // Without this a table that is empty on both sides would pass the comparison below with 0
        // equal to 0.
        EXPECT_GT(tables[i].uRows, 0u) << tables[i].strAssetPath;
        EXPECT_EQ(loaded[i](), tables[i].uRows) << tables[i].strAssetPath;
    }

    // Every level the server may raise a skill to is one the client has, and no more.
    for (int32_t id : {DemoIds::SKILL_FIREBALL, DemoIds::SKILL_ICE, DemoIds::SKILL_AURA, DemoIds::SKILL_CLAW}) {
        // With a top level of 3, levels 1, 2 and 3 must be found and level 4 must give null.
        const int32_t top = DemoIds::MaxSkillLevel(id);
        // A top level of 0 would leave the loop below with nothing to check.
        EXPECT_GT(top, 0) << "skill " << id;
        for (int32_t level = 1; level <= top; ++level)
            EXPECT_NE(shell.m_smSkillManager.GetSkill(id, level), nullptr) << "skill " << id << " level " << level;
        EXPECT_EQ(shell.m_smSkillManager.GetSkill(id, top + 1), nullptr) << "skill " << id;
    }
    // The player's skills show their icons on the quick-slot bar and in the skill panel: a
    // name without its template leaves the slot empty, with no word why.
    for (int32_t id : {DemoIds::SKILL_FIREBALL, DemoIds::SKILL_ICE, DemoIds::SKILL_AURA}) {
        const Skill* skill = shell.m_smSkillManager.GetSkill(id, 1);
        // Fatal, because the icon name is read through this pointer next.
        ASSERT_NE(skill, nullptr) << "skill " << id;
        // The bar and the panel each have their own folder, so one icon name needs a prefab file
        // in both.
        for (std::string_view folder :
             {UiTTSDCayKyDef::RS_PREFAB_TRUNGTAM_SUDUNG_CAYKY_FOLDER, UiKyNangDef::RS_PREFAB_KYNANG_DANHSACH_FOLDER})
            EXPECT_TRUE(fs::is_regular_file(kAssets / (std::string(folder) + skill->m_strSkillIcon + ".prefab")))
                << "skill " << id << ": " << folder << skill->m_strSkillIcon;
    }

    // The player's equipment sheets the special-equipment table names, for both sexes.
    const auto pairs = DemoTable<MainDataDef::ST_NpcResSpecialEquipData>(MainDataDef::AB_NPCRES_SPECIAL_EQUIP_FILE);
    const auto& full = d.m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad;
    // Stops at the end of the shorter list, so neither is read past its end.
    for (size_t layer = 0; layer < pairs.aNpcResEquipData.size() && layer < full.size(); ++layer) {
        const auto& want = pairs.aNpcResEquipData[layer].aNpcResEquipPathData;
        const auto& got = full[layer].aNpcResEquipPathDataFullLoad;
        // Has to be fatal: the loop runs over the wanted entries and uses the same index for the
        // loaded ones.
        ASSERT_EQ(got.size(), want.size()) << "layer " << layer;
        for (size_t m = 0; m < want.size(); ++m) {
            // Shared by the man's and the woman's sheet, whose types may differ, hence the auto
            // parameters. A failed ASSERT leaves the lambda only, so the remaining sheets are
            // still checked.
            const auto check = [&](const std::string& file, const auto& tex, const auto& sheet) {
                // An entry may name no file for one sex; then there is no sheet to expect.
                if (file.empty()) return;
                ASSERT_TRUE(tex) << file;
                const auto& actions = sheet.aStNpcResSpecialEquipActionTextureData;
                EXPECT_FALSE(actions.empty()) << file;
                for (size_t a = 0; a < actions.size(); ++a) {
                    const auto& frames = actions[a].aStNpcResSpecialEquipActionFrameTextureData;
                    EXPECT_EQ(actions[a].nNumDir, 8) << file << " action " << a;
                    // One list holds the frames of all eight directions, so its length must divide
                    // by 8: 24 frames make 3 for each direction, 20 cannot be shared out. The
                    // empty list is excluded separately, since 0 % 8 is 0 too.
                    EXPECT_TRUE(!frames.empty() && frames.size() % 8 == 0) << file << " action " << a;
                    ExpectFramesInside(frames, *tex, file);
                }
            };
            check(want[m].strManFile, got[m].texManTexture, got[m].stManNpcResSpecialEquipTextureData);
            check(want[m].strWomanFile, got[m].texWomanTexture, got[m].stWomanNpcResSpecialEquipTextureData);
        }
    }
}

// Follows each effect name from the missile, skill and state tables to a template in the resident
// bundles, and from there to the picture its sprite draws.
TEST_F(DemoUpdate, ResidentEffectBundlesHoldEveryEffectTheTablesName) {
    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());
    ASSERT_TRUE(client->data->IsLoadGameDataCompleted());
    const MainData& d = *client->data;
    // Both bundles are dereferenced in the checks below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(d.m_abMissleResAllNotUn);
    ASSERT_TRUE(d.m_abSkillAllNotUn);

    // A template is there when it loads and every picture it draws is among the resources.
    const auto has = [&client](platform::AssetBundle& bundle, std::string_view folder, const std::string& name) {
        // No name means no effect and counts as present. Where a name is required, the callers
        // test for emptiness themselves.
        if (name.empty()) return true;
        const auto tpl = bundle.LoadTemplate(std::string(folder) + name + ".prefab");
        // The sprite path can be read from an instance only, so the template is placed in the
        // world for a moment. A template that does not load leaves go null, and the null passes
        // through to a false result.
        platform::GameObject* go = tpl ? client->GetWorld().Instantiate(*tpl, platform::Vec3{}) : nullptr;
        const auto* sprite = go ? go->GetComponent<platform::SpriteRenderer>() : nullptr;
        const bool ok = sprite && platform::Resources::Exists(sprite->spritePath, platform::EN_ASSET_KIND::Texture);
        // Comes after the result is worked out, because the sprite belongs to this object.
        if (go) client->GetWorld().Destroy(go);
        return ok;
    };
    // Counted so that a library with no missiles at all cannot pass by skipping the whole loop.
    size_t missiles = 0;
    for (const MissleLib& m : client->shell->m_mlMisslesLib) {
        if (m.m_nMissleId <= 0) continue;
        ++missiles;
        for (const std::string& name : {m.m_strFlyAnimFileName, m.m_strCollisionAnimFileName}) {
            // A missile must name both its flying and its collision effect; the lookup alone would
            // accept an empty name.
            EXPECT_FALSE(name.empty()) << "missile " << m.m_nMissleId;
            EXPECT_TRUE(has(*d.m_abMissleResAllNotUn, MissleDef::AB_PREFAB_MISSLERES_FOLDER, name)) << name;
        }
    }
    EXPECT_GT(missiles, 0u);
    for (int32_t id = 1; id < SkillDef::MAX_SKILL; ++id) {
        const Skill* s = client->shell->m_smSkillManager.GetSkill(id, 1);
        // Not every id up to the limit is in use, and an unused one gives null.
        if (!s) continue;
        // A skill without a pre-cast effect leaves the name empty and passes.
        EXPECT_TRUE(has(*d.m_abSkillAllNotUn, SkillDef::AB_PREFAB_SKILL_FOLDER, s->m_strPreCastEffectFile))
            << s->m_strPreCastEffectFile;
        // A missile skill lays out missiles of its child id.
        if (s->GetSkillStyle() == SkillDef::SKILL_SS_Missles) {
            const int32_t child = s->GetChildSkillId();
            // The child id becomes an index on the next line, so the range check must be fatal. Id
            // 0 is refused as well, because it marks an unused entry.
            ASSERT_TRUE(child > 0 && child < SkillDef::MAX_MISSLESTYLE) << "skill " << id;
            // The library is indexed by missile id, so the entry at place 7 must carry id 7; an
            // unused entry there would show another number.
            EXPECT_EQ(client->shell->m_mlMisslesLib[static_cast<size_t>(child)].m_nMissleId, child) << "skill " << id;
        }
    }
    for (const auto& row : d.m_stStateMagic.aStMemberStateMagic) {
        EXPECT_FALSE(row.strName.empty());
        EXPECT_TRUE(has(*d.m_abSkillAllNotUn, SkillDef::AB_PREFAB_SKILL_FOLDER, row.strName)) << row.strName;
    }
}

// Makes one item of each kind through the client's own AddItem and compares its genre and name
// with the generator's list.
TEST_F(DemoUpdate, EveryItemTheServerGivesIsMadeFromTheTables) {
    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());
    ASSERT_TRUE(client->data->IsLoadGameDataCompleted());
    // Started after loading, so the lines judged at the end come from making the items alone.
    platform::LogCapture log;
    const std::array<int32_t, 6> noMagic{};
    for (size_t k = 0; k < demo::DemoItems::kind_count; ++k) {
        const demo::DemoItems::ST_Kind& kind = demo::DemoItems::Kinds()[k];
        // As the server sends it: no magic levels, version 0, luck 0.
        platform::GameObject* go =
            client->shell->AddItem(kind.nGenre, kind.nSeries, kind.nLevel, 0, kind.nDetail, kind.nParticular, noMagic,
                                   0, 12345u + static_cast<uint32_t>(k));
        ASSERT_TRUE(go) << kind.strName;
        const Item* item = go->GetComponent<Item>();
        ASSERT_TRUE(item) << kind.strName;
        const auto& common = item->m_kcaCommonAttrib;
        EXPECT_EQ(common.nItemGenre, kind.nGenre) << kind.strName;
        // The name sits in a byte array and ends at the first zero byte; if there is none, the
        // whole array is taken.
        const std::string name(common.szItemName.begin(),
                               std::find(common.szItemName.begin(), common.szItemName.end(), uint8_t{0}));
        // The item holds its name in TCVN3 bytes, so the generator's text is converted before the
        // two are compared.
        EXPECT_EQ(name, demo::DemoText::Tcvn3(kind.strName)) << kind.strName;
    }
    EXPECT_EQ(LoiLines(log), std::vector<std::string>{}) << Joined(LoiLines(log));
}

// ---- maps and sheets ----

// The world bench over the build's asset folder: its own object templates, the demo's
// bundles, sheets and pictures seen through links.
class DemoWorld : public ::testing::Test {
protected:
    // The bench hands over its root folder while it is being built, and the links go in at that
    // point. A folder the build did not make is passed over. The map table is set afterwards,
    // straight from the generator's text, since no update runs in these tests.
    DemoWorld()
        : w([](const fs::path& root) {
              for (const char* dir : {"Scene", "TextAsset", "Sprite", "Textures", "Ui", "MissleRes", "Skill", "Audio"})
                  if (fs::exists(kAssets / dir)) fs::create_directory_symlink(kAssets / dir, root / dir);
          }) {
        w.data->m_stMapData = DemoTable<MainDataDef::ST_MapData>(MainDataDef::AB_MAP_FILE);
    }

    // Loads a map with the own character at its start, as the first world synchronisation
    // does; false when the loader does not end in time.
    bool Enter(const DemoMap& m) {
        platform::GameObject* go = w.shell->m_aGoNpc[0].Get();
        go->SetActive(true);
        Npc* own = go->GetComponent<Npc>();
        // The position is set before the load begins: the map test expects to find the character
        // counted on the spawn cell once loading is over.
        own->m_nMpsX = m.stSpawn.nX;
        own->m_nMpsY = m.stSpawn.nY;
        w.player->m_goNpc = go;
        w.StartLoad(m.nId, 1000);
        // The loader works over several frames, so the world is stepped until the agent's flag is
        // set; running out of time gives false.
        return testsupport::LoadFramesUntil(w.world, [&] { return w.agent->m_bRunReadFromServer; });
    }

    // Built anew for each test, but the maps inside one test share it, so each map is loaded on
    // top of the one before.
    testsupport::WorldBench w;
};

// Enters every map in turn and compares the loaded grid, cell by cell, with the description it was
// generated from. Then it checks that spawn, campfires and walking loops are free, and that the
// scene's pictures exist.
TEST_F(DemoWorld, EachMapLoadsWithTheGridItsDescriptionGivesAndFreeLoops) {
    for (const DemoMap& m : DemoMap::All()) {
        // Adds the map's name to each failure reported in this round of the loop.
        SCOPED_TRACE(std::string(m.strFile));
        platform::LogCapture log;
        ASSERT_TRUE(Enter(m));
        EXPECT_EQ(LoiLines(log), std::vector<std::string>{}) << Joined(LoiLines(log));
        MapWorld* map = w.shell->m_scMapWorld.Get();
        ASSERT_TRUE(map);
        EXPECT_EQ(w.world.ActiveSceneName(), std::string(MapWorldDef::AB_SCENE_FOLDER) +
                                                 std::string(MapWorldDef::AB_SCENE_MAP) + std::string(m.strFile) +
                                                 std::string(MapWorldDef::AB_SCENE_EXTENSION));
        EXPECT_EQ(map->m_nSubWorldID, m.nId);
        // The four values are compared as one list, so a failure shows them together. The outer
        // brackets keep the macro from splitting its arguments at the commas inside the braces.
        EXPECT_EQ((std::vector<int32_t>{map->m_nRegionBeginX, map->m_nRegionBeginY, map->m_nWorldRegionWidth,
                                        map->m_nWorldRegionHeight}),
                  (std::vector<int32_t>{m.nLeft, m.nTop, m.RegionsWide(), m.RegionsHigh()}));

        // Every cell as the client finds it from a point inside it.
        const auto barrierAt = [map](int32_t px, int32_t py) {
            int32_t r, x, y, dx, dy;
            map->Mps2Map(px, py, r, x, y, dx, dy);
            // A region has 16 columns of 32 cells, stored column after column, 512 in all. Region
            // 1, column 2, row 3 gives 3 + 32 * (2 + 16 * 1) = 579.
            const size_t i = static_cast<size_t>(y + 32 * (x + 16 * r));
            // A point outside the map gives a negative region, which is tested before the index is
            // used, as the conversion to size_t would make it a huge number.
            return r < 0 || i >= map->m_aNMapBarrier.size() ? -1 : map->m_aNMapBarrier[i];
        };
        // Differences are counted, so a shifted grid gives one failure and not one for every cell.
        size_t wrong = 0;
        // A cell is 32 units wide and high, and the added 16 puts the point in its middle: cell 3
        // covers 96 to 127 and is asked at 112. The end bounds are exclusive.
        for (int32_t cy = m.CellTop(); cy < m.CellBottom(); ++cy)
            for (int32_t cx = m.CellLeft(); cx < m.CellRight(); ++cx)
                if (barrierAt(cx * 32 + 16, cy * 32 + 16) != m.BarrierAt(cx, cy)) ++wrong;
        EXPECT_EQ(wrong, 0u);

        // The own character stands alone on a free cell; the others' loops and the campfires lie
        // on free ground all the way, as the server walks them in straight lines.
        EXPECT_EQ(map->GetRef(m.stSpawn.nX, m.stSpawn.nY, obj_npc), 1);
        // Reads the barrier value alone, without the character standing there, which is why it can
        // come before the reference is taken off.
        EXPECT_EQ(barrierAt(m.stSpawn.nX, m.stSpawn.nY), 0);
        // Off the grid, so that the obstacle test sees the ground alone.
        EXPECT_TRUE(map->DecRef(m.stSpawn.nX, m.stSpawn.nY, obj_npc));
        for (const DemoMap::ST_Point& p : m.aCampfires) EXPECT_EQ(map->TestBarrier(p.nX, p.nY), 0);
        for (const DemoMap::ST_Actor& a : m.aActors)
            for (size_t k = 0; k < a.aLoop.size(); ++k) {
                // The remainder closes the loop: with four points, the last one at index 3 leads
                // back to index 0.
                const DemoMap::ST_Point p = a.aLoop[k], q = a.aLoop[(k + 1) % a.aLoop.size()];
                // Seventeen samples for each stretch, with both end points among them.
                for (int32_t s = 0; s <= 16; ++s) {
                    // Multiplying before dividing keeps the end exact in whole numbers. From 100
                    // to 150, step 8 gives 100 + 400 / 16 = 125 and step 16 gives 150; dividing
                    // first would end at 148.
                    const int32_t x = p.nX + (q.nX - p.nX) * s / 16, y = p.nY + (q.nY - p.nY) * s / 16;
                    EXPECT_EQ(map->TestBarrier(x, y), 0) << a.strName << " at " << x << "," << y;
                }
            }

        // The pictures the map scene names are there: ground, walls and obstacles.
        std::vector<std::string> names = {"TuongTren", "TuongDuoi", "TuongTrai", "TuongPhai"};
        // Each region has its own ground picture, region 5,7 being "Nen5_7". The bounds here are
        // inclusive, unlike those of the cells above.
        for (int32_t ry = m.nTop; ry <= m.nBottom; ++ry)
            for (int32_t rx = m.nLeft; rx <= m.nRight; ++rx)
                names.push_back("Nen" + std::to_string(rx) + "_" + std::to_string(ry));
        // Obstacles are named by their place in the block list, starting at "VatCan0".
        for (size_t i = 0; i < m.aBlocks.size(); ++i) names.push_back("VatCan" + std::to_string(i));
        for (const std::string& name : names) {
            const platform::GameObject* go = w.world.Find(name);
            ASSERT_TRUE(go) << name;
            const auto* sprite = go->GetComponent<platform::SpriteRenderer>();
            ASSERT_TRUE(sprite) << name;
            EXPECT_TRUE(platform::Resources::Exists(sprite->spritePath, platform::EN_ASSET_KIND::Texture))
                << name << ": " << sprite->spritePath;
        }
    }
}

// Opens each map's mini-map bundle directly, without entering the map, and follows the template's
// image to its texture.
TEST_F(DemoWorld, EachMapHasAMiniMapWhosePictureIsThere) {
    for (const DemoMap& m : DemoMap::All()) {
        const std::string f(m.strFile);
        const auto bundle = platform::AssetBundle::Open(platform::Resources::Root() + "/Ui/" +
                                                        "prefab_ui_game_trungtam_bando_soluoc_" + f);
        ASSERT_TRUE(bundle) << f;
        // Inside the bundle the template goes by its full asset path, spelled with capitals and
        // slashes, whereas the bundle's file name joins lower-case folder names with underscores.
        // The map's name is the same in both.
        const auto tpl =
            bundle->LoadTemplate("Assets/AssetBundles/Prefab/Ui/Game/TrungTam/BanDo/SoLuoc/" + f + ".prefab");
        ASSERT_TRUE(tpl) << f;
        platform::GameObject* go = w.world.Instantiate(*tpl, platform::Vec3{});
        ASSERT_TRUE(go) << f;
        const auto* image = go->GetComponent<platform::RawImage>();
        ASSERT_TRUE(image) << f;
        EXPECT_TRUE(platform::Resources::Exists(image->texturePath, platform::EN_ASSET_KIND::Texture))
            << image->texturePath;
        // Closed last, once the instance made from its template has been examined.
        bundle->Close(true);
    }
}

// Loads every character and ground object sheet through the routines the client itself uses, and
// holds each frame table against its texture and its table row.
TEST_F(DemoWorld, EveryCharacterAndGroundObjectSheetLoadsWithAFrameTableThatFits) {
    platform::LogCapture log;
    const auto settings = DemoTable<MainDataDef::ST_NpcNormalSettingsData>(MainDataDef::AB_NPC_NORMAL_SETTINGS_FILE);
    // Guards the loop below as well: a table that failed to parse would be empty and leave nothing
    // to check.
    ASSERT_EQ(settings.aStMemberNpcNormalSettingsData.size(), static_cast<size_t>(DemoIds::SETTING_COUNT));
    for (const auto& row : settings.aStMemberNpcNormalSettingsData) {
        NpcRes* res = w.shell->m_aGoNpc[1]->GetComponent<NpcRes>();
        // One character takes on every type in turn, so each routine has to be finished before its
        // result is read and the next row begins.
        const platform::RoutineHandle h = w.agent->StartRoutine(res->SCIESetUpdateNormalType(row.strNpcResType));
        ASSERT_TRUE(testsupport::LoadFramesUntil(w.world, [&] { return h.IsDone(); })) << row.strNpcResType;
        ASSERT_TRUE(res->m_texNpcResNormal) << row.strNpcResType;
        // A character other than a player is drawn with its client action as the sheet's action.
        const auto& actions = res->m_stNpcResNormalTypeTextureData.aStNpcResNormalTypeActionTextureData;
        // Since the action number is used as the index, the sheet needs an entry for each client
        // action.
        EXPECT_EQ(actions.size(), static_cast<size_t>(cdo_count)) << row.strNpcResType;
        for (size_t a = 0; a < actions.size(); ++a) {
            const auto& frames = actions[a].aStNpcResNormalTypeActionFrameTextureData;
            EXPECT_EQ(actions[a].nNumDir, 8) << row.strNpcResType << " action " << a;
            EXPECT_TRUE(!frames.empty() && frames.size() % 8 == 0) << row.strNpcResType << " action " << a;
            ExpectFramesInside(frames, *res->m_texNpcResNormal, row.strNpcResType);
        }
    }

    const auto drops = DemoTable<MainDataDef::ST_ObjDropData>(MainDataDef::AB_OBJ_DROP_DATA_FILE);
    ObjDropRes* res = w.shell->m_aGoObjDrop[0]->GetComponent<ObjDropRes>();
    for (const auto& row : drops.aStMemberObjDropData) {
        // Brings a row's two pictures, each with its own frame and direction counts, into one
        // shape so that the same checks serve both.
        struct Image {
            std::string name;
            int32_t nFrames, nDirs;
        };
        for (const Image& img : {Image{row.strImageName, row.nTotalFrame, row.nTotalDir},
                                 Image{row.strImageDropName, row.nDropTotalFrame, row.nDropTotalDir}}) {
            // A row may leave one of its two pictures out.
            if (img.name.empty()) continue;
            const platform::RoutineHandle h =
                w.agent->StartRoutine(res->SCIESetUpdateObjDropName(img.name, false, img.nFrames, img.nDirs, 1));
            ASSERT_TRUE(testsupport::LoadFramesUntil(w.world, [&] { return h.IsDone(); })) << img.name;
            ASSERT_TRUE(res->m_texObjDropRes) << img.name;
            const auto& sheet = res->m_stObjDropResTextureData;
            // The table's frame count spans all directions, as the sheet's frame list does.
            EXPECT_EQ(sheet.aStObjDropResFrameTextureData.size(), static_cast<size_t>(img.nFrames)) << img.name;
            // Counts below 1 are read as one direction, so 0 in the table and 1 in the sheet
            // agree, while 8 against 1 does not.
            EXPECT_EQ(std::max(sheet.nNumDir, 1), std::max(img.nDirs, 1)) << img.name;
            ExpectFramesInside(sheet.aStObjDropResFrameTextureData, *res->m_texObjDropRes, img.name);
        }
    }
    // The capture began at the top of the test, so this covers the character sheets and the ground
    // objects together.
    EXPECT_EQ(LoiLines(log), std::vector<std::string>{}) << Joined(LoiLines(log));
}

// Dresses a player in each of the eight combinations of sex, helm and armour, always with the
// sword, and looks for an empty layer in every action and direction.
TEST_F(DemoWorld, APlayerInTheDemoLooksShowsHelmArmourAndSwordInEveryActionAndDirection) {
    // The tables through the loader's own steps, with the sheets from the resources.
    ST_GameTableLoaderRows rows;
    const std::vector<DemoTables::ST_Table> tables = DemoTables::Tables();
    // Steps and tables are matched by position, and all steps share one rows object, so they run
    // in the catalogue's order. A failed step ends the test, since the looks depend on the tables.
    for (size_t i = 0; i < tables.size(); ++i) {
        const std::vector<uint8_t> text(tables[i].strJson.begin(), tables[i].strJson.end());
        ASSERT_TRUE(GameTableCatalogue::RunStep(GameTableCatalogue::Steps()[i], &text, *w.data, rows,
                                                GameTableCatalogue::PackedResources()))
            << tables[i].strAssetPath;
    }
    const DemoMap& m = DemoMap::All()[0];
    w.MakeMap(m.BarrierFile(), m.nId);

    // Places of the three checked layers in the character's list of special sprites.
    constexpr size_t HELM = 0, ARMOR = 2, WEAPON = 6;
    for (int32_t sex : {GameDef::PLAYER_MALE_NPCTEMPLATEID, GameDef::PLAYER_FEMALE_NPCTEMPLATEID})
        for (int32_t helm : {DemoIds::HELM_BARE, DemoIds::HELM_HAT})
            for (int32_t armor : {DemoIds::ARMOR_CLOTH, DemoIds::ARMOR_PLATE}) {
                // The template in the high half and level 1, as the server names a player.
                const int32_t setting = Wrap32((static_cast<uint32_t>(sex) << 16) | 1u);
                platform::GameObject* go = w.shell->AddNpc(setting, m.stSpawn.nX, m.stSpawn.nY);
                ASSERT_TRUE(go);
                Npc* npc = go->GetComponent<Npc>();
                npc->m_nHelmType = helm;
                npc->m_nArmorType = armor;
                npc->m_nWeaponType = DemoIds::WEAPON_SWORD;
                npc->m_nHorseType = -1;
                NpcRes* res = npc->m_nrNpcRes.Get();
                size_t missing = 0;
                for (int32_t action = 0; action < cdo_count; ++action)
                    for (int32_t dir = 0; dir < 64; dir += 8) {
                        npc->m_caClientDoing = static_cast<EN_CLIENTACTION>(action);
                        npc->m_nDirRes = dir;
                        npc->m_dfFrames = {8, 3};
                        // Activate picks the sprites from the state set just above, so it has to
                        // come after those lines and before the layers are looked at.
                        res->Activate();
                        for (size_t layer : {HELM, ARMOR, WEAPON})
                            if (!res->m_aSrNpcResSpecial[layer]->HasSource()) {
                                ++missing;
                                ADD_FAILURE()
                                    << "template " << sex << " helm " << helm << " armour " << armor << " action "
                                    << action << " direction " << dir << ": layer " << layer << " empty";
                            }
                        // Ends the whole test once a look has more than 8 empty layers, to keep
                        // the output short. It is tested after the three layers of a direction, so
                        // 9 to 11 failures can have been written by then.
                        if (missing > 8) return;
                    }
                // The next look is placed on the same spot, so this character is taken away first.
                w.shell->RemoveNpc(go);
            }
}

}  // namespace
