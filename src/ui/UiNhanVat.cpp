/*
 * Mirrors the character's figures into the labels of a sheet and lets the player plan attribute
 * points on a separate board before asking for them. Activate compares the player and Npc values
 * with the m_nUi copies and rewrites only the labels whose values changed. The board keeps its
 * plan in its label texts alone: MoDongBangTang copies them from the sheet, TangDiemTiemNang moves
 * points between them, and XacNhanTangDiemTiemNang sends the differences from the sheet.
 * Cancelling or closing just hides the board.
 */
#include "ui/UiNhanVat.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "core/GameDef.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "ui/UiLabelText.h"
#include "ui/UiTTVatPham.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

namespace {

// One line per group of references, each with every condition of its group.
struct GroupCheck {
    const UiNhanVat& sheet;
    // Collects every name of the group, set or not, giving for example "a == null || b == null".
    std::string strAll;
    bool bAllSet = true;
    template <class Member> void operator()(Member member, std::string_view strName) {
        if (!strAll.empty()) strAll += " || ";
        strAll.append(strName).append(" == null");
        // One unset reference is enough to have the whole group logged.
        if (!(sheet.*member)) bAllSet = false;
    }
};

// The group is a callable that feeds its members to the checker, so one list of references serves
// both the names and the null tests.
template <class Group> void CheckGroup(const UiNhanVat& sheet, Group group) {
    GroupCheck v{sheet, {}, true};
    group(v);
    if (!v.bAllSet) platform::Log::Line("Loi UiNhanVat Create ", v.strAll);
}

// The resistance cap that the own character's task value raises.
int32_t ResistBonus(int32_t nTask139) {
    // The steps are uneven: 1 and 2 add as much as their number, while 3, 4 and 5 add 4, 6 and 8.
    // A value outside 1 to 5 adds nothing.
    switch (nTask139) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return 4;
        case 4:
            return 6;
        case 5:
            return 8;
        default:
            return 0;
    }
}

// Use nValue only when this returns true: a text such as "12/0" stores 12 and still returns false.
bool ReadNumber(const platform::Text* label, int32_t& nValue) {
    return label && UiLabelText::ParseInt32(label->text, nValue);
}

// The two labels must differ, since Write clears the target before it appends the source text.
void CopyText(const platform::Text* from, platform::Text* to) {
    if (from && to) UiLabelText::Write(to, from->text);
}

}  // namespace

void UiNhanVat::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiNhanVat>("UiNhanVat");
    AddSceneReferences<UiNhanVat>(type);
    type.Method("DongNhanVat", &UiNhanVat::DongNhanVat);
    type.Method("MoDongBangTang", &UiNhanVat::MoDongBangTang);
    type.Method("TangDiemTiemNang", &UiNhanVat::TangDiemTiemNang);
    type.Method("XacNhanTangDiemTiemNang", &UiNhanVat::XacNhanTangDiemTiemNang);
    type.Method("HuyBoTangDiemTiemNang", &UiNhanVat::HuyBoTangDiemTiemNang);
}

