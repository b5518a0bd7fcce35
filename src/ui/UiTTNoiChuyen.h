#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "ui/UiTTNoiChuyenDef.h"

namespace platform {
class TypeRegistry;
}

class MainPlayer;

// The dialog with a non-player character: the server's script text, split at "|" into the
// text and its options, one option button each; the chosen option's index goes back to the
// server through the own player, and only a choice closes the dialog.
class UiTTNoiChuyen : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiTTNoiChuyen::m_tUiTTNCTin, "m_tUiTTNCTin");
        v(&UiTTNoiChuyen::m_aGoUiTTNCNut, "m_aGoUiTTNCNut");
        v(&UiTTNoiChuyen::m_aTUiTTNCNTin, "m_aTUiTTNCNTin");
        v(&UiTTNoiChuyen::m_scMainPlayer, "m_scMainPlayer");
    }

    // strContent: 8-bit text "text|option|option..."; fewer than two or more than ten parts
    // leave the panel as it was.
    void HienNoiChuyen(std::string_view strContent);
    // Bound to the option buttons with their index.
    void LuaChon(int32_t nChon);

    platform::Ref<platform::Text> m_tUiTTNCTin;
    std::vector<platform::Ref<platform::GameObject>> m_aGoUiTTNCNut;
    std::vector<platform::Ref<platform::Text>> m_aTUiTTNCNTin;
    platform::Ref<MainPlayer> m_scMainPlayer;

protected:
    void Create() override;
};
