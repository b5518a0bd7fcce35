#include "ui/UiTTDKHinh.h"

#include "core/MainNetAgent.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

void UiTTDKHinh::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTDKHinh>("UiTTDKHinh");
    AddSceneReferences<UiTTDKHinh>(type);
}

// The pictures and the partners are checked apart, a line each, as the two halves are set in
// different places of the scene.
void UiTTDKHinh::Create() {
    m_vPositionBegin = gameObject()->LocalPosition();
    m_vPositionDown = m_vPositionBegin;
    m_bDrag = false;
    if (!m_iUiTTDKHinh || !m_goUiTTDKKhung || !m_goUiTrungTam)
        platform::Log::Write(
            "Loi UiTTDKHinh Create m_iUiTTDKHinh == null || m_goUiTTDKKhung == null || m_goUiTrungTam == null");
    if (!m_scMainPlayer || !m_scMainCoreShell || !m_scMainNetAgent)
        platform::Log::Write(
            "Loi UiTTDKHinh Create m_scMainPlayer == null || m_scMainCoreShell == null || m_scMainNetAgent == null");
}
