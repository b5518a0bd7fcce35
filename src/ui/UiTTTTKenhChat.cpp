#include "ui/UiTTTTKenhChat.h"

#include "core/MainNetAgent.h"
#include "core/TextCodec.h"
#include "platform/TypeRegistry.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

namespace {

constexpr std::string_view kChonKenh[] = {"ChonKenh0", "ChonKenh1"};
constexpr std::string_view kDauKenh0 = "<sprite=1> ";
constexpr std::string_view kDauKenh1 = "<sprite=2> ";
constexpr std::string_view kGiuaKenh0 = ": ";
constexpr std::string_view kGiuaKenh1 = ": <#71E2B1FF>";
constexpr std::string_view kCuoiKenh1 = "</color>";

// The longest line a relayed record can make: every unit of its name and text (no terminator
// in either field) a '<', the character that escapes longest.
constexpr size_t kEscapedLessThan = std::string_view("<noparse><</noparse>").size();
constexpr size_t kMaxNameUnits = std::tuple_size_v<decltype(ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC::m_aBtName)> / 2;
constexpr size_t kMaxChatUnits = std::tuple_size_v<decltype(ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC::m_aBtChat)> / 2;
constexpr size_t kMaxLineBytes = kDauKenh1.size() + kMaxNameUnits * kEscapedLessThan + kGiuaKenh1.size() +
                                 kMaxChatUnits * kEscapedLessThan + kCuoiKenh1.size() + 1;

// Line breaks of every kind, and the other controls, which a font shows as nothing or as a box.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

// Another player's name or text, in UTF-8, that can neither tint nor forge nor break the lines
// of the log: its markup shows as the characters it is made of, and a control is a blank.
void AppendRelayed(std::u16string_view strText, std::string& out) {
    for (size_t i = 0; i < strText.size();) {
        const char32_t cp = TextCodec::NextUtf16(strText, i);
        if (IsControl(cp)) out.push_back(' ');
        else if (cp == U'<') platform::RichText::AppendEscaped("<", out);
        else platform::Utf8::Append(out, cp);
    }
}

void SetShown(platform::GameObject* go, bool bShown) {
    if (go && go->ActiveSelf() != bShown) go->SetActive(bShown);
}

}  // namespace

void UiTTTTKenhChat::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTTTKenhChat>("UiTTTTKenhChat");
    AddSceneReferences<UiTTTTKenhChat>(type);
    type.Method("LuaChonKenh", &UiTTTTKenhChat::LuaChonKenh)
        .Method("ChonNhapNoiDung", &UiTTTTKenhChat::ChonNhapNoiDung)
        .Method("KetThucNoiDung", &UiTTTTKenhChat::KetThucNoiDung)
        .Method("CreateAgain", &UiTTTTKenhChat::CreateAgain);
}

void UiTTTTKenhChat::Create() {
    m_nIdKenh = 0;
    CheckSceneReferences(*this, "UiTTTTKenhChat");
    if (platform::InputField* input = m_rtxifUiTTTTKCNoiDung.Get()) {
        // What the field takes always fits the command, so nothing typed is refused.
        input->characterLimit = MAX_NUM_KY_TU_NOI_DUNG;
        input->limitInUtf16Units = true;
        const platform::Ref<UiTTTTKenhChat> self = this;
        input->AddEndEditListener([self](const std::string&) {
            if (UiTTTTKenhChat* chat = self.Get()) chat->KetThucNoiDung();
        });
    }
    for (std::string& line : m_aStrNhanGuiTin) line.reserve(kMaxLineBytes);
    if (platform::Text* log = m_rtxtUiTTTTKCNGVNNDTin.Get())
        log->text.reserve(kMaxLineBytes * static_cast<size_t>(MAX_NUM_DONG_NHAN_GUI));
}

void UiTTTTKenhChat::LuaChonKenh() {
    m_nIdKenh = m_nIdKenh == 0 ? 1 : 0;
    ShowChannel();
}

