#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/json/JsonNode.h"

namespace platform::json {

// One parsed JSON text. Texts are taken as 8-bit bytes: invalid UTF-8 is accepted and kept
// byte for byte, because the game tables carry TCVN3 and GBK bytes in their strings.
// Parsing replaces what the document held before; its memory lives until the next Parse or
// the document's end.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // False with a short reason in `error` when the text is no single JSON value.
    bool Parse(std::string_view text, std::string& error);
    JsonNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

}  // namespace platform::json
