/*
 * Keeps a tree of objects and drives their components through a frame: fixed steps, update,
 * routines, then deferred destruction and scene replacement. Components become listed in m_active
 * when their object is active, and receive Start from a queue that is drained before a step or
 * update pass. While a pass walks m_active, removals leave null holes and additions wait in
 * m_enlistPending, so the array does not move. Routines live in reusable slots told apart by
 * serial numbers. Destroy and the scene loads only record a request; EndOfFrame carries it out.
 */
#include "platform/World.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/TypeRegistry.h"

namespace platform {

namespace {

World* g_current = nullptr;

// Loop time is summed from float frame deltas; a wait of exactly n frames' worth of seconds
// must not slip a frame because of rounding.
constexpr double TIME_EPSILON = 1e-6;

// OnDestroy may destroy further objects; they go in the same end of frame, but a chain that
// keeps destroying more cannot hold the frame forever.
constexpr int MAX_DESTROY_ROUNDS = 16;

}  // namespace

// The newest world becomes the current one even if another still exists. The reserves only spare
// early reallocations; the lists may grow past them.
World::World() {
    if (g_current) Log::Write("Loi World: a second world replaces the current one");
    g_current = this;
    m_active.reserve(4096);
    m_enlistPending.reserve(256);
    m_startQueue.reserve(1024);
    m_startRunning.reserve(1024);
    m_destroyQueue.reserve(256);
    m_destroyRunning.reserve(256);
    m_delayed.reserve(256);
    m_routines.reserve(256);
    m_freeRoutines.reserve(256);
}

World::~World() {
    // An OnDestroy may make objects even now; a few rounds take those too.
    for (int round = 0; round < MAX_DESTROY_ROUNDS && !m_roots.empty(); ++round) {
        // Works on a copy because DestroyNow unlinks the root from m_roots.
        std::vector<GameObject*> roots = m_roots;
        for (GameObject* r : roots) DestroyNow(r);
    }
    // Roots still appearing after the last round are deleted without OnDestroy, which ends a chain
    // that would otherwise keep making objects.
    for (GameObject* r : m_roots) delete r;
    m_roots.clear();
    for (uint32_t i = 0; i < m_routines.size(); ++i)
        if (m_routines[i].h) FinishSlot(i);
    // A world that has since been replaced must not clear the pointer to its successor.
    if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto* o = new GameObject(*this, std::move(name));
    if (parent) {
        // The hierarchy flag is copied from the parent at once, so a component attached next
        // already sees whether Create may run.
        o->m_pParent = parent;
        parent->m_children.push_back(o);
        o->m_bActiveInHierarchy = parent->m_bActiveInHierarchy;
    } else {
        m_roots.push_back(o);
        o->m_bActiveInHierarchy = true;
    }
    return o;
}

// A delay above zero stores a due time against m_dTime: asked at 10.0 with a delay of 0.5, the
// entry is due at 10.5. Zero and negative delays go straight to the queue for the next EndOfFrame.
// Null is ignored.
void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0) {
        m_delayed.push_back({Ref<Object>(object), m_dTime + delaySeconds});
        return;
    }
    // The flag keeps an object from being queued twice, and FindTagged passes over a flagged
    // object with its whole subtree.
    if (object->m_bDestroyQueued) return;
    object->m_bDestroyQueued = true;
    m_destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component, float delaySeconds) {
    if (!component) return;
    if (delaySeconds > 0) {
        m_delayed.push_back({Ref<Object>(component), m_dTime + delaySeconds});
        return;
    }
    if (component->m_bDestroyQueued) return;
    component->m_bDestroyQueued = true;
    m_destroyQueue.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    // The flag goes on the root because ReplaceScene examines roots only; marking a child
    // therefore keeps its whole tree.
    if (object) object->Root()->m_bKeepAlive = true;
}

