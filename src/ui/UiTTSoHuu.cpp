#include "ui/UiTTSoHuu.h"

#include "core/MainNetAgent.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "ui/MainUi.h"
#include "ui/UiHanhTrang.h"
#include "ui/UiLogin.h"
#include "ui/UiNhanVat.h"
#include "ui/UiTTTTKenhChat.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

void UiTTSoHuu::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTSoHuu>("UiTTSoHuu");
    AddSceneReferences<UiTTSoHuu>(type);
    type.Method("DongMoHanhTrang", &UiTTSoHuu::DongMoHanhTrang);
    type.Method("DongMoNhanVat", &UiTTSoHuu::DongMoNhanVat);
    type.Method("DongMoKyNang", &UiTTSoHuu::DongMoKyNang);
    type.Method("ThoatRaDangNhap", &UiTTSoHuu::ThoatRaDangNhap);
}

// Three panels a line each, then the panel components and the partners a line per group.
void UiTTSoHuu::Create() {
    if (!m_goUiHanhTrang) platform::Log::Write("Loi UiTTSoHuu Create m_goUiHanhTrang == null");
    if (!m_goUiNhanVat) platform::Log::Write("Loi UiTTSoHuu Create m_goUiNhanVat == null");
    if (!m_goUiKyNang) platform::Log::Write("Loi UiTTSoHuu Create m_goUiKyNang == null");
    if (!m_scUiNhanVat || !m_scUiHanhTrang || !m_scUiTTTTKenhChat)
        platform::Log::Write(
            "Loi UiTTSoHuu Create m_scUiNhanVat == null || m_scUiHanhTrang == null || m_scUiTTTTKenhChat == null");
    if (!m_scMainUi || !m_scMainCoreShell || !m_scMainPlayer || !m_scMainNetAgent || !m_scUiLogin)
        platform::Log::Write(
            "Loi UiTTSoHuu Create m_scMainUi == null || m_scMainCoreShell == null || m_scMainPlayer == null || "
            "m_scMainNetAgent == null || m_scUiLogin == null");
}

void UiTTSoHuu::DongMoHanhTrang() {
    platform::GameObject* go = m_goUiHanhTrang.Get();
    if (!go) return;
    if (!go->ActiveSelf()) go->SetActive(true);
    else if (UiHanhTrang* panel = m_scUiHanhTrang.Get()) panel->DongHanhTrang();
}

void UiTTSoHuu::DongMoNhanVat() {
    platform::GameObject* go = m_goUiNhanVat.Get();
    if (!go) return;
    if (!go->ActiveSelf()) go->SetActive(true);
    else if (UiNhanVat* sheet = m_scUiNhanVat.Get()) sheet->DongNhanVat();
}

void UiTTSoHuu::DongMoKyNang() {
    if (platform::GameObject* go = m_goUiKyNang.Get()) go->SetActive(!go->ActiveSelf());
}

// A reconnect left running would log in again behind the login screens, so it ends first;
// the connection stops before the world and the player are reset, so no message of the old
// game lands on the reset world.
void UiTTSoHuu::ThoatRaDangNhap() {
    MainNetAgent* agent = m_scMainNetAgent.Get();
    if (agent) agent->StopAutoReconnect();
    if (UiTTTTKenhChat* chat = m_scUiTTTTKenhChat.Get()) chat->CreateAgain();
    if (MainUi* ui = m_scMainUi.Get()) ui->ActiveChildByName("UiLogin");
    if (UiLogin* login = m_scUiLogin.Get()) login->ActiveChildByName("UiMayChu");
    if (agent) agent->StopConnect();
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->CreateAgain();
    if (MainPlayer* player = m_scMainPlayer.Get()) player->CreateAgain();
    GetWorld().LoadScene("Login");
}
