// The head display over each character: where it sits on the screen, the name with its
// colour state, the series icon, the life bar and the floating damage numbers. The refresh
// runs every fixed step for every character, so it compares with what it showed last and
// writes a text, a state, a fill or an active flag only on a change; only the positions are
// written every step.

#include <charconv>

#include "core/PoolDataType.h"
#include "core/TextGenerator.h"
#include "core/Wrap32.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/text/RichText.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using platform::GameObject;

namespace {

constexpr int32_t PATE_PLAYER = 84;
constexpr int32_t PATE_RIDING = 38;
constexpr int32_t PATE_SIT_LOWER = 30;
constexpr float SERIES_GAP = 5.0f;
constexpr std::string_view STATE_UI_NPC_BLOOD = "TonThat";

// Indexes of the life and name states.
constexpr int32_t LIFE_HIGH = 0;
constexpr int32_t LIFE_MIDDLE = 1;
constexpr int32_t LIFE_LOW = 2;
constexpr int32_t LIFE_PK_FLAG = 3;
constexpr int32_t LIFE_PK_MAX = 4;
constexpr int32_t NAME_NORMAL = 0;
constexpr int32_t NAME_BOSS = 1;
constexpr int32_t NAME_GOLD = 2;
constexpr int32_t NAME_EVENT = 3;
constexpr int32_t NAME_PLAYER = 4;
constexpr int32_t NAME_PLAYER_FIRST_CAMP = 5;
constexpr int32_t NAME_DIALOGER = 10;

void SetShown(GameObject* go, bool bShown) {
    if (go && go->ActiveSelf() != bShown) go->SetActive(bShown);
}

void Place(GameObject* go, float x, float y) {
    if (go) go->SetLocalPosition(platform::Vec3{x, y, 0});
}

// Played from its start, unless it is showing already.
void PlayState(platform::Animator* ani, std::string_view strState) {
    if (ani && !ani->IsInState(strState)) ani->Play(strState, 0);
}

int32_t NameState(const Npc& npc) {
    switch (npc.m_nkKind) {
        case kind_dialoger:
            return NAME_DIALOGER;
        case kind_player:
            return npc.m_ncaCurrentCamp >= camp_begin && npc.m_ncaCurrentCamp <= camp_free
                       ? NAME_PLAYER_FIRST_CAMP + static_cast<int32_t>(npc.m_ncaCurrentCamp)
                       : NAME_PLAYER;
        default:
            if (npc.m_nTypeNpc == 1) return NAME_GOLD;
            if (npc.m_nTypeNpc == 2) return NAME_EVENT;
            return npc.m_bIsBoss ? NAME_BOSS : NAME_NORMAL;
    }
}

}  // namespace

int32_t Npc::GetNpcPate() const {
    int32_t p = Wrap32Add(m_nHeight, m_nStature);
    if (m_nkKind != kind_player) return p;
    p = Wrap32Add(p, PATE_PLAYER);
    // Seated, the head comes down over the last frames of the sitting down.
    const int64_t t = m_dfFrames.nTotalFrame;
    const int64_t c = m_dfFrames.nCurrentFrame;
    constexpr int64_t SIT_FROM_TENTH = 7;
    if (m_ncDoing == do_sit && t != 0 && 10 * c / t > SIT_FROM_TENTH)
        p = Wrap32Sub(p, Wrap32(static_cast<uint32_t>(PATE_SIT_LOWER * c / t)));
    if (m_bRideHorse) p = Wrap32Add(p, PATE_RIDING);
    return p;
}

void Npc::AddBlood(int32_t nBlood) {
    if (nBlood > 0) m_nUiNpcCurrentBlood = Wrap32Add(m_nUiNpcCurrentBlood, nBlood);
}

void Npc::SetBlood(int32_t nBlood) {
    if (nBlood > 0) m_nUiNpcCurrentBlood = nBlood;
}

