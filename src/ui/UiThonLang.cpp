/*
 * Clears the village id on creation and clicks the default button on start if one is bound;
 * ChonThonLang is registered by name.
 */
#include "ui/UiThonLang.h"

#include "platform/TypeRegistry.h"

void UiThonLang::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiThonLang>("UiThonLang");
    AddSceneReferences<UiThonLang>(type);
    type.Method("ChonThonLang", &UiThonLang::ChonThonLang);
}

void UiThonLang::Create() {
    m_nNativePlaceId = 0;
    CheckSceneReferences(*this, "UiThonLang");
}

void UiThonLang::Start() {
    if (m_btChonBaLang) m_btChonBaLang->Click();
}
