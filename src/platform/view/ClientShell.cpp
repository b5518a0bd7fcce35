/*
 * Builds the drawing, input and sound parts in order of dependency and drives them frame by frame.
 * Create returns a complete shell or null, so the frame methods use the parts without checking
 * them. Run repeats BeginFrame, the loop's frame and EndFrame, so input is matched against the
 * picture drawn the frame before. The number of frames Run has finished later decides whether
 * WriteScreenshot has anything to save.
 */
#include "platform/view/ClientShell.h"

#include "platform/Camera.h"
#include "platform/ClientOptions.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "platform/sdl/AudioPlayer.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/SdlInputSource.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/AudioBinding.h"
#include "platform/view/InputRouter.h"
#include "platform/view/SceneView.h"
#include "platform/view/TextMeasurement.h"

namespace platform {

std::unique_ptr<ClientShell> ClientShell::Create(const ClientOptions& options, const std::string& title,
                                                 IInputSource* input) {
    if (!SdlRuntime::Init(options.headless)) {
        Log::Write("Loi client: drawing could not start");
        return nullptr;
    }
    std::unique_ptr<ClientShell> shell(new ClientShell());
    // Without a display SdlRuntime falls back to headless, so ask it, not the option.
    shell->m_target = SdlRuntime::IsHeadless() ? RenderTarget::CreateOffscreen(kDefaultWidth, kDefaultHeight)
                                               : RenderTarget::CreateWindowTarget(title, kDefaultWidth, kDefaultHeight);
    if (!shell->m_target) {
        Log::Write("Loi client: no drawing target");
        return nullptr;
    }
    // Components size themselves by the screen from their first Create on, before any frame.
    Camera::SetScreenSize(shell->m_target->PixelWidth(), shell->m_target->PixelHeight());
    if (Resources::Root().empty()) Resources::SetRoot(options.assets.string());
    shell->m_textures = std::make_unique<TextureCache>(*shell->m_target);
    shell->m_text = std::make_unique<TextRenderer>(*shell->m_target, *shell->m_textures);
    shell->m_view = std::make_unique<SceneView>(*shell->m_target, *shell->m_textures, *shell->m_text);
    // A window's pixels are read back in Present, before the frame is shown, and only with capture
    // on; the cost is taken only when a screenshot was asked for.
    shell->m_view->SetCapture(!options.screenshot.empty());
    if (!input) {
        shell->m_source = std::make_unique<SdlInputSource>(*shell->m_target);
        input = shell->m_source.get();
    }
    shell->m_router = std::make_unique<InputRouter>(*shell->m_view, *input);
    SdlRuntime::InitAudio();
    shell->m_player = std::make_unique<AudioPlayer>();
    shell->m_audio = std::make_unique<AudioBinding>(*shell->m_player);
    shell->m_screenshot = options.screenshot;
    TextMeasurement::Install(shell->m_text.get());
    return shell;
}

// m_text is still null when Create gives up for want of a target. The uninstall belongs in the
// body because the text renderer is destroyed with the members, after it.
ClientShell::~ClientShell() {
    if (m_text) TextMeasurement::Uninstall(m_text.get());
}

bool ClientShell::BeginFrame() {
    m_router->Update();
    // Tested after the routing, so a button whose tap calls RequestQuit ends the run before this
    // frame is drawn.
    return !m_bQuit && !m_router->State().QuitRequested();
}

void ClientShell::EndFrame(World& world) {
    // Draw gathers the audio sources while it walks the world, so Sync must come after it to hear
    // this frame's set.
    m_view->Draw(world);
    m_audio->Sync(m_view->AudioSources());
    m_view->Present();
}

uint64_t ClientShell::Run(World& world, FrameLoop& loop, uint64_t maxFrames, FrameHook hook, void* context) {
    uint64_t n = 0;
    while (maxFrames == 0 || n < maxFrames) {
        if (hook && !hook(context)) break;
        if (!BeginFrame()) break;
        loop.RunFrame();
        EndFrame(world);
        ++n;
        // n counts this call alone, this one the shell's whole life: two runs of 5 frames return 5
        // each and leave 10 here.
        ++m_uFramesDrawn;
    }
    return n;
}

bool ClientShell::IsHeadless() const { return m_target->IsOffscreen(); }

bool ClientShell::WriteScreenshot() const {
    if (m_screenshot.empty()) return true;
    if (m_uFramesDrawn == 0) {
        Log::Line("Loi client: no frame was drawn, so no screenshot ", m_screenshot.string());
        return false;
    }
    return SaveScreenshot(m_screenshot);
}

bool ClientShell::SaveScreenshot(const std::filesystem::path& path) const {
    const bool ok = m_view->SaveScreenshot(path);
    if (ok) Log::Line("Screenshot ", path.string());
    return ok;
}

}  // namespace platform
