#include "ui/GameDebug.h"

#include "platform/Camera.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/view/ImmediateUi.h"

void GameDebug::Register(platform::TypeRegistry& registry) { registry.Add<GameDebug>("GameDebug"); }

void GameDebug::Create() {
    m_nFrameCounter = 0;
    m_fTimeCounter = 0.0f;
    m_fRefreshTime = 0.5f;
    m_nGameFPS = 0;
    m_nUiGameFPS = 0;
    const int32_t nWidth = platform::Camera::ScreenWidth();
    const int32_t nHeight = platform::Camera::ScreenHeight();
    gsStyle = platform::ST_TextStyle{};
    gsStyle.align = platform::EN_TEXT_ALIGN::UpperLeft;
    gsStyle.fontSize = nHeight * 3 / 100;
    gsStyle.color = platform::Color{1.0f, 1.0f, 0.0f, 1.0f};
    gsStyle.encoding = platform::EN_TEXT_ENCODING::Utf8;
    // Lower than its font is tall; the label is drawn over it all the same.
    rRect = platform::RectF{0.0f, 0.0f, static_cast<float>(nWidth), static_cast<float>(nHeight * 2 / 100)};
    m_strTextInfo.clear();
}

void GameDebug::Start() { GetWorld().DontDestroyOnLoad(gameObject()); }

void GameDebug::Update() {
    // The frame that closes a window is not counted in either window.
    if (m_fTimeCounter < m_fRefreshTime) {
        m_fTimeCounter += GetWorld().DeltaTime();
        ++m_nFrameCounter;
        return;
    }
    m_nGameFPS = static_cast<int32_t>(static_cast<float>(m_nFrameCounter) / m_fTimeCounter);
    m_nFrameCounter = 0;
    m_fTimeCounter = 0.0f;
}

void GameDebug::OnGui() {
    // Rebuilt only when the rate changes, so a steady rate costs no text; empty until the
    // first window gives a rate other than 0.
    if (m_nGameFPS != m_nUiGameFPS) {
        m_nUiGameFPS = m_nGameFPS;
        m_strTextInfo = "Game FPS: " + std::to_string(m_nGameFPS);
    }
    platform::ImmediateUi::Label(rRect, gsStyle, m_strTextInfo);
}
