/*
 * Turns the JSON text of a scene into a SceneFile, or refuses the whole file at the first problem
 * with one logged line. ReadFile and the byte overload both end in the text Parse, which bounds
 * the size, parses the JSON and runs a Reader over it. The Reader goes over the scene three times:
 * it flattens the object tree into a list with parent indices, then looks up the component types,
 * then reads the field values. That order lets a reference point to an object that stands later in
 * the file. Types, fields and methods come from TypeRegistry, which must be filled beforehand.
 */
#include "platform/SceneDescription.h"

#include <boost/json.hpp>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/content/Files.h"

namespace platform {

namespace json = boost::json;

namespace {

// Refusal carries the place and the problem; the caller writes the one line.
struct Refusal {
    // Path of the object at fault, or empty when the problem concerns the file as a whole.
    std::string where;
    std::string what;
};

// Builds one SceneFile from one parsed JSON tree. It keeps pointers into that tree between its
// passes, so the tree must outlive the call to Read. After a failed Read the file is only partly
// filled and must not be used.
class Reader {
public:
    explicit Reader(std::string_view fileName) { m_file.name = std::string(fileName); }

    bool Read(const json::value& root) {
        const json::object* top = root.if_object();
        if (!top) return Fail("", "the file is not a JSON object");
        // Unknown keys are refused here and at the object, binding and field levels, so a misspelt
        // key is reported instead of being silently ignored.
        for (const auto& kv : *top)
            if (kv.key() != "objects") return Fail("", "unknown key \"" + std::string(kv.key()) + "\"");
        const json::value* list = top->if_contains("objects");
        if (!list || !list->is_array()) return Fail("", "\"objects\" must be a list");
        // Roots have parent -1 and depth 1; ReadObject adds their descendants itself.
        for (const json::value& v : list->as_array())
            if (!ReadObject(v, -1, 1)) return false;
        // The child lists are built once all objects are known. Walking the indices upwards keeps
        // siblings in file order, which decides the first match in Resolve.
        m_children.resize(m_file.objects.size());
        for (size_t i = 0; i < m_file.objects.size(); ++i)
            if (m_file.objects[i].parent >= 0)
                m_children[static_cast<size_t>(m_file.objects[i].parent)].push_back(static_cast<int32_t>(i));
        // Types first, so a component reference can check its target carries the type.
        for (size_t i = 0; i < m_json.size(); ++i)
            if (!ReadTypes(i)) return false;
        // Runs only after all objects have their types, because a field may refer to a component
        // of an object further down the list.
        for (size_t i = 0; i < m_json.size(); ++i)
            if (!ReadFields(i)) return false;
        return true;
    }

    SceneFile& File() { return m_file; }
    const Refusal& Error() const { return m_error; }

private:
    // Returns false so that a caller can record the problem and leave in one statement.
    bool Fail(std::string where, std::string what) {
        m_error = {std::move(where), std::move(what)};
        return false;
    }

    // Climbs from the object to its root and puts each name in front: for a button "Ok" under
    // "Panel" under "Canvas" the path grows from "Ok" to "Panel/Ok" to "Canvas/Panel/Ok". An index
    // of -1 gives an empty path.
    std::string PathOf(int32_t index) const {
        std::string path;
        for (int32_t i = index; i >= 0; i = m_file.objects[static_cast<size_t>(i)].parent)
            path = path.empty() ? m_file.objects[static_cast<size_t>(i)].name
                                : m_file.objects[static_cast<size_t>(i)].name + "/" + path;
        return path;
    }

    // The parser stores a number as a double, a signed or an unsigned integer depending on how it
    // is written, so all three are accepted. The bound of FLT_MAX lets later code narrow the value
    // to float: 1e39 is refused.
    static bool Number(const json::value& v, double& out) {
        if (v.is_double()) out = v.get_double();
        else if (v.is_int64()) out = static_cast<double>(v.get_int64());
        else if (v.is_uint64()) out = static_cast<double>(v.get_uint64());
        else return false;
        return std::isfinite(out) && std::fabs(out) <= FLT_MAX;
    }