void UiNhanVat::Create() {
    m_strUiName.clear();
    // The copies start at 0 without the labels being written, so a figure that is 0 from the start
    // leaves its label's first text in place until it changes.
    for (int32_t* n : {&m_nUiLevel,
                       &m_nUiExp,
                       &m_nUiCurrentLife,
                       &m_nUiCurrentLifeMax,
                       &m_nUiCurrentMana,
                       &m_nUiCurrentManaMax,
                       &m_nUiCurrentStamina,
                       &m_nUiCurrentStaminaMax,
                       &m_nUiCurStrength,
                       &m_nUiCurDexterity,
                       &m_nUiCurVitality,
                       &m_nUiCurEngergy,
                       &m_nUiAttributePoint,
                       &m_nUiEchoDamageMin,
                       &m_nUiEchoDamageMax,
                       &m_nUiEchoAttack,
                       &m_nUiCurrentDefend,
                       &m_nUiCurrentRunSpeed,
                       &m_nUiCurrentAttackSpeed,
                       &m_nUiCurrentCastSpeed,
                       &m_nUiCurrentPhysicsResist,
                       &m_nUiCurrentColdResist,
                       &m_nUiCurrentLightResist,
                       &m_nUiCurrentFireResist,
                       &m_nUiCurrentPoisonResist})
        *n = 0;
    CheckGroup(*this, [](auto& v) {
        v(&UiNhanVat::m_scUiTTVatPham, "m_scUiTTVatPham");
        v(&UiNhanVat::m_scMainPlayer, "m_scMainPlayer");
        v(&UiNhanVat::m_goUiNVBangTang, "m_goUiNVBangTang");
    });
    CheckGroup(*this, [](auto& v) { SheetLabels(v); });
    CheckGroup(*this, [](auto& v) { BoardLabels(v); });
}

void UiNhanVat::Activate() {
    const MainPlayer* player = m_scMainPlayer.Get();
    const platform::GameObject* goNpc = player ? player->m_goNpc.Get() : nullptr;
    const Npc* npc = goNpc ? goNpc->GetComponent<Npc>() : nullptr;
    // Without the character's Npc nothing is mirrored, not even the values the player object holds
    // itself.
    if (!npc) return;
    // For a figure with a label of its own: the copy decides whether the text is rewritten.
    const auto one = [](int32_t nValue, int32_t& nCopy, platform::Text* label) {
        if (nValue == nCopy) return;
        nCopy = nValue;
        UiLabelText::Write(label, nValue);
    };
    // For two figures sharing a label: a change in either rewrites both, so life going from 120 to
    // 119 of 200 gives "119/200".
    const auto pair = [](int32_t nA, int32_t nB, int32_t& nCopyA, int32_t& nCopyB, platform::Text* label) {
        if (nA == nCopyA && nB == nCopyB) return;
        nCopyA = nA;
        nCopyB = nB;
        UiLabelText::Write(label, nA, "/", nB);
    };
    // The copy holds the resistance itself: a new cap alone leaves the old text.
    const int64_t nBonus = ResistBonus(npc->m_nTask139);
    // The shown value is cut at the cap plus the bonus. Resistance 80 with a cap of 75 and task
    // value 3 gives min(80, 75 + 4), so "79%". The sum is made in 64 bits so that a very large cap
    // can't overflow.
    const auto resist = [nBonus](int32_t nResist, int32_t nMax, int32_t& nCopy, platform::Text* label) {
        if (nResist == nCopy) return;
        nCopy = nResist;
        UiLabelText::Write(label, std::min<int64_t>(nResist, int64_t{nMax} + nBonus), "%");
    };

    if (npc->m_strName != m_strUiName) {
        m_strUiName.assign(npc->m_strName);
        UiLabelText::Write(m_tUiNVTen.Get(), m_strUiName);
    }
    one(npc->m_nLevel, m_nUiLevel, m_tUiNVDangCap.Get());
    if (player->m_nExp != m_nUiExp) {
        m_nUiExp = player->m_nExp;
        UiLabelText::Write(m_tUiNVKinhNghiem.Get(), m_nUiExp, "/0");
    }
    pair(npc->m_nCurrentLife, npc->m_nCurrentLifeMax, m_nUiCurrentLife, m_nUiCurrentLifeMax, m_tUiNVSinhLuc.Get());
    pair(npc->m_nCurrentMana, npc->m_nCurrentManaMax, m_nUiCurrentMana, m_nUiCurrentManaMax, m_tUiNVNoiLuc.Get());
    pair(npc->m_nCurrentStamina, npc->m_nCurrentStaminaMax, m_nUiCurrentStamina, m_nUiCurrentStaminaMax,
         m_tUiNVTheLuc.Get());
    one(player->m_nCurStrength, m_nUiCurStrength, m_tUiNVSucManh.Get());
    one(player->m_nCurDexterity, m_nUiCurDexterity, m_tUiNVThanPhap.Get());
    one(player->m_nCurVitality, m_nUiCurVitality, m_tUiNVSinhKhi.Get());
    one(player->m_nCurEngergy, m_nUiCurEngergy, m_tUiNVNoiCong.Get());
    one(player->m_nAttributePoint, m_nUiAttributePoint, m_tUiNVTiemNang.Get());
    int32_t nAttack = 0;
    player->GetEchoAttack(nAttack);
    one(nAttack, m_nUiEchoAttack, m_tUiNVChinhXac.Get());
    int32_t nMin = 0, nMax = 0;
    player->GetEchoDamage(nMin, nMax);
    pair(nMin, nMax, m_nUiEchoDamageMin, m_nUiEchoDamageMax, m_tUiNVLucTay.Get());
    one(npc->m_nCurrentDefend, m_nUiCurrentDefend, m_tUiNVNeTranh.Get());
    one(npc->m_nCurrentRunSpeed, m_nUiCurrentRunSpeed, m_tUiNVTocChay.Get());
    // Attack speed and cast speed share this label, in that order.
    pair(npc->m_nCurrentAttackSpeed, npc->m_nCurrentCastSpeed, m_nUiCurrentAttackSpeed, m_nUiCurrentCastSpeed,
         m_tUiNVTocDanh.Get());
    resist(npc->m_nCurrentPhysicsResist, npc->m_nCurrentPhysicsResistMax, m_nUiCurrentPhysicsResist,
           m_tUiNVPhongThu.Get());
    resist(npc->m_nCurrentColdResist, npc->m_nCurrentColdResistMax, m_nUiCurrentColdResist, m_tUiNVKhangHan.Get());
    resist(npc->m_nCurrentLightResist, npc->m_nCurrentLightResistMax, m_nUiCurrentLightResist, m_tUiNVKhangLoi.Get());
    resist(npc->m_nCurrentFireResist, npc->m_nCurrentFireResistMax, m_nUiCurrentFireResist, m_tUiNVKhangHoa.Get());
    resist(npc->m_nCurrentPoisonResist, npc->m_nCurrentPoisonResistMax, m_nUiCurrentPoisonResist,
           m_tUiNVKhangDoc.Get());
}

