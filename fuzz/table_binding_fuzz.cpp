// Table texts through the catalogue's own step runner, as the data hub's loader runs it: each
// text lands in the data hub's tables (or the loader's rows), the special-equipment step
// builds its sheets from a resource folder of a few files, and once every step of the input
// has loaded the skill and missile rows are handed to the world owner, which also has the
// item generator read the item tables.
// An input is one or more steps separated by the byte 0x1E: the step's byte, then its text
// (a byte of 0xF0 or more is a text that could not be had). A step that fails ends the load
// as it ends the loader's, before the hand-over. The first step's text is also read as an
// equipment frame sheet.
// Checked on top of the sanitizers: the built equipment table has the parsed table's shape,
// and no texture or sheet is loaded for a file name that could leave its resource folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "data/GameTableCatalogue.h"
#include "data/GameTableParser.h"
#include "data/GameTables.h"
#include "data/MainDataDef.h"
#include "platform/content/Resources.h"
#include "support/ItemWorld.h"

namespace {

using MDD = MainDataDef;

constexpr uint8_t kSeparator = 0x1E;
constexpr uint8_t kMissingText = 0xF0;
constexpr size_t kMaxSteps = 8;

struct ST_Tables {
    testsupport::ItemWorld world;
    GameTableCatalogue::ST_ResourceSource resources = GameTableCatalogue::PackedResources();
};

ST_Tables* g_tables = nullptr;

void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The resource folder the special-equipment step reads: a pair with its texture and sheet, a
// texture without a sheet, a pair below a subfolder whose sheet is broken, and a file outside
// the equipment folders that no table name may reach.
void MakeResources(const std::filesystem::path& root) {
    // A two-by-two picture, whole and valid, so the texture loads run to their end.
    static constexpr uint8_t kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                       0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06,
                                       0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44,
                                       0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x41, 0x08,
                                       0x0c, 0x01, 0x45, 0xcc, 0x07, 0xf9, 0xca, 0x27, 0x19, 0xcf, 0x00, 0x00, 0x00,
                                       0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    const std::string_view png(reinterpret_cast<const char*>(kPng), sizeof kPng);
    const std::filesystem::path sprites = root / MDD::RS_SPRITE_NPCRES_FOLDER;
    const std::filesystem::path sheets = root / MDD::RS_TEXTASSET_NPCRES_FOLDER;
    for (const char* name : {"equip0.png", "equip1.png", "sub/equip2.png"}) WriteText(sprites / name, png);
    WriteText(
        sheets / "equip0.json",
        R"({"nWidth":1,"nHeight":1,"aStNpcResSpecialEquipActionTextureData":[{"nNumDir":1,)"
        R"("aStNpcResSpecialEquipActionFrameTextureData":[{"nX":0,"nY":0,"nW":1,"nH":1,"fPx":0.5,"fPy":0.5}]}]})");
    WriteText(sheets / "sub/equip2.json", R"({"nWidth":"one"})");
    WriteText(root / "outside.png", png);
    WriteText(root / "outside.json", R"({"nWidth":7})");
}

void CheckSpecialEquip(const MDD::ST_NpcResSpecialEquipData& pairs,
                       const MDD::ST_NpcResSpecialEquipDataFullLoad& built) {
    FuzzSupport::Check(built.aNpcResEquipDataFullLoad.size() == pairs.aNpcResEquipData.size());
    for (size_t layer = 0; layer < pairs.aNpcResEquipData.size(); ++layer) {
        const auto& source = pairs.aNpcResEquipData[layer].aNpcResEquipPathData;
        const auto& made = built.aNpcResEquipDataFullLoad[layer].aNpcResEquipPathDataFullLoad;
        FuzzSupport::Check(made.size() == source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            if (!GameTableCatalogue::IsConfinedName(source[i].strManFile)) {
                FuzzSupport::Check(made[i].texManTexture == nullptr);
                FuzzSupport::Check(made[i].stManNpcResSpecialEquipTextureData.nWidth == 0);
            }
            if (!GameTableCatalogue::IsConfinedName(source[i].strWomanFile)) {
                FuzzSupport::Check(made[i].texWomanTexture == nullptr);
                FuzzSupport::Check(made[i].stWomanNpcResSpecialEquipTextureData.nWidth == 0);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietSetUp();
    const std::filesystem::path root = FuzzSupport::Scratch() / "resources";
    MakeResources(root);
    platform::Resources::SetRoot(root.string());
    g_tables = new ST_Tables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    MainData& hub = *g_tables->world.data;
    static_cast<GameTables&>(hub) = GameTables{};
    ST_GameTableLoaderRows rows;
    const std::span<const GameTableCatalogue::ST_Step> steps = GameTableCatalogue::Steps();

    const std::span<const uint8_t> input(data, size);
    std::vector<uint8_t> text;
    bool bLoaded = true;
    size_t at = 0;
    for (size_t n = 0; n < kMaxSteps && at < input.size() && bLoaded; ++n) {
        const uint8_t choice = input[at++];
        size_t end = at;
        while (end < input.size() && input[end] != kSeparator) ++end;
        text.assign(input.begin() + static_cast<std::ptrdiff_t>(at), input.begin() + static_cast<std::ptrdiff_t>(end));
        at = end + 1;
        if (n == 0) {
            MDD::ST_NpcResSpecialEquipTextureData sheet;
            std::string error;
            (void)GameTableParser::Parse(text, sheet, error);
        }
        const GameTableCatalogue::ST_Step& step = steps[choice % steps.size()];
        const bool bMissing = choice >= kMissingText;
        MDD::ST_NpcResSpecialEquipData pairs;
        if (step.nStep == GameTableCatalogue::SPECIAL_EQUIP_STEP && !bMissing) {
            std::string error;
            (void)GameTableParser::Parse(text, pairs, error);
        }
        bLoaded = GameTableCatalogue::RunStep(step, bMissing ? nullptr : &text, hub, rows, g_tables->resources);
        if (bLoaded && step.nStep == GameTableCatalogue::SPECIAL_EQUIP_STEP) {
            CheckSpecialEquip(pairs, hub.m_stNpcResSpecialEquipDataFullLoad);
        }
    }
    if (bLoaded) g_tables->world.shell->LoadGameDataStart(rows.stSkillData, rows.stMissleData);
    return 0;
}
