#include "platform/Binding.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace platform {

void Binding::Invoke(const ST_Binding& binding, std::string_view eventText) {
    GameObject* target = binding.target.Get();
    if (!target || !binding.type || !binding.method || !binding.type->find) return;
    Component* c = binding.type->find(*target);
    if (!c) return;
    binding.method->call(*c, binding.arg, eventText);
}

void Binding::InvokeAll(const std::vector<ST_Binding>& bindings, std::string_view eventText) {
    // Index loop: a bound call may add listeners to the list being walked.
    for (size_t i = 0; i < bindings.size(); ++i) Invoke(bindings[i], eventText);
}

}  // namespace platform
