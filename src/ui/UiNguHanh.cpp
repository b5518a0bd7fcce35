/*
 * Builds the models offered for a series, tracks which one is chosen, and sends the finished
 * character to the login server. A series change goes through SetSeriAndUpdate, which deletes the
 * old models and runs SCIEUpdateNguHanh to make and select the new ones. Taps on model parts come
 * back into SelectNhanVat, so m_nSeri and m_nSex hold the choice when TaoNhanVat reads them.
 * Failures there are shown in the message box of UiLogin.
 */
#include "ui/UiNguHanh.h"

#include <algorithm>
#include <memory>

#include "core/MainNetAgent.h"
#include "core/TextCodec.h"
#include "data/MainData.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/TypeRegistry.h"
#include "world/MainCoreShell.h"
#include "platform/World.h"
#include "ui/UiLogin.h"
#include "ui/UiLoginDef.h"
#include "ui/UiNHSSNut.h"
#include "ui/UiThanhCong.h"
#include "ui/UiThanhCongDef.h"
#include "ui/UiThonLang.h"

using platform::GameObject;
using platform::Log;

namespace {

const std::string kNameLength = "Nh\xa9n v\xcbt c\xc7n 6-12 k\xfd t\xf9";
// The text is split after \xf8 and \xc6 because the next letters, a and c, are hex digits and
// would otherwise be read into the escape.
const std::string kNameSpecial =
    "Nh\xa9n v\xcbt ch\xf8"
    "a k\xfd t\xf9 \xae\xc6"
    "c bi\xd6t";
const std::string kConnectFailed = "K\xd5t n\xe8i m\xb8y ch\xf1 th\xcat b\xb9i";

constexpr float kManX = -350.0f, kWomanX = 350.0f, kModelY = 50.0f;

}  // namespace

void UiNguHanh::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiNguHanh>("UiNguHanh");
    AddSceneReferences<UiNguHanh>(type);
    type.Method("SetSeriAndUpdate", &UiNguHanh::SetSeriAndUpdate)
        .Method("UpdateNguHanh", &UiNguHanh::UpdateNguHanh)
        .Method("DeleteNguHanh", &UiNguHanh::DeleteNguHanh)
        .Method("TaoNhanVat", &UiNguHanh::TaoNhanVat);
}

void UiNguHanh::Create() {
    m_nSex = 0;
    m_nSeri = 0;
    m_goUiNHMan.Reset();
    m_goUiNHWoman.Reset();
    CheckSceneReferences(*this, "UiNguHanh");
}

void UiNguHanh::Start() {
    if (m_btUiNHKim) m_btUiNHKim->Click();
    if (!m_goUiNHMan && !m_goUiNHWoman) UpdateNguHanh();
}

void UiNguHanh::SetSeriAndUpdate(int32_t nSeri) {
    // Metal offers only the man and water only the woman.
    if (nSeri == 0 && m_nSex == 1) m_nSex = 0;
    else if (nSeri == 2 && m_nSex == 0) m_nSex = 1;
    // The sex is put right before this return. Going from series 3 with sex 1 to series 0 sets the
    // sex to 0 and rebuilds; going back to 3 keeps 0, so the man is selected there.
    if (nSeri == m_nSeri) return;
    m_nSeri = nSeri;
    UpdateNguHanh();
}

// The old models go first, because the two references have room for one pair and would lose track
// of them.
void UiNguHanh::UpdateNguHanh() {
    DeleteNguHanh();
    StartRoutine(SCIEUpdateNguHanh());
}

void UiNguHanh::DeleteNguHanh() {
    if (GameObject* go = m_goUiNHMan.Get()) GetWorld().Destroy(go);
    if (GameObject* go = m_goUiNHWoman.Get()) GetWorld().Destroy(go);
    m_goUiNHMan.Reset();
    m_goUiNHWoman.Reset();
}

GameObject* UiNguHanh::MakeModel(const platform::SceneFile& file, float fX, int32_t nSex) {
    GameObject* go = GetWorld().Instantiate(file, gameObject());
    if (!go) return nullptr;
    go->SetLocalScale(UiThanhCongDef::SCALE_MODEL);
    go->SetLocalPosition(platform::Vec3{fX, kModelY, 0});
    // UiNHSSNut climbs exactly two parents, from part to model to screen, so it has to sit on the
    // model's direct children and the model directly under this object. The sex is passed in
    // because m_nSex is the current choice, not this model's.
    for (GameObject* part : go->Children()) part->AddComponent<UiNHSSNut>()->SetSeriandSex(m_nSeri, nSex);
    return go;
}