ST_HeadDisplayView Npc::HeadDisplayView() const {
    ST_HeadDisplayView stView;
    stView.cvCanvas = m_cvUiTrungTam.Get();
    stView.caCamera = m_caMainCamera.Get();
    if (stView.cvCanvas) stView.fReferenceHeight = stView.cvCanvas->referenceResolution.y;
    stView.fScreenWidth = static_cast<float>(platform::Camera::ScreenWidth());
    stView.fScreenHeight = static_cast<float>(platform::Camera::ScreenHeight());
    if (stView.caCamera) {
        stView.ocView = stView.caCamera->View();
        stView.fAspect = stView.fScreenWidth / stView.fScreenHeight;
    }
    return stView;
}

void Npc::UpdateUi() { RefreshHeadDisplay(HeadDisplayView()); }

void Npc::UpdateUi(const ST_HeadDisplayView& stView) {
    if (m_cvUiTrungTam.Get() == stView.cvCanvas && m_caMainCamera.Get() == stView.caCamera) RefreshHeadDisplay(stView);
    else UpdateUi();
}

// The parts are inline: the refresh runs for every character each step, and four calls with
// their saved registers cost it about as much as the comparisons they make.
inline void Npc::RefreshName(float h) {
    GameObject* goName = m_goUiNpcName.Get();
    if (m_nkKind != kind_normal && m_nkKind != kind_player && m_nkKind != kind_dialoger) {
        SetShown(goName, false);
        return;
    }
    SetShown(goName, true);
    Place(goName, 0, h);
    if (m_strName != m_strUiNpcName) WriteName();
    if (m_nkKind != m_nkUiNpcKind || m_ncaCurrentCamp != m_ncaUiNpcCurrentCamp) {
        m_nkUiNpcKind = m_nkKind;
        m_ncaUiNpcCurrentCamp = m_ncaCurrentCamp;
        PlayState(m_aniUiNpcName.Get(), NpcDef::STATE_UI_NPC_NAME[static_cast<size_t>(NameState(*this))]);
    }
}

// Out of line: a name changes seldom, and the steady refresh stays small enough to inline.
void Npc::WriteName() {
    m_strUiNpcName = m_strName;
    if (platform::Text* label = m_tUiNpcName.Get()) {
        // Names are the players' own choice: in a markup label a name could otherwise
        // colour itself or forge other text.
        label->text.clear();
        if (label->richText) platform::RichText::AppendEscaped(m_strName, label->text);
        else label->text.append(m_strName);
        label->isTcvn3 = true;
        MainCoreShell* shell = m_scMainCoreShell.Get();
        TextGenerator* generator = shell ? shell->m_pdtPoolDataType.m_tgTextGenerator.get() : nullptr;
        ST_TextGenerationSettings settings;
        settings.strFont = label->fontPath;
        settings.nFontSize = label->fontSize;
        settings.bRichText = label->richText;
        m_fUiNpcNameWidth = generator ? generator->GetPreferredWidth(label->text, settings) : 0.0f;
    }
}

inline void Npc::RefreshSeries(const ST_HeadDisplayView& stView, float h) {
    GameObject* goSeries = m_goUiNpcSeries.Get();
    if (m_nkKind != kind_normal || m_oatSeries < series_metal || m_oatSeries >= series_num) {
        SetShown(goSeries, false);
        return;
    }
    SetShown(goSeries, true);
    Place(goSeries, stView.fReferenceHeight * m_fUiNpcNameWidth / stView.fScreenHeight * 0.5f + SERIES_GAP, h);
    if (m_oatSeries != m_oatUiNpcSeries) {
        m_oatUiNpcSeries = m_oatSeries;
        PlayState(m_aniUiNpcSeries.Get(), NpcDef::STATE_UI_NPC_SERIES[static_cast<size_t>(m_oatSeries)]);
    }
}

