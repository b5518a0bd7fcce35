#pragma once

#include <cstdint>
#include <string>

#include "core/GameComponent.h"
#include "platform/Vector.h"
#include "platform/text/TextStyle.h"

namespace platform {
class TypeRegistry;
}

// The frame-rate overlay: counts the rendered frames of each half-second window and writes the
// last window's rate in yellow in the upper left corner, over everything else.
class GameDebug : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    int32_t m_nFrameCounter = 0;
    float m_fTimeCounter = 0.0f;
    float m_fRefreshTime = 0.5f;
    int32_t m_nGameFPS = 0;
    int32_t m_nUiGameFPS = 0;
    platform::ST_TextStyle gsStyle;
    platform::RectF rRect;
    std::string m_strTextInfo;

protected:
    void Create() override;
    void Start() override;
    void Update() override;
    void OnGui() override;
};
