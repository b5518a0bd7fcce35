#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace demo {

// The 27 game tables of the demo, made from the game's own row records and written with the
// writer whose field lists the client reads them by, so a table can only say what the client
// understands. Texts for the player are TCVN3. Each table goes into one of a few movable text
// bundles.
class DemoTables {
public:
    DemoTables() = delete;

    struct ST_Table {
        std::string_view strAssetPath;  // as the catalogue names it
        std::string_view strBundle;  // the bundle that holds it
        std::string strJson;
        // The rows its root array holds (for the sprite-layer tables, the sexes; for the
        // special-equipment table, the layers).
        size_t uRows = 0;
    };

    // In the loader's order.
    static std::vector<ST_Table> Tables();
    // The text bundles, each holding at least one table.
    static std::vector<std::string_view> Bundles();
};

}  // namespace demo
