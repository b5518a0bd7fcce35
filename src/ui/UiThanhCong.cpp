/*
 * Shows the player's characters as up to three models with name and level cards, and leads on to
 * entering the game or making a new character. LoadAllABAndGO opens the bundle the templates come
 * from, so it has to run before AddListNhanVat. The routine started there puts a model and a card
 * per character under this object and writes the name on the model's parts. SelectNhanVat records
 * one model, and XacNhanNhanVat reads the name back from it and sends it to the server.
 */
#include "ui/UiThanhCong.h"

#include <algorithm>

#include "core/MainNetAgent.h"
#include "data/MainData.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/SceneDescription.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Resources.h"
#include "ui/MainUiDef.h"
#include "ui/UiLogin.h"
#include "ui/UiNguHanh.h"
#include "ui/UiTCSSNut.h"
#include "ui/UiThanhCongDef.h"

using platform::GameObject;
using platform::Log;

namespace {

// The literal is split after \xae because a hex escape takes in all hex digits that follow it, and
// the next character, a, is one.
const std::string kTooMany =
    "T\xe8i \xae"
    "a 3 nh\xa9n v\xcbt m\xe7i t\xb5i kho\xb6n";

// Children without an Animator are passed over, so SelectNhanVat need not tell models from cards.
void Trigger(GameObject& go, std::string_view strTrigger) {
    if (platform::Animator* animator = go.GetComponent<platform::Animator>()) animator->SetTrigger(strTrigger);
}

}  // namespace

void UiThanhCong::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiThanhCong>("UiThanhCong");
    AddSceneReferences<UiThanhCong>(type);
    type.Method("SelectNhanVat", &UiThanhCong::SelectNhanVat)
        .Method("UpdateSelectNhanVat", &UiThanhCong::UpdateSelectNhanVat)
        .Method("XacNhanNhanVat", &UiThanhCong::XacNhanNhanVat)
        .Method("TaoNhanVatMoi", &UiThanhCong::TaoNhanVatMoi)
        .Method("DeleteListNhanVat", &UiThanhCong::DeleteListNhanVat);
}

void UiThanhCong::Create() {
    m_nNumNhanVat = 0;
    m_strNameEnter.clear();
    m_obNhanVatSelect.Reset();
    CheckSceneReferences(*this, "UiThanhCong");
}

// A bundle still open from an earlier call is closed first, so calling this again reloads it.
void UiThanhCong::LoadAllABAndGO() {
    UnLoadAllABAndGO();
    // One slash is added here, after the root; a separator between folder and file name has to
    // come from the constants.
    m_abThanhCong =
        platform::AssetBundle::Open(platform::Resources::Root() + "/" + std::string(MainUiDef::STA_UI_FOLDER) +
                                    std::string(UiThanhCongDef::STA_AB_UI_LOGIN_THANHCONG));
    if (m_abThanhCong) m_goThanhCong = m_abThanhCong->LoadAll(platform::EN_ASSET_KIND::Template);
}

void UiThanhCong::UnLoadAllABAndGO() {
    if (!m_abThanhCong) return;
    m_abThanhCong->Close(true);
    m_abThanhCong.reset();
}

// A missing or closed bundle and a missing or destroyed asset all give null, so the caller has one
// test to make. The template is parsed on each call.
std::shared_ptr<const platform::SceneFile> UiThanhCong::LoadTemplate(const std::shared_ptr<platform::AssetBundle>& ab,
                                                                     const std::string& strPath) {
    if (!ab || !ab->IsOpen()) return nullptr;
    std::shared_ptr<const platform::Asset> asset = ab->Load(strPath, platform::EN_ASSET_KIND::Template);
    if (!asset || asset->IsDestroyed()) return nullptr;
    return platform::SceneDescription::Parse(asset->Path(), asset->Bytes());
}

