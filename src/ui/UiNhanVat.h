/*
 * Holds the character sheet's data side by side in three groups: plain copies of the values last
 * shown, references to the objects and labels of the scene, and the five texts of the point board.
 * The static templates hand each reference to a visitor as a member pointer with its name, so one
 * list serves every pass over the references. The public methods take the player's actions, while
 * the Create and Activate overrides hook the sheet into the component's life. The copies matter to
 * every label write, because a label is touched only when its copy differs from the live value.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "ui/UiNhanVatDef.h"

namespace platform {
class TypeRegistry;
}

// Declared only, which is enough for the Ref members; a source file that calls into either class
// must include its header itself.
class MainPlayer;
class UiTTVatPham;

// The character sheet: the own character's values, a label each, rewritten only when the
// value behind it changes; and the board on which the player spreads free attribute points
// before asking the server for them. The board's texts are its working copy.
class UiNhanVat : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    // Visits all 29 Ref members of the class. The visitor must accept each referenced type: the
    // popup, the player, a game object and a text. It is passed by reference through the two group
    // helpers as well, so state it gathers covers the whole list. A new Ref member has to be added
    // here or in a helper, or visitors will not see it.
    template <class V> static void SceneReferences(V& v) {
        v(&UiNhanVat::m_scUiTTVatPham, "m_scUiTTVatPham");
        v(&UiNhanVat::m_scMainPlayer, "m_scMainPlayer");
        v(&UiNhanVat::m_goUiNVBangTang, "m_goUiNVBangTang");
        SheetLabels(v);
        BoardLabels(v);
    }
    // The compiler checks the member pointer but not the string beside it, so renaming a member
    // means changing its string by hand.
    template <class V> static void SheetLabels(V& v) {
        v(&UiNhanVat::m_tUiNVTen, "m_tUiNVTen");
        v(&UiNhanVat::m_tUiNVDangCap, "m_tUiNVDangCap");
        v(&UiNhanVat::m_tUiNVKinhNghiem, "m_tUiNVKinhNghiem");
        v(&UiNhanVat::m_tUiNVSinhLuc, "m_tUiNVSinhLuc");
        v(&UiNhanVat::m_tUiNVNoiLuc, "m_tUiNVNoiLuc");
        v(&UiNhanVat::m_tUiNVTheLuc, "m_tUiNVTheLuc");
        v(&UiNhanVat::m_tUiNVSucManh, "m_tUiNVSucManh");
        v(&UiNhanVat::m_tUiNVThanPhap, "m_tUiNVThanPhap");
        v(&UiNhanVat::m_tUiNVSinhKhi, "m_tUiNVSinhKhi");
        v(&UiNhanVat::m_tUiNVNoiCong, "m_tUiNVNoiCong");
        v(&UiNhanVat::m_tUiNVTiemNang, "m_tUiNVTiemNang");
        v(&UiNhanVat::m_tUiNVLucTay, "m_tUiNVLucTay");
        v(&UiNhanVat::m_tUiNVChinhXac, "m_tUiNVChinhXac");
        v(&UiNhanVat::m_tUiNVNeTranh, "m_tUiNVNeTranh");
        v(&UiNhanVat::m_tUiNVTocChay, "m_tUiNVTocChay");
        v(&UiNhanVat::m_tUiNVTocDanh, "m_tUiNVTocDanh");
        v(&UiNhanVat::m_tUiNVPhongThu, "m_tUiNVPhongThu");
        v(&UiNhanVat::m_tUiNVKhangHan, "m_tUiNVKhangHan");
        v(&UiNhanVat::m_tUiNVKhangLoi, "m_tUiNVKhangLoi");
        v(&UiNhanVat::m_tUiNVKhangHoa, "m_tUiNVKhangHoa");
        v(&UiNhanVat::m_tUiNVKhangDoc, "m_tUiNVKhangDoc");
    }
    // Kept apart from the sheet labels so that a visitor can be run over the board's five texts
    // alone.
    template <class V> static void BoardLabels(V& v) {
        v(&UiNhanVat::m_tUiNVBTSucManhTin, "m_tUiNVBTSucManhTin");
        v(&UiNhanVat::m_tUiNVBTThanPhapTin, "m_tUiNVBTThanPhapTin");
        v(&UiNhanVat::m_tUiNVBTSinhKhiTin, "m_tUiNVBTSinhKhiTin");
        v(&UiNhanVat::m_tUiNVBTNoiCongTin, "m_tUiNVBTNoiCongTin");
        v(&UiNhanVat::m_tUiNVBTTiemNangTin, "m_tUiNVBTTiemNangTin");
    }

    void DongNhanVat();
    void MoDongBangTang();
    // nType: 0 strength (and any unknown value), 1 dexterity, 2 vitality, 3 energy.
    void TangDiemTiemNang(int32_t nType);
    void XacNhanTangDiemTiemNang();
    void HuyBoTangDiemTiemNang();

    // From here to the resistances are the sheet's copies. There are 26 of them against 21 sheet
    // labels, so the two lists cannot be paired by position. Code that writes such a label
    // directly leaves its copy out of step, and the label then stays as written until the value
    // itself changes.
    std::string m_strUiName;
    int32_t m_nUiLevel = 0;
    int32_t m_nUiExp = 0;
    int32_t m_nUiCurrentLife = 0;
    int32_t m_nUiCurrentLifeMax = 0;
    int32_t m_nUiCurrentMana = 0;
    int32_t m_nUiCurrentManaMax = 0;
    int32_t m_nUiCurrentStamina = 0;
    int32_t m_nUiCurrentStaminaMax = 0;
    int32_t m_nUiCurStrength = 0;
    int32_t m_nUiCurDexterity = 0;
    int32_t m_nUiCurVitality = 0;
    int32_t m_nUiCurEngergy = 0;
    // Belongs to the sheet's copies; points being spread on the board are counted in the board's
    // texts, not here.
    int32_t m_nUiAttributePoint = 0;
    int32_t m_nUiEchoDamageMin = 0;
    int32_t m_nUiEchoDamageMax = 0;
    int32_t m_nUiEchoAttack = 0;
    int32_t m_nUiCurrentDefend = 0;
    int32_t m_nUiCurrentRunSpeed = 0;
    int32_t m_nUiCurrentAttackSpeed = 0;
    int32_t m_nUiCurrentCastSpeed = 0;
    int32_t m_nUiCurrentPhysicsResist = 0;
    int32_t m_nUiCurrentColdResist = 0;
    int32_t m_nUiCurrentLightResist = 0;
    int32_t m_nUiCurrentFireResist = 0;
    int32_t m_nUiCurrentPoisonResist = 0;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<UiTTVatPham> m_scUiTTVatPham;
    platform::Ref<platform::GameObject> m_goUiNVBangTang;
    platform::Ref<platform::Text> m_tUiNVTen;
    platform::Ref<platform::Text> m_tUiNVDangCap;
    platform::Ref<platform::Text> m_tUiNVKinhNghiem;
    platform::Ref<platform::Text> m_tUiNVSinhLuc;
    platform::Ref<platform::Text> m_tUiNVNoiLuc;
    platform::Ref<platform::Text> m_tUiNVTheLuc;
    platform::Ref<platform::Text> m_tUiNVSucManh;
    platform::Ref<platform::Text> m_tUiNVThanPhap;
    platform::Ref<platform::Text> m_tUiNVSinhKhi;
    platform::Ref<platform::Text> m_tUiNVNoiCong;
    platform::Ref<platform::Text> m_tUiNVTiemNang;
    platform::Ref<platform::Text> m_tUiNVLucTay;
    platform::Ref<platform::Text> m_tUiNVChinhXac;
    platform::Ref<platform::Text> m_tUiNVNeTranh;
    platform::Ref<platform::Text> m_tUiNVTocChay;
    platform::Ref<platform::Text> m_tUiNVTocDanh;
    platform::Ref<platform::Text> m_tUiNVPhongThu;
    platform::Ref<platform::Text> m_tUiNVKhangHan;
    platform::Ref<platform::Text> m_tUiNVKhangLoi;
    platform::Ref<platform::Text> m_tUiNVKhangHoa;
    platform::Ref<platform::Text> m_tUiNVKhangDoc;
    // These five have no numeric twin among the fields. Whatever rewrites them before the player
    // confirms also discards the points spread so far.
    platform::Ref<platform::Text> m_tUiNVBTSucManhTin;
    platform::Ref<platform::Text> m_tUiNVBTThanPhapTin;
    platform::Ref<platform::Text> m_tUiNVBTSinhKhiTin;
    platform::Ref<platform::Text> m_tUiNVBTNoiCongTin;
    platform::Ref<platform::Text> m_tUiNVBTTiemNangTin;

protected:
    void Create() override;
    void Activate() override;

private:
    void HideBoard();
};
