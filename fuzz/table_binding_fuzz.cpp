// Feeds arbitrary bytes as a table text through the catalogue's step parsers (all 27 root
// records, the nested ones included) and the equipment sheet record.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/GameTableCatalogue.h"
#include "data/GameTableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the table, so every record's binding gets its share of inputs.
    const auto steps = GameTableCatalogue::Steps();
    const auto& step = steps[data[0] % steps.size()];
    std::span<const uint8_t> text(data + 1, size - 1);
    GameTables tables;
    ST_GameTableLoaderRows rows;
    std::string error;
    (void)step.pfnParse(text, tables, rows, error);
    MainDataDef::ST_NpcResSpecialEquipTextureData sheet;
    (void)GameTableParser::Parse(text, sheet, error);
    return 0;
}
