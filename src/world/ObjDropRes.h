#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"
#include "platform/content/TextureData.h"
#include "world/ObjDropDef.h"

namespace platform {
class TypeRegistry;
}

class ObjDrop;

// The sprite of a ground object, on the same object as its ObjDrop. Each fixed step it shows
// the frame that the time since the image started and the object's direction select; an item
// the server marks plays its drop animation once first. The sheet is loaded when its name
// changes, and kept while it stays.
class ObjDropRes final : public GameComponent {
public:
    // The frame one step shows: none (-1), or the end of a drop animation.
    struct ST_FrameChoice {
        int32_t nFrame = -1;
        bool bDropEnds = false;
    };

    static void Register(platform::TypeRegistry& registry);

    void CreateAgain();
    void UnCreateAgain();
    void Activate() override;
    // Loads the sheet of that name, texture then frame table, and shows its first frame.
    platform::Routine SCIESetUpdateObjDropName(std::string strImageName, bool bCheckDrop, int32_t nImageTotalFrame,
                                               int32_t nImageTotalDir, uint32_t uImageInterval);

    // The frame of a sheet of nSheetFrames frames over nSheetNumDir directions, for an image
    // of nFrameCount frames over nDirCount directions that takes uInterval steps a pass, at
    // time uTime and direction n64Dir (0..63).
    static ST_FrameChoice ChooseFrame(size_t nSheetFrames, int32_t nSheetNumDir, int32_t nFrameCount, int32_t nDirCount,
                                      uint32_t uInterval, uint32_t uTime, int32_t n64Dir, bool bCheckDrop);

    std::string m_strImageName;
    int32_t m_nImageCurentFrame = -1;
    uint32_t m_uImageCurentTime = 0;
    bool m_bObjDropLoading = false;
    std::shared_ptr<const platform::TextureData> m_texObjDropRes;
    ST_ObjDropResTextureData m_stObjDropResTextureData;
    platform::Ref<platform::SpriteRenderer> m_srObjDropRes;
    platform::Ref<ObjDrop> m_scObjDrop;

protected:
    void Create() override;

private:
    void ResetFields();
    void ClearSprite();
    // One step of the frame choice once a sheet is in.
    void ShowFrame(bool bCheckDrop, int32_t nFrameCount, int32_t nDirCount, uint32_t uInterval);

    platform::RoutineHandle m_rhLoader;
};
