/*
 * Turns a tap on a model part into a selection of the whole model, by climbing from the part to
 * its model and on to the list that holds it.
 */
#include "ui/UiTCSSNut.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "ui/UiThanhCong.h"

void UiTCSSNut::Register(platform::TypeRegistry& registry) {
    registry.Add<UiTCSSNut>("UiTCSSNut").Method("OnClick", &UiTCSSNut::OnClick);
}

void UiTCSSNut::Create() {
    m_btUiTCSSNut = GetComponent<platform::Button>();
    if (!m_btUiTCSSNut) platform::Log::Write("Loi UiTCSSNut Create m_btUiTCSSNut == null");
}

void UiTCSSNut::Start() {
    if (!m_btUiTCSSNut) return;
    // The listener holds a Ref instead of a bare this and asks it again at each tap, so a tap does
    // nothing once Get() yields null.
    m_btUiTCSSNut->AddListener([self = platform::Ref<UiTCSSNut>(this)] {
        if (UiTCSSNut* nut = self.Get()) nut->OnClick();
    });
}

void UiTCSSNut::OnClick() {
    // The depth is fixed: the part must be a direct child of the model, and the model a direct
    // child of the object carrying UiThanhCong. An extra level between them ends in a log line and
    // no selection.
    platform::GameObject* goModel = gameObject()->Parent();
    if (!goModel) {
        platform::Log::Write("Loi UiTCSSNut OnClick transform.parent == null");
        return;
    }
    platform::GameObject* goList = goModel->Parent();
    if (!goList) {
        platform::Log::Write("Loi UiTCSSNut OnClick transform.parent.parent == null");
        return;
    }
    UiThanhCong* scUiThanhCong = goList->GetComponent<UiThanhCong>();
    if (!scUiThanhCong) {
        platform::Log::Write("Loi UiTCSSNut OnClick scUiThanhCong == null");
        return;
    }
    scUiThanhCong->SelectNhanVat(goModel);
}