// Walks depth first, parent before children. With `first` set it stops at the first match and
// `all` may be null; with `first` null, `all` must be a valid list. An inactive or destroy-queued
// object cuts off its whole subtree.
void World::FindTagged(const GameObject& from, std::string_view tag, std::vector<GameObject*>* all,
                       GameObject** first) const {
    if (!from.m_bActiveInHierarchy || from.m_bDestroyQueued) return;
    if (from.m_strTag == tag) {
        if (first) {
            *first = const_cast<GameObject*>(&from);
            return;
        }
        all->push_back(const_cast<GameObject*>(&from));
    }
    for (const GameObject* child : from.m_children) {
        FindTagged(*child, tag, all, first);
        // A match deeper down has to end the loops above it too, or a later sibling could
        // overwrite it.
        if (first && *first) return;
    }
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (const GameObject* r : m_roots) {
        FindTagged(*r, tag, nullptr, &found);
        if (found) return found;
    }
    return nullptr;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    // The caller's vector is emptied but can keep its capacity, so repeated searches can reuse one
    // buffer.
    out.clear();
    for (const GameObject* r : m_roots) FindTagged(*r, tag, &out, nullptr);
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "A/B/C" the head is "A" and the root is asked for "B/C". Without a slash, substr takes
    // the whole path and the root itself is the result.
    const std::string_view head = path.substr(0, slash);
    for (GameObject* r : m_roots) {
        if (r->m_strName != head) continue;
        GameObject* o = slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
        // Roots may share a name, so a missing or inactive result moves on to the next root
        // instead of ending the search.
        if (o && o->m_bActiveInHierarchy) return o;
    }
    return nullptr;
}

// --- life cycle ------------------------------------------------------------------------

void World::OnAttached(GameObject& object, Component& c) {
    if (!object.m_bActiveInHierarchy) return;
    // Set before the call so that a Create which switches its own object off and on does not run a
    // second time through OnActivated.
    c.m_bCreated = true;
    c.Create();
    // Create may have deactivated the object; enlisting it then would give calls to an inactive
    // component.
    if (object.m_bActiveInHierarchy) Enlist(c);
}

// Runs Create where it has not run yet and enlists the components, parents before children. The
// hierarchy flags must already be up to date, since an inactive object ends the walk of its
// branch.
void World::OnActivated(GameObject& o) {
    if (!o.m_bActiveInHierarchy) return;
    // Index loops: a Create may add components or children to the tree being walked.
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        // An earlier Create or child of this walk may have switched the object off, so the flag is
        // read again for each component.
        if (!o.m_bActiveInHierarchy) return;
        Component& c = *o.m_components[i];
        if (c.m_bDestroyQueued) continue;
        if (!c.m_bCreated) {
            c.m_bCreated = true;
            c.Create();
        }
        if (o.m_bActiveInHierarchy) Enlist(c);
    }
    for (size_t i = 0; i < o.m_children.size(); ++i) OnActivated(*o.m_children[i]);
}

// Takes the whole subtree off the call lists before the first OnDisable runs, so none of those
// handlers sees a half-delisted tree. The hierarchy flags must be cleared beforehand, because
// CancelRoutinesOfInactive picks its routines by them.
void World::OnDeactivated(GameObject& o) {
    struct Walk {
        static void Run(World& w, GameObject& g) {
            for (auto& c : g.m_components) w.Delist(*c);
            for (GameObject* child : g.m_children) Run(w, *child);
        }
        // A child hidden on its own was told so when it was hidden.
        static void Disable(GameObject& g) {
            for (size_t i = 0; i < g.m_components.size(); ++i) {
                Component& c = *g.m_components[i];
                // OnDisable pairs with Create: a component that never had Create, or is already
                // queued for destruction, is not told.
                if (c.m_bCreated && !c.m_bDestroyQueued) c.OnDisable();
            }
            for (GameObject* child : g.m_children)
                if (child->m_bActiveSelf) Disable(*child);
        }
    };
    Walk::Run(*this, o);
    Walk::Disable(o);
    CancelRoutinesOfInactive();
}

