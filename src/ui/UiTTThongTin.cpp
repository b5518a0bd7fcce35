/*
 * Carries the values of the player's Npc to the labels, bars and portrait, and runs the menu of
 * the three mode buttons. Activate compares a group of values with its copy, stores the new ones
 * and writes the display from the copy. A mode change makes a round trip: ChonTrangThaiChienDau
 * only asks MainPlayer for it, and the buttons move when Activate later reads a different state
 * from GetNormalPKState. Disabling the panel resets the display copies but not the mode flag.
 */
#include "ui/UiTTThongTin.h"

#include <string_view>

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "ui/UiLabelText.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

namespace {

void SetShown(platform::GameObject* go, bool bShown) {
    if (go && go->ActiveSelf() != bShown) go->SetActive(bShown);
}

// A maximum of 0 gives an empty bar instead of a division by zero; 150 of 200 gives 0.75. The
// quotient is not clamped here.
float Fill(int32_t nValue, int32_t nMax) {
    return nMax == 0 ? 0.0f : static_cast<float>(nValue) / static_cast<float>(nMax);
}

// The portrait's ten states: the sex's word, then the series' word.
std::string_view PortraitState(int32_t nSex, EN_OBJ_ATTRIBYTE_TYPE oatSeries) {
    static constexpr std::string_view kMan[] = {"NamKim", "NamMoc", "NamThuy", "NamHoa", "NamTho"};
    static constexpr std::string_view kWoman[] = {"NuKim", "NuMoc", "NuThuy", "NuHoa", "NuTho"};
    // As an unsigned number a negative series is also above 4, so one comparison sends every value
    // outside the table to index 0. Sex 1 with series 2 gives "NuThuy"; a sex other than 1 takes
    // the other table.
    const auto nSeries = static_cast<uint32_t>(oatSeries);
    const size_t i = nSeries < 5u ? nSeries : 0u;
    return nSex == 1 ? kWoman[i] : kMan[i];
}

}  // namespace

void UiTTThongTin::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTThongTin>("UiTTThongTin");
    AddSceneReferences<UiTTThongTin>(type);
    type.Method("ChonTrangThaiChienDau", &UiTTThongTin::ChonTrangThaiChienDau);
}

// The mode flag is left out on purpose of the reset: the buttons keep their places while the panel
// is disabled, and the flag still describes them.
void UiTTThongTin::ResetCopies() {
    m_nUiCurrentLife = m_nUiCurrentLifeMax = m_nUiCurrentMana = m_nUiCurrentManaMax = 0;
    m_strUiName.clear();
    m_nUiLevel = m_nUiSex = 0;
    m_oatUiSeries = series_metal;
}

// The partners and the displays are two checks with a line each.
void UiTTThongTin::Create() {
    ResetCopies();
    // Mode 1 counts as already laid out, so LayOutModes first runs when the player reports another
    // mode.
    m_nUiNormalPKFlag = 1;
    if (!m_scMainPlayer || !m_scMainCoreShell)
        platform::Log::Write("Loi UiTTThongTin Create m_scMainPlayer == null || m_scMainCoreShell == null");
    if (!m_tUiTTTTTinSinhLuc || !m_tUiTTTTTinNoiLuc || !m_iUiTTTTSinhLuc || !m_iUiTTTTNoiLuc || !m_tUiTTTTNhanVat ||
        !m_tUiTTTTDangCap || !m_goUiTTTTDaiDien || !m_goUiTTTTLuyen || !m_goUiTTTTChien || !m_goUiTTTTSat)
        platform::Log::Write(
            "Loi UiTTThongTin Create m_tUiTTTTTinSinhLuc == null || m_tUiTTTTTinNoiLuc == null || m_iUiTTTTSinhLuc "
            "== null || m_iUiTTTTNoiLuc == null || m_tUiTTTTNhanVat == null || m_tUiTTTTDangCap == null || "
            "m_goUiTTTTDaiDien == null || m_goUiTTTTLuyen == null || m_goUiTTTTChien == null || m_goUiTTTTSat == "
            "null");
}

void UiTTThongTin::UnCreateAgain() { ResetCopies(); }

