#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainData;

// The update screen's controls: retry the content update, or quit the client. The screen's
// progress display and boxes are driven by the data hub itself.
class UiCapNhap : public platform::Component {
public:
    static void Register(platform::TypeRegistry& registry);

    // Asks the data hub for a new run; a run still in progress makes this do nothing. The
    // interrupted box stays as it is.
    void TaiLaiCapNhap();
    void ThoatKhoiTroChoi();

    platform::Ref<MainData> m_scMainData;

protected:
    void Create() override;
};