void World::Enlist(Component& c) {
    // Clearing m_bCreated before OnDestroy also relies on this test: a component being destroyed
    // cannot get back on the list.
    if (!c.m_bCreated || c.m_bTakesNoCalls) return;
    if (c.m_nActiveIndex < 0) {
        // While a pass walks the list it must not move: newcomers wait beside it and join
        // after the pass (they get their first call in the next one anyway).
        if (m_nIterating > 0) {
            if (c.m_bEnlistPending) return QueueStart(c);
            c.m_bEnlistPending = true;
            m_enlistPending.push_back(&c);
            return QueueStart(c);
        }
        // The component remembers its own position, which lets Delist find it without a search.
        c.m_nActiveIndex = static_cast<int32_t>(m_active.size());
        m_active.push_back(&c);
    }
    QueueStart(c);
}

void World::QueueStart(Component& c) {
    // m_bStartQueued prevents a second entry when a component is hidden and shown again before its
    // Start has run.
    if (!c.m_bStarted && !c.m_bStartQueued) {
        c.m_bStartQueued = true;
        m_startQueue.emplace_back(&c);
    }
}

// Empties the slot instead of erasing it: the other components keep their indices and a pass in
// progress simply skips the null. Compact closes the hole later. Calling it for an unlisted
// component does nothing.
void World::Delist(Component& c) {
    if (c.m_bEnlistPending) {
        c.m_bEnlistPending = false;
        std::erase(m_enlistPending, &c);
    }
    if (c.m_nActiveIndex < 0) return;
    m_active[static_cast<size_t>(c.m_nActiveIndex)] = nullptr;
    c.m_nActiveIndex = -1;
    m_bActiveHoles = true;
}

// Must run after m_nIterating has dropped back to zero, since appending can reallocate the array
// that a pass reads through a raw pointer.
void World::JoinPending() {
    if (m_enlistPending.empty() || m_nIterating > 0) return;
    for (Component* c : m_enlistPending) {
        c->m_bEnlistPending = false;
        if (c->m_nActiveIndex >= 0) continue;
        c->m_nActiveIndex = static_cast<int32_t>(m_active.size());
        m_active.push_back(c);
    }
    m_enlistPending.clear();
}

// Closes the holes in place and keeps the call order: [a, null, b] becomes [a, b], with b's index
// going from 2 to 1. The write position never passes the read position, so no entry is lost.
void World::Compact() {
    if (!m_bActiveHoles || m_nIterating > 0) return;
    size_t out = 0;
    for (Component* c : m_active)
        if (c) {
            c->m_nActiveIndex = static_cast<int32_t>(out);
            m_active[out++] = c;
        }
    m_active.resize(out);
    m_bActiveHoles = false;
}

void World::RunStarts() {
    while (!m_startQueue.empty()) {
        // Swapping lets a Start queue further components without disturbing the vector being
        // walked. The outer loop then takes those too, so they are started before the pass that
        // follows.
        m_startRunning.swap(m_startQueue);
        for (const Ref<Component>& ref : m_startRunning) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks below; if it stayed set on a skipped component, QueueStart
            // would refuse it on reactivation and Start would never come.
            c->m_bStartQueued = false;
            // One that went inactive is queued again by the activation that brings it back.
            if (c->m_bStarted || !c->m_bCreated || !c->m_pOwner->m_bActiveInHierarchy) continue;
            c->m_bStarted = true;
            c->Start();
        }
        m_startRunning.clear();
    }
}

void World::RunFixedStep() {
    RunStarts();
    // Starts run first because they may enlist or delist components; only then is the list
    // compacted and its pointer and length taken.
    Compact();
    ++m_nIterating;
    // The raw pointer stays valid because Enlist and Compact leave m_active alone while
    // m_nIterating is above zero.
    Component* const* list = m_active.data();
    const size_t n = m_active.size();
    // The memory of the components a few calls on is asked for while this one runs: first
    // their heads, then (once a head is in) the fields their steps read and their objects.
    constexpr size_t kHeadAhead = 8;
    // Smaller than kHeadAhead because PrefetchStepFields is called on the component itself. The
    // head of entry 8 is requested at i = 0 and its fields at i = 4, before its call at i = 8.
    constexpr size_t kFieldsAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        if (i + kHeadAhead < n) __builtin_prefetch(list[i + kHeadAhead]);
        if (i + kFieldsAhead < n)
            if (const Component* ahead = list[i + kFieldsAhead]) ahead->PrefetchStepFields();
        // Read from the list at the moment of the call, so a component delisted by an earlier one
        // in this pass is skipped.
        if (Component* c = list[i]) c->FixedUpdate();
    }
    --m_nIterating;
    JoinPending();
}