// Points planned but not confirmed stay in the hidden labels; the next opening through
// MoDongBangTang overwrites them.
void UiNhanVat::HideBoard() {
    if (platform::GameObject* go = m_goUiNVBangTang.Get(); go && go->ActiveSelf()) go->SetActive(false);
}

void UiNhanVat::MoDongBangTang() {
    platform::GameObject* go = m_goUiNVBangTang.Get();
    if (!go) return;
    // The same control closes an open board, which drops the plan without asking for anything.
    if (go->ActiveSelf()) {
        go->SetActive(false);
        return;
    }
    // The copies are made before the board is shown, so it opens with current figures. They come
    // from the sheet's labels, the same texts the confirmation subtracts, so an untouched board
    // gives differences of 0.
    CopyText(m_tUiNVSucManh.Get(), m_tUiNVBTSucManhTin.Get());
    CopyText(m_tUiNVThanPhap.Get(), m_tUiNVBTThanPhapTin.Get());
    CopyText(m_tUiNVSinhKhi.Get(), m_tUiNVBTSinhKhiTin.Get());
    CopyText(m_tUiNVNoiCong.Get(), m_tUiNVBTNoiCongTin.Get());
    CopyText(m_tUiNVTiemNang.Get(), m_tUiNVBTTiemNangTin.Get());
    go->SetActive(true);
}

