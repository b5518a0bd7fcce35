#pragma once

#include "core/GameComponent.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainData;

// The update screen's controls: retry the content update, or quit the client. The screen's
// progress display and boxes are driven by the data hub itself.
class UiCapNhap : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiCapNhap::m_scMainData, "m_scMainData"); }

    // Asks the data hub for a new run; a run still in progress makes this do nothing. The
    // interrupted box stays as it is.
    void TaiLaiCapNhap();
    void ThoatKhoiTroChoi();

    platform::Ref<MainData> m_scMainData;

protected:
    void Create() override;
};
