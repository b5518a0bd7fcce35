#include "ui/UiThanhCong.h"

#include <algorithm>

#include "core/MainNetAgent.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Resources.h"

void UiThanhCong::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiThanhCong>("UiThanhCong");
    AddSceneReferences<UiThanhCong>(type);
    type.Method("SelectNhanVat", &UiThanhCong::SelectNhanVat).Method("XacNhanNhanVat", &UiThanhCong::XacNhanNhanVat);
}

void UiThanhCong::Create() {
    m_nNumNhanVat = 0;
    m_strNameEnter.clear();
    m_nSelect = -1;
    CheckSceneReferences(*this, "UiThanhCong");
}

void UiThanhCong::AddListNhanVat(int32_t nNum, const std::vector<std::string>& strName,
                                 const std::vector<int32_t>& nSeri, const std::vector<int32_t>& nSex,
                                 const std::vector<int32_t>& nLevel) {
    m_nNumNhanVat = nNum;
    if (static_cast<uint32_t>(nNum) > 3u) {
        platform::Log::Write("Loi UiThanhCong AddListNhanVat m_nNumNhanVat > 3 || m_nNumNhanVat < 0");
        return;
    }
    m_lStrName.clear();
    m_lNSeri.clear();
    m_lNSex.clear();
    m_lNLevel.clear();
    m_nSelect = -1;
    const size_t n = std::min({static_cast<size_t>(nNum), strName.size(), nSeri.size(), nSex.size(), nLevel.size()});
    for (size_t i = 0; i < n; ++i) {
        m_lStrName.push_back(strName[i]);
        m_lNSeri.push_back(nSeri[i]);
        m_lNSex.push_back(nSex[i]);
        m_lNLevel.push_back(nLevel[i]);
    }
}

void UiThanhCong::SelectNhanVat(int32_t nIndex) {
    m_nSelect = (nIndex >= 0 && static_cast<size_t>(nIndex) < m_lStrName.size()) ? nIndex : -1;
}

void UiThanhCong::XacNhanNhanVat() {
    if (m_nSelect < 0) {
        platform::Log::Write("Loi UiThanhCong XacNhanNhanVat m_obNhanVatSelect == null");
        return;
    }
    m_strNameEnter = m_lStrName[static_cast<size_t>(m_nSelect)];
    if (m_strNameEnter.empty()) {
        platform::Log::Write("Loi UiThanhCong XacNhanNhanVat m_strNameEnter == ");
        return;
    }
    if (m_scMainNetAgent) m_scMainNetAgent->LoginSelectRole(m_strNameEnter);
}

void UiThanhCong::LoadAllABAndGO() {
    UnLoadAllABAndGO();
    m_abUiLoginThanhCong =
        platform::AssetBundle::Open(platform::Resources::Root() + "/Ui/" + STA_AB_UI_LOGIN_THANHCONG);
    if (m_abUiLoginThanhCong) m_abUiLoginThanhCong->LoadAll(platform::EN_ASSET_KIND::Template);
}

void UiThanhCong::UnLoadAllABAndGO() {
    if (!m_abUiLoginThanhCong) return;
    m_abUiLoginThanhCong->Close(true);
    m_abUiLoginThanhCong.reset();
}
