#include "ui/UiHTCDVatPham.h"

#include "core/PoolDataType.h"
#include "core/TextGenerator.h"
#include "items/Item.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "ui/UiTTVatPham.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

namespace {

platform::GameObject* ChildNamed(const platform::GameObject* go, std::string_view strName) {
    if (!go) return nullptr;
    for (platform::GameObject* child : go->Children())
        if (child->Name() == strName) return child;
    return nullptr;
}

void SetSize(platform::GameObject* go, float fW, float fH) {
    platform::RectTransform* rect = go ? go->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(0, fW);
    rect->SetSizeWithCurrentAnchors(1, fH);
}

}  // namespace

void UiHTCDVatPham::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiHTCDVatPham>("UiHTCDVatPham");
    type.Method("HienThongTinVatPham", &UiHTCDVatPham::HienThongTinVatPham);
}

// Each lookup that fails says so and leaves the ones that depend on it undone.
void UiHTCDVatPham::Create() {
    const auto fail = [](std::string_view strCondition) {
        platform::Log::Line("Loi UiHTCDVatPham Create ", strCondition);
    };
    platform::World& world = GetWorld();
    if (platform::GameObject* goMainPlayer = world.FindWithTag("MainPlayer")) {
        m_scMainPlayer = goMainPlayer->GetComponent<MainPlayer>();
        if (!m_scMainPlayer) fail("m_scMainPlayer == null");
    } else {
        fail("goMainPlayer == null");
    }
    if (platform::GameObject* goMainCoreShell = world.FindWithTag("MainCoreShell")) {
        m_scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>();
        if (!m_scMainCoreShell) fail("m_scMainCoreShell == null");
    } else {
        fail("goMainCoreShell == null");
    }
    platform::GameObject* goMainUi = world.FindWithTag("MainUi");
    if (!goMainUi) {
        fail("m_goMainUi == null");
        return;
    }
    m_goUiTuongTac = ChildNamed(ChildNamed(goMainUi, "UiGame"), "UiTuongTac");
    if (!m_goUiTuongTac) {
        fail("m_goUiTuongTac == null");
        return;
    }
    m_goUiTTVatPham = ChildNamed(m_goUiTuongTac.Get(), "UiTTVatPham");
    if (!m_goUiTTVatPham) {
        fail("m_goUiTTVatPham == null");
        return;
    }
    m_goUiTTVPTin = ChildNamed(m_goUiTTVatPham.Get(), "UiTTVPTin");
    m_goUiTTVPNut = ChildNamed(m_goUiTTVatPham.Get(), "UiTTVPNut");
    if (!m_goUiTTVPTin || !m_goUiTTVPNut) fail("m_goUiTTVPTin == null || m_goUiTTVPNut == null");
}

void UiHTCDVatPham::HienThongTinVatPham() {
    platform::GameObject* goTuongTac = m_goUiTuongTac.Get();
    const platform::Canvas* canvas = goTuongTac ? goTuongTac->GetComponent<platform::Canvas>() : nullptr;
    if (!canvas) return;
    const float fRy = canvas->referenceResolution.y;

    MainPlayer* player = m_scMainPlayer.Get();
    platform::GameObject* goItem = player ? player->m_ilItemList.FindItemByUiItem(gameObject()) : nullptr;
    const int32_t nActiveAttrib = goItem ? player->m_ilItemList.GetActiveAttribNum(goItem) : 0;

    platform::GameObject* goPopup = m_goUiTTVatPham.Get();
    if (goPopup) {
        if (!goPopup->ActiveSelf()) goPopup->SetActive(true);
        if (UiTTVatPham* popup = goPopup->GetComponent<UiTTVatPham>()) popup->SelectVatPham(gameObject());
    }

    // The tooltip is built in the label's own text, whose room stays from tap to tap.
    platform::GameObject* goTin = m_goUiTTVPTin.Get();
    platform::Text* label = goTin ? goTin->GetComponent<platform::Text>() : nullptr;
    if (label) {
        label->text.clear();
        label->isTcvn3 = true;
        if (const Item* item = goItem ? goItem->GetComponent<Item>() : nullptr)
            item->GetDesc(label->text, nActiveAttrib);
    }

    const platform::RectTransform* labelRect = goTin ? goTin->GetComponent<platform::RectTransform>() : nullptr;
    platform::Vec2 v2Size = labelRect ? labelRect->RectSize() : platform::Vec2{};
    MainCoreShell* shell = m_scMainCoreShell.Get();
    TextGenerator* generator = shell ? shell->m_pdtPoolDataType.m_tgTextGenerator.get() : nullptr;
    const int32_t nScreenHeight = platform::Camera::ScreenHeight();
    // Without a screen height there is no scale to measure by; the popup keeps its size.
    if (label && generator && nScreenHeight > 0) {
        ST_TextGenerationSettings settings;
        settings.strFont = label->fontPath;
        settings.nFontSize = label->fontSize;
        settings.bRichText = label->richText;
        const float fScreen = static_cast<float>(nScreenHeight);
        v2Size.x = generator->GetPreferredWidth(label->text, settings) * fRy / fScreen;
        v2Size.y = generator->GetPreferredHeight(label->text, settings) * fRy / fScreen;
        SetSize(goTin, v2Size.x, v2Size.y);
        SetSize(m_goUiTTVPNut.Get(), v2Size.x, v2Size.y);
    }

    const platform::GameObject* goBox = gameObject()->Parent();
    if (!goBox || !goPopup) return;
    platform::RectTransform* popupRect = goPopup->GetComponent<platform::RectTransform>();
    const platform::RectTransform* boxRect = goBox->GetComponent<platform::RectTransform>();
    if (!popupRect || !boxRect) return;
    const platform::Vec3 v3Box = goBox->LocalPosition(), v3Icon = gameObject()->LocalPosition();
    const platform::Vec3 p{v3Box.x + v3Icon.x, v3Box.y + v3Icon.y, v3Box.z + v3Icon.z};
    popupRect->anchorMin = boxRect->anchorMin;
    popupRect->anchorMax = boxRect->anchorMax;
    goPopup->SetLocalPosition(platform::Vec3{p.x - (v2Size.x * 0.5f + 30.0f), p.y, p.z});
}