platform::Routine UiNguHanh::SCIEUpdateNguHanh() {
    // The local shared_ptr holds the bundle until the routine ends.
    const std::shared_ptr<platform::AssetBundle> ab = m_scUiThanhCong ? m_scUiThanhCong->m_abThanhCong : nullptr;
    if (m_nSeri == 0) {
        const auto goNguHanhManLoad = UiThanhCong::LoadTemplate(ab, UiThanhCongDef::ModelPath(0, m_nSeri));
        if (!goNguHanhManLoad) {
            Log::Write("Loi UiNguHanh SCIEUpdateNguHanh goNguHanhManLoad == null");
            co_return;
        }
        m_goUiNHMan = MakeModel(*goNguHanhManLoad, kManX, 0);
        // Passing the members back leaves the choice unchanged; the call is made for the animation
        // triggers.
        SelectNhanVat(m_goUiNHMan.Get(), m_nSeri, m_nSex);
    } else if (m_nSeri == 2) {
        const auto goNguHanhWomanLoad = UiThanhCong::LoadTemplate(ab, UiThanhCongDef::ModelPath(1, m_nSeri));
        if (!goNguHanhWomanLoad) {
            Log::Write("Loi UiNguHanh SCIEUpdateNguHanh goNguHanhWomanLoad == null");
            co_return;
        }
        m_goUiNHWoman = MakeModel(*goNguHanhWomanLoad, kWomanX, 1);
        SelectNhanVat(m_goUiNHWoman.Get(), m_nSeri, m_nSex);
    } else {
        const auto goNguHanhManLoad = UiThanhCong::LoadTemplate(ab, UiThanhCongDef::ModelPath(0, m_nSeri));
        const auto goNguHanhWomanLoad = UiThanhCong::LoadTemplate(ab, UiThanhCongDef::ModelPath(1, m_nSeri));
        // Both templates are needed before either model is made, so half a pair is never shown.
        if (!goNguHanhManLoad || !goNguHanhWomanLoad) {
            Log::Write("Loi UiNguHanh SCIEUpdateNguHanh goNguHanhManLoad == null || goNguHanhWomanLoad == null");
            co_return;
        }
        m_goUiNHMan = MakeModel(*goNguHanhManLoad, kManX, 0);
        m_goUiNHWoman = MakeModel(*goNguHanhWomanLoad, kWomanX, 1);
        SelectNhanVat(m_nSex == 1 ? m_goUiNHWoman.Get() : m_goUiNHMan.Get(), m_nSeri, m_nSex);
    }
    co_return;
}

// The values of the selected model win: a series that differs from the current one is logged and
// still taken over. With a null tfSelect every model gets "ST".
void UiNguHanh::SelectNhanVat(GameObject* tfSelect, int32_t nSeri, int32_t nSex) {
    if (nSeri != m_nSeri) Log::Write("Loi UiNguHanh SelectNhanVat nSeri != m_nSeri");
    m_nSex = nSex;
    m_nSeri = nSeri;
    for (GameObject* child : gameObject()->Children()) {
        // Models deleted just before may still be listed among the children.
        if (child->IsDestroyQueued()) continue;
        if (std::find(FIXED_CHILDREN.begin(), FIXED_CHILDREN.end(), child->Name()) != FIXED_CHILDREN.end()) continue;
        platform::Animator* animator = child->GetComponent<platform::Animator>();
        if (!animator) continue;
        animator->SetTrigger(child == tfSelect ? "AT" : "ST");
    }
}

void UiNguHanh::TaoNhanVat() {
    // Taken as typed: nothing is trimmed, and lengths count UTF-16 units.
    const std::u16string strName =
        TextCodec::Utf8ToUtf16(m_ipUiNHTen ? std::string_view(m_ipUiNHTen->text) : std::string_view());
    // Length is checked before characters: "abcde" fails here with 5 units, while "abc de1" has 7
    // and fails below on its space. Both return to this screen with the typed name left in its
    // field.
    if (!UiLoginDef::IsNameLength(strName)) return ShowFailure("UiNguHanh", kNameLength);
    if (!UiLoginDef::IsPlainName(strName)) return ShowFailure("UiNguHanh", kNameSpecial);
    const int32_t nNativePlaceId = m_scUiThonLang ? m_scUiThonLang->m_nNativePlaceId : 0;
    // True ends the work here; the player then waits for the server's answer.
    if (m_scMainNetAgent && m_scMainNetAgent->SendClientCmdNewPlayer(m_nSeri, m_nSex, nNativePlaceId, strName)) return;
    // A request that could not go out would leave the player waiting for an answer that never
    // comes: the link is gone, so back to the server choice, as a failed selection does.
    if (m_scMainNetAgent) m_scMainNetAgent->StopConnect();
    ShowFailure("UiMayChu", kConnectFailed);
}

void UiNguHanh::ShowFailure(const char* strPrevChild, const std::string& strMsg) {
    if (!m_scUiLogin) return;
    m_scUiLogin->SetPrevChildByName(strPrevChild);
    // Closing the box must not drop the connection: after a bad name it is still needed, and on
    // the failed request it has been stopped already.
    m_scUiLogin->m_bPrevChildStopClient = false;
    m_scUiLogin->ActiveChildByName("UiThongBao");
    m_scUiLogin->SetMsgChildByName("UiThongBao", strMsg);
}
