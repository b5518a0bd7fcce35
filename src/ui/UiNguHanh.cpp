#include "ui/UiNguHanh.h"

#include "core/MainNetAgent.h"
#include "core/TextCodec.h"
#include "platform/TypeRegistry.h"
#include "ui/UiLogin.h"
#include "ui/UiLoginDef.h"
#include "world/MainCoreShell.h"

namespace {

const std::string kNameLength = "Nh\xa9n v\xcbt c\xc7n 6-12 k\xfd t\xf9";
const std::string kNameSpecial =
    "Nh\xa9n v\xcbt ch\xf8"
    "a k\xfd t\xf9 \xae\xc6"
    "c bi\xd6t";

}  // namespace

void UiNguHanh::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiNguHanh>("UiNguHanh");
    AddSceneReferences<UiNguHanh>(type);
    type.Method("SetSeries", &UiNguHanh::SetSeries)
        .Method("SetSex", &UiNguHanh::SetSex)
        .Method("SetNativePlace", &UiNguHanh::SetNativePlace)
        .Method("TaoNhanVat", &UiNguHanh::TaoNhanVat);
}

void UiNguHanh::TaoNhanVat() {
    const std::u16string name =
        TextCodec::Utf8ToUtf16(m_ipName ? std::string_view(m_ipName->text) : std::string_view());
    if (!UiLoginDef::IsNameLength(name)) return ShowFailure(kNameLength);
    if (!UiLoginDef::IsPlainName(name)) return ShowFailure(kNameSpecial);
    if (m_scMainNetAgent) m_scMainNetAgent->SendClientCmdNewPlayer(m_nSeries, m_nSex, m_nNativePlaceId, name);
}

void UiNguHanh::ShowFailure(const std::string& strMsg) {
    if (m_scUiLogin) m_scUiLogin->ShowMessage("UiNguHanh", false, strMsg);
}
