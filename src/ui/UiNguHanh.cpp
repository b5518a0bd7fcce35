#include "ui/UiNguHanh.h"

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/TextCodec.h"
#include "platform/TypeRegistry.h"
#include "ui/UiLogin.h"
#include "ui/UiLoginDef.h"
#include "world/MainCoreShell.h"

namespace {

const std::string kNameLength = "Nh\xa9n v\xcbt c\xc7n 6-12 k\xfd t\xf9";
const std::string kNameSpecial = "Nh\xa9n v\xcbt ch\xf8" "a k\xfd t\xf9 \xae\xc6" "c bi\xd6t";

}  // namespace

void UiNguHanh::Register(platform::TypeRegistry& registry) {
    registry.Add<UiNguHanh>("UiNguHanh")
        .Field("m_ipName", &UiNguHanh::m_ipName)
        .Field("m_scMainNetAgent", &UiNguHanh::m_scMainNetAgent)
        .Field("m_scMainCoreShell", &UiNguHanh::m_scMainCoreShell)
        .Field("m_scUiLogin", &UiNguHanh::m_scUiLogin)
        .Method("SetSeries", &UiNguHanh::SetSeries)
        .Method("SetSex", &UiNguHanh::SetSex)
        .Method("SetNativePlace", &UiNguHanh::SetNativePlace)
        .Method("TaoNhanVat", &UiNguHanh::TaoNhanVat);
}

void UiNguHanh::TaoNhanVat() {
    const std::u16string name = TextCodec::Utf8ToUtf16(m_ipName ? std::string_view(m_ipName->text) : std::string_view());
    if (!UiLoginDef::IsNameLength(name)) return ShowFailure(kNameLength);
    if (!UiLoginDef::IsPlainName(name)) return ShowFailure(kNameSpecial);
    if (!m_scMainCoreShell || !m_scMainNetAgent) return;
    PoolDataType& pool = m_scMainCoreShell->m_pdtPoolDataType;
    ST_TProcessDataNewPlayer& rec = pool.stTProcessDataNewPlayer;
    rec.nProtoId = static_cast<uint8_t>(c2s_newplayer);
    rec.nDataLen = 36;
    rec.ulIdentity = 0;
    GameMath::FillField(rec.szAccountName, GameMath::ConvertStringToByte(std::string_view("AccName"), 32));
    rec.stNewPlayerCommand.m_btSeries = static_cast<uint8_t>(m_nSeries & 0xFF);
    rec.stNewPlayerCommand.m_btRoleNo = static_cast<uint8_t>(m_nSex & 0xFF);
    rec.stNewPlayerCommand.m_NativePlaceId = static_cast<uint16_t>(m_nNativePlaceId & 0xFFFF);
    GameMath::FillField(rec.stNewPlayerCommand.m_szName, GameMath::ConvertStringToByte(std::u16string_view(name), 32));
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(rec, pool.m_byWriteDataNetWorkClient, nSize);
    if (NetWorkClient* client = m_scMainNetAgent->GetNetWorkClient())
        client->WriteDataClient(pool.m_byWriteDataNetWorkClient, nSize);
}

void UiNguHanh::ShowFailure(const std::string& strMsg) {
    if (m_scUiLogin) m_scUiLogin->ShowMessage("UiNguHanh", false, strMsg);
}
