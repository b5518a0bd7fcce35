#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneCatalog.h"
#include "platform/SceneLoadOperation.h"

namespace platform {

class SceneFile;

// Timing of one rendered frame as the clock gives it.
struct ST_FrameTime {
    int32_t nFixedSteps = 0;  // fixed steps to run before this frame's update
    float fDeltaTime = 0;  // seconds since the previous frame
    float fFixedDeltaTime = 0;  // seconds per fixed step
};

// The scene: every live object, the life-cycle calls, the staged routines, destruction at
// the end of a frame and scene loads. One world exists at a time (World::Current()); it is
// made by the client shell or by a test and lives on the main thread.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Objects. A new object is active; under an inactive parent it is inactive in the
    // hierarchy and its components wait for Create until it becomes active.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destruction takes effect at the end of the frame (or of the first frame at least
    // `delaySeconds` later); handles read as none from then on.
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(Component* component, float delaySeconds = 0);
    // Keeps the object's root alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    std::span<GameObject* const> Roots() const { return m_roots; }
    GameObject* FindWithTag(std::string_view tag) const;  // first active object
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    GameObject* Find(std::string_view path) const;  // from the roots, active only

    // Templates and scenes. Instantiate copies the described tree with its field values;
    // Create runs for the active objects before it returns. Gives none for an empty file.
    GameObject* Instantiate(const SceneFile& file, GameObject* parent = nullptr);
    GameObject* Instantiate(const SceneFile& file, Vec3 position, GameObject* parent = nullptr);
    SceneCatalog& Scenes() { return m_scenes; }
    // Replaces every object that is not kept alive by the named scene at the end of this
    // frame. A name that is not listed, or a scene that was refused, is logged with the cause
    // and changes nothing.
    bool LoadScene(std::string_view name);
    // The same over two frames with progress reported; done once the new scene stands.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    const std::string& ActiveSceneName() const { return m_strSceneName; }

    // The frame as the loop runs it: fixed steps, the frame update, the routines, then
    // destruction and scene replacement.
    void RunFrame(const ST_FrameTime& time);
    void RunFixedStep();
    void RunUpdate();
    // The immediate-mode pass: the view runs it while it draws a frame.
    void RunGui();
    void ResumeRoutines();
    void EndOfFrame();

    float DeltaTime() const { return m_fDeltaTime; }
    uint64_t FrameCount() const { return m_uFrame; }
    size_t RoutineCount() const;

    // Routines (through Component::StartRoutine and RoutineHandle).
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    bool IsRoutineDone(uint32_t slot, uint32_t serial) const;
    void StopRoutine(uint32_t slot, uint32_t serial);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineCancelled(const Routine::promise_type& promise) const;

private:
    friend class GameObject;
    struct RoutineSlot {
        Routine::Handle h;
        Component* owner = nullptr;
        uint32_t serial = 0;
        bool cancelled = false;
        bool running = false;
    };
    struct Delayed {
        Ref<Object> target;
        double time;
    };

    void OnAttached(GameObject& object, Component& component);
    void OnActivated(GameObject& root);
    void OnDeactivated(GameObject& root);
    void Enlist(Component& c);
    void Delist(Component& c);
    void QueueStart(Component& c);
    void JoinPending();
    void RunStarts();
    void Compact();
    void CancelRoutinesOfInactive();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void CallOnDestroy(GameObject& object);
    void Unlink(GameObject& object);
    void ArmWait(Routine::promise_type& p);
    bool Ready(const Routine::promise_type& p) const;
    void FinishSlot(uint32_t index);
    void ReplaceScene(const SceneFile& file);
    GameObject* InstantiateAt(const SceneFile& file, GameObject* parent, const Vec3* position);
    void FindTagged(const GameObject& from, std::string_view tag, std::vector<GameObject*>* all,
                    GameObject** first) const;

    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_active;  // components that get step and frame calls
    std::vector<Component*> m_enlistPending;  // enlisted while a pass walks m_active
    bool m_bActiveHoles = false;
    int32_t m_nIterating = 0;
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<Component>> m_startRunning;
    std::vector<Ref<Object>> m_destroyQueue;
    std::vector<Ref<Object>> m_destroyRunning;
    std::vector<Delayed> m_delayed;
    std::vector<RoutineSlot> m_routines;
    std::vector<uint32_t> m_freeRoutines;
    uint32_t m_uRoutineSerial = 1;

    SceneCatalog m_scenes;
    std::string m_strSceneName;
    std::shared_ptr<const SceneFile> m_pendingScene;
    std::string m_strPendingName;
    std::shared_ptr<SceneLoadOperation> m_pendingAsync;
    std::shared_ptr<SceneLoadOperation> m_stagedAsync;

    double m_dTime = 0;
    float m_fDeltaTime = 0;
    uint64_t m_uFrame = 0;
};

}  // namespace platform
