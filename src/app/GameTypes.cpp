/*
 * Fills the type registry with the game's scene component types, so that a scene description can
 * refer to them by name. The one function hands the same registry to the static Register of each
 * class in turn and keeps no state of its own; a class's names, fields and methods stay with that
 * class. Calling Register needs the full class definition, hence an include for each type. In the
 * client, main calls this after the shell exists and before StartScene::Load, which reads the
 * scene.
 */
#include "app/GameTypes.h"

#include "core/MainNetAgent.h"
#include "data/MainData.h"
#include "items/Item.h"
#include "platform/TypeRegistry.h"
#include "skills/Missle.h"
#include "ui/EventSystem.h"
#include "ui/GameDebug.h"
#include "ui/MainUi.h"
#include "ui/UiCapNhap.h"
#include "ui/UiDangNhap.h"
#include "ui/UiLogin.h"
#include "ui/UiMayChu.h"
#include "ui/UiNHSSNut.h"
#include "ui/UiNguHanh.h"
#include "ui/UiKNDSVoCong.h"
#include "ui/UiKyNang.h"
#include "ui/UiTTCVNhanDuoc.h"
#include "ui/UiTTCVNpc.h"
#include "ui/UiHTCDVatPham.h"
#include "ui/UiHanhTrang.h"
#include "ui/UiNhanVat.h"
#include "ui/UiRuongChua.h"
#include "ui/UiTTBanDo.h"
#include "ui/UiTTCanhVat.h"
#include "ui/UiTTDKHinh.h"
#include "ui/UiTTDieuKhien.h"
#include "ui/UiTTNoiChuyen.h"
#include "ui/UiTTSoHuu.h"
#include "ui/UiTTThongTin.h"
#include "ui/UiTTVatPham.h"
#include "ui/UiTTVeThanh.h"
#include "ui/UiTTSDCayKy.h"
#include "ui/UiTTTTKenhChat.h"
#include "ui/UiTTVoCong.h"
#include "ui/UiTCSSNut.h"
#include "ui/UiThanhCong.h"
#include "ui/UiThonLang.h"
#include "ui/UiThongBao.h"
#include "world/MainCamera.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"
#include "world/NpcRes.h"
#include "world/ObjDrop.h"
#include "world/ObjDropRes.h"

// In the order of the game's folders; each type describes its own fields in its Register.
void RegisterGameTypes(platform::TypeRegistry& registry) {
    // RegisterCoreTypes registers this same type on its own, so a change to its Register reaches
    // both lists.
    MainNetAgent::Register(registry);
    MainData::Register(registry);
    Missle::Register(registry);
    Item::Register(registry);
    MainCoreShell::Register(registry);
    MainPlayer::Register(registry);
    MainCamera::Register(registry);
    MapWorld::Register(registry);
    Npc::Register(registry);
    NpcRes::Register(registry);
    ObjDrop::Register(registry);
    ObjDropRes::Register(registry);
    // The interface types start here. A new component needs its include above and a line in this
    // list; leaving the line out still compiles, but this call then adds no entry for the type to
    // the registry.
    MainUi::Register(registry);
    UiCapNhap::Register(registry);
    UiTTSDCayKy::Register(registry);
    UiTTCVNpc::Register(registry);
    UiTTCVNhanDuoc::Register(registry);
    UiTTDieuKhien::Register(registry);
    UiTTDKHinh::Register(registry);
    UiTTCanhVat::Register(registry);
    UiKyNang::Register(registry);
    UiKNDSVoCong::Register(registry);
    UiTTVoCong::Register(registry);
    UiLogin::Register(registry);
    UiThongBao::Register(registry);
    UiMayChu::Register(registry);
    UiDangNhap::Register(registry);
    UiThanhCong::Register(registry);
    UiTCSSNut::Register(registry);
    UiThonLang::Register(registry);
    UiNguHanh::Register(registry);
    UiNHSSNut::Register(registry);
    UiTTTTKenhChat::Register(registry);
    UiTTNoiChuyen::Register(registry);
    UiTTThongTin::Register(registry);
    UiTTBanDo::Register(registry);
    UiTTVeThanh::Register(registry);
    UiTTSoHuu::Register(registry);
    UiTTVatPham::Register(registry);
    UiHTCDVatPham::Register(registry);
    UiHanhTrang::Register(registry);
    UiRuongChua::Register(registry);
    UiNhanVat::Register(registry);
    EventSystem::Register(registry);
    GameDebug::Register(registry);
}