inline bool Npc::RefreshLife(float h) {
    GameObject* goLife = m_goUiNpcLife.Get();
    if (m_nkKind == kind_normal) {
        SetShown(goLife, true);
    } else if (m_nkKind == kind_player) {
        // A hostile player's life stays hidden; the own character's own bar shows.
        const MainCoreShell* shell = m_scMainCoreShell.Get();
        const MainPlayer* player = m_scMainPlayer.Get();
        const EN_NPC_RELATION nr =
            shell && player ? shell->GetRelation(player->m_goNpc.Get(), gameObject()) : relation_none;
        SetShown(goLife, nr != relation_enemy);
    } else {
        SetShown(goLife, false);
        return false;
    }
    Place(goLife, 0, h - 2);
    float f = 0;
    if (m_nCurrentLife >= 0 && m_nCurrentLifeMax >= 1)
        f = m_nCurrentLife > m_nCurrentLifeMax
                ? 1.0f
                : static_cast<float>(m_nCurrentLife) / static_cast<float>(m_nCurrentLifeMax);
    int32_t nState = f >= 0.5f ? LIFE_HIGH : f >= 0.25f ? LIFE_MIDDLE : LIFE_LOW;
    if (m_nkKind == kind_player) {
        if (m_nPKValue == GameDef::MAX_DEATH_PUNISH_PK_VALUE) nState = LIFE_PK_MAX;
        else if (m_nPKFlag == 2) nState = LIFE_PK_FLAG;
    }
    if (nState != m_nUiNpcLifePecentState) {
        m_nUiNpcLifePecentState = nState;
        PlayState(m_aniUiNpcLifePecent.Get(), NpcDef::STATE_UI_NPC_LIFE_PECENT[static_cast<size_t>(nState)]);
    }
    if (m_nCurrentLife != m_nUiNpcCurrentLife || m_nCurrentLifeMax != m_nUiNpcCurrentLifeMax) {
        m_nUiNpcCurrentLife = m_nCurrentLife;
        m_nUiNpcCurrentLifeMax = m_nCurrentLifeMax;
        if (platform::Image* fill = m_iUiNpcLifePecent.Get()) fill->SetFillAmount(f);
    }
    return true;
}

inline void Npc::RefreshBlood(int32_t h) {
    GameObject* goBlood = m_goUiNpcBlood.Get();
    if (m_nkKind != kind_normal) {
        SetShown(goBlood, false);
        return;
    }
    SetShown(goBlood, true);
    Place(goBlood, 0, static_cast<float>(h / 2));
    if (m_nUiNpcCurrentBlood >= 1) ShowBlood();
}

// Out of line: a number shows on a hit only.
void Npc::ShowBlood() {
    const size_t nSlots = m_tUiNpcBloodInfo.size();
    // A template without number slots shows no numbers; what was waiting is dropped.
    if (nSlots == 0) {
        m_nUiNpcCurrentBlood = 0;
        return;
    }
    if (m_nUiNextNpcBloodInfo < 0 || static_cast<size_t>(m_nUiNextNpcBloodInfo) >= nSlots) m_nUiNextNpcBloodInfo = 0;
    const size_t i = static_cast<size_t>(m_nUiNextNpcBloodInfo);
    if (platform::Text* label = m_tUiNpcBloodInfo[i].Get()) {
        char buf[16];
        const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, m_nUiNpcCurrentBlood);
        label->text.assign(buf, r.ptr);
        label->isTcvn3 = true;
    }
    if (i < m_aniUiNpcBloodInfo.size()) PlayState(m_aniUiNpcBloodInfo[i].Get(), STATE_UI_NPC_BLOOD);
    m_nUiNextNpcBloodInfo = static_cast<int32_t>((i + 1) % nSlots);
    m_nUiNpcCurrentBlood = 0;
}

void Npc::RefreshHeadDisplay(const ST_HeadDisplayView& stView) {
    if (!stView.cvCanvas) return;
    const float fReferenceHeight = stView.fReferenceHeight;
    if (GameObject* goUiNpc = m_goUiNpc.Get()) {
        const GameObject* go = gameObject();
        if (stView.caCamera && go) {
            // The camera's own viewport conversion, with its view taken once for the refresh.
            const platform::Vec3 p = go->Position();
            const platform::Vec2 v =
                stView.ocView.WorldToViewport(platform::Vec2{p.x, p.y}, stView.fScreenWidth, stView.fScreenHeight);
            goUiNpc->SetLocalPosition(
                platform::Vec3{fReferenceHeight * (v.x - 0.5f) * stView.fAspect, fReferenceHeight * (v.y - 0.5f), 0});
        }
    }
    const int32_t h = GetNpcPate();
    const float fH = static_cast<float>(h);
    RefreshName(fH);
    RefreshSeries(stView, fH);
    RefreshLife(fH);
    RefreshBlood(h);
}
