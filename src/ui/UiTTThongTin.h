#pragma once

#include <cstdint>
#include <string>

#include "core/GameComponent.h"
#include "core/GameDef.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "ui/UiTTThongTinDef.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainPlayer;

// The status panel: the own character's life and mana, name, level and portrait, and the
// three player-kill mode buttons. It polls every fixed step and writes a display only when
// its value differs from the copy last shown.
class UiTTThongTin : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiTTThongTin::m_tUiTTTTTinSinhLuc, "m_tUiTTTTTinSinhLuc");
        v(&UiTTThongTin::m_tUiTTTTTinNoiLuc, "m_tUiTTTTTinNoiLuc");
        v(&UiTTThongTin::m_iUiTTTTSinhLuc, "m_iUiTTTTSinhLuc");
        v(&UiTTThongTin::m_iUiTTTTNoiLuc, "m_iUiTTTTNoiLuc");
        v(&UiTTThongTin::m_tUiTTTTNhanVat, "m_tUiTTTTNhanVat");
        v(&UiTTThongTin::m_tUiTTTTDangCap, "m_tUiTTTTDangCap");
        v(&UiTTThongTin::m_goUiTTTTDaiDien, "m_goUiTTTTDaiDien");
        v(&UiTTThongTin::m_goUiTTTTLuyen, "m_goUiTTTTLuyen");
        v(&UiTTThongTin::m_goUiTTTTChien, "m_goUiTTTTChien");
        v(&UiTTThongTin::m_goUiTTTTSat, "m_goUiTTTTSat");
        v(&UiTTThongTin::m_scMainPlayer, "m_scMainPlayer");
        v(&UiTTThongTin::m_scMainCoreShell, "m_scMainCoreShell");
    }

    // Bound to the mode buttons: 0 practice, 1 fight, 2 kill.
    void ChonTrangThaiChienDau(int32_t nStatusAttack);
    // The copies are forgotten, so everything is shown afresh when the panel comes back.
    void UnCreateAgain();

    int32_t m_nUiCurrentLife = 0;
    int32_t m_nUiCurrentLifeMax = 0;
    int32_t m_nUiCurrentMana = 0;
    int32_t m_nUiCurrentManaMax = 0;
    std::string m_strUiName;
    int32_t m_nUiLevel = 0;
    int32_t m_nUiSex = 0;
    EN_OBJ_ATTRIBYTE_TYPE m_oatUiSeries = series_metal;
    int32_t m_nUiNormalPKFlag = 1;
    platform::Ref<platform::Text> m_tUiTTTTTinSinhLuc;
    platform::Ref<platform::Text> m_tUiTTTTTinNoiLuc;
    platform::Ref<platform::Image> m_iUiTTTTSinhLuc;
    platform::Ref<platform::Image> m_iUiTTTTNoiLuc;
    platform::Ref<platform::Text> m_tUiTTTTNhanVat;
    platform::Ref<platform::Text> m_tUiTTTTDangCap;
    platform::Ref<platform::GameObject> m_goUiTTTTDaiDien;
    platform::Ref<platform::GameObject> m_goUiTTTTLuyen;
    platform::Ref<platform::GameObject> m_goUiTTTTChien;
    platform::Ref<platform::GameObject> m_goUiTTTTSat;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainCoreShell> m_scMainCoreShell;

protected:
    void Create() override;
    void Activate() override;
    void OnDisable() override { UnCreateAgain(); }

private:
    void ResetCopies();
    // The closed menu: the mode's button at place 0, the other two hidden at places 1 and 2.
    void LayOutModes(int32_t nMode);
};
