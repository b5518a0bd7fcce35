/*
 * Describes component types at run time so that a scene can fill them by name. TypeRegistry::Add
 * makes a TypeInfo record for a C++ type and returns a TypeBuilder, which appends fields and
 * methods to that record as type-erased functions. A file's values wait in ST_FieldValue, with
 * object references as indexes, until FieldDef::set passes them through detail::Assign into the
 * component. Objects and their components must already stand in the instance map by then, since a
 * reference is looked up once, during that call.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector.h"

namespace platform {

class GameObject;

// The kind ties a member's C++ type to the part of ST_FieldValue that carries its value. A new
// kind needs a FieldKindOf specialisation and a branch in detail::Assign; without the branch the
// field would be accepted and silently left unset.
enum class EN_FIELD_KIND : uint8_t {
    Bool,
    Int,
    UInt,
    Float,
    Text,
    Vec2,
    Vec3,
    Color,
    Rect,
    ObjectRef,
    ComponentRef,
    TextList,
    IntList,
    FloatList,
    FloatRows,
    ObjectRefList,
    ComponentRefList,
    Bindings
};

// A field value as read from a scene file, before it is written into a component.
// References are indexes into the file's object list, resolved at instantiation.
struct ST_FieldValue {
    // Assign reads only the members that belong to the field's kind; the others keep their
    // defaults.
    bool bValue = false;
    // 64 bits hold the full range of both int32_t and uint32_t, so 4294967295 survives until
    // Assign casts it to the member's type.
    int64_t nValue = 0;
    double fValue = 0;
    std::string strValue;
    std::vector<double> numbers;  // vectors, colours, rectangles, number lists
    // With numbers 1 2 3 4 5 and sizes 2, 0, 3 the rows are {1, 2}, {} and {3, 4, 5}.
    std::vector<uint32_t> rowSizes;  // how `numbers` splits into the rows of a list of lists
    std::vector<std::string> texts;
    std::vector<int32_t> objects;  // -1 = none
    int32_t object = -1;
    struct ST_BindingDesc {
        int32_t target = -1;
        // This and the method point into registry records, which is why a replaced record is
        // retired rather than freed.
        const TypeInfo* type = nullptr;
        const MethodDef* method = nullptr;
        ST_BindingArg arg;
        // Index of an object argument; FillBindings turns it into arg.goValue when the argument's
        // kind is Object.
        int32_t argObject = -1;
    };
    std::vector<ST_BindingDesc> bindings;
};

// Maps file object indexes to the objects made from them.
using ST_InstanceMap = std::vector<GameObject*>;

class FieldDef {
public:
    std::string name;
    EN_FIELD_KIND kind = EN_FIELD_KIND::Int;
    // Stays typeid(void) for the other kinds.
    std::type_index refType = typeid(void);  // component type of a ComponentRef or ComponentRefList field
    // The component passed in must be of the type this field was registered for, because the
    // stored function downcasts it without a check.
    std::function<void(Component&, const ST_FieldValue&, const ST_InstanceMap&)> set;
};

class MethodDef {
public:
    std::string name;
    EN_ARG_KIND arg = EN_ARG_KIND::None;
    // The event's text matters only to methods taking a string, which fall back to it when the
    // binding has no text of its own.
    std::function<void(Component&, const ST_BindingArg&, std::string_view eventText)> call;
};

// What the scene knows of one component type: its name, how to make it, its fields and its
// bindable methods. Every type registers these in one place.
class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::function<Component*(const GameObject&)> find;
    // Finish registering a type before keeping pointers to its fields or methods: a later
    // push_back may move the vector's elements and leave those pointers dangling.
    std::vector<FieldDef> fields;
    std::vector<MethodDef> methods;

    const FieldDef* Field(std::string_view n) const;
    const MethodDef* Method(std::string_view n) const;
};

template <class T> class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers T under `name` (replacing an earlier registration of that name) and returns
    // a builder for its fields and methods.
    template <class T> TypeBuilder<T> Add(std::string name);

    // Every type registered now, in the order of its first registration.
    std::vector<const TypeInfo*> Types() const;

    // Sees current registrations only, so after a replacement the retired record is no longer
    // found, though pointers to it stay valid.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }

private:
    TypeRegistry();
    TypeInfo& Put(std::string name, std::type_index type);
    // Records are held by pointer so that their addresses survive growth of the vector;
    // TypeBuilder and parsed files rely on that.
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::vector<std::unique_ptr<TypeInfo>> m_retired;
};

namespace detail {

// Left undefined on purpose of the compiler: registering a member of an unsupported type fails to
// build instead of failing when a scene loads.
template <class M> struct FieldKindOf;
template <> struct FieldKindOf<bool> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Bool; };
template <> struct FieldKindOf<int32_t> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Int; };
template <> struct FieldKindOf<uint32_t> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::UInt; };
template <> struct FieldKindOf<float> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Float; };
template <> struct FieldKindOf<double> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Float; };
template <> struct FieldKindOf<std::string> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Text; };
template <> struct FieldKindOf<Vec2> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Vec2; };
template <> struct FieldKindOf<Vec3> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Vec3; };
template <> struct FieldKindOf<Color> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Color; };
template <> struct FieldKindOf<RectF> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Rect; };
// This full specialisation wins over the Ref<C> template below, so a reference to a GameObject
// takes the object itself and no component lookup.
template <> struct FieldKindOf<Ref<GameObject>> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::ObjectRef; };
template <class C> struct FieldKindOf<Ref<C>> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::ComponentRef; };
template <> struct FieldKindOf<std::vector<std::string>> {
    static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::TextList;
};
template <> struct FieldKindOf<std::vector<int32_t>> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::IntList; };
template <> struct FieldKindOf<std::vector<float>> { static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::FloatList; };
template <> struct FieldKindOf<std::vector<std::vector<float>>> {
    static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::FloatRows;
};
template <> struct FieldKindOf<std::vector<Ref<GameObject>>> {
    static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::ObjectRefList;
};
template <class C> struct FieldKindOf<std::vector<Ref<C>>> {
    static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::ComponentRefList;
};
template <> struct FieldKindOf<std::vector<ST_Binding>> {
    static constexpr EN_FIELD_KIND kind = EN_FIELD_KIND::Bindings;
};

// The component type inside a reference or a list of references. The void default matches the
// typeid(void) that marks a field without one.
template <class M> struct RefTarget { using type = void; };
template <class C> struct RefTarget<Ref<C>> { using type = C; };
template <class C> struct RefTarget<std::vector<Ref<C>>> { using type = C; };

GameObject* ObjectAt(const ST_InstanceMap& map, int32_t index);
Component* FindComponent(const GameObject* object, std::type_index type);
void FillBindings(std::vector<ST_Binding>& out, const ST_FieldValue& v, const ST_InstanceMap& map);

// Writes a parsed value into a member, choosing the branch at compile time. It has to be if
// constexpr, since most assignments here would not compile for another member type.
template <class M> void Assign(M& out, const ST_FieldValue& v, const ST_InstanceMap& map) {
    constexpr EN_FIELD_KIND k = FieldKindOf<M>::kind;
    // Missing numbers read as 0, so a Vec3 given only 5 becomes (5, 0, 0). Colour alpha is the
    // exception: three numbers give an opaque colour with alpha 1.
    auto num = [&](size_t i) { return i < v.numbers.size() ? static_cast<float>(v.numbers[i]) : 0.0f; };
    if constexpr (k == EN_FIELD_KIND::Bool) out = v.bValue;
    else if constexpr (k == EN_FIELD_KIND::Int || k == EN_FIELD_KIND::UInt) out = static_cast<M>(v.nValue);
    else if constexpr (k == EN_FIELD_KIND::Float) out = static_cast<M>(v.fValue);
    else if constexpr (k == EN_FIELD_KIND::Text) out = v.strValue;
    else if constexpr (k == EN_FIELD_KIND::Vec2) out = Vec2{num(0), num(1)};
    else if constexpr (k == EN_FIELD_KIND::Vec3) out = Vec3{num(0), num(1), num(2)};
    else if constexpr (k == EN_FIELD_KIND::Color)
        out = Color{num(0), num(1), num(2), v.numbers.size() > 3 ? num(3) : 1.0f};
    else if constexpr (k == EN_FIELD_KIND::Rect) out = RectF{num(0), num(1), num(2), num(3)};
    else if constexpr (k == EN_FIELD_KIND::ObjectRef) out = ObjectAt(map, v.object);
    else if constexpr (k == EN_FIELD_KIND::ComponentRef) {
        using C = typename RefTarget<M>::type;
        // The downcast holds because the lookup uses typeid(C), and the record registered for C
        // finds its component with GetComponent<C>.
        out = static_cast<C*>(FindComponent(ObjectAt(map, v.object), typeid(C)));
    } else if constexpr (k == EN_FIELD_KIND::TextList) out = v.texts;
    else if constexpr (k == EN_FIELD_KIND::IntList) {
        // Lists are replaced, not extended, so entries put there by the component's constructor do
        // not remain.
        out.clear();
        for (double d : v.numbers) out.push_back(static_cast<int32_t>(d));
    } else if constexpr (k == EN_FIELD_KIND::FloatList) {
        out.clear();
        for (double d : v.numbers) out.push_back(static_cast<float>(d));
    } else if constexpr (k == EN_FIELD_KIND::FloatRows) {
        out.clear();
        // Runs on across rows, because all rows share one flat list. If the numbers run out early,
        // the remaining rows come out short or empty, but their count still equals rowSizes.
        size_t at = 0;
        for (uint32_t n : v.rowSizes) {
            auto& row = out.emplace_back();
            for (uint32_t i = 0; i < n && at < v.numbers.size(); ++i)
                row.push_back(static_cast<float>(v.numbers[at++]));
        }
    } else if constexpr (k == EN_FIELD_KIND::ObjectRefList) {
        out.clear();
        // An index without an object still adds a null entry, so later entries keep the positions
        // they have in the file.
        for (int32_t i : v.objects) out.emplace_back(ObjectAt(map, i));
    } else if constexpr (k == EN_FIELD_KIND::ComponentRefList) {
        using C = typename RefTarget<M>::type;
        out.clear();
        for (int32_t i : v.objects) out.emplace_back(static_cast<C*>(FindComponent(ObjectAt(map, i), typeid(C))));
    } else if constexpr (k == EN_FIELD_KIND::Bindings) FillBindings(out, v, map);
}

template <class A> struct ArgKindOf;
template <> struct ArgKindOf<int32_t> { static constexpr EN_ARG_KIND kind = EN_ARG_KIND::Int; };
template <> struct ArgKindOf<float> { static constexpr EN_ARG_KIND kind = EN_ARG_KIND::Float; };
template <> struct ArgKindOf<std::string> { static constexpr EN_ARG_KIND kind = EN_ARG_KIND::Text; };
template <> struct ArgKindOf<GameObject*> { static constexpr EN_ARG_KIND kind = EN_ARG_KIND::Object; };

}  // namespace detail

// Each call appends one definition and returns the builder, so registrations can be chained. It
// refers to the registry's record directly, so a definition is visible to lookups as soon as it is
// added.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <class M> TypeBuilder& Field(std::string name, M T::*member) {
        FieldDef f;
        f.name = std::move(name);
        f.kind = detail::FieldKindOf<M>::kind;
        // The condition is checked at compile time for the member's type; an ObjectRef needs no
        // refType because it is resolved from the index alone.
        if constexpr (detail::FieldKindOf<M>::kind == EN_FIELD_KIND::ComponentRef ||
                      detail::FieldKindOf<M>::kind == EN_FIELD_KIND::ComponentRefList)
            f.refType = typeid(typename detail::RefTarget<M>::type);
        // Only the member pointer is captured, so one definition serves all instances of T.
        f.set = [member](Component& c, const ST_FieldValue& v, const ST_InstanceMap& map) {
            detail::Assign(static_cast<T&>(c).*member, v, map);
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // A text field that the scene hands to a setter rather than to a member.
    TypeBuilder& TextField(std::string name, void (T::*setter)(const std::string&)) {
        FieldDef f;
        f.name = std::move(name);
        f.kind = EN_FIELD_KIND::Text;
        // The setter runs during instantiation and gets the raw scene string, which lets a type
        // convert it first, as Text::SetTcvn3Text does. The instance map is not passed on.
        f.set = [setter](Component& c, const ST_FieldValue& v, const ST_InstanceMap&) {
            (static_cast<T&>(c).*setter)(v.strValue);
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // The overload chosen by the method's signature fixes the argument kind recorded for it. This
    // one ignores both the argument and the event text.
    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        return Add(std::move(name), EN_ARG_KIND::None,
                   [fn](Component& c, const ST_BindingArg&, std::string_view) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(int32_t)) {
        return Add(std::move(name), EN_ARG_KIND::Int, [fn](Component& c, const ST_BindingArg& a, std::string_view) {
            (static_cast<T&>(c).*fn)(a.nValue);
        });
    }
    // Reads only fValue, so a whole number written for such a method must have been stored there
    // rather than in nValue.
    TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
        return Add(std::move(name), EN_ARG_KIND::Float, [fn](Component& c, const ST_BindingArg& a, std::string_view) {
            (static_cast<T&>(c).*fn)(a.fValue);
        });
    }
    // A flag travels as an Int argument: 0 calls the method with false, and 1 or another nonzero
    // number with true.
    TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
        return Add(std::move(name), EN_ARG_KIND::Int, [fn](Component& c, const ST_BindingArg& a, std::string_view) {
            (static_cast<T&>(c).*fn)(a.nValue != 0);
        });
    }
    // Text fixed in the binding wins, even when it is empty. With an argument of another kind,
    // such as None, the method receives the event's text, for instance what an input reports.
    TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
        return Add(std::move(name), EN_ARG_KIND::Text, [fn](Component& c, const ST_BindingArg& a, std::string_view ev) {
            (static_cast<T&>(c).*fn)(a.kind == EN_ARG_KIND::Text ? a.strValue : std::string(ev));
        });
    }
    // The object is taken from the reference at each call, not captured when the method is
    // registered.
    TypeBuilder& Method(std::string name, void (T::*fn)(GameObject*)) {
        return Add(std::move(name), EN_ARG_KIND::Object, [fn](Component& c, const ST_BindingArg& a, std::string_view) {
            (static_cast<T&>(c).*fn)(a.goValue.Get());
        });
    }

private:
    TypeBuilder& Add(std::string name, EN_ARG_KIND arg,
                     std::function<void(Component&, const ST_BindingArg&, std::string_view)> call) {
        MethodDef m;
        m.name = std::move(name);
        m.arg = arg;
        m.call = std::move(call);
        m_info.methods.push_back(std::move(m));
        return *this;
    }
    TypeInfo& m_info;
};

template <class T> TypeBuilder<T> TypeRegistry::Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "scene types are components");
    // Put hands back a fresh record even when it replaces one, so a type registered again starts
    // without fields or methods and must list them all anew.
    TypeInfo& info = Put(std::move(name), typeid(T));
    info.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    // The template argument is fixed here, which lets FindComponent search by type_index without
    // knowing T.
    info.find = [](const GameObject& o) -> Component* { return o.GetComponent<T>(); };
    return TypeBuilder<T>(info);
}

}  // namespace platform