// Same scheme as the fixed step. A component enlisted during the last fixed step has joined by now
// and gets Start and its first Update in this frame.
void World::RunUpdate() {
    RunStarts();
    Compact();
    ++m_nIterating;
    Component* const* list = m_active.data();
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) c->Update();
    --m_nIterating;
    JoinPending();
}

void World::RunGui() {
    Compact();
    ++m_nIterating;
    Component* const* list = m_active.data();
    const size_t n = m_active.size();
    // This pass does not drain the start queue, so components still waiting for Start are left out
    // here.
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; c && c->m_bStarted) c->OnGui();
    --m_nIterating;
    JoinPending();
}

// The frame number and the time advance first: Ready and the delayed destructions compare against
// them. With nFixedSteps at 0 the frame goes straight to the update.
void World::RunFrame(const ST_FrameTime& time) {
    ++m_uFrame;
    m_fDeltaTime = time.fDeltaTime;
    m_dTime += time.fDeltaTime;
    for (int32_t i = 0; i < time.nFixedSteps; ++i) RunFixedStep();
    RunUpdate();
    ResumeRoutines();
    EndOfFrame();
}

// --- routines --------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    GameObject* o = owner.gameObject();
    if (!o || !o->m_bActiveInHierarchy) {
        Log::Line("Loi StartRoutine ", o ? o->Name() : std::string(), ": object is not active");
        return {};
    }
    // Release hands the coroutine frame over to the slot; from here FinishSlot is what destroys
    // it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().owner = &owner;
    uint32_t index;
    if (!m_freeRoutines.empty()) {
        index = m_freeRoutines.back();
        m_freeRoutines.pop_back();
    } else {
        index = static_cast<uint32_t>(m_routines.size());
        m_routines.emplace_back();
    }
    // A serial tells apart the successive users of one slot. If slot 3 held serial 7 and is reused
    // with serial 8, a handle {3, 7} reads as done and cannot stop the new routine. Zero is
    // skipped on wraparound because IsRoutineDone takes it as no routine.
    const uint32_t serial = m_uRoutineSerial++;
    if (m_uRoutineSerial == 0) m_uRoutineSerial = 1;
    // The slot is filled and marked running before the first resume, so a stop request made from
    // inside the routine finds it and only sets the cancel flag.
    m_routines[index] = {h, &owner, serial, false, true};
    // The routine runs up to its first suspension inside this call. If it finishes there, the
    // returned handle already reads as done.
    h.resume();
    // The slot vector may have grown while the routine ran; index again.
    m_routines[index].running = false;
    if (h.done() || m_routines[index].cancelled) FinishSlot(index);
    else ArmWait(h.promise());
    return {index, serial};
}

// Called after each suspension. A wait of 0.5 seconds begun at m_dTime 2.0 gets a wakeTime of 2.5.
void World::ArmWait(Routine::promise_type& p) {
    p.waitFrame = m_uFrame;
    if (p.wait == EN_ROUTINE_WAIT::Seconds) p.wakeTime = m_dTime + p.seconds;
}

bool World::Ready(const Routine::promise_type& p) const {
    // At least one frame must pass between suspension and resumption. A routine started in Update
    // of frame 10 is therefore not resumed by ResumeRoutines in frame 10, even if its wait is
    // already over.
    if (m_uFrame <= p.waitFrame) return false;
    switch (p.wait) {
        case EN_ROUTINE_WAIT::Frame:
            return true;
        case EN_ROUTINE_WAIT::Seconds:
            return m_dTime + TIME_EPSILON >= p.wakeTime;
        case EN_ROUTINE_WAIT::Predicate:
            // A predicate wait without a function counts as fulfilled.
            return !p.predicate || p.predicate(p.context);
        case EN_ROUTINE_WAIT::None:
            return true;
    }
    return true;
}

