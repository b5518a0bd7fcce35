#include "platform/json/JsonDocument.h"

#include <boost/json.hpp>

namespace platform::json {

struct JsonDocument::Impl {
    // One arena per document: a table's thousands of small values are freed together.
    boost::json::monotonic_resource memory;
    // Lives in the arena too: a value of another storage would deep-copy the parsed tree.
    boost::json::value root;
    Impl() : root(boost::json::storage_ptr(&memory)) {}
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;

bool JsonDocument::Parse(std::string_view text, std::string& error) {
    m_pImpl = std::make_unique<Impl>();
    boost::json::parse_options options;
    options.allow_invalid_utf8 = true;
    options.max_depth = 64;
    boost::system::error_code ec;
    m_pImpl->root =
        boost::json::parse(boost::json::string_view(text.data(), text.size()), ec, &m_pImpl->memory, options);
    if (ec) {
        error = ec.message();
        m_pImpl->root = nullptr;
        return false;
    }
    return true;
}

JsonNode JsonDocument::Root() const {
    if (!m_pImpl) return {};
    return JsonNode::FromOpaque(&m_pImpl->root);
}

}  // namespace platform::json
