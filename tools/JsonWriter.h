// A small writer of indented JSON text (UTF-8).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    // An array of scalars may stand on one line.
    void BeginArray(bool oneLine = false);
    void EndArray();
    // The name of the next member of the object being written.
    void Key(std::string_view name);

    void String(std::u16string_view text);
    void Number(double v);  // null for infinities and NaN
    void Integer(std::int64_t v);
    void Bool(bool v);

    const std::string& Text() const { return out_; }

private:
    void BeforeValue();
    void NewLine();

    std::string out_;
    std::vector<bool> hasMembers_;  // per open container
    std::vector<bool> oneLine_;     // per open container
    bool afterKey_ = false;
};

// `text` as a JSON string literal with its quotes; lone surrogates become
// U+FFFD.
std::string JsonString(std::u16string_view text);