void World::ResumeRoutines() {
    // Slots added while routines run lie beyond this count. A new routine placed in a freed slot
    // further on is still held back by the frame check in Ready.
    const size_t n = m_routines.size();
    for (uint32_t i = 0; i < n; ++i) {
        if (!m_routines[i].h) continue;
        if (m_routines[i].cancelled) {
            FinishSlot(i);
            continue;
        }
        // The handle is copied out because a resumed routine may start others and make m_routines
        // reallocate.
        Routine::Handle h = m_routines[i].h;
        if (!Ready(h.promise())) continue;
        // The old wait is cleared before resuming; a suspension that sets no new one then resumes
        // in the next frame.
        h.promise().wait = EN_ROUTINE_WAIT::None;
        m_routines[i].running = true;
        h.resume();
        m_routines[i].running = false;
        if (h.done() || m_routines[i].cancelled) FinishSlot(i);
        else ArmWait(h.promise());
    }
}

// Empties and frees the slot before destroying the frame. Destructors of the routine's locals may
// call back into the world and must find this routine already done.
void World::FinishSlot(uint32_t index) {
    Routine::Handle h = m_routines[index].h;
    m_routines[index] = {};
    m_freeRoutines.push_back(index);
    if (h) h.destroy();
}

// True for the empty handle, an out-of-range slot, a slot since reused and a finished routine.
bool World::IsRoutineDone(uint32_t slot, uint32_t serial) const {
    return serial == 0 || slot >= m_routines.size() || m_routines[slot].serial != serial || !m_routines[slot].h;
}

void World::StopRoutine(uint32_t slot, uint32_t serial) {
    if (IsRoutineDone(slot, serial)) return;
    m_routines[slot].cancelled = true;
    // Destroying a coroutine while it executes is undefined, so a running one is only marked; the
    // code that resumed it finishes the slot once control returns.
    if (!m_routines[slot].running) FinishSlot(slot);
}

void World::StopRoutinesOf(const Component* owner) {
    for (uint32_t i = 0; i < m_routines.size(); ++i) {
        if (!m_routines[i].h || m_routines[i].owner != owner) continue;
        m_routines[i].cancelled = true;
        if (!m_routines[i].running) FinishSlot(i);
    }
}

// Finds the slot by the address of the promise, in time linear in the number of slots. A promise
// with no slot counts as cancelled.
bool World::IsRoutineCancelled(const Routine::promise_type& promise) const {
    for (const RoutineSlot& s : m_routines)
        if (s.h && &s.h.promise() == &promise) return s.cancelled;
    return true;
}

void World::CancelRoutinesOfInactive() {
    for (uint32_t i = 0; i < m_routines.size(); ++i) {
        RoutineSlot& s = m_routines[i];
        if (!s.h || s.cancelled) continue;
        // Reads through the raw owner pointer, which is why StopRoutinesOf has to run before a
        // component is freed.
        const GameObject* o = s.owner->gameObject();
        if (o && o->m_bActiveInHierarchy) continue;
        s.cancelled = true;
        // A suspended routine goes now, so its waits and locals end with the object; a
        // running one (it hid its own object) ends when it next suspends.
        if (!s.running) FinishSlot(i);
    }
}

size_t World::RoutineCount() const {
    size_t n = 0;
    for (const RoutineSlot& s : m_routines)
        if (s.h) ++n;
    return n;
}

// --- destruction -----------------------------------------------------------------------

void World::CallOnDestroy(GameObject& o) {
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component& c = *o.m_components[i];
        Delist(c);
        StopRoutinesOf(&c);
        if (c.m_bCreated) {
            // Cleared first so that OnDestroy runs once at most even if destruction is entered
            // again from within the handler.
            c.m_bCreated = false;
            c.OnDestroy();
        }
    }
    for (size_t i = 0; i < o.m_children.size(); ++i) CallOnDestroy(*o.m_children[i]);
}

