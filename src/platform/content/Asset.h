#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/AssetDef.h"
#include "platform/content/TextureData.h"

namespace platform {

class AssetBundle;

// One loaded object of a bundle or of the asset folder, held by shared_ptr. Closing its
// bundle with its objects destroys it: IsDestroyed() turns true and its content is dropped,
// so a holder that needs the content after that copies it first. Closing without the
// objects leaves it whole.
class Asset {
public:
    static std::shared_ptr<Asset> Make(EN_ASSET_KIND kind, std::string path, std::vector<uint8_t> bytes,
                                       std::shared_ptr<const TextureData> texture,
                                       std::shared_ptr<const AudioClipData> audio);

    // Turns the bytes of one entry or file into its object; any thread. `frameTable` is only
    // read for sprite sheets. None, with a "Loi" line, when the bytes do not fit the kind.
    static std::shared_ptr<Asset> FromBytes(EN_ASSET_KIND kind, std::string path, std::vector<uint8_t> bytes,
                                            std::vector<uint8_t> frameTable);

    EN_ASSET_KIND Kind() const { return m_kind; }
    const std::string& Path() const { return m_strPath; }  // as packed, letter case kept
    bool IsDestroyed() const { return m_bDestroyed; }

    // Template and scene JSON, text asset bytes, a sprite sheet's frame table JSON.
    std::span<const uint8_t> Bytes() const { return m_bytes; }
    std::string_view Text() const { return {reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()}; }
    // Textures and sprite sheets; null for other kinds and once destroyed.
    const TextureData* Texture() const { return m_texture.get(); }
    std::shared_ptr<const TextureData> SharedTexture() const { return m_texture; }
    // Audio clips; null for other kinds and once destroyed.
    const AudioClipData* Audio() const { return m_audio.get(); }

private:
    friend class AssetBundle;
    void Destroy();

    EN_ASSET_KIND m_kind = EN_ASSET_KIND::TextAsset;
    std::string m_strPath;
    std::vector<uint8_t> m_bytes;
    std::shared_ptr<const TextureData> m_texture;
    std::shared_ptr<const AudioClipData> m_audio;
    bool m_bDestroyed = false;
};

}  // namespace platform
