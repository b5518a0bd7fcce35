// Every game component is registered under its scene name with the game's life cycle, and
// each one's list of scene references gives both its scene fields and, at creation without
// them, its log line exactly.

#include "app/GameTypes.h"

#include "core/GameComponent.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using platform::LogCapture;

namespace {

struct Case {
    const char* type;
    const char* line;  // "" when creation without references logs nothing
    std::vector<std::string> others = {};  // lines before it that name no scene field
    std::vector<std::string> after = {};  // lines after it, of checks other than references
};

const Case kComponents[] = {
    {"MainNetAgent",
     "Loi MainNetAgent Create m_scUiLogin == null || m_scUiMayChu == null || m_scUiDangNhap== null || "
     "m_scUiThanhCong == null || m_scUiTTTTKenhChat == null || m_scMainCoreShell == null || m_scMainUi == null || "
     "m_scMainPlayer == null || m_goUiRuongChua == null || m_goUiHanhTrang == null"},
    {"MainData",
     "Loi MainData Create m_scMainUi == null || m_iUiCNTienDo == null || m_tUiCNPhanTram == null || "
     "m_goUiCNThongBao0 == null || m_tUiCNTB0Tin == null || m_goUiCNThongBao1 == null || m_tUiCNTB1Tin == null || "
     "m_scMainCoreShell == null"},
    // Its item generator looks for the data hub, its attribute modifier for the own player,
    // its auto-approach for the three partners.
    {"MainCoreShell",
     "Loi MainCoreShell Create m_iUiDLTienDo == null || m_scMainUi == null || m_scMainNetAgent == null || "
     "m_scMainData == null || m_scMainPlayer == null || m_scUiTTDieuKhien == null",
     {"Loi ItemGenerator Create goMainData == null", "Loi MagicDesc Create goMainData == null",
      "Loi NpcAttribModify Create goMainPlayer == null", "Loi NpcAI Create goMainCoreShell == null",
      "Loi NpcAI Create goMainPlayer == null", "Loi NpcAI Create goMainNetAgent == null"}},
    // Its player-kill state finds the world owner and the network agent by their tags.
    {"MainPlayer",
     "Loi MainPlayer Create m_scMainCoreShell == null || m_scMainNetAgent == null || m_scMainData == null || "
     "m_scUiTTNoiChuyen == null || m_scUiTTCVNhanDuoc == null || m_scUiTTSDCayKy == null",
     {"Loi PlayerPK Create goMainCoreShell == null", "Loi PlayerPK Create goMainNetAgent == null"}},
    {"MainCamera",
     "Loi MainCamera Create m_scMainPlayer == null",
     {"Loi MainCamera Create Camera.main.gameObject == null || Camera.main.gameObject != gameObject"}},
    {"MapWorld", "", {"Loi MapWorld Create goMainCoreShell == null"}},
    // A character finds its partners by tag and owns a path finder and a skill list that do
    // the same; its head display comes from a template.
    {"Npc",
     "",
     {"Loi NpcFindPath Create goMainCoreShell == null", "Loi SkillList Create goMainPlayer == null",
      "Loi SkillList Create goMainCoreShell == null", "Loi SkillList Create goMainUi == null",
      "Loi SkillList Create m_goUiKNDanhSach == null || m_goUiTTSDCayKy == null",
      "Loi Npc Create m_goMainCamera == null", "Loi Npc Create m_goMainUi == null",
      "Loi Npc Create goMainCoreShell == null", "Loi Npc Create goMainPlayer == null",
      "Loi Npc Create goMainData == null", "Loi Npc Create goMainNetAgent == null",
      "Loi Npc Create m_goUiTrungTam == null || m_goUiTTCanhVat == null", "Loi Npc Create m_goUiNpc == null",
      "Loi Npc Create m_goUiNpcName == null || m_goUiNpcSeries == null || m_goUiNpcLife == null || "
      "m_goUiNpcLifePecent == null || m_goUiNpcBlood == null",
      "Loi Npc Create m_tUiNpcBloodInfo == null || m_aniUiNpcBloodInfo == null"}},
    // The sprite layers take their renderers from the children of a character object, and
    // a ground object its partners from its own object.
    {"NpcRes",
     "",
     {"Loi NpcRes Create m_aSrNpcResSpecial[i] == null", "Loi NpcRes Create m_aSrNpcResSpecial[i] == null",
      "Loi NpcRes Create m_aSrNpcResSpecial[i] == null", "Loi NpcRes Create m_aSrNpcResSpecial[i] == null",
      "Loi NpcRes Create m_aSrNpcResSpecial[i] == null", "Loi NpcRes Create m_aSrNpcResSpecial[i] == null",
      "Loi NpcRes Create m_aSrNpcResSpecial[i] == null", "Loi NpcRes Create m_aSrNpcResSpecial[i] == null",
      "Loi NpcRes Create m_aSrNpcResSpecial[i] == null", "Loi NpcRes Create m_aSrNpcResSpecial[i] == null",
      "Loi NpcRes Create m_aSrNpcResSpecial[i] == null", "Loi NpcRes Create m_srNpcResNormal == null",
      "Loi NpcRes Create goMainData == null", "Loi NpcRes Create m_scNpc == null"}},
    {"ObjDrop", "", {"Loi ObjDrop Create m_odrObjDropRes == null", "Loi ObjDrop Create goMainCoreShell == null"}},
    {"ObjDropRes", "", {"Loi ObjDropRes Create m_srObjDropRes == null", "Loi ObjDropRes Create m_scObjDrop == null"}},
    // It finds its partners by their tags.
    {"Missle", "", {"Loi Missle Create goMainCoreShell == null", "Loi Missle Create goMainData == null"}},
    {"UiTTDieuKhien",
     "Loi UiTTDieuKhien Create m_goUiTTDKKhung == null || m_goUiTTDKHinh == null || m_goUiTrungTam == null || "
     "m_scMainPlayer == null || m_scMainCoreShell == null || m_scMainNetAgent == null"},
    // The knob checks its pictures and its partners apart.
    {"UiTTDKHinh",
     "Loi UiTTDKHinh Create m_iUiTTDKHinh == null || m_goUiTTDKKhung == null || m_goUiTrungTam == null",
     {},
     {"Loi UiTTDKHinh Create m_scMainPlayer == null || m_scMainCoreShell == null || m_scMainNetAgent == null"}},
    {"UiTTCanhVat", "Loi UiTTCanhVat Create m_scMainCoreShell == null"},
    {"MainUi",
     "Loi MainUi Create m_goUiUpdate == null || m_goUiLogin == null || m_goUiTTVeThanh == null || "
     "m_scMainData == null || m_scUiLogin == null || m_scUiThanhCong == null"},
    {"UiCapNhap", "Loi UiCapNhap Create m_scMainData == null"},
    // Its buttons are checked for their count as well.
    {"UiTTSDCayKy",
     "",
     {},
     {"Loi UiTTSDCayKy Create m_aGoUiTTSDCKNut == null || m_aGoUiTTSDCKNut.Length == 0",
      "Loi UiTTSDCayKy Create m_goUiTTSDCKChon == null || m_scMainPlayer == null || m_scMainCoreShell == null || "
      "m_scUiTTVoCong == null"}},
    // The head display and the skill-panel entry come from templates and find their partners by tag.
    {"UiTTCVNpc",
     "",
     {"Loi UiTTCVNpc Create goMainCoreShell == null", "Loi UiTTCVNpc Create goMainPlayer == null",
      "Loi UiTTCVNpc Create goMainUi == null"}},
    {"UiKyNang",
     "Loi UiKyNang Create m_scMainPlayer == null",
     {},
     {"Loi UiKyNang Create m_tUiKNDiem == null", "Loi UiKyNang Create m_goUiKNChon == null"}},
    {"UiKNDSVoCong",
     "",
     {"Loi UiKNDSVoCong Create goMainPlayer == null", "Loi UiKNDSVoCong Create goMainCoreShell == null",
      "Loi UiKNDSVoCong Create m_goMainUi == null"}},
    {"UiTTVoCong", "Loi UiTTVoCong Create m_scMainPlayer == null"},
    // Its two arrays are checked a line each, and against each other.
    {"UiTTCVNhanDuoc",
     "",
     {},
     {"Loi UiTTCVNhanDuoc Create m_aTUiTTCVNDTin == null || m_aTUiTTCVNDTin.Length == 0",
      "Loi UiTTCVNhanDuoc Create m_aAniUiTTCVNDTin == null || m_aAniUiTTCVNDTin.Length == 0"}},
    {"UiLogin", "Loi UiLogin Create m_scMainNetAgent == null || m_scUiThongBao == null"},
    {"UiThongBao", "Loi UiThongBao Create m_txMSG == null"},
    {"UiMayChu", "Loi UiMayChu Create m_btBienKinh == null"},
    {"UiDangNhap",
     "Loi UiDangNhap Create m_scMainData == null || m_scUiLogin == null || m_scMainNetAgent == null || "
     "m_ipAccount == null || m_ipPassword == null"},
    {"UiThanhCong",
     "Loi UiThanhCong Create m_scMainNetAgent == null || m_scUiLogin == null || m_scMainData == null || "
     "m_scUiNguHanh == null"},
    // The part handlers look their button up on their own object.
    {"UiTCSSNut", "", {"Loi UiTCSSNut Create m_btUiTCSSNut == null"}},
    {"UiThonLang", "Loi UiThonLang Create m_btChonBaLang == null"},
    {"UiNguHanh",
     "Loi UiNguHanh Create m_btUiNHKim == null || m_ipUiNHTen == null || m_scMainData == null || "
     "m_scMainNetAgent == null || m_scMainCoreShell == null || m_scUiThonLang == null || m_scUiThanhCong == null || "
     "m_scUiLogin == null"},
    {"UiNHSSNut", "", {"Loi UiNHSSNut Create m_btUiNHSSNut == null"}},
    {"UiTTTTKenhChat",
     "Loi UiTTTTKenhChat Create m_rtxifUiTTTTKCNoiDung == null || m_goUiTTTTKCBatDau == null || "
     "m_rtxtUiTTTTKCNGVNNDTin == null || m_goUiTTTTKCNhanGui == null || m_aniUiTTTTKCChonKenh == null || "
     "m_scMainNetAgent == null || m_scMainPlayer == null"},
    // Its arrays are checked for length as well, a line each.
    {"UiTTNoiChuyen",
     "Loi UiTTNoiChuyen Create m_tUiTTNCTin == null",
     {},
     {"Loi UiTTNoiChuyen Create m_aGoUiTTNCNut == null || m_aGoUiTTNCNut.Length == 0",
      "Loi UiTTNoiChuyen Create m_aTUiTTNCNTin == null || m_aTUiTTNCNTin.Length == 0",
      "Loi UiTTNoiChuyen Create m_scMainPlayer == null"}},
    {"EventSystem", ""},
    {"GameDebug", ""},
};

// The member names a component's own creation line checks, in its order. A line of a part it
// owns (its item generator's partner search) names no scene field.
std::vector<std::string> CheckedNames(std::string_view type, std::string_view line) {
    std::vector<std::string> names;
    const std::string own = "Loi " + std::string(type) + " Create ";
    if (!line.starts_with(own)) return names;
    const size_t at = own.size() - 8;
    std::string_view rest = line.substr(at + 8);
    while (!rest.empty()) {
        const size_t end = rest.find(" || ");
        std::string_view part = rest.substr(0, end);
        part = part.substr(0, part.find("=="));
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        names.emplace_back(part);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 4);
    }
    return names;
}

}  // namespace

