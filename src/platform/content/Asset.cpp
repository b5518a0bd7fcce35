/*
 * Turns the raw bytes of one entry into an Asset, choosing by kind whether they are kept as they
 * are, decoded as a PNG or tagged as encoded audio. FromBytes does the checking and hands the
 * outcome to Make, which checks nothing itself. Destroy empties the object in place, so holders
 * are left with a valid but empty Asset.
 */
#include "platform/content/Asset.h"

#include <cstring>

#include "platform/Log.h"
#include "platform/sdl/PngDecoder.h"

namespace platform {

std::shared_ptr<Asset> Asset::Make(EN_ASSET_KIND kind, std::string path, std::vector<uint8_t> bytes,
                                   std::shared_ptr<const TextureData> texture,
                                   std::shared_ptr<const AudioClipData> audio) {
    auto asset = std::make_shared<Asset>();
    asset->m_kind = kind;
    asset->m_strPath = std::move(path);
    asset->m_bytes = std::move(bytes);
    asset->m_texture = std::move(texture);
    asset->m_audio = std::move(audio);
    return asset;
}

void Asset::Destroy() {
    m_bDestroyed = true;
    m_bytes = {};
    // Only this reference is given up: a texture taken earlier through SharedTexture() lives on
    // with its holder.
    m_texture.reset();
    m_audio.reset();
}

namespace {

// The size test comes first so that memcmp stays inside the buffer: "WAVE" at offset 8 needs at
// least 12 bytes.
bool StartsWith(const std::vector<uint8_t>& bytes, size_t at, std::string_view magic) {
    return bytes.size() >= at + magic.size() && std::memcmp(bytes.data() + at, magic.data(), magic.size()) == 0;
}

}  // namespace

std::shared_ptr<Asset> Asset::FromBytes(EN_ASSET_KIND kind, std::string path, std::vector<uint8_t> bytes,
                                        std::vector<uint8_t> frameTable) {
    switch (kind) {
        case EN_ASSET_KIND::Template:
        case EN_ASSET_KIND::Scene:
        case EN_ASSET_KIND::TextAsset:
            return Asset::Make(kind, std::move(path), std::move(bytes), nullptr, nullptr);
        case EN_ASSET_KIND::Texture:
        case EN_ASSET_KIND::SpriteSheet: {
            auto texture = PngDecoder::Decode(bytes, path);
            if (!texture) return nullptr;
            // A sheet carries its frame table as its bytes, while the PNG bytes are not kept; a
            // plain texture must expose none.
            if (kind == EN_ASSET_KIND::Texture) frameTable.clear();
            return Asset::Make(kind, std::move(path), std::move(frameTable), std::move(texture), nullptr);
        }
        case EN_ASSET_KIND::AudioClip: {
            auto audio = std::make_shared<AudioClipData>();
            if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) audio->format = EN_AUDIO_FORMAT::Wav;
            else if (StartsWith(bytes, 0, "OggS")) audio->format = EN_AUDIO_FORMAT::Ogg;
            else {
                Log::Line("Loi Asset audio clip is neither WAV nor OGG ", AssetDef::Printable(path));
                return nullptr;
            }
            // The encoded bytes live in the clip data, so Bytes() of an audio asset is empty.
            audio->bytes = std::move(bytes);
            return Asset::Make(kind, std::move(path), {}, nullptr, std::move(audio));
        }
    }
    return nullptr;
}

}  // namespace platform
