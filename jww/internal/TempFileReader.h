// The temp-file reader: interprets the lines of the host's temp file, one at
// a time, into an exchange object. OpenTempFile makes one for the length of
// one read; the reader's own state is only the tokenizer's scratch, every
// lasting effect (settings, layers, working attributes, entities) goes into
// the object.
#pragma once

#include "jww/JwwGaibu.h"
#include "jww/internal/ByteLineTokenizer.h"
#include "jww/internal/LineTokenizer.h"
#include "jww/internal/TJGdataInternals.h"
#include "util/MyFunc.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class TJGdataInternals::TempFileReader {
public:
    // `scratchChars`: room made at once for the copied lines.
    explicit TempFileReader(TJGdata& jg, std::size_t scratchChars = 0) : jg_(jg), tok_(scratchChars) {}

    // Splits one line into tokens and interprets it.
    void ReadTempLine(std::u16string_view line);
    // The same for a line's bytes in the file's encoding.
    void ReadTempLine(ByteLineTokenizer& tokens, std::string_view line);

private:
    std::u16string_view Tok(std::int32_t k) const { return tok_.Tok(k); }
    std::int32_t TokN() const { return bytes_ ? bytes_->Count() : tok_.Count(); }
    double Real(std::int32_t k) const { return bytes_ ? bytes_->Real(k) : SToF(tok_.Tok(k)); }
    std::int32_t Int(std::int32_t k) const { return bytes_ ? bytes_->Int(k) : SToI(tok_.Tok(k)); }
    std::u16string Text(std::int32_t k) const { return bytes_ ? bytes_->Text(k) : std::u16string(tok_.Tok(k)); }
    void Dispatch(std::u16string_view t0);
    const ByteLineTokenizer* bytes_ = nullptr;

    // JwwRead.cpp
    bool ReadSettingRecord(std::u16string_view t0);    // drawing settings
    bool ReadAttributeRecord(std::u16string_view t0);  // names, attributes, z1..z5, pn
    bool ReadMarkerRecord(std::u16string_view t0);     // pl, msg, #, hp, hhp
    // JwwReadEnt.cpp
    bool ReadEntityRecord(std::u16string_view t0);  // entities and coordinate lines
    void ReadCoordinateLine();
    void ReadTextRecord(std::int32_t no);
    void ReadTextFields(TJwwEntText& txt) const;  // all but the prefix number
    void ReadSolidRecord();
    void StoreSolid(const double* xy, std::int32_t points);
    void EndEntityRecord();

    TJGdata& jg_;
    LineTokenizer tok_;
};