TEST(GameTypes, EveryComponentLogsItsMissingReferencesExactlyAndTakesThemFromTheScene) {
    platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
    RegisterGameTypes(registry);
    for (const Case& c : kComponents) {
        const platform::TypeInfo* type = registry.Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        platform::World world;
        LogCapture log;
        platform::Component* component = world.CreateObject(c.type)->AddComponent(*type);
        EXPECT_NE(dynamic_cast<GameComponent*>(component), nullptr) << c.type << " has the game's life cycle";
        std::vector<std::string> want = c.others;
        if (*c.line) want.emplace_back(c.line);
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(log.Lines(), want) << c.type;
        for (const std::string& name : CheckedNames(c.type, c.line)) {
            const platform::FieldDef* field = type->Field(name);
            ASSERT_NE(field, nullptr) << c.type << " " << name;
            EXPECT_TRUE(field->kind == platform::EN_FIELD_KIND::ObjectRef ||
                        field->kind == platform::EN_FIELD_KIND::ComponentRef)
                << c.type << " " << name;
        }
    }
}

// The registry's list, which the scene fuzzer's dictionary is made from, holds every game and
// platform type once, also after a second registration replaced the first.
TEST(GameTypes, TheRegistryListsEveryTypeOnce) {
    platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
    RegisterGameTypes(registry);
    RegisterGameTypes(registry);
    std::vector<std::string> names;
    for (const platform::TypeInfo* type : registry.Types()) names.push_back(type->name);
    auto count = [&names](std::string_view name) { return std::count(names.begin(), names.end(), name); };
    for (const Case& c : kComponents) EXPECT_EQ(count(c.type), 1) << c.type;
    for (const char* platformType : {"Animator", "Text", "Button"}) EXPECT_EQ(count(platformType), 1) << platformType;
    for (const platform::TypeInfo* type : registry.Types()) EXPECT_EQ(registry.Find(type->name), type) << type->name;
}
