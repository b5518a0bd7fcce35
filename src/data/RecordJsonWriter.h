#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes a record as one compact JSON object from the same field list that reads it, so a
// file the client writes is always one it reads back: keys in field-list order, no spaces.
// Texts are 8-bit: their bytes are written as they are, only quotes, backslashes and control
// bytes escaped, which the reader takes back byte for byte.
class RecordJsonWriter {
public:
    RecordJsonWriter() = delete;

    template <class T> static std::string Write(const T& record) {
        std::string out;
        // The field list only reads through the visitor; it is not const-qualified because
        // the binder fills records through the same list.
        WriteValue(out, const_cast<T&>(record));
        return out;
    }

    static void AppendText(std::string& out, std::string_view text);

private:
    struct FieldWriter {
        std::string* out;
        bool first = true;
        template <class F> void operator()(std::string_view key, F& field) {
            if (!first) out->push_back(',');
            first = false;
            AppendText(*out, key);
            out->push_back(':');
            WriteValue(*out, field);
        }
    };

    static void WriteValue(std::string& out, int32_t value) { out += std::to_string(value); }
    static void WriteValue(std::string& out, uint32_t value) { out += std::to_string(value); }
    static void WriteValue(std::string& out, const std::string& value) { AppendText(out, value); }
    // The shortest text that reads back as the same float.
    static void WriteValue(std::string& out, float value);

    template <class E> static void WriteValue(std::string& out, std::vector<E>& values) {
        out.push_back('[');
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) out.push_back(',');
            WriteValue(out, values[i]);
        }
        out.push_back(']');
    }

    template <class T>
    requires requires(T& t, FieldWriter& w) { t.Fields(w); }
    static void WriteValue(std::string& out, T& record) {
        out.push_back('{');
        FieldWriter writer{&out};
        record.Fields(writer);
        out.push_back('}');
    }
};
