#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "core/GameComponent.h"
#include "core/ProtocolDef.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace platform {
class TypeRegistry;
}

class MainNetAgent;
class MainPlayer;

// The chat box of the game screen: two channels, a one-line input opened by the start button
// and sent as a chat command when the edit ends, and the log of the lines the server relays,
// each with its channel's mark and colour. The log keeps the newest lines only, in a ring of
// strings reused from line to line, and is rebuilt into the label's own text, so a line
// arriving in a steady session allocates nothing.
class UiTTTTKenhChat : public GameComponent {
public:
    // The newest lines the log keeps.
    static constexpr int32_t MAX_NUM_DONG_NHAN_GUI = 50;
    // UTF-16 units of a typed text: the chat field of the command less its terminator.
    static constexpr int32_t MAX_NUM_KY_TU_NOI_DUNG =
        static_cast<int32_t>(std::tuple_size_v<decltype(ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND::m_aBtChat)> / 2 - 1);

    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiTTTTKenhChat::m_rtxifUiTTTTKCNoiDung, "m_rtxifUiTTTTKCNoiDung");
        v(&UiTTTTKenhChat::m_goUiTTTTKCBatDau, "m_goUiTTTTKCBatDau");
        v(&UiTTTTKenhChat::m_rtxtUiTTTTKCNGVNNDTin, "m_rtxtUiTTTTKCNGVNNDTin");
        v(&UiTTTTKenhChat::m_goUiTTTTKCNhanGui, "m_goUiTTTTKCNhanGui");
        v(&UiTTTTKenhChat::m_aniUiTTTTKCChonKenh, "m_aniUiTTTTKCChonKenh");
        v(&UiTTTTKenhChat::m_scMainNetAgent, "m_scMainNetAgent");
        v(&UiTTTTKenhChat::m_scMainPlayer, "m_scMainPlayer");
    }

    // The channel button: 0 and 1 in turn.
    void LuaChonKenh();
    // The start button: the input opens for typing.
    void ChonNhapNoiDung();
    // The end of the edit: a typed text goes out on the current channel, then back to reading.
    void KetThucNoiDung();
    // A line the server relays; channels other than 0 and 1 add nothing.
    void ThemNhanGuiTin(int32_t nId, std::u16string_view strName, std::u16string_view strChat);
    // Channel 0, an empty input and an empty log, reading.
    void CreateAgain();

    int32_t m_nIdKenh = 0;
    platform::Ref<platform::InputField> m_rtxifUiTTTTKCNoiDung;
    platform::Ref<platform::GameObject> m_goUiTTTTKCBatDau;
    platform::Ref<platform::Text> m_rtxtUiTTTTKCNGVNNDTin;
    platform::Ref<platform::GameObject> m_goUiTTTTKCNhanGui;
    platform::Ref<platform::Animator> m_aniUiTTTTKCChonKenh;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<MainPlayer> m_scMainPlayer;

protected:
    void Create() override;

private:
    // Reading shows the start button, the channel button and the log; typing the input alone.
    void SetReading(bool bReading);
    void ShowChannel();
    std::string& NewLine();
    void RebuildLog();

    std::array<std::string, MAX_NUM_DONG_NHAN_GUI> m_aStrNhanGuiTin;
    int32_t m_nDauNhanGuiTin = 0;
    int32_t m_nSoNhanGuiTin = 0;
};