    // Takes only numbers the parser stored as integers, so 3 passes and 3.0 does not. An unsigned
    // value above the signed 64-bit maximum is refused before the cast could change it.
    static bool Integer(const json::value& v, int64_t lo, int64_t hi, int64_t& out) {
        if (v.is_int64()) out = v.get_int64();
        else if (v.is_uint64() && v.get_uint64() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            out = static_cast<int64_t>(v.get_uint64());
        else return false;
        return out >= lo && out <= hi;
    }

    // Accepts an array whose length lies between the two counts, both included. The output is
    // cleared only after the length check and may hold some of the numbers when an element fails.
    static bool Numbers(const json::value& v, size_t minCount, size_t maxCount, std::vector<double>& out) {
        const json::array* a = v.if_array();
        if (!a || a->size() < minCount || a->size() > maxCount) return false;
        out.clear();
        for (const json::value& e : *a) {
            double d;
            if (!Number(e, d)) return false;
            out.push_back(d);
        }
        return true;
    }

    // Adds the object and then, by recursion, its children, so a parent's index is always lower
    // than those of its descendants. Depth and count are checked before anything is added, which
    // bounds both the recursion and the list.
    bool ReadObject(const json::value& v, int32_t parent, int32_t depth) {
        // The object's own name is not known yet, so early refusals show a question mark under the
        // parent's path, such as "Canvas/?".
        const std::string at = parent >= 0 ? PathOf(parent) + "/?" : "?";
        if (depth > SceneDescription::MAX_DEPTH) return Fail(at, "objects nested too deep");
        if (m_file.objects.size() >= SceneDescription::MAX_OBJECTS) return Fail(at, "too many objects");
        const json::object* o = v.if_object();
        if (!o) return Fail(at, "an object must be a JSON object");
        const json::value* name = o->if_contains("name");
        if (!name || !name->is_string() || name->as_string().empty())
            return Fail(at, "\"name\" must be a non-empty text");
        ST_ObjectDesc d;
        d.name = std::string(name->as_string());
        d.parent = parent;
        // The code below goes through this index and keeps no reference, since adding children can
        // reallocate the object list.
        const int32_t index = static_cast<int32_t>(m_file.objects.size());
        m_file.objects.push_back(d);
        // Pushed in step with the object list, so that m_json[i] is the source of objects[i] in
        // the later passes.
        m_json.push_back(o);
        const std::string where = PathOf(index);
        for (const auto& kv : *o) {
            const std::string_view key = kv.key();
            const json::value& val = kv.value();
            std::vector<double> nums;
            // The name has been read above, the children follow below, and the components wait for
            // ReadTypes and ReadFields.
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "tag") {
                if (!val.is_string()) return Fail(where, "\"tag\" must be a text");
                m_file.objects[static_cast<size_t>(index)].tag = std::string(val.as_string());
            } else if (key == "active") {
                if (!val.is_bool()) return Fail(where, "\"active\" must be true or false");
                m_file.objects[static_cast<size_t>(index)].bActive = val.as_bool();
            } else if (key == "position" || key == "scale") {
                if (!Numbers(val, 2, 3, nums))
                    return Fail(where, "\"" + std::string(key) + "\" must be [x, y] or [x, y, z]");
                // A missing z leaves depth neutral: [2, 3] becomes (2, 3, 1) as a scale and (2, 3,
                // 0) as a position.
                Vec3 p{static_cast<float>(nums[0]), static_cast<float>(nums[1]),
                       nums.size() > 2 ? static_cast<float>(nums[2]) : (key == "scale" ? 1.0f : 0.0f)};
                if (key == "position") m_file.objects[static_cast<size_t>(index)].position = p;
                else m_file.objects[static_cast<size_t>(index)].scale = p;
            } else {
                return Fail(where, "unknown key \"" + std::string(key) + "\"");
            }
        }
        // Only the shape is checked here; ReadTypes and ReadFields rely on it when they take the
        // value as an array without asking again.
        if (const json::value* comps = o->if_contains("components"); comps && !comps->is_array())
            return Fail(where, "\"components\" must be a list");
        if (const json::value* children = o->if_contains("children")) {
            if (!children->is_array()) return Fail(where, "\"children\" must be a list");
            for (const json::value& c : children->as_array())
                if (!ReadObject(c, index, depth + 1)) return false;
        }
        return true;
    }

