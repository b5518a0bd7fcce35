#include "ui/UiKNDSVoCong.h"

#include <string>
#include <string_view>

#include "core/PoolDataType.h"
#include "core/TextGenerator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "skills/Skill.h"
#include "skills/SkillList.h"
#include "ui/UiKNDSVoCongDef.h"
#include "ui/UiKyNang.h"
#include "ui/UiTTVoCong.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Log;

namespace {

template <class T> T* Of(const platform::Ref<GameObject>& go) {
    const GameObject* o = go.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

// The first of all the children (inactive too) of that name.
GameObject* ChildNamed(const GameObject* go, std::string_view strName) { return go ? go->Find(strName) : nullptr; }

}  // namespace

void UiKNDSVoCong::Register(platform::TypeRegistry& registry) {
    registry.Add<UiKNDSVoCong>("UiKNDSVoCong").Method("HienThongTinVoCong", &UiKNDSVoCong::HienThongTinVoCong);
}

void UiKNDSVoCong::Create() {
    m_scMainPlayer.Reset();
    m_scMainCoreShell.Reset();
    m_goUiTuongTac.Reset();
    m_goUiTTVoCong.Reset();
    m_goUiKyNang.Reset();
    m_goUiKNChon.Reset();
    m_goUiTTVCTin.Reset();
    m_goUiTTVCNut.Reset();
    const platform::World& world = GetWorld();
    if (GameObject* go = world.FindWithTag("MainPlayer")) {
        m_scMainPlayer = go->GetComponent<MainPlayer>();
        if (!m_scMainPlayer) Log::Write("Loi UiKNDSVoCong Create m_scMainPlayer == null");
    } else {
        Log::Write("Loi UiKNDSVoCong Create goMainPlayer == null");
    }
    if (GameObject* go = world.FindWithTag("MainCoreShell")) {
        m_scMainCoreShell = go->GetComponent<MainCoreShell>();
        if (!m_scMainCoreShell) Log::Write("Loi UiKNDSVoCong Create m_scMainCoreShell == null");
    } else {
        Log::Write("Loi UiKNDSVoCong Create goMainCoreShell == null");
    }
    GameObject* goMainUi = world.FindWithTag("MainUi");
    if (!goMainUi) {
        Log::Write("Loi UiKNDSVoCong Create m_goMainUi == null");
        return;
    }
    const GameObject* goUiGame = ChildNamed(goMainUi, "UiGame");
    m_goUiTuongTac = ChildNamed(goUiGame, "UiTuongTac");
    m_goUiTTVoCong = ChildNamed(m_goUiTuongTac.Get(), "UiTTVoCong");
    m_goUiKyNang = ChildNamed(goUiGame, "UiKyNang");
    // The frame is the panel's: wherever it sits now, the entry marks itself with that one.
    if (const UiKyNang* panel = Of<UiKyNang>(m_goUiKyNang)) m_goUiKNChon = panel->m_goUiKNChon;
    if (!m_goUiKNChon) m_goUiKNChon = ChildNamed(m_goUiKyNang.Get(), "UiKNChon");
    if (!m_goUiTuongTac) Log::Write("Loi UiKNDSVoCong Create m_goUiTuongTac == null");
    if (!m_goUiTTVoCong) Log::Write("Loi UiKNDSVoCong Create m_goUiTTVoCong == null");
    if (!m_goUiKyNang) Log::Write("Loi UiKNDSVoCong Create m_goUiKyNang == null");
    if (!m_goUiKNChon) Log::Write("Loi UiKNDSVoCong Create m_goUiKNChon == null");
    if (!m_goUiTTVoCong) return;
    m_goUiTTVCTin = ChildNamed(m_goUiTTVoCong.Get(), "UiTTVCTin");
    m_goUiTTVCNut = ChildNamed(m_goUiTTVoCong.Get(), "UiTTVCNut");
    if (!m_goUiTTVCTin || !m_goUiTTVCNut)
        Log::Write("Loi UiKNDSVoCong Create m_goUiTTVCTin == null || m_goUiTTVCNut == null");
}

void UiKNDSVoCong::UnCreate() {
    if (UiKyNang* panel = Of<UiKyNang>(m_goUiKyNang)) panel->TraKhungChon(gameObject());
}

bool UiKNDSVoCong::MeasureTooltip(const std::string& strText, float& fW, float& fH) const {
    const platform::Text* label = Of<platform::Text>(m_goUiTTVCTin);
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    const platform::Canvas* canvas = Of<platform::Canvas>(m_goUiTuongTac);
    const int32_t nScreenHeight = platform::Camera::ScreenHeight();
    // A minimised window has no height to measure for: the popup keeps its size.
    if (!label || !shell || !shell->m_pdtPoolDataType.m_tgTextGenerator || !canvas || nScreenHeight <= 0 ||
        canvas->referenceResolution.y <= 0.0f)
        return false;
    ST_TextGenerationSettings settings;
    settings.strFont = label->fontPath;
    settings.nFontSize = label->fontSize;
    settings.bRichText = label->richText;
    settings.fWrapWidth = canvas->referenceResolution.x;
    // Measured at the size it is drawn at; the generator answers in canvas units.
    settings.fScaleFactor = static_cast<float>(nScreenHeight) / canvas->referenceResolution.y;
    TextGenerator& generator = *shell->m_pdtPoolDataType.m_tgTextGenerator;
    fW = generator.GetPreferredWidth(strText, settings);
    fH = generator.GetPreferredHeight(strText, settings);
    return true;
}

void UiKNDSVoCong::HienThongTinVoCong() {
    if (UiKyNang* panel = Of<UiKyNang>(m_goUiKyNang)) panel->m_goUiSkillSelect = gameObject();
    const platform::Canvas* canvas = Of<platform::Canvas>(m_goUiTuongTac);
    if (!canvas) return;
    MainPlayer* player = m_scMainPlayer.Get();
    GameObject* goNpc = player ? player->m_goNpc.Get() : nullptr;
    const Npc* own = goNpc ? goNpc->GetComponent<Npc>() : nullptr;
    if (!own) return;

    std::string strText;
    uint32_t uSkillId = 0;
    uint32_t uLevel = 0;
    uint32_t uCurLevel = 0;
    if (const Skill* skill = own->m_slSkillList.FindSkillByUiSkill(gameObject(), uSkillId, uLevel, uCurLevel)) {
        skill->GetDesc(uSkillId, uLevel, uCurLevel, strText, goNpc, true);
    } else if (uSkillId != 0 && uCurLevel == 0) {
        // Listed but not learnt yet: the first level is what the player would learn.
        if (const Skill* first = own->m_slSkillList.FindSkillLevel1ByUiSkill(gameObject(), uSkillId, uLevel, uCurLevel))
            first->GetDesc(uSkillId, uLevel, uCurLevel, strText, goNpc, true);
    }

    GameObject* goPopup = m_goUiTTVoCong.Get();
    if (goPopup) {
        if (!goPopup->ActiveSelf()) goPopup->SetActive(true);
        if (UiTTVoCong* popup = goPopup->GetComponent<UiTTVoCong>()) popup->SelectVoCong(gameObject());
    }
    platform::Text* label = Of<platform::Text>(m_goUiTTVCTin);
    if (label) label->SetText(strText);
    platform::RectTransform* labelRect = Of<platform::RectTransform>(m_goUiTTVCTin);
    float fW = labelRect ? labelRect->RectSize().x : 0.0f;
    float fH = labelRect ? labelRect->RectSize().y : 0.0f;
    if (MeasureTooltip(strText, fW, fH)) {
        for (platform::RectTransform* rect : {labelRect, Of<platform::RectTransform>(m_goUiTTVCNut)}) {
            if (!rect) continue;
            rect->SetSizeWithCurrentAnchors(0, fW);
            rect->SetSizeWithCurrentAnchors(1, fH);
        }
    }

    const GameObject* goContainer = gameObject()->Parent();
    if (goContainer && goPopup) {
        const platform::RectTransform* containerRect = goContainer->GetComponent<platform::RectTransform>();
        platform::RectTransform* popupRect = goPopup->GetComponent<platform::RectTransform>();
        if (containerRect && popupRect) {
            const platform::Vec3 vContainer = goContainer->LocalPosition();
            const platform::Vec3 vEntry = gameObject()->LocalPosition();
            popupRect->anchorMin = containerRect->anchorMin;
            popupRect->anchorMax = containerRect->anchorMax;
            goPopup->SetLocalPosition(
                platform::Vec3{vContainer.x + vEntry.x - (fW * 0.5f + UiKNDSVoCongDef::DISTANCE_TOOLTIP_LEFT),
                               vContainer.y + vEntry.y, vContainer.z + vEntry.z});
        }
    }
    // The frame follows every tap, whether or not the popup could be placed.
    if (UiKyNang* panel = Of<UiKyNang>(m_goUiKyNang)) {
        panel->ChonVoCong(gameObject());
    } else if (GameObject* goFrame = m_goUiKNChon.Get()) {
        if (!goFrame->ActiveSelf()) goFrame->SetActive(true);
        goFrame->SetParent(gameObject(), false);
        goFrame->SetLocalPosition({0, 0, 0});
    }
}