void UiTTTTKenhChat::ChonNhapNoiDung() {
    SetReading(false);
    if (platform::InputField* input = m_rtxifUiTTTTKCNoiDung.Get()) {
        input->SetText("");
        input->Focus();
    }
}

void UiTTTTKenhChat::KetThucNoiDung() {
    platform::InputField* input = m_rtxifUiTTTTKCNoiDung.Get();
    MainPlayer* player = m_scMainPlayer.Get();
    platform::GameObject* goNpc = player ? player->m_goNpc.Get() : nullptr;
    const Npc* npc = goNpc ? goNpc->GetComponent<Npc>() : nullptr;
    // The sender refuses a name or text that does not fit its field; the text is dropped.
    if (input && !input->text.empty() && npc && m_scMainNetAgent)
        m_scMainNetAgent->SendClientCmdSendChatOneSelect(m_nIdKenh, TextCodec::Text8ToUtf16(npc->m_strName),
                                                         TextCodec::Utf8ToUtf16(input->text));
    if (input) input->SetText("");
    SetReading(true);
}

void UiTTTTKenhChat::ThemNhanGuiTin(int32_t nId, std::u16string_view strName, std::u16string_view strChat) {
    if (nId != 0 && nId != 1) return;
    std::string& line = NewLine();
    line.clear();
    line.append(nId == 0 ? kDauKenh0 : kDauKenh1);
    AppendRelayed(strName, line);
    line.append(nId == 0 ? kGiuaKenh0 : kGiuaKenh1);
    AppendRelayed(strChat, line);
    if (nId == 1) line.append(kCuoiKenh1);
    line.push_back('\n');
    RebuildLog();
}

void UiTTTTKenhChat::CreateAgain() {
    m_nIdKenh = 0;
    if (platform::InputField* input = m_rtxifUiTTTTKCNoiDung.Get()) input->SetText("");
    SetReading(true);
    m_nDauNhanGuiTin = 0;
    m_nSoNhanGuiTin = 0;
    RebuildLog();
    // The mark would still show channel 1 while channel 0 is the one sent on.
    ShowChannel();
}

void UiTTTTKenhChat::SetReading(bool bReading) {
    SetShown(m_rtxifUiTTTTKCNoiDung ? m_rtxifUiTTTTKCNoiDung->gameObject() : nullptr, !bReading);
    SetShown(m_goUiTTTTKCBatDau.Get(), bReading);
    SetShown(m_aniUiTTTTKCChonKenh ? m_aniUiTTTTKCChonKenh->gameObject() : nullptr, bReading);
    SetShown(m_goUiTTTTKCNhanGui.Get(), bReading);
}

void UiTTTTKenhChat::ShowChannel() {
    platform::Animator* animator = m_aniUiTTTTKCChonKenh.Get();
    if (!animator) return;
    const std::string_view strState = kChonKenh[m_nIdKenh == 1 ? 1 : 0];
    if (!animator->IsInState(strState)) animator->Play(strState, 0);
}

std::string& UiTTTTKenhChat::NewLine() {
    if (m_nSoNhanGuiTin < MAX_NUM_DONG_NHAN_GUI)
        return m_aStrNhanGuiTin[static_cast<size_t>((m_nDauNhanGuiTin + m_nSoNhanGuiTin++) % MAX_NUM_DONG_NHAN_GUI)];
    // Full: the oldest line's string takes the newest line.
    std::string& line = m_aStrNhanGuiTin[static_cast<size_t>(m_nDauNhanGuiTin)];
    m_nDauNhanGuiTin = (m_nDauNhanGuiTin + 1) % MAX_NUM_DONG_NHAN_GUI;
    return line;
}

void UiTTTTKenhChat::RebuildLog() {
    platform::Text* log = m_rtxtUiTTTTKCNGVNNDTin.Get();
    if (!log) return;
    log->isTcvn3 = false;
    log->richText = true;
    log->text.clear();
    for (int32_t i = 0; i < m_nSoNhanGuiTin; ++i)
        log->text.append(m_aStrNhanGuiTin[static_cast<size_t>((m_nDauNhanGuiTin + i) % MAX_NUM_DONG_NHAN_GUI)]);
}
