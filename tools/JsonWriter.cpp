/*
 * Builds indented JSON text piece by piece in one string. Two stacks run in step, with an entry
 * for each open object or array: whether it has a member yet, and whether it stays on one line.
 * Every value and key passes through BeforeValue, which places commas and line breaks from the top
 * entries. In an object the caller must write a key before each value, and each Begin needs its
 * matching End.
 */
#include "tools/JsonWriter.h"

#include "util/TextFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string JsonString(std::u16string_view text)
{
    std::string out = "\"";
    // The bytes of non-ASCII characters are 0x80 or above and pass through unchanged; the unsigned
    // copy keeps them from comparing as below 0x20.
    for (const char c : ramus::EncodeUtf8(text)) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

void JsonWriter::NewLine()
{
    out_ += '\n';
    out_.append(hasMembers_.size() * 2, ' ');
}

void JsonWriter::BeforeValue()
{
    // The key has already placed the comma and line break, so its value follows on the same line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMembers_.empty()) {
        if (hasMembers_.back()) out_ += oneLine_.back() ? ", " : ",";
        hasMembers_.back() = true;
        if (!oneLine_.back()) NewLine();
    }
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    out_ += '{';
    hasMembers_.push_back(false);
    oneLine_.push_back(false);
}

void JsonWriter::EndObject()
{
    const bool any = hasMembers_.back();
    // Popping before NewLine sets the closing brace at the parent's indent; an empty object stays
    // "{}".
    hasMembers_.pop_back();
    oneLine_.pop_back();
    if (any) NewLine();
    out_ += '}';
    // Closing the outermost object ends the text with a line feed.
    if (hasMembers_.empty()) out_ += '\n';
}

void JsonWriter::BeginArray(bool oneLine)
{
    BeforeValue();
    out_ += '[';
    hasMembers_.push_back(false);
    oneLine_.push_back(oneLine);
}

void JsonWriter::EndArray()
{
    const bool any = hasMembers_.back() && !oneLine_.back();
    hasMembers_.pop_back();
    oneLine_.pop_back();
    if (any) NewLine();
    out_ += ']';
}

void JsonWriter::Key(std::string_view name)
{
    BeforeValue();
    // The name is widened char by char, so it must be ASCII.
    out_ += JsonString(std::u16string(name.begin(), name.end())) + ": ";
    afterKey_ = true;
}

void JsonWriter::String(std::u16string_view text)
{
    BeforeValue();
    out_ += JsonString(text);
}

void JsonWriter::Number(double v)
{
    BeforeValue();
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(v)) {
        out_ += "null";
        return;
    }
    char buf[32];
    // Gives the shortest digits that read back as the same double, whatever the locale; 32 bytes
    // hold the longest.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, res.ptr);
}

void JsonWriter::Integer(std::int64_t v)
{
    BeforeValue();
    out_ += std::to_string(v);
}

void JsonWriter::Bool(bool v)
{
    BeforeValue();
    out_ += v ? "true" : "false";
}
