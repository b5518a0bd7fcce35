/*
 * Shows each gain or loss message on the next line of a fixed set, starting that line's animation
 * and then advancing the index that Create set to zero.
 */
#include "ui/UiTTCVNhanDuoc.h"

#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "ui/UiLabelText.h"

void UiTTCVNhanDuoc::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTCVNhanDuoc>("UiTTCVNhanDuoc");
    AddSceneReferences<UiTTCVNhanDuoc>(type);
}

void UiTTCVNhanDuoc::Create() {
    m_nNextUiTTCVNDTin = 0;
    if (m_aTUiTTCVNDTin.empty())
        platform::Log::Write("Loi UiTTCVNhanDuoc Create m_aTUiTTCVNDTin == null || m_aTUiTTCVNDTin.Length == 0");
    if (m_aAniUiTTCVNDTin.empty())
        platform::Log::Write("Loi UiTTCVNhanDuoc Create m_aAniUiTTCVNDTin == null || m_aAniUiTTCVNDTin.Length == 0");
    if (m_aTUiTTCVNDTin.size() != m_aAniUiTTCVNDTin.size())
        platform::Log::Write("Loi UiTTCVNhanDuoc Create m_aTUiTTCVNDTin.Length != m_aAniUiTTCVNDTin.Length");
}

// The ring is as long as the lines; a line without an animator only gets its text.
void UiTTCVNhanDuoc::ThemThongTinNhanDuoc(std::string_view strInfo) {
    const size_t nLines = m_aTUiTTCVNDTin.size();
    if (nLines == 0) return;
    // The index is a public field and the list's length comes from the scene, so an index out of
    // range starts over at the first line.
    if (m_nNextUiTTCVNDTin < 0 || static_cast<size_t>(m_nNextUiTTCVNDTin) >= nLines) m_nNextUiTTCVNDTin = 0;
    const size_t i = static_cast<size_t>(m_nNextUiTTCVNDTin);
    UiLabelText::Write(m_aTUiTTCVNDTin[i].Get(), strInfo);
    // A line still in this state is not restarted: its text changes while the running animation
    // goes on.
    if (i < m_aAniUiTTCVNDTin.size())
        if (platform::Animator* ani = m_aAniUiTTCVNDTin[i].Get(); ani && !ani->IsInState("TonThat"))
            ani->Play("TonThat", 0);
    // With three lines the index runs 0, 1, 2 and back to 0, so the fourth message overwrites the
    // oldest.
    m_nNextUiTTCVNDTin = static_cast<int32_t>((i + 1) % nLines);
}
