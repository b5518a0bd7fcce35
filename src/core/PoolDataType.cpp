#include "core/PoolDataType.h"

namespace {

// Stands in until the interface toolkit supplies real measurement: labels then size to
// nothing rather than a missing generator bringing the game down.
class EmptyTextGenerator final : public TextGenerator {
public:
    float GetPreferredWidth(std::string_view, const ST_TextGenerationSettings&) override { return 0.0f; }
    float GetPreferredHeight(std::string_view, const ST_TextGenerationSettings&) override { return 0.0f; }
};

struct ResetRecord {
    template <class T> void operator()(T& record) { record = T{}; }
};

}  // namespace

void PoolDataType::Create(std::unique_ptr<TextGenerator> tgTextGenerator) {
    m_strString.clear();
    m_tgTextGenerator = tgTextGenerator ? std::move(tgTextGenerator) : std::make_unique<EmptyTextGenerator>();
    m_byReadDataNetWorkClient.assign(MAX_SIZE_PACKET * MAX_NUM_PACKET, 0);
    m_byWriteDataNetWorkClient.assign(MAX_SIZE_PACKET, 0);
    ResetRecord reset;
    Records(reset);
}
