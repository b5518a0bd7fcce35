/*
 * Turns one bar-separated string into a dialog and reports the option picked. HienNoiChuyen counts
 * the parts first, so a string it refuses changes nothing, then fills the text label, shows one
 * button per option and hides the rest. LuaChon passes the chosen index to the player and hides
 * the panel. Nothing is kept between the two calls except what the scene objects show.
 */
#include "ui/UiTTNoiChuyen.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "world/MainPlayer.h"

namespace {

constexpr size_t kMaxOptions = static_cast<size_t>(UiTTNoiChuyenDef::MAX_NUM_CONTENT_UI_TT_NOI_CHUYEN - 1);

// Into the label's own text, so a dialog shown again reuses its room.
void SetLabel(platform::Text* label, std::string_view strText) {
    if (!label) return;
    label->text.assign(strText);
    label->isTcvn3 = true;
}

// Touches the object only when its state really differs, so showing an open dialog again does not
// switch it off and on.
void SetShown(platform::GameObject* go, bool bShown) {
    if (go && go->ActiveSelf() != bShown) go->SetActive(bShown);
}

}  // namespace

void UiTTNoiChuyen::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTNoiChuyen>("UiTTNoiChuyen");
    AddSceneReferences<UiTTNoiChuyen>(type);
    type.Method("LuaChon", &UiTTNoiChuyen::LuaChon);
}

// The option arrays are checked for their length and each entry too, a line each, so the
// reference list's one-line check does not serve here.
void UiTTNoiChuyen::Create() {
    const auto fail = [](std::string_view strCondition) {
        platform::Log::Line("Loi UiTTNoiChuyen Create ", strCondition);
    };
    if (!m_tUiTTNCTin) fail("m_tUiTTNCTin == null");
    if (m_aGoUiTTNCNut.empty()) {
        fail("m_aGoUiTTNCNut == null || m_aGoUiTTNCNut.Length == 0");
    } else {
        if (m_aGoUiTTNCNut.size() != kMaxOptions)
            fail("m_aGoUiTTNCNut.Length != (UiTTNoiChuyenDef.MAX_NUM_CONTENT_UI_TT_NOI_CHUYEN - 1)");
        for (const auto& go : m_aGoUiTTNCNut)
            if (!go) fail("m_aGoUiTTNCNut[i] == null");
    }
    if (m_aTUiTTNCNTin.empty()) {
        fail("m_aTUiTTNCNTin == null || m_aTUiTTNCNTin.Length == 0");
    } else {
        if (m_aTUiTTNCNTin.size() != kMaxOptions)
            fail("m_aTUiTTNCNTin.Length != (UiTTNoiChuyenDef.MAX_NUM_CONTENT_UI_TT_NOI_CHUYEN - 1)");
        for (const auto& label : m_aTUiTTNCNTin)
            if (!label) fail("m_aTUiTTNCNTin[i] == null");
    }
    if (!m_scMainPlayer) fail("m_scMainPlayer == null");
}

void UiTTNoiChuyen::HienNoiChuyen(std::string_view strContent) {
    // Parts are bars plus one, so empty parts count: "Hi|" has two parts and shows one option with
    // an empty label, while an empty string has one part and is refused below.
    const size_t nParts = 1 + static_cast<size_t>(std::count(strContent.begin(), strContent.end(), '|'));
    if (nParts < 2 || nParts > kMaxOptions + 1) return;
    SetShown(gameObject(), true);
    // A scene with fewer buttons or labels than options shows the options it has room for.
    size_t nPart = 0;
    while (true) {
        const size_t nEnd = strContent.find('|');
        const std::string_view strPart = strContent.substr(0, nEnd);
        if (nPart == 0) {
            SetLabel(m_tUiTTNCTin.Get(), strPart);
        } else {
            const size_t i = nPart - 1;
            if (i < m_aGoUiTTNCNut.size()) SetShown(m_aGoUiTTNCNut[i].Get(), true);
            if (i < m_aTUiTTNCNTin.size()) SetLabel(m_aTUiTTNCNTin[i].Get(), strPart);
        }
        ++nPart;
        if (nEnd == std::string_view::npos) break;
        // Only the local view is shortened, the caller's text stays whole. The bar was found, so
        // nEnd + 1 is at most the view's length.
        strContent.remove_prefix(nEnd + 1);
    }
    // Hides buttons left over from a longer dialog: "text|A|B" has three parts and fills buttons 0
    // and 1, so 2 to 8 are hidden.
    for (size_t i = nParts - 1; i < std::min(kMaxOptions, m_aGoUiTTNCNut.size()); ++i)
        SetShown(m_aGoUiTTNCNut[i].Get(), false);
}

void UiTTNoiChuyen::LuaChon(int32_t nChon) {
    // The panel closes below even when there is no player to take the choice.
    if (MainPlayer* player = m_scMainPlayer.Get()) player->OnSelectFromUI(nChon, UI_SELECTDIALOG);
    SetShown(gameObject(), false);
}
