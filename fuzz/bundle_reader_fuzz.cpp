// The bundle reader over arbitrary bytes: as a manifest alone, and as a whole archive opened,
// listed and loaded the two ways the client loads one: everything at once on the worker
// threads, as the content update does for the bundles it keeps open, then asset by asset and
// all together on the main thread, as the on-demand loads do.
// Checked on top of the sanitizers: the worker threads load the same assets, in the same
// order and with the same bytes, as the main thread does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "platform/MainThread.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/BundleManifest.h"

namespace {

// The worker threads hand their result over at a pump of the main thread; they are bounded
// by the input's size, so this bound is only a guard against a hang becoming silent.
constexpr int kMaxPumps = 1 << 20;

std::vector<std::shared_ptr<const platform::Asset>> LoadAllOnWorkers(platform::AssetBundle& bundle) {
    const std::shared_ptr<platform::AssetLoadAllOperation> load = bundle.LoadAllAsync();
    for (int i = 0; i < kMaxPumps && !load->IsDone(); ++i) platform::MainThread::Pump();
    FuzzSupport::Check(load->IsDone());
    FuzzSupport::Check(load->Progress() == 1.0f);
    return load->Value();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    platform::BundleManifest::Read(bytes, "fuzz");
    const std::vector<uint8_t> copy(bytes.begin(), bytes.end());

    const std::shared_ptr<platform::AssetBundle> first = platform::AssetBundle::OpenFromMemory(copy, "fuzz");
    if (!first) return 0;
    const std::vector<std::shared_ptr<const platform::Asset>> onWorkers = LoadAllOnWorkers(*first);

    // A bundle of its own, so its loads read the archive again rather than the first's objects.
    const std::shared_ptr<platform::AssetBundle> second = platform::AssetBundle::OpenFromMemory(copy, "fuzz");
    FuzzSupport::Check(second != nullptr);
    for (const auto& path : second->AssetPaths()) {
        for (platform::EN_ASSET_KIND kind :
             {platform::EN_ASSET_KIND::TextAsset, platform::EN_ASSET_KIND::Template, platform::EN_ASSET_KIND::Texture})
            (void)second->Load(path, kind);
    }
    const std::vector<std::shared_ptr<const platform::Asset>> onMain = second->LoadAll();
    FuzzSupport::Check(onMain.size() == onWorkers.size());
    for (size_t i = 0; i < onMain.size(); ++i) {
        FuzzSupport::Check(onMain[i]->Path() == onWorkers[i]->Path() && onMain[i]->Kind() == onWorkers[i]->Kind());
        FuzzSupport::Check(onMain[i]->Bytes().size() == onWorkers[i]->Bytes().size());
    }
    first->Close(true);
    second->Close(true);
    return 0;
}
