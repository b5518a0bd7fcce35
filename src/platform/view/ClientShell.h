#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class AudioBinding;
class AudioPlayer;
class ClientOptions;
class FrameLoop;
class IInputSource;
class InputRouter;
class RenderTarget;
class SceneView;
class TextRenderer;
class TextureCache;
class World;

// What the client shell runs on: a window (or, headless, an off-screen target with the
// software renderer), the scene view, input and sound. One frame is: input, the world's
// frame with its fixed steps, drawing, sound, present.
class ClientShell {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // None, with a "Loi" line, when no drawing target can be made. `input`, when given, is read
    // instead of the window's events (a script driving the client); it must outlive the shell.
    static std::unique_ptr<ClientShell> Create(const ClientOptions& options, const std::string& title,
                                               IInputSource* input = nullptr);
    ~ClientShell();
    ClientShell(const ClientShell&) = delete;
    ClientShell& operator=(const ClientShell&) = delete;

    // Reads and routes the frame's input; false once the window was asked to close or
    // RequestQuit was called.
    bool BeginFrame();
    // Draws the world, brings the sounds up to date and shows the frame.
    void EndFrame(World& world);
    // Frames until quit or maxFrames (0: no limit); hook runs before each and may end it.
    using FrameHook = bool (*)(void* context);
    uint64_t Run(World& world, FrameLoop& loop, uint64_t maxFrames, FrameHook hook = nullptr, void* context = nullptr);
    void RequestQuit() { m_bQuit = true; }
    // Without a display to be found the shell runs headless even when a window was asked for.
    bool IsHeadless() const;
    // The last frame drawn to the screenshot path of the options; true when none was asked.
    // False with a "Loi" line naming the cause when no frame was drawn or the file cannot be
    // written, for the run to end as failed: a screenshot asked for and not made is a failure.
    bool WriteScreenshot() const;
    bool SaveScreenshot(const std::filesystem::path& path) const;

    SceneView& View() { return *m_view; }
    TextRenderer& Text() { return *m_text; }
    RenderTarget& Target() { return *m_target; }

private:
    ClientShell() = default;

    std::unique_ptr<RenderTarget> m_target;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<SceneView> m_view;
    std::unique_ptr<IInputSource> m_source;  // the window's, when no other input is given
    std::unique_ptr<InputRouter> m_router;
    std::unique_ptr<AudioPlayer> m_player;
    std::unique_ptr<AudioBinding> m_audio;
    std::filesystem::path m_screenshot;
    uint64_t m_uFramesDrawn = 0;
    bool m_bQuit = false;
};

}  // namespace platform
