#include "platform/Button.h"

#include "platform/GameObject.h"

namespace platform {

void Button::Click() {
    Binding::InvokeAll(onClick);
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        auto listener = m_listeners[i];  // a listener may clear the list while it runs
        if (listener) listener();
    }
}

bool Button::Tap() {
    if (!interactable || !gameObject() || !gameObject()->ActiveInHierarchy()) return false;
    Click();
    return true;
}

}  // namespace platform