// Removes the object from the one list that holds it: its parent's children, or m_roots when it
// has no parent.
void World::Unlink(GameObject& o) {
    if (o.m_pParent) std::erase(o.m_pParent->m_children, &o);
    else std::erase(m_roots, &o);
    o.m_pParent = nullptr;
}

void World::DestroyNow(GameObject* object) {
    Ref<GameObject> ref(object);
    // Roots from the destructor and ReplaceScene arrive here without passing through Destroy; the
    // flag makes an undelayed Destroy from their own OnDestroy a no-op.
    object->m_bDestroyQueued = true;
    CallOnDestroy(*object);
    // The handlers may already have led to the object's deletion; going on would then unlink and
    // delete freed memory.
    if (!ref) return;
    Unlink(*object);
    delete object;
}

void World::DestroyComponentNow(Component* c) {
    GameObject* o = c->m_pOwner;
    Delist(*c);
    StopRoutinesOf(c);
    if (c->m_bCreated) {
        c->m_bCreated = false;
        c->OnDestroy();
    }
    // Looked up only after OnDestroy, since the handler may have changed the component list. The
    // erase drops the owning pointer, so `c` must not be used afterwards.
    auto it = std::find_if(o->m_components.begin(), o->m_components.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != o->m_components.end()) o->m_components.erase(it);
}

void World::EndOfFrame() {
    // Due entries are moved to the destroy queue ahead of its processing and so go in this same
    // frame. Destroy is called without a delay here and therefore does not append to m_delayed
    // during the loop.
    for (Delayed& d : m_delayed) {
        if (m_dTime + TIME_EPSILON < d.time) continue;
        if (Object* o = d.target.Get()) {
            if (auto* g = dynamic_cast<GameObject*>(o)) Destroy(g);
            else if (auto* c = dynamic_cast<Component*>(o)) Destroy(c);
        }
        d.target.Reset();
    }
    // Drops the entries just handled along with those whose target died earlier by another route.
    std::erase_if(m_delayed, [](const Delayed& d) { return !d.target.Get(); });

    for (int round = 0; round < MAX_DESTROY_ROUNDS && !m_destroyQueue.empty(); ++round) {
        m_destroyRunning.swap(m_destroyQueue);
        for (const Ref<Object>& ref : m_destroyRunning) {
            Object* o = ref.Get();
            // An object queued together with its parent may be gone by the time its turn comes.
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) DestroyNow(g);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
        // Requests made by OnDestroy handlers are in m_destroyQueue and go in the next round; what
        // is left after the last round waits for the next frame's end.
        m_destroyRunning.clear();
    }

    if (m_stagedAsync) {
        // Operation and file leave their members before the replacement. A load requested by a
        // handler during ReplaceScene then stays pending for a later frame and does not mark this
        // operation as failed.
        auto op = std::move(m_stagedAsync);
        auto file = std::move(m_pendingScene);
        ReplaceScene(*file);
        m_strSceneName = op->SceneName();
        op->Complete(true);
    } else if (m_pendingAsync) {
        // An asynchronous load requested in frame N is only reported at 0.9 and staged at the end
        // of N; the scene is replaced at the end of N + 1.
        m_pendingAsync->Advance(0.9f);
        m_stagedAsync = std::move(m_pendingAsync);
    } else if (m_pendingScene) {
        auto file = std::move(m_pendingScene);
        ReplaceScene(*file);
        m_strSceneName = std::move(m_strPendingName);
    }
}

// --- scenes and templates --------------------------------------------------------------