    // Adds one description per entry of the JSON list, in the same order. ReadFields depends on
    // this to pair the two lists by position, and on the check that each entry is an object.
    bool ReadTypes(size_t i) {
        const json::value* comps = m_json[i]->if_contains("components");
        if (!comps) return true;
        const std::string where = PathOf(static_cast<int32_t>(i));
        for (const json::value& c : comps->as_array()) {
            const json::object* co = c.if_object();
            if (!co) return Fail(where, "a component must be a JSON object");
            const json::value* type = co->if_contains("type");
            if (!type || !type->is_string()) return Fail(where, "a component needs a \"type\" text");
            const TypeInfo* info = TypeRegistry::Instance().Find(std::string_view(type->as_string()));
            // A type that is registered without a way to make it is refused as if it were unknown.
            if (!info || !info->make) return Fail(where, "unknown type \"" + std::string(type->as_string()) + "\"");
            ST_ComponentDesc d;
            d.type = info;
            m_file.objects[i].components.push_back(std::move(d));
        }
        return true;
    }

    // A path of names from the file's roots; first match at each level.
    int32_t Resolve(std::string_view path) const {
        // -1 stands for the level above the roots, so the first name is looked up among objects
        // without a parent and each later one among the children of the last match.
        int32_t at = -1;
        bool first = true;
        // The flag forces one round even for an empty path. That round looks for a root with an
        // empty name, which ReadObject does not allow, so the result is -1.
        while (first || !path.empty()) {
            first = false;
            const size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            int32_t next = -1;
            if (at < 0) {
                for (size_t i = 0; i < m_file.objects.size(); ++i)
                    if (m_file.objects[i].parent < 0 && m_file.objects[i].name == name) {
                        next = static_cast<int32_t>(i);
                        break;
                    }
            } else {
                for (int32_t c : m_children[static_cast<size_t>(at)])
                    if (m_file.objects[static_cast<size_t>(c)].name == name) {
                        next = c;
                        break;
                    }
            }
            // There is no going back to try another match: with two roots named "A" of which only
            // the second has a child "B", "A/B" is not found.
            if (next < 0) return -1;
            at = next;
        }
        return at;
    }

    // Compares the exact registered type, so a component of a derived class does not count as its
    // base. It gives full answers only once ReadTypes has run for all objects.
    bool HasType(int32_t object, std::type_index type) const {
        for (const ST_ComponentDesc& c : m_file.objects[static_cast<size_t>(object)].components)
            if (c.type->type == type) return true;
        return false;
    }

    // Null is a valid reference to nothing and succeeds with -1, whereas a path that leads nowhere
    // fails. After success, a negative index therefore always means null.
    bool ObjectRef(const json::value& v, int32_t& out, const std::string& where, const std::string& field) {
        if (v.is_null()) {
            out = -1;
            return true;
        }
        if (!v.is_string()) return Fail(where, field + " must be an object path or null");
        out = Resolve(std::string_view(v.as_string()));
        if (out < 0) return Fail(where, field + " reference \"" + std::string(v.as_string()) + "\" not found");
        return true;
    }

