// fuzzdict tables <dictionary file>
// fuzzdict update <dictionary file>
// fuzzdict scene <dictionary file>
// fuzzdict seeds <tables folder> <update folder>
//
// Writes the libFuzzer dictionaries of the JSON readers from the descriptions the game reads
// by, so the fuzzers learn every key and nobody types a key list that could drift from them:
// "tables" from the field lists of the 27 game tables and of the equipment frame sheets,
// "update" from those of the update info file and the bundle info file, "scene" from every
// component type registered (the game's too) with its fields and bindable methods. "seeds"
// writes small valid texts of every table (one or two rows, every key, values of each kind)
// and of the two update files into the given folders; the committed seed corpora were made
// with it.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/GameTypes.h"
#include "data/GameTableCatalogue.h"
#include "data/GameTables.h"
#include "data/MainDataDef.h"
#include "platform/TypeRegistry.h"

namespace {

using MDD = MainDataDef;

template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};

struct KeyCollector {
    std::set<std::string>* keys;
    template <class F> void operator()(std::string_view key, F& field) {
        keys->emplace(key);
        Visit(field);
    }
    template <class F> void Visit(F& field) {
        if constexpr (IsVector<F>::value) {
            typename F::value_type element{};
            Visit(element);
        } else if constexpr (requires { field.Fields(*this); }) {
            field.Fields(*this);
        }
    }
};

template <class Root> void CollectOne(KeyCollector& collector) {
    Root root{};
    root.Fields(collector);
}

template <class... Roots> void CollectKeys(std::set<std::string>& keys) {
    KeyCollector collector{&keys};
    (CollectOne<Roots>(collector), ...);
}

std::string Escaped(std::string_view text) {
    std::string out;
    char hex[8];
    for (const char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (c == '"' || c == '\\' || byte < 0x20 || byte >= 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(byte));
            out += hex;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool WriteDictionary(const char* file, const std::set<std::string>& keys, const std::set<std::string>& values = {}) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "# Made by fuzzdict from the game's own descriptions; not edited by hand.\n";
    for (const std::string& key : keys) out << "key_" << key << "=\"" << Escaped("\"" + key + "\":") << "\"\n";
    for (const std::string& value : values) out << "value_" << value << "=\"" << Escaped("\"" + value + "\"") << "\"\n";
    // The JSON around the keys, and the values at the edges of the 32-bit fields.
    for (const char* token :
         {"{",          "}",          "[",          "]",       "[]",      "{}",          ",",
          "null",       "true",       "-1",         "0.5",     "1e39",    "-2147483648", "2147483647",
          "2147483648", "4294967295", "4294967296", "\\u00e9", "\\u0000", "\\\""})
        out << "token=\"" << Escaped(token) << "\"\n";
    out.close();
    return static_cast<bool>(out);
}

// Values for the sample rows: small numbers that differ from field to field, TCVN3 bytes in
// the texts, and the file names the special-equipment seeds ask the resource folder for.
class SampleFiller {
public:
    template <class F> void operator()(std::string_view key, F& field) { Fill(key, field); }

private:
    void Fill(std::string_view, int32_t& v) { v = 1 + static_cast<int32_t>(m_n++ % 5); }
    void Fill(std::string_view, uint32_t& v) { v = 1 + m_n++ % 5; }
    void Fill(std::string_view, float& v) { v = 0.5f * static_cast<float>(1 + m_n++ % 3); }
    void Fill(std::string_view key, std::string& v) {
        if (key == "strManFile" || key == "strWomanFile") {
            static constexpr const char* kFiles[] = {"equip0", "equip1", "sub/equip2", "missing", "../equip0", ""};
            v = kFiles[m_nFile++ % std::size(kFiles)];
            return;
        }
        // A bundle name or a path must stay a plain name; other texts carry TCVN3 bytes.
        if (key == "strName" || key == "strVersion") v = "a" + std::to_string(m_n++ % 5);
        else v = "T\xb5i " + std::to_string(m_n++ % 5);
    }
    void Fill(std::string_view, std::vector<int32_t>& v) { v = {1, 2}; }
    void Fill(std::string_view, std::vector<std::string>& v) { v = {"assets/a.json", "assets/b.json"}; }
    template <class E> void Fill(std::string_view key, std::vector<E>& v) {
        v.resize(2);
        for (E& e : v) Fill(key, e);
    }
    template <class R>
    requires requires(R& r, SampleFiller& f) { r.Fields(f); }
    void Fill(std::string_view, R& record) { record.Fields(*this); }

    uint32_t m_n = 0;
    uint32_t m_nFile = 0;
};

class SampleWriter {
public:
    template <class T> static std::string Write(T& record) {
        std::string out;
        Value(out, record);
        return out;
    }

private:
    struct Fields {
        std::string* out;
        bool first = true;
        template <class F> void operator()(std::string_view key, F& field) {
            if (!first) out->push_back(',');
            first = false;
            Text(*out, key);
            out->push_back(':');
            Value(*out, field);
        }
    };
    static void Text(std::string& out, std::string_view text) {
        out.push_back('"');
        out.append(text);
        out.push_back('"');
    }
    template <class N>
    requires std::is_arithmetic_v<N>
    static void Value(std::string& out, N number) {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
        out.append(buffer, end);
    }
    static void Value(std::string& out, const std::string& text) { Text(out, text); }
    template <class E> static void Value(std::string& out, std::vector<E>& values) {
        out.push_back('[');
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) out.push_back(',');
            Value(out, values[i]);
        }
        out.push_back(']');
    }
    template <class R>
    requires requires(R& r, Fields& f) { r.Fields(f); }
    static void Value(std::string& out, R& record) {
        out.push_back('{');
        Fields fields{&out};
        record.Fields(fields);
        out.push_back('}');
    }
};

