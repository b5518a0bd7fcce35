/*
 * Turns a tap on a model part into a choice of that model: OnClick takes the part's parent as the
 * model and the parent above it as the screen, then passes the model with the stored series and
 * sex to the screen's UiNguHanh.
 */
#include "ui/UiNHSSNut.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "ui/UiNguHanh.h"

void UiNHSSNut::Register(platform::TypeRegistry& registry) {
    registry.Add<UiNHSSNut>("UiNHSSNut").Method("OnClick", &UiNHSSNut::OnClick);
}

void UiNHSSNut::Create() {
    m_btUiNHSSNut = GetComponent<platform::Button>();
    if (!m_btUiNHSSNut) platform::Log::Write("Loi UiNHSSNut Create m_btUiNHSSNut == null");
}

void UiNHSSNut::Start() {
    if (!m_btUiNHSSNut) return;
    // The listener keeps a Ref and asks it again at each click, so it does nothing once the Ref
    // gives null.
    m_btUiNHSSNut->AddListener([self = platform::Ref<UiNHSSNut>(this)] {
        if (UiNHSSNut* nut = self.Get()) nut->OnClick();
    });
}

void UiNHSSNut::OnClick() {
    platform::GameObject* goModel = gameObject()->Parent();
    if (!goModel) {
        platform::Log::Write("Loi UiNHSSNut OnClick transform.parent == null");
        return;
    }
    platform::GameObject* goScreen = goModel->Parent();
    if (!goScreen) {
        platform::Log::Write("Loi UiNHSSNut OnClick transform.parent.parent == null");
        return;
    }
    UiNguHanh* scUiNguHanh = goScreen->GetComponent<UiNguHanh>();
    if (!scUiNguHanh) {
        platform::Log::Write("Loi UiNHSSNut OnClick scUiNguHanh == null");
        return;
    }
    scUiNguHanh->SelectNhanVat(goModel, m_nSeri, m_nSex);
}