    // Checks from the outside in: the target object, the component type, that the target carries
    // it, then the method on that type. The method in turn decides what "arg" may be.
    bool ReadBinding(const json::value& v, ST_FieldValue::ST_BindingDesc& out, const std::string& where,
                     const std::string& field) {
        const json::object* o = v.if_object();
        if (!o) return Fail(where, field + " binding must be a JSON object");
        for (const auto& kv : *o)
            if (kv.key() != "target" && kv.key() != "component" && kv.key() != "method" && kv.key() != "arg")
                return Fail(where, field + " binding has unknown key \"" + std::string(kv.key()) + "\"");
        const json::value* target = o->if_contains("target");
        const json::value* comp = o->if_contains("component");
        const json::value* method = o->if_contains("method");
        if (!target || !target->is_string() || !comp || !comp->is_string() || !method || !method->is_string())
            return Fail(where, field + " binding needs \"target\", \"component\" and \"method\" texts");
        out.target = Resolve(std::string_view(target->as_string()));
        if (out.target < 0)
            return Fail(where, field + " binding target \"" + std::string(target->as_string()) + "\" not found");
        out.type = TypeRegistry::Instance().Find(std::string_view(comp->as_string()));
        if (!out.type) return Fail(where, field + " binding: unknown type \"" + std::string(comp->as_string()) + "\"");
        // The index is used unchecked in HasType, so the test for a missing target has to come
        // first.
        if (!HasType(out.target, out.type->type))
            return Fail(
                where, field + " binding target \"" + std::string(target->as_string()) + "\" has no " + out.type->name);
        out.method = out.type->Method(std::string_view(method->as_string()));
        if (!out.method)
            return Fail(where,
                        field + " binding: unknown method " + out.type->name + "." + std::string(method->as_string()));
        // This is null only when the key is absent. An explicit "arg": null counts as given, so a
        // method without an argument refuses it.
        const json::value* arg = o->if_contains("arg");
        const std::string m = field + " binding " + out.type->name + "." + out.method->name;
        out.arg.kind = out.method->arg;
        switch (out.method->arg) {
            case EN_ARG_KIND::None:
                if (arg) return Fail(where, m + " takes no argument");
                break;
            case EN_ARG_KIND::Int: {
                int64_t n;
                if (!arg || !Integer(*arg, INT32_MIN, INT32_MAX, n))
                    return Fail(where, m + " needs an integer argument");
                out.arg.nValue = static_cast<int32_t>(n);
                break;
            }
            case EN_ARG_KIND::Float: {
                double d;
                if (!arg || !Number(*arg, d)) return Fail(where, m + " needs a number argument");
                out.arg.fValue = static_cast<float>(d);
                break;
            }
            case EN_ARG_KIND::Text:
                // Without an argument the event's own text is passed (an input field's text).
                if (!arg) out.arg.kind = EN_ARG_KIND::None;
                else if (!arg->is_string()) return Fail(where, m + " needs a text argument");
                else out.arg.strValue = std::string(arg->as_string());
                break;
            // The key is required, but its value may be null, which passes no object.
            case EN_ARG_KIND::Object:
                if (!arg) return Fail(where, m + " needs an object path argument");
                if (!ObjectRef(*arg, out.argObject, where, m)) return false;
                break;
        }
        return true;
    }

