#pragma once

// Constants of the skill-panel entry. Never instantiated.
class UiKNDSVoCongDef {
public:
    UiKNDSVoCongDef() = delete;

    // Canvas units between the tooltip's right edge and the tapped entry's centre.
    static constexpr float DISTANCE_TOOLTIP_LEFT = 30.0f;
};