void UiTTThongTin::Activate() {
    MainPlayer* player = m_scMainPlayer.Get();
    if (!player) return;
    const platform::GameObject* goNpc = player->m_goNpc.Get();
    // Without an Npc the displays keep what they show, while the mode below is still followed.
    if (const Npc* npc = goNpc ? goNpc->GetComponent<Npc>() : nullptr) {
        // The label and the bar depend on both numbers, so a change of the maximum alone, such as
        // 80/100 to 80/120, also redraws them.
        if (npc->m_nCurrentLife != m_nUiCurrentLife || npc->m_nCurrentLifeMax != m_nUiCurrentLifeMax) {
            m_nUiCurrentLife = npc->m_nCurrentLife;
            m_nUiCurrentLifeMax = npc->m_nCurrentLifeMax;
            UiLabelText::Write(m_tUiTTTTTinSinhLuc.Get(), m_nUiCurrentLife, "/", m_nUiCurrentLifeMax);
            if (platform::Image* bar = m_iUiTTTTSinhLuc.Get())
                bar->SetFillAmount(Fill(m_nUiCurrentLife, m_nUiCurrentLifeMax));
        }
        if (npc->m_nCurrentMana != m_nUiCurrentMana || npc->m_nCurrentManaMax != m_nUiCurrentManaMax) {
            m_nUiCurrentMana = npc->m_nCurrentMana;
            m_nUiCurrentManaMax = npc->m_nCurrentManaMax;
            UiLabelText::Write(m_tUiTTTTTinNoiLuc.Get(), m_nUiCurrentMana, "/", m_nUiCurrentManaMax);
            if (platform::Image* bar = m_iUiTTTTNoiLuc.Get())
                bar->SetFillAmount(Fill(m_nUiCurrentMana, m_nUiCurrentManaMax));
        }
        if (npc->m_strName != m_strUiName) {
            m_strUiName.assign(npc->m_strName);
            UiLabelText::Write(m_tUiTTTTNhanVat.Get(), m_strUiName);
        }
        if (npc->m_nLevel != m_nUiLevel) {
            m_nUiLevel = npc->m_nLevel;
            UiLabelText::Write(m_tUiTTTTDangCap.Get(), m_nUiLevel);
        }
        // Sex and series together name one portrait state, so a change of either picks it anew.
        if (npc->m_nSex != m_nUiSex || npc->m_oatSeries != m_oatUiSeries) {
            m_nUiSex = npc->m_nSex;
            m_oatUiSeries = npc->m_oatSeries;
            const platform::GameObject* goPortrait = m_goUiTTTTDaiDien.Get();
            if (platform::Animator* ani = goPortrait ? goPortrait->GetComponent<platform::Animator>() : nullptr) {
                const std::string_view strState = PortraitState(m_nUiSex, m_oatUiSeries);
                // Playing the state it is already in would be a needless restart of the animation.
                if (!ani->IsInState(strState)) ani->Play(strState, 0);
            }
        }
    }
    const int32_t nMode = player->m_ppkPK.GetNormalPKState();
    // Leaving here while the mode is unchanged also keeps an opened menu open: LayOutModes hides
    // two buttons, and running it each step would close the menu at once.
    if (nMode == m_nUiNormalPKFlag) return;
    m_nUiNormalPKFlag = nMode;
    LayOutModes(nMode);
}

// The current mode's button goes first and the other two follow in the order practice, fight,
// kill. Mode 2 puts kill at x -516, practice at -436 and fight at -356. A mode other than 1 or 2
// is laid out as practice.
void UiTTThongTin::LayOutModes(int32_t nMode) {
    platform::GameObject* goPlaces[3] = {m_goUiTTTTLuyen.Get(), m_goUiTTTTChien.Get(), m_goUiTTTTSat.Get()};
    if (nMode == 2) {
        goPlaces[0] = m_goUiTTTTSat.Get();
        goPlaces[1] = m_goUiTTTTLuyen.Get();
        goPlaces[2] = m_goUiTTTTChien.Get();
    } else if (nMode == 1) {
        goPlaces[0] = m_goUiTTTTChien.Get();
        goPlaces[1] = m_goUiTTTTLuyen.Get();
        goPlaces[2] = m_goUiTTTTSat.Get();
    }
    for (size_t i = 0; i < 3; ++i) {
        platform::GameObject* go = goPlaces[i];
        if (!go) continue;
        go->SetLocalPosition(
            platform::Vec3{static_cast<float>(UiTTThongTinDef::POSITION_TRUNGTAM_THONGTIN_CHIENDAU_X[i]),
                           static_cast<float>(UiTTThongTinDef::POSITION_TRUNGTAM_THONGTIN_CHIENDAU_Y[i]), 0});
        // The hidden buttons have their places too, so opening the menu only has to show them.
        SetShown(go, i == 0);
    }
}

// The same buttons serve two taps. With the menu closed a tap opens it and its argument is
// ignored; with the menu open a tap chooses a mode and closes it.
void UiTTThongTin::ChonTrangThaiChienDau(int32_t nStatusAttack) {
    platform::GameObject* goModes[3] = {m_goUiTTTTLuyen.Get(), m_goUiTTTTChien.Get(), m_goUiTTTTSat.Get()};
    bool bOpen = true;
    // One hidden button is enough to call the menu closed; absent buttons do not count.
    for (const platform::GameObject* go : goModes)
        if (go && !go->ActiveSelf()) bOpen = false;
    if (!bOpen) {
        for (platform::GameObject* go : goModes) SetShown(go, true);
        return;
    }
    MainPlayer* player = m_scMainPlayer.Get();
    // Tapping the mode already in force sends nothing and just closes the menu.
    if (player && nStatusAttack != m_nUiNormalPKFlag) player->m_ppkPK.ApplySetNormalPKState(nStatusAttack);
    // The shown mode is the one the server last gave, whatever was tapped.
    const int32_t nShown = m_nUiNormalPKFlag == 2 ? 2 : (m_nUiNormalPKFlag == 1 ? 1 : 0);
    for (int32_t i = 0; i < 3; ++i) SetShown(goModes[i], i == nShown);
}