void UiNhanVat::TangDiemTiemNang(int32_t nType) {
    // The types are 0 strength, 1 dexterity, 2 vitality and 3 energy, the same order as the arrays
    // in XacNhanTangDiemTiemNang. Any other number counts as strength.
    platform::Text* target = nType == 3   ? m_tUiNVBTNoiCongTin.Get()
                             : nType == 2 ? m_tUiNVBTSinhKhiTin.Get()
                             : nType == 1 ? m_tUiNVBTThanPhapTin.Get()
                                          : m_tUiNVBTSucManhTin.Get();
    platform::Text* freeLabel = m_tUiNVBTTiemNangTin.Get();
    int32_t nFree = 0, nValue = 0;
    // The labels are the only store of the plan, so a missing one or a text that is no number
    // stops the step before anything is changed.
    if (!ReadNumber(freeLabel, nFree) || !ReadNumber(target, nValue)) return;
    // A value at the top of its range takes no more: the point is not spent.
    if (nFree <= 0 || nValue == std::numeric_limits<int32_t>::max()) return;
    // One point moves from the free label to the target: 5 free and a value of 20 become 4 and 21.
    // Nothing is sent yet.
    UiLabelText::Write(freeLabel, nFree - 1);
    UiLabelText::Write(target, nValue + 1);
}

void UiNhanVat::XacNhanTangDiemTiemNang() {
    // The index in both arrays is also the attribute number passed to ApplyAddBaseAttribute, so
    // the two orders have to stay alike.
    const std::array<const platform::Text*, 4> sheet = {m_tUiNVSucManh.Get(), m_tUiNVThanPhap.Get(),
                                                        m_tUiNVSinhKhi.Get(), m_tUiNVNoiCong.Get()};
    const std::array<const platform::Text*, 4> board = {m_tUiNVBTSucManhTin.Get(), m_tUiNVBTThanPhapTin.Get(),
                                                        m_tUiNVBTSinhKhiTin.Get(), m_tUiNVBTNoiCongTin.Get()};
    // Differences are kept in 64 bits because two 32-bit values can lie further apart than 32 bits
    // hold.
    std::array<int64_t, 4> aDelta{};
    for (size_t i = 0; i < 4; ++i) {
        int32_t nSheet = 0, nBoard = 0;
        // All four pairs are read before the first request, so an unreadable label leaves the
        // board open with nothing sent.
        if (!ReadNumber(sheet[i], nSheet) || !ReadNumber(board[i], nBoard)) return;
        aDelta[i] = int64_t{nBoard} - nSheet;
    }
    // A delta below 0 means the server moved a value while the board was open: the board no
    // longer describes a spend, so none of it is asked for.
    const bool bAllUp = std::all_of(aDelta.begin(), aDelta.end(), [](int64_t n) { return n >= 0; });
    // A sheet of 20, 15, 30, 10 against a board of 23, 15, 30, 11 gives 3, 0, 0, 1, so attribute 0
    // is asked for 3 points and attribute 3 for 1. A difference of 0 or above 254 is passed over
    // while the others still go out.
    if (bAllUp)
        if (MainPlayer* player = m_scMainPlayer.Get())
            for (size_t i = 0; i < 4; ++i)
                if (aDelta[i] >= 1 && aDelta[i] <= 254)
                    player->ApplyAddBaseAttribute(static_cast<int32_t>(i), static_cast<int32_t>(aDelta[i]));
    // The board closes here even when no request was made; the sheet changes only when the
    // character's own values do.
    HideBoard();
}

void UiNhanVat::HuyBoTangDiemTiemNang() { HideBoard(); }

void UiNhanVat::DongNhanVat() {
    if (UiTTVatPham* popup = m_scUiTTVatPham.Get()) popup->UnSelectIn(pos_equip);
    // The board has its own active state, so it is hidden separately and is not left switched on
    // when the sheet is shown again.
    HideBoard();
    if (platform::GameObject* go = gameObject(); go->ActiveSelf()) go->SetActive(false);
}
