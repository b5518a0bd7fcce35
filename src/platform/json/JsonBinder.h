#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonNode.h"

namespace platform::json {

// Fills records from parsed JSON by field name. A record describes itself once:
//
//     template <class V> void Fields(V& v) { v("nId", nId); v("strName", strName); }
//
// and that one list drives the binding. Absent keys (and null) keep the field's zero or
// empty value, keys naming no field are ignored. A value of the wrong kind, or an integer
// outside its field's range, fails the whole bind: a table never loads half-right or wrapped.
// Texts keep their bytes as they are and end at a zero byte, as 8-bit texts do everywhere
// else in the game.
class JsonBinder {
public:
    // `error` names the failing field's path, e.g. "aStMemberMapData[3].nId: out of range".
    // Parses a whole JSON text whose root is an object into a record; `out` changes only on
    // success, so a rejected text leaves what was there.
    template <class T> static bool ReadObject(std::string_view text, T& out, std::string& error) {
        JsonDocument document;
        if (!document.Parse(text, error)) return false;
        if (!document.Root().IsObject()) {
            error = "root: not an object";
            return false;
        }
        T parsed;
        if (!Bind(document.Root(), parsed, error)) return false;
        out = std::move(parsed);
        return true;
    }

    template <class T> static bool Bind(JsonNode node, T& out, std::string& error) {
        error.clear();
        if (!Read(node, out, error)) {
            if (!error.empty() && error.front() == '.') error.erase(0, 1);
            return false;
        }
        return true;
    }

private:
    struct FieldReader {
        JsonNode object;
        bool ok = true;
        std::string* error = nullptr;
        size_t cursor = 0;

        template <class F> void operator()(std::string_view key, F& field) {
            if (!ok) return;
            JsonNode child = object.FindAt(key, cursor);
            if (!child.IsPresent() || child.IsNull()) return;
            if (!Read(child, field, *error)) {
                ok = false;
                error->insert(0, key);
                error->insert(0, 1, '.');
            }
        }
    };

    template <class T> static constexpr bool IsRecord = requires(T& t, FieldReader& r) { t.Fields(r); };

    static bool Fail(std::string& error, std::string_view why) {
        error.assign(": ");
        error.append(why);
        return false;
    }

    static bool NotInteger(JsonNode n, std::string& error) {
        double d = 0;
        const bool whole = n.GetDouble(d) && std::isfinite(d) && d == std::trunc(d);
        return Fail(error, whole ? "out of range" : "not an integer");
    }

    static bool Read(JsonNode n, int32_t& out, std::string& error) {
        int64_t v = 0;
        if (!n.GetInt64(v)) return NotInteger(n, error);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return Fail(error, "out of range");
        out = static_cast<int32_t>(v);
        return true;
    }

    static bool Read(JsonNode n, uint32_t& out, std::string& error) {
        int64_t v = 0;
        if (!n.GetInt64(v)) return NotInteger(n, error);
        if (v < 0 || v > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) return Fail(error, "out of range");
        out = static_cast<uint32_t>(v);
        return true;
    }

    static bool Read(JsonNode n, float& out, std::string& error) {
        double d = 0;
        if (!n.GetDouble(d)) return Fail(error, "not a number");
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
            return Fail(error, "out of range");
        out = static_cast<float>(d);
        return true;
    }

    static bool Read(JsonNode n, std::string& out, std::string& error) {
        if (!n.IsString()) return Fail(error, "not a text");
        std::string_view s = n.GetString();
        const void* zero = s.empty() ? nullptr : std::memchr(s.data(), 0, s.size());
        if (zero) s = s.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - s.data()));
        out.assign(s.data(), s.size());
        return true;
    }

    template <class E> static bool Read(JsonNode n, std::vector<E>& out, std::string& error) {
        if (!n.IsArray()) return Fail(error, "not an array");
        const size_t count = n.Size();
        out.clear();
        out.resize(count);
        for (size_t i = 0; i < count; ++i) {
            if (!Read(n.At(i), out[i], error)) {
                error.insert(0, "[" + std::to_string(i) + "]");
                out.clear();
                return false;
            }
        }
        return true;
    }

    template <class T>
    requires IsRecord<T>
    static bool Read(JsonNode n, T& out, std::string& error) {
        if (!n.IsObject()) return Fail(error, "not an object");
        FieldReader reader{n, true, &error, 0};
        out.Fields(reader);
        return reader.ok;
    }
};

}  // namespace platform::json