void UiThanhCong::AddListNhanVat(int32_t nNum, const std::vector<std::string>& strName,
                                 const std::vector<int32_t>& nSeri, const std::vector<int32_t>& nSex,
                                 const std::vector<int32_t>& nLevel) {
    // Stored before the check: a refused count still decides the create control.
    m_nNumNhanVat = nNum;
    // The cast makes one comparison cover both ends: -1 becomes 4294967295 and is refused like 4.
    // A count of 0 passes and just empties the list.
    if (static_cast<uint32_t>(nNum) > 3u) {
        Log::Write("Loi UiThanhCong AddListNhanVat m_nNumNhanVat > 3 || m_nNumNhanVat < 0");
        return;
    }
    // The old models and cards go first, or the new ones would stand among them.
    DeleteListNhanVat();
    StartRoutine(SCIEAddListNhanVat(strName, nSeri, nSex, nLevel));
}

// The lists are taken by value because a coroutine keeps its parameters in its own frame;
// references could outlive the caller's vectors.
platform::Routine UiThanhCong::SCIEAddListNhanVat(std::vector<std::string> strName, std::vector<int32_t> nSeri,
                                                  std::vector<int32_t> nSex, std::vector<int32_t> nLevel) {
    // The shortest list bounds the loop, so a count larger than the data reads past none of them.
    const size_t nCount = std::min(
        {static_cast<size_t>(std::max(m_nNumNhanVat, 0)), strName.size(), nSeri.size(), nSex.size(), nLevel.size()});
    // The layout follows the reported count: 2 takes PLACES[1]. The clamp keeps a count of 0 from
    // giving index -1.
    const auto& places = UiThanhCongDef::PLACES[static_cast<size_t>(std::clamp(m_nNumNhanVat, 1, 3) - 1)];
    for (size_t i = 0; i < nCount; ++i) {
        auto obNhanVat = LoadTemplate(m_abThanhCong, UiThanhCongDef::ModelPath(nSex[i], nSeri[i]));
        // The card is not loaded when the model has failed, since one is not shown without the
        // other.
        auto obNhanVatInfo = obNhanVat ? LoadTemplate(m_abThanhCong, UiThanhCongDef::CardPath()) : nullptr;
        if (!obNhanVat || !obNhanVatInfo) {
            Log::Write("Loi UiThanhCong SCIEAddListNhanVat obNhanVat != null");
            continue;
        }
        GameObject* goNhanVat = GetWorld().Instantiate(*obNhanVat, gameObject());
        if (goNhanVat) goNhanVat->SetLocalScale(UiThanhCongDef::SCALE_MODEL);
        GameObject* goNhanVatInfo = GetWorld().Instantiate(*obNhanVatInfo, gameObject());
        if (goNhanVatInfo) goNhanVatInfo->SetLocalScale(UiThanhCongDef::SCALE_CARD);
        if (!goNhanVat || !goNhanVatInfo) {
            Log::Write("Loi UiThanhCong SCIEAddListNhanVat goNhanVat == null || goNhanVatInfo == null");
            continue;
        }
        // The name travels with the model from here on; XacNhanNhanVat finds it on the first part
        // that carries a UiTCSSNut.
        for (GameObject* part : goNhanVat->Children()) part->AddComponent<UiTCSSNut>()->m_strName = strName[i];
        // Places go by the record's index, so a skipped record leaves its place empty and the
        // others do not shift.
        const UiThanhCongDef::ST_Place& place = places[i];
        goNhanVat->SetLocalPosition(platform::Vec3{place.v2Model.x, place.v2Model.y, 0});
        goNhanVatInfo->SetLocalPosition(platform::Vec3{place.v2Card.x, place.v2Card.y, 0});
        // The leftmost is selected before the others are made: they start without a trigger.
        if (i == 0) SelectNhanVat(goNhanVat);
        // The card's labels are told apart by the names of their objects; labels with other names
        // keep their template text.
        for (GameObject* child : goNhanVatInfo->Children()) {
            platform::Text* label = child->GetComponent<platform::Text>();
            if (!label) continue;
            if (child->Name() == "UiTCTTen") label->SetText(strName[i]);
            else if (child->Name() == "UiTCTCap") label->SetText(std::to_string(nLevel[i]));
        }
    }
    // Nothing above suspends, so this statement is what makes the function a coroutine and yields
    // its Routine.
    co_return;
}

