#pragma once

#include <cstdint>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace platform {
class TypeRegistry;
}

class MainPlayer;

// The skill panel: the unspent skill points, the entry tapped last, which "+" spends a point
// on, and the one selection frame that marks it. The own character's skill list fills the
// entries; spending is a request the server answers.
class UiKyNang : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiKyNang::m_scMainPlayer, "m_scMainPlayer");
        v(&UiKyNang::m_tUiKNDiem, "m_tUiKNDiem");
        v(&UiKyNang::m_goUiKNChon, "m_goUiKNChon");
    }

    // Bound to "+": one more level of the entry tapped last.
    void TangDiemKyNang();
    // Moves the frame onto the entry (shown); none leaves it where it is.
    void ChonVoCong(platform::GameObject* goUiSkill);
    // An entry going away gives the frame back, hidden, so the next tap finds it again.
    void TraKhungChon(const platform::GameObject* goUiSkill);

    int32_t m_nUiSkillPoint = 0;
    platform::Ref<platform::GameObject> m_goUiSkillSelect;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<platform::Text> m_tUiKNDiem;
    // The frame belongs to the panel, wherever it sits.
    platform::Ref<platform::GameObject> m_goUiKNChon;

protected:
    void Create() override;
    void Activate() override;
};
