#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Ref.h"

// Base of every game component: the one life cycle they all share, and one list of the
// references each takes from its scene.
//
// Life cycle (the world calls these; an object that is not active gets no calls):
//  - Create: once at creation. Reset the run-time fields, find partners, check the scene's
//    references; they are already set by then.
//  - Start: once, just before the first fixed step or frame while active.
//  - Activate: the work of one fixed step. A world object whose step is more than that (its
//    drawing and its placement on the map after it) overrides FixedUpdate and calls its
//    parts in their order.
//  - UnCreate: when the object or the component is destroyed, if Create ran.
//
// Scene references are listed once per component, public in its header, as a visitor over
// the members and their scene names:
//
//     template <class V> static void SceneReferences(V& v) {
//         v(&UiLogin::m_scMainNetAgent, "m_scMainNetAgent");
//         v(&UiLogin::m_scUiThongBao, "m_scUiThongBao");
//     }
//
// Register hands the list to AddSceneReferences, which makes each member a scene field of
// its name; Create hands it to CheckSceneReferences, which writes the log line of what is
// missing:
//
//     void UiLogin::Register(platform::TypeRegistry& registry) {
//         auto type = registry.Add<UiLogin>("UiLogin");
//         AddSceneReferences<UiLogin>(type);
//         type.Method("ActivePrevChild", &UiLogin::ActivePrevChild);
//     }
//     void UiLogin::Create() {
//         m_goPrevChild.Reset();
//         CheckSceneReferences(*this, "UiLogin");
//     }
//
// and RegisterGameTypes (app/GameTypes.cpp) calls Register. The log line takes one of two forms:
//  - OneLine: when any is missing, one line with every condition of the list in its order,
//    "Loi UiLogin Create m_scMainNetAgent == null || m_scUiThongBao == null";
//  - LinePerReference: one line for each missing reference,
//    "Loi UiLogin Create m_scUiThongBao == null".
// A third argument in the list gives a condition written otherwise than "<name> == null",
// where a log line that readers already search for spells it so.
class GameComponent : public platform::Component {
public:
    enum class EN_REFERENCE_LOG : int32_t { OneLine, LinePerReference };

protected:
    virtual void Activate() {}
    virtual void UnCreate() {}
    void FixedUpdate() override { Activate(); }
    void OnDestroy() final { UnCreate(); }

    // T is the component; Builder is the registry's builder for T.
    template <class T, class Builder> static void AddSceneReferences(Builder& builder);

    // True when every listed reference is set.
    template <class T>
    static bool CheckSceneReferences(const T& component, std::string_view strClass,
                                     EN_REFERENCE_LOG enLog = EN_REFERENCE_LOG::OneLine);

private:
    template <class Builder> struct FieldVisitor;
    template <class T> struct CheckVisitor;

    // Whether a reference is set does not depend on its target's class. Read as a reference
    // to any object, a reference to a class that the component's files only forward-declare
    // (a later folder's) can be checked as well.
    template <class C> static bool IsSet(const platform::Ref<C>& ref) {
        using AnyRef = platform::Ref<platform::Object>;
        static_assert(sizeof(platform::Ref<C>) == sizeof(AnyRef));
        static_assert(std::is_trivially_copyable_v<platform::Ref<C>>);
        return static_cast<bool>(std::bit_cast<AnyRef>(ref));
    }
};

template <class Builder> struct GameComponent::FieldVisitor {
    Builder& m_builder;
    template <class Member> void operator()(Member member, std::string_view strName, std::string_view = {}) {
        m_builder.Field(std::string(strName), member);
    }
};

template <class T> struct GameComponent::CheckVisitor {
    const T& m_component;
    EN_REFERENCE_LOG m_enLog;
    std::string m_strPrefix;
    std::string m_strAll;
    bool m_bAllSet = true;

    template <class Member>
    void operator()(Member member, std::string_view strName, std::string_view strCondition = {}) {
        std::string strText = strCondition.empty() ? std::string(strName) + " == null" : std::string(strCondition);
        const bool bSet = IsSet(m_component.*member);
        m_bAllSet = m_bAllSet && bSet;
        if (m_enLog == EN_REFERENCE_LOG::LinePerReference) {
            if (!bSet) platform::Log::Write(m_strPrefix + strText);
            return;
        }
        if (!m_strAll.empty()) m_strAll += " || ";
        m_strAll += strText;
    }
};

template <class T, class Builder> void GameComponent::AddSceneReferences(Builder& builder) {
    FieldVisitor<Builder> visitor{builder};
    T::SceneReferences(visitor);
}

template <class T>
bool GameComponent::CheckSceneReferences(const T& component, std::string_view strClass, EN_REFERENCE_LOG enLog) {
    CheckVisitor<T> visitor{component, enLog, "Loi " + std::string(strClass) + " Create ", {}, true};
    T::SceneReferences(visitor);
    if (enLog == EN_REFERENCE_LOG::OneLine && !visitor.m_bAllSet)
        platform::Log::Write(visitor.m_strPrefix + visitor.m_strAll);
    return visitor.m_bAllSet;
}
