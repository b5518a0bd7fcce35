#include "ui/UiTTCVNhanDuoc.h"

#include "platform/TypeRegistry.h"

void UiTTCVNhanDuoc::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTCVNhanDuoc>("UiTTCVNhanDuoc");
    type.Field("m_aTUiTTCVNDTin", &UiTTCVNhanDuoc::m_aTUiTTCVNDTin);
}

void UiTTCVNhanDuoc::ThemThongTinNhanDuoc(std::string_view strInfo) {
    const size_t nLines = m_aTUiTTCVNDTin.size();
    if (nLines == 0) return;
    if (m_nNextUiTTCVNDTin < 0 || static_cast<size_t>(m_nNextUiTTCVNDTin) >= nLines) m_nNextUiTTCVNDTin = 0;
    // Into the label's own text, so the ring reuses its room.
    if (platform::Text* line = m_aTUiTTCVNDTin[static_cast<size_t>(m_nNextUiTTCVNDTin)].Get()) {
        line->text.assign(strInfo);
        line->isTcvn3 = true;
    }
    ++m_nNextUiTTCVNDTin;
    if (static_cast<size_t>(m_nNextUiTTCVNDTin) >= nLines) m_nNextUiTTCVNDTin = 0;
}
