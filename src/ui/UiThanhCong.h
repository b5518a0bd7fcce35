#pragma once

#include "platform/Component.h"

namespace platform {
class TypeRegistry;
}

// The character list of the account.
class UiThanhCong : public platform::Component {
public:
    static void Register(platform::TypeRegistry& registry);

    // The list's card templates come from their own bundle, open only while the login root
    // is shown.
    void LoadAllABAndGO();
    void UnLoadAllABAndGO();
};