// The names in FIXED_CHILDREN mark what is not part of the list. A permanent child added under
// this object must be named there, or DeleteListNhanVat destroys it.
bool UiThanhCong::IsFixedChild(const GameObject& child) {
    const auto& fixed = UiThanhCongDef::FIXED_CHILDREN;
    return std::find(fixed.begin(), fixed.end(), child.Name()) != fixed.end();
}

// The stored count is kept, so TaoNhanVatMoi still decides by the last one received.
void UiThanhCong::DeleteListNhanVat() {
    for (GameObject* child : gameObject()->Children())
        if (!IsFixedChild(*child)) GetWorld().Destroy(child);
    // The world lets go of them at the end of the frame; the list lets go now.
    m_obNhanVatSelect.Reset();
}

// An object queued for destruction can still be reached until the frame ends, so it is treated as
// no selection.
GameObject* UiThanhCong::SelectedNhanVat() const {
    GameObject* go = m_obNhanVatSelect.Get();
    return go && !go->IsDestroyQueued() ? go : nullptr;
}

// Goes over the models and cards, triggering "AT" on the chosen one and "ST" on the rest. A
// pointer that matches none of them leaves the recorded selection as it was.
void UiThanhCong::SelectNhanVat(GameObject* tfSelect) {
    for (GameObject* child : gameObject()->Children()) {
        if (IsFixedChild(*child) || child->IsDestroyQueued()) continue;
        if (child == tfSelect) {
            m_obNhanVatSelect = child;
            Trigger(*child, "AT");
        } else {
            Trigger(*child, "ST");
        }
    }
}

// Fires the same triggers again for the model already selected; with no selection nothing happens.
void UiThanhCong::UpdateSelectNhanVat() {
    if (GameObject* go = SelectedNhanVat()) SelectNhanVat(go);
}

void UiThanhCong::XacNhanNhanVat() {
    GameObject* goSelect = SelectedNhanVat();
    if (!goSelect) {
        Log::Write("Loi UiThanhCong XacNhanNhanVat m_obNhanVatSelect == null");
        return;
    }
    for (GameObject* part : goSelect->Children()) {
        if (UiTCSSNut* nut = part->GetComponent<UiTCSSNut>()) {
            // Copied into a member before the list is deleted, so the name does not depend on the
            // model that carried it.
            m_strNameEnter = nut->m_strName;
            break;
        }
    }
    if (m_strNameEnter.empty()) {
        Log::Write("Loi UiThanhCong XacNhanNhanVat m_strNameEnter == ");
        return;
    }
    // This also clears the selection, so a second confirmation stops at the check above and sends
    // no second request.
    DeleteListNhanVat();
    if (m_scUiNguHanh) m_scUiNguHanh->DeleteNguHanh();
    if (m_scMainNetAgent) m_scMainNetAgent->LoginSelectRole(m_strNameEnter);
}

void UiThanhCong::TaoNhanVatMoi() {
    if (!m_scUiLogin) return;
    // The count is the one AddListNhanVat stored, even if it was refused there. 0 to 2 open the
    // creation screen; 3, 4 or -1, which is huge as an unsigned number, lead to the message.
    if (static_cast<uint32_t>(m_nNumNhanVat) < 3u) {
        m_scUiLogin->ActiveChildByName("UiThonLang");
        return;
    }
    m_scUiLogin->SetPrevChildByName("UiThanhCong");
    m_scUiLogin->m_bPrevChildStopClient = false;
    m_scUiLogin->ActiveChildByName("UiThongBao");
    m_scUiLogin->SetMsgChildByName("UiThongBao", kTooMany);
}
