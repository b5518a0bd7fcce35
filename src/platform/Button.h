#pragma once

#include <functional>
#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"

namespace platform {

// A pressable control. Its click runs the bound scene calls in order, then the listeners
// that code added. A tap clicks only while the button is interactable and shown; code may
// raise the click itself (a screen that presses its default button when first enabled).
class Button : public Component {
public:
    bool interactable = true;
    std::vector<ST_Binding> onClick;

    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    void Click();
    bool Tap();

private:
    std::vector<std::function<void()>> m_listeners;
};

}  // namespace platform
