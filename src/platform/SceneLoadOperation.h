#pragma once

#include <string>

#include "platform/MainThread.h"

namespace platform {

// An asynchronous scene load: progress 0 when asked, 0.9 once the scene is ready to replace
// the current one, done (1) when the new scene stands. A load that cannot start is done at
// once with Failed() true, so a routine waiting on it never hangs.
class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string name) : m_strName(std::move(name)) {}
    const std::string& SceneName() const { return m_strName; }
    bool Failed() const { return m_bFailed; }

private:
    friend class World;
    void Advance(float progress) { SetProgress(progress); }
    void Complete(bool ok) {
        m_bFailed = !ok;
        Finish();
    }
    std::string m_strName;
    bool m_bFailed = false;
};

}  // namespace platform
