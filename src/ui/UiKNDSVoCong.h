#pragma once

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainPlayer;

// One entry of the skill panel, made by the own character's skill list for each skill. A tap
// shows the skill's tooltip in the popup beside the entry, makes the entry the chosen one for
// the quick-slot bar and the one "+" spends on, and moves the panel's frame onto it.
class UiKNDSVoCong : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // Bound to the entry's tap.
    void HienThongTinVoCong();

    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<platform::GameObject> m_goUiTuongTac;
    platform::Ref<platform::GameObject> m_goUiTTVoCong;
    platform::Ref<platform::GameObject> m_goUiKyNang;
    platform::Ref<platform::GameObject> m_goUiKNChon;
    platform::Ref<platform::GameObject> m_goUiTTVCTin;
    platform::Ref<platform::GameObject> m_goUiTTVCNut;

protected:
    void Create() override;
    void UnCreate() override;

private:
    // The tooltip's size in canvas units, from the record pool's text generator.
    bool MeasureTooltip(const std::string& strText, float& fW, float& fH) const;
};