    // Fills the part of the output that belongs to the field's kind. The list kinds append without
    // clearing, so the caller must pass a fresh value for each field.
    bool ReadValue(const FieldDef& f, const json::value& v, ST_FieldValue& out, const std::string& where,
                   const std::string& field) {
        int64_t n;
        switch (f.kind) {
            case EN_FIELD_KIND::Bool:
                if (!v.is_bool()) return Fail(where, field + " must be true or false");
                out.bValue = v.get_bool();
                return true;
            case EN_FIELD_KIND::Int:
                if (!Integer(v, INT32_MIN, INT32_MAX, n)) return Fail(where, field + " must be a 32-bit integer");
                out.nValue = n;
                return true;
            case EN_FIELD_KIND::UInt:
                if (!Integer(v, 0, UINT32_MAX, n)) return Fail(where, field + " must be an unsigned 32-bit integer");
                out.nValue = n;
                return true;
            case EN_FIELD_KIND::Float:
                if (!Number(v, out.fValue)) return Fail(where, field + " must be a number");
                return true;
            case EN_FIELD_KIND::Text:
                if (!v.is_string()) return Fail(where, field + " must be a text");
                out.strValue = std::string(v.get_string());
                return true;
            case EN_FIELD_KIND::Vec2:
                if (!Numbers(v, 2, 2, out.numbers)) return Fail(where, field + " must be [x, y]");
                return true;
            case EN_FIELD_KIND::Vec3:
                if (!Numbers(v, 3, 3, out.numbers)) return Fail(where, field + " must be [x, y, z]");
                return true;
            case EN_FIELD_KIND::Color:
                if (!Numbers(v, 3, 4, out.numbers)) return Fail(where, field + " must be [r, g, b] or [r, g, b, a]");
                return true;
            case EN_FIELD_KIND::Rect:
                if (!Numbers(v, 4, 4, out.numbers)) return Fail(where, field + " must be [x, y, width, height]");
                return true;
            case EN_FIELD_KIND::ObjectRef:
                return ObjectRef(v, out.object, where, field);
            case EN_FIELD_KIND::ComponentRef: {
                if (!ObjectRef(v, out.object, where, field)) return false;
                // Null is accepted whatever the type. Leaving here also keeps -1 from being used
                // as an index and null from being read as a string below.
                if (out.object < 0) return true;
                // Must precede the type check, whose message takes the name from this same lookup.
                if (!TypeRegistry::Instance().Find(f.refType))
                    return Fail(where, field + " refers to a type that is not registered");
                if (!HasType(out.object, f.refType))
                    return Fail(where, field + " reference \"" + std::string(v.as_string()) + "\" has no " +
                                           TypeRegistry::Instance().Find(f.refType)->name);
                return true;
            }
            case EN_FIELD_KIND::TextList: {
                const json::array* a = v.if_array();
                if (!a) return Fail(where, field + " must be a list of texts");
                for (const json::value& e : *a) {
                    if (!e.is_string()) return Fail(where, field + " must be a list of texts");
                    out.texts.emplace_back(e.get_string());
                }
                return true;
            }
            case EN_FIELD_KIND::IntList: {
                const json::array* a = v.if_array();
                if (!a) return Fail(where, field + " must be a list of integers");
                for (const json::value& e : *a) {
                    if (!Integer(e, INT32_MIN, INT32_MAX, n))
                        return Fail(where, field + " must be a list of 32-bit integers");
                    // A double holds any 32-bit integer exactly, so sharing the number list with
                    // the float kinds loses nothing.
                    out.numbers.push_back(static_cast<double>(n));
                }
                return true;
            }
            case EN_FIELD_KIND::FloatList:
                if (!Numbers(v, 0, std::numeric_limits<size_t>::max(), out.numbers))
                    return Fail(where, field + " must be a list of numbers");
                return true;
            // Rows are stored end to end with their lengths beside them: [[1, 2], [], [3]] gives
            // the numbers 1, 2, 3 and the row sizes 2, 0, 1.
            case EN_FIELD_KIND::FloatRows: {
                const json::array* a = v.if_array();
                if (!a) return Fail(where, field + " must be a list of number lists");
                std::vector<double> row;
                for (const json::value& e : *a) {
                    if (!Numbers(e, 0, UINT32_MAX, row)) return Fail(where, field + " must be a list of number lists");
                    out.numbers.insert(out.numbers.end(), row.begin(), row.end());
                    out.rowSizes.push_back(static_cast<uint32_t>(row.size()));
                }
                return true;
            }
            // A null entry keeps its place in the list as -1, so the positions match those in the
            // file.
            case EN_FIELD_KIND::ObjectRefList: {
                const json::array* a = v.if_array();
                if (!a) return Fail(where, field + " must be a list of object paths");
                for (const json::value& e : *a) {
                    int32_t idx;
                    if (!ObjectRef(e, idx, where, field)) return false;
                    out.objects.push_back(idx);
                }
                return true;
            }
            case EN_FIELD_KIND::ComponentRefList: {
                const json::array* a = v.if_array();
                if (!a) return Fail(where, field + " must be a list of object paths");
                // Looked up once before the loop, so an unregistered type is refused even when the
                // list is empty, unlike a single reference set to null.
                const TypeInfo* target = TypeRegistry::Instance().Find(f.refType);
                if (!target) return Fail(where, field + " refers to a type that is not registered");
                for (const json::value& e : *a) {
                    int32_t idx;
                    if (!ObjectRef(e, idx, where, field)) return false;
                    if (idx >= 0 && !HasType(idx, f.refType))
                        return Fail(where,
                                    field + " reference \"" + std::string(e.as_string()) + "\" has no " + target->name);
                    out.objects.push_back(idx);
                }
                return true;
            }
            case EN_FIELD_KIND::Bindings: {
                const json::array* a = v.if_array();
                if (!a) return Fail(where, field + " must be a list of bindings");
                for (const json::value& e : *a) {
                    ST_FieldValue::ST_BindingDesc b;
                    if (!ReadBinding(e, b, where, field)) return false;
                    out.bindings.push_back(std::move(b));
                }
                return true;
            }
        }
        // Each case above returns, so only a kind without a case of its own arrives here.
        return Fail(where, field + " has a kind this reader does not know");
    }

