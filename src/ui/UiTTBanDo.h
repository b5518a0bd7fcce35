#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "ui/UiTTBanDoDef.h"

namespace platform {
class AssetBundle;
class TypeRegistry;
}  // namespace platform

class MainCoreShell;
class MainData;

// The mini-map: the current map's name and a window of its mini-map picture, centred on the
// camera. The picture comes from the map's own bundle, and only one such bundle is open at a
// time: the old map's closes before the next one's opens.
class UiTTBanDo : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiTTBanDo::m_goMainCamera, "m_goMainCamera");
        v(&UiTTBanDo::m_scMainData, "m_scMainData");
        v(&UiTTBanDo::m_scMainCoreShell, "m_scMainCoreShell");
        v(&UiTTBanDo::m_tUiTTBDTen, "m_tUiTTBDTen");
        v(&UiTTBanDo::m_goUiTTBDSoLuoc, "m_goUiTTBDSoLuoc");
    }

    platform::Routine SCIEThayDoiTrongSoLuoc(std::string strMapFile);

    int32_t m_nUiSubWorldID = 0;
    std::string m_strUiMapFile;
    platform::Ref<platform::RawImage> m_riUiTTBDSLChild;
    std::shared_ptr<platform::AssetBundle> m_abMiniMap;
    platform::Ref<platform::GameObject> m_goMiniMapShow;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainData> m_scMainData;
    platform::Ref<platform::GameObject> m_goMainCamera;
    platform::Ref<platform::Text> m_tUiTTBDTen;
    platform::Ref<platform::GameObject> m_goUiTTBDSoLuoc;

protected:
    void Create() override;
    void Activate() override;
    void UnCreate() override;

private:
    void CloseMiniMap();
};