GameObject* World::InstantiateAt(const SceneFile& file, GameObject* parent, const Vec3* position) {
    const size_t n = file.objects.size();
    if (n == 0) return nullptr;
    ST_InstanceMap map(n, nullptr);
    std::vector<std::vector<Component*>> made(n);
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < n; ++i) {
        const ST_ObjectDesc& d = file.objects[i];
        const bool root = d.parent < 0;
        GameObject* o = CreateObject(d.name, root ? parent : map[static_cast<size_t>(d.parent)]);
        // Roots start hidden so that no Create runs before every field of the tree is set.
        o->m_bActiveSelf = root ? false : d.bActive;
        // CreateObject took the flag from the parent alone; it has to be recomputed with
        // m_bActiveSelf before components are attached.
        o->RefreshHierarchyFlag(o->m_pParent ? o->m_pParent->m_bActiveInHierarchy : true);
        o->m_strTag = d.tag;
        o->m_v3LocalPosition = d.position;
        o->m_v3LocalScale = d.scale;
        // A given position replaces the described one on every root, in the space of `parent`;
        // children keep their local positions.
        if (root && position) o->m_v3LocalPosition = *position;
        map[i] = o;
        if (root) roots.push_back(o);
        for (const ST_ComponentDesc& cd : d.components) made[i].push_back(o->Attach(cd.type->make(), cd.type));
    }
    // Fields are set only once `map` is complete, so object 0 can refer to object 5.
    for (size_t i = 0; i < n; ++i) {
        const auto& comps = file.objects[i].components;
        for (size_t k = 0; k < comps.size(); ++k)
            for (const auto& f : comps[k].fields) f.field->set(*made[i][k], f.value, map);
    }
    // `roots` follows file order, so counting the parentless entries pairs them up again: with
    // parents -1, 0, -1 the second root belongs to object 2. SetActive then lets the waiting
    // Create calls run.
    size_t r = 0;
    for (size_t i = 0; i < n; ++i)
        if (file.objects[i].parent < 0) roots[r++]->SetActive(file.objects[i].bActive);
    return roots.front();
}

GameObject* World::Instantiate(const SceneFile& file, GameObject* parent) {
    return InstantiateAt(file, parent, nullptr);
}

GameObject* World::Instantiate(const SceneFile& file, Vec3 position, GameObject* parent) {
    return InstantiateAt(file, parent, &position);
}

bool World::LoadScene(std::string_view name) {
    auto file = m_scenes.Find(name);
    if (!file) {
        if (const std::string* refusal = m_scenes.Refusal(name))
            Log::Line("Loi LoadScene ", name, ": the scene does not load (", *refusal, ")");
        else Log::Line("Loi LoadScene ", name, ": no such scene");
        return false;
    }
    // The latest request wins. An asynchronous load still under way is completed as failed, so its
    // holder does not wait for a scene that will not come.
    if (m_pendingAsync) m_pendingAsync->Complete(false);
    if (m_stagedAsync) m_stagedAsync->Complete(false);
    m_pendingAsync.reset();
    m_stagedAsync.reset();
    m_pendingScene = std::move(file);
    m_strPendingName = std::string(name);
    return true;
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    auto file = m_scenes.Find(name);
    if (!file) {
        if (const std::string* refusal = m_scenes.Refusal(name))
            Log::Line("Loi LoadSceneAsync ", name, ": the scene does not load (", *refusal, ")");
        else Log::Line("Loi LoadSceneAsync ", name, ": no such scene");
        // The caller gets a completed, failed operation and not a null pointer. Loads already
        // pending are left as they are.
        op->Complete(false);
        return op;
    }
    if (m_pendingAsync) m_pendingAsync->Complete(false);
    if (m_stagedAsync) m_stagedAsync->Complete(false);
    // EndOfFrame checks the staged operation first; one left here would consume the new scene file
    // under the old name.
    m_stagedAsync.reset();
    m_pendingScene = std::move(file);
    m_pendingAsync = op;
    return op;
}

void World::ReplaceScene(const SceneFile& file) {
    // Copied because DestroyNow edits m_roots. The old roots go before Instantiate, so Create
    // calls of the new scene run without them.
    std::vector<GameObject*> roots = m_roots;
    for (GameObject* r : roots)
        if (!r->m_bKeepAlive) DestroyNow(r);
    Instantiate(file, nullptr);
}

}  // namespace platform
