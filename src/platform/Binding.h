#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"

namespace platform {

class GameObject;
class MethodDef;
class TypeInfo;

enum class EN_ARG_KIND : uint8_t { None, Int, Float, Text, Object };

// The one optional argument of a bound call, as the scene gives it.
struct ST_BindingArg {
    EN_ARG_KIND kind = EN_ARG_KIND::None;
    int32_t nValue = 0;
    float fValue = 0;
    std::string strValue;
    Ref<GameObject> goValue;
};

// A bound call: target object, component type on it, registered method, argument. Buttons
// and input fields hold lists of these, filled from the scene or added by code.
struct ST_Binding {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;
    const MethodDef* method = nullptr;
    ST_BindingArg arg;
};

class Binding {
public:
    // Calls the method on the target's component. A text method bound without an argument
    // receives `eventText` (an input field passes its text). A target that is gone or lacks
    // the component is skipped: a destroyed screen must not take the click down with it.
    static void Invoke(const ST_Binding& binding, std::string_view eventText = {});
    static void InvokeAll(const std::vector<ST_Binding>& bindings, std::string_view eventText = {});
};

}  // namespace platform