    // Values go into the descriptions made by ReadTypes. Only keys present in the file are
    // recorded, in the order they stand there.
    bool ReadFields(size_t i) {
        const json::value* comps = m_json[i]->if_contains("components");
        if (!comps) return true;
        const std::string where = PathOf(static_cast<int32_t>(i));
        size_t k = 0;
        for (const json::value& c : comps->as_array()) {
            // The k-th JSON entry belongs to the k-th description, because ReadTypes added one for
            // each entry or failed.
            ST_ComponentDesc& d = m_file.objects[i].components[k++];
            for (const auto& kv : c.as_object()) {
                if (kv.key() == "type") continue;
                const std::string field = d.type->name + "." + std::string(kv.key());
                const FieldDef* f = d.type->Field(std::string_view(kv.key()));
                if (!f) return Fail(where, "unknown field " + field);
                ST_ComponentDesc::ST_FieldSet set;
                // Points to the registry's own definition, as the description's type does, so the
                // finished scene depends on the registry staying in place.
                set.field = f;
                if (!ReadValue(*f, kv.value(), set.value, where, field)) return false;
                d.fields.push_back(std::move(set));
            }
        }
        return true;
    }

    SceneFile m_file;
    std::vector<const json::object*> m_json;
    // For each object, the indices of its direct children. It is empty until Read has gone through
    // all objects, so Resolve must not be called earlier.
    std::vector<std::vector<int32_t>> m_children;
    Refusal m_error;
};

// Joins file, place and problem into one line, for example: Main.json Canvas/Panel: "children"
// must be a list. The same text goes to the log and, if the caller passed a string, into it; the
// move comes last because the log still needs the text.
void Refuse(std::string_view fileName, const Refusal& r, std::string* out) {
    std::string text(fileName);
    if (!r.where.empty()) text.append(" ").append(r.where);
    text.append(": ").append(r.what);
    Log::Line("Loi Scene ", text);
    if (out) *out = std::move(text);
}

}  // namespace

// Returns null on any refusal; the reason is logged even when the caller passes no string for it.
std::shared_ptr<const SceneFile> SceneDescription::Parse(std::string_view fileName, std::string_view text,
                                                         std::string* refusal) {
    if (text.size() > MAX_FILE_BYTES) {
        Refuse(fileName, {"", "the file is too large"}, refusal);
        return nullptr;
    }
    json::parse_options options;
    // Each object level uses two JSON levels, the object and its "children" list, so an object at
    // depth 3 sits at JSON level 7. Four per level plus 16 leaves room for component values and
    // lets the Reader report objects nested too deep in its own words.
    options.max_depth = 4 * MAX_DEPTH + 16;
    boost::system::error_code ec;
    json::value root = json::parse(json::string_view(text.data(), text.size()), ec, json::storage_ptr(), options);
    if (ec) {
        Refuse(fileName, {"", "not JSON (" + ec.message() + ")"}, refusal);
        return nullptr;
    }
    // The reader points into root, which is declared first and so outlives it.
    Reader reader(fileName);
    if (!reader.Read(root)) {
        Refuse(fileName, reader.Error(), refusal);
        return nullptr;
    }
    // The file is moved out of the reader, which is finished with, and is shared as const from
    // here on.
    return std::make_shared<const SceneFile>(std::move(reader.File()));
}

// Views the bytes as text without copying them; no terminating zero is needed. The scene keeps its
// own copies of names and texts, so the buffer may go once the call returns.
std::shared_ptr<const SceneFile> SceneDescription::Parse(std::string_view fileName, std::span<const uint8_t> bytes,
                                                         std::string* refusal) {
    return Parse(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), refusal);
}

std::shared_ptr<const SceneFile> SceneDescription::ReadFile(const std::filesystem::path& path, std::string* refusal) {
    // Messages and the scene's own name use the file name alone: "content/Main.json" becomes
    // "Main.json".
    const std::string name = path.filename().string();
    std::error_code ec;
    // Asking for the size first gives a missing file and an oversized one different reasons, and
    // spares reading the latter.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Refuse(name, {"", "cannot read " + path.string() + " (" + ec.message() + ")"}, refusal);
        return nullptr;
    }
    if (size > MAX_FILE_BYTES) {
        Refuse(name, {"", "the file is too large"}, refusal);
        return nullptr;
    }
    // Read to the size checked above at most, so a file that grows meanwhile is refused.
    const std::optional<std::string> text = Files::ReadAllText(path.string(), MAX_FILE_BYTES);
    if (!text) {
        Refuse(name, {"", "cannot read " + path.string()}, refusal);
        return nullptr;
    }
    return Parse(name, *text, refusal);
}

}  // namespace platform
