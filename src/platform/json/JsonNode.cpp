/*
 * Reads one parsed value by casting the opaque pointer back to a Boost.JSON value. The kind tests
 * reject an absent handle first, and the lookups and readers check the kind before touching the
 * value, so a mismatch gives an absent node, zero, an empty text or false. Nodes and texts handed
 * out point into the document's tree rather than owning a copy.
 */
#include "platform/json/JsonNode.h"

#include <boost/json.hpp>
#include <cmath>
#include <limits>

namespace platform::json {

namespace {
const boost::json::value* V(const void* p) { return static_cast<const boost::json::value*>(p); }
}  // namespace

bool JsonNode::IsNull() const { return m_pValue && V(m_pValue)->is_null(); }
bool JsonNode::IsObject() const { return m_pValue && V(m_pValue)->is_object(); }
bool JsonNode::IsArray() const { return m_pValue && V(m_pValue)->is_array(); }
bool JsonNode::IsString() const { return m_pValue && V(m_pValue)->is_string(); }
bool JsonNode::IsNumber() const { return m_pValue && V(m_pValue)->is_number(); }
bool JsonNode::IsBool() const { return m_pValue && V(m_pValue)->is_bool(); }

JsonNode JsonNode::Find(std::string_view key) const {
    if (!IsObject()) return {};
    const auto& obj = V(m_pValue)->get_object();
    auto it = obj.find(boost::json::string_view(key.data(), key.size()));
    if (it == obj.end()) return {};
    return JsonNode(&it->value());
}

JsonNode JsonNode::FindAt(std::string_view key, size_t& cursor) const {
    if (!IsObject()) return {};
    const auto& obj = V(m_pValue)->get_object();
    // With members a, b, c, asking for a matches at 0 and moves the cursor to 1. Asking for c then
    // misses b, searches, and leaves the cursor at 3.
    if (cursor < obj.size()) {
        const auto& member = *(obj.begin() + static_cast<std::ptrdiff_t>(cursor));
        if (std::string_view(member.key().data(), member.key().size()) == key) {
            ++cursor;
            return JsonNode(&member.value());
        }
    }
    auto it = obj.find(boost::json::string_view(key.data(), key.size()));
    // A missing key leaves the cursor alone, so the next field is still tried at the same member.
    if (it == obj.end()) return {};
    cursor = static_cast<size_t>(it - obj.begin()) + 1;
    return JsonNode(&it->value());
}

size_t JsonNode::Size() const { return IsArray() ? V(m_pValue)->get_array().size() : 0; }

JsonNode JsonNode::At(size_t index) const {
    if (!IsArray()) return {};
    const auto& arr = V(m_pValue)->get_array();
    if (index >= arr.size()) return {};
    return JsonNode(&arr[index]);
}

bool JsonNode::GetInt64(int64_t& out) const {
    if (!m_pValue) return false;
    const auto& v = *V(m_pValue);
    if (v.is_int64()) {
        out = v.get_int64();
        return true;
    }
    if (v.is_uint64()) {
        if (v.get_uint64() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(v.get_uint64());
        return true;
    }
    if (v.is_double()) {
        // Written as 3.0 or 1e3 by some exporters; only a whole number inside int64 counts.
        double d = v.get_double();
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        // Both bounds are 2^63 in size: the negative one is the smallest int64 and passes, the
        // positive one is one past the largest and fails. The cast below would be undefined
        // outside them.
        if (d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool JsonNode::GetDouble(double& out) const {
    if (!m_pValue || !V(m_pValue)->is_number()) return false;
    // Integers are converted too, and those beyond 2^53 may be rounded.
    out = V(m_pValue)->to_number<double>();
    return true;
}

bool JsonNode::GetBool(bool& out) const {
    if (!IsBool()) return false;
    out = V(m_pValue)->get_bool();
    return true;
}

std::string_view JsonNode::GetString() const {
    if (!IsString()) return {};
    const auto& s = V(m_pValue)->get_string();
    // The length is passed along because the text may hold zero bytes.
    return std::string_view(s.data(), s.size());
}

}  // namespace platform::json
