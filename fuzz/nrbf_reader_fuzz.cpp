// Feeds arbitrary bytes to the NRBF reader and to the remembered-login record decoder: they
// must refuse or accept without a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/RememberedLogin.h"
#include "platform/security/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    auto members = platform::security::NrbfReader::ReadStringObject(bytes, RememberedLogin::LOGIN_CLASS_NAME);
    if (members) {
        for (const auto& m : *members) (void)m.strValue.size();
    }
    (void)platform::security::NrbfReader::ReadStringObject(bytes, "C");
    (void)RememberedLogin::DecodeRecord(bytes);
    return 0;
}
