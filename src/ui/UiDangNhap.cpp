#include "ui/UiDangNhap.h"

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/TextCodec.h"
#include "data/MainData.h"
#include "platform/TypeRegistry.h"
#include "ui/UiLogin.h"
#include "ui/UiLoginDef.h"

namespace {

const std::string kAccountLength = "T\xb5i kho\xb6n c\xc7n 6-12 k\xfd t\xf9";
const std::string kAccountSpecial =
    "T\xb5i kho\xb6n ch\xf8"
    "a k\xfd t\xf9 \xae\xc6"
    "c bi\xd6t";
const std::string kPasswordLength = "M\xcbt kh\xc8u c\xc7n 6-12 k\xfd t\xf9";
const std::string kPasswordSpecial =
    "M\xcbt kh\xc8u ch\xf8"
    "a k\xfd t\xf9 \xae\xc6"
    "c bi\xd6t";

// Lengths count UTF-16 units; the check accepts 6 to 16 although the texts say 6-12, as the
// login server's own limits do.
bool LengthOk(std::string_view strUtf8) { return UiLoginDef::IsNameLength(TextCodec::Utf8ToUtf16(strUtf8)); }

bool PlainOk(std::string_view strUtf8) { return UiLoginDef::IsPlainName(TextCodec::Utf8ToUtf16(strUtf8)); }

}  // namespace

void UiDangNhap::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiDangNhap>("UiDangNhap");
    AddSceneReferences<UiDangNhap>(type);
    type.Method("LoginAccount", &UiDangNhap::LoginAccount).Method("SaveAccount", &UiDangNhap::SaveAccount);
}

void UiDangNhap::Create() {
    m_strAccount.clear();
    m_strPasswordMD5.clear();
    CheckSceneReferences(*this, "UiDangNhap");
}

void UiDangNhap::Start() {
    m_bLoginDataLoaded = m_scMainData && m_scMainData->LoadLoginData();
    if (!m_bLoginDataLoaded) return;
    if (m_ipAccount) m_ipAccount->SetText(m_scMainData->GetLoginAccountData());
    if (m_ipPassword) m_ipPassword->SetText(STR_KEEP_WORD);
}

bool UiDangNhap::UsesSavedLogin(const std::string& strPassword) const {
    // The saved digest belongs to the saved account alone: under another account name it
    // would go, unasked, to whichever server the player chose.
    return m_bLoginDataLoaded && strPassword == STR_KEEP_WORD && m_scMainData &&
           m_strAccount == m_scMainData->GetLoginAccountData();
}

void UiDangNhap::LoginAccount() {
    if (!m_ipAccount || !m_ipPassword) return;
    m_strAccount = m_ipAccount->text;
    const std::string& strPassword = m_ipPassword->text;
    if (UsesSavedLogin(strPassword)) {
        if (!LengthOk(m_strAccount)) return ShowFailure(kAccountLength);
        if (!PlainOk(m_strAccount)) return ShowFailure(kAccountSpecial);
        m_strPasswordMD5 = m_scMainData->GetLoginPasswordMD5Data();
    } else {
        // The digest of the typed text's UTF-8 bytes, taken before any check.
        m_strPasswordMD5 = GameMath::Md5(std::u16string_view(TextCodec::Utf8ToUtf16(strPassword)));
        if (!LengthOk(m_strAccount)) return ShowFailure(kAccountLength);
        if (!PlainOk(m_strAccount)) return ShowFailure(kAccountSpecial);
        if (!LengthOk(strPassword)) return ShowFailure(kPasswordLength);
        if (!PlainOk(strPassword)) return ShowFailure(kPasswordSpecial);
    }
    if (m_scMainNetAgent) m_scMainNetAgent->LoginAccount(m_strAccount, m_strPasswordMD5);
}

void UiDangNhap::SaveAccount() {
    if (!m_scMainData) return;
    m_scMainData->SetLoginAccountData(m_strAccount);
    m_scMainData->SetLoginPasswordMD5Data(m_strPasswordMD5);
    m_scMainData->SaveLoginData();
}

void UiDangNhap::ShowFailure(const std::string& strMsg) {
    if (m_scUiLogin) m_scUiLogin->ShowMessage("UiDangNhap", false, strMsg);
}
