// The bundle reader over arbitrary bytes: as a whole archive (opened, listed, every asset
// loaded and decoded) and as a manifest alone. Anything may be refused; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Log.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/BundleManifest.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    platform::BundleManifest::Read(bytes, "fuzz");
    auto bundle = platform::AssetBundle::OpenFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), "fuzz");
    if (!bundle) return 0;
    for (const auto& path : bundle->AssetPaths()) bundle->Load(path, platform::EN_ASSET_KIND::TextAsset);
    bundle->LoadAll();
    bundle->Close(true);
    return 0;
}