template <class Root> std::string Sample() {
    Root root{};
    SampleFiller filler;
    root.Fields(filler);
    return SampleWriter::Write(root);
}

// The root record of each table step, in step order.
using SampleFn = std::string (*)();
constexpr SampleFn kTableSamples[GameTableCatalogue::TABLE_COUNT] = {
    &Sample<MDD::ST_NpcNormalSettingsData>,
    &Sample<MDD::ST_NpcResActionData>,
    &Sample<MDD::ST_NpcResLayerData>,
    &Sample<MDD::ST_ItemTownPortalData>,
    &Sample<MDD::ST_ItemQuestData>,
    &Sample<MDD::ST_ItemMedicineData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemEquipmentData>,
    &Sample<MDD::ST_ItemMagicAttribData>,
    &Sample<MDD::ST_MagicDescData>,
    &Sample<MDD::ST_SkillData>,
    &Sample<MDD::ST_MissleData>,
    &Sample<MDD::ST_MapData>,
    &Sample<MDD::ST_StateMagic>,
    &Sample<MDD::ST_MainPlayerLevelExpData>,
    &Sample<MDD::ST_MainPlayerLevelAddData>,
    &Sample<MDD::ST_NpcResSpecialEquipData>,
    &Sample<MDD::ST_ObjDropData>,
};

using TableRoots =
    std::tuple<MDD::ST_NpcNormalSettingsData, MDD::ST_NpcResActionData, MDD::ST_NpcResLayerData,
               MDD::ST_ItemTownPortalData, MDD::ST_ItemQuestData, MDD::ST_ItemMedicineData, MDD::ST_ItemEquipmentData,
               MDD::ST_ItemMagicAttribData, MDD::ST_MagicDescData, MDD::ST_SkillData, MDD::ST_MissleData,
               MDD::ST_MapData, MDD::ST_StateMagic, MDD::ST_MainPlayerLevelExpData, MDD::ST_MainPlayerLevelAddData,
               MDD::ST_NpcResSpecialEquipData, MDD::ST_ObjDropData, MDD::ST_NpcResSpecialEquipTextureData>;

template <class... Roots> void CollectTuple(std::tuple<Roots...>*, std::set<std::string>& keys) {
    CollectKeys<Roots...>(keys);
}

bool WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// Each table seed is the step's byte and its text; the text must load at its own step, or
// the list above has gone out of step with the catalogue.
bool WriteTableSeeds(const std::filesystem::path& folder) {
    for (const GameTableCatalogue::ST_Step& step : GameTableCatalogue::Steps()) {
        const std::string text = kTableSamples[step.nStep - 1]();
        GameTables tables;
        ST_GameTableLoaderRows rows;
        std::string error;
        if (!step.pfnParse({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, tables, rows, error)) {
            std::fprintf(stderr, "fuzzdict: step %d does not load its own seed: %s\n", step.nStep, error.c_str());
            return false;
        }
        char name[64];
        std::snprintf(name, sizeof name, "step%02d_%.*s", step.nStep, static_cast<int>(step.strTasName.size()),
                      step.strTasName.data());
        std::string seed(1, static_cast<char>(step.nStep - 1));
        seed += text;
        if (!WriteFile(folder / name, seed)) return false;
    }
    return true;
}

// The update info, then a zero byte and the bundle info file of its first bundle, once
// current and once stale.
bool WriteUpdateSeeds(const std::filesystem::path& folder) {
    MDD::ST_InfoUpdateGameData info{};
    SampleFiller filler;
    info.Fields(filler);
    const MDD::ST_InfoUpdateGameDataAB& first =
        info.stInfoUpdateGameDataStatic.stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPNRSpecial.front();
    for (const int32_t delta : {0, -1}) {
        MDD::ST_GameDataFileInfoSaveAB saved{};
        saved.nVersion = first.nVersion + delta;
        saved.aStrPathAsset = {"assets/" + first.strName + ".json"};
        std::string seed = SampleWriter::Write(info);
        seed.push_back('\0');
        seed += SampleWriter::Write(saved);
        if (!WriteFile(folder / (delta == 0 ? "current" : "stale"), seed)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc >= 2 ? argv[1] : "";
    std::set<std::string> keys;
    if (mode == "tables" && argc == 3) {
        CollectTuple(static_cast<TableRoots*>(nullptr), keys);
        return WriteDictionary(argv[2], keys) ? 0 : 1;
    }
    if (mode == "update" && argc == 3) {
        CollectKeys<MDD::ST_InfoUpdateGameData, MDD::ST_GameDataFileInfoSaveAB>(keys);
        return WriteDictionary(argv[2], keys) ? 0 : 1;
    }
    if (mode == "scene" && argc == 3) {
        // The keys of the format itself, then every type's name (a value of "type"), fields
        // (keys of a component) and methods (values of "method").
        keys = {"objects",  "name", "tag",    "active",    "position", "scale", "components",
                "children", "type", "target", "component", "method",   "arg"};
        std::set<std::string> values;
        RegisterGameTypes(platform::TypeRegistry::Instance());
        for (const platform::TypeInfo* type : platform::TypeRegistry::Instance().Types()) {
            values.insert(type->name);
            for (const platform::FieldDef& field : type->fields) keys.insert(field.name);
            for (const platform::MethodDef& method : type->methods) values.insert(method.name);
        }
        return WriteDictionary(argv[2], keys, values) ? 0 : 1;
    }
    if (mode == "seeds" && argc == 4) return WriteTableSeeds(argv[2]) && WriteUpdateSeeds(argv[3]) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: fuzzdict tables|update|scene <dictionary file>\n       fuzzdict seeds <tables folder> <update "
                 "folder>\n");
    return 2;
}
