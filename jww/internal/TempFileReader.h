// The temp-file reader: interprets the lines of the host's temp file, one at
// a time, into an exchange object. OpenTempFile makes one for the length of
// one read; the reader's own state is only the tokenizer's scratch, every
// lasting effect (settings, layers, working attributes, entities) goes into
// the object.
//
// Which record a line is comes from the table of records
// (jww/HostRecords.def): its rows are tested in order, and the first whose
// keyword and token count fit the line reads it with the row's reader. Each
// reader is a member below; a row naming a reader that does not exist fails
// the build (an entity kind's ReadEntity<K> without its definition at the
// link), and a kind that no row reads fails the table's test.
#pragma once

#include "ByteLineTokenizer.h"
#include "LineTokenizer.h"
#include "TJGdataInternals.h"
#include "jww/JwwGaibu.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TJGdataInternals::TempFileReader {
public:
    // Room in the copying tokenizer's buffer for every line a host writes.
    static constexpr std::size_t kScratchChars = 1024;

    // `scratchChars`: room made at once for the copied lines.
    explicit TempFileReader(TJGdata& jg, std::size_t scratchChars = 0) : jg_(jg), tok_(scratchChars) {}

    // Splits one line into tokens and interprets it.
    void ReadTempLine(std::u16string_view line);
    // The same for a line's bytes in the file's encoding: split as bytes by
    // `bytes`, or decoded and split as above where `bytes` leaves the line.
    void ReadTempLine(ByteLineTokenizer& bytes, std::string_view line);

    // The position in the table of records of the row that takes `line`;
    // -1 when no row does (the line is ignored). Reads nothing.
    std::int32_t RecordRowOf(std::u16string_view line);

    // The number of rows in the table of records.
    static std::int32_t RecordRowCount();

private:
    // The row of the tokenized line, or -1.
    std::int32_t FindRow() const;
    // Reads the tokenized line with its row's reader.
    void ReadTokenizedLine();

    // The token interface the record readers use, over the line's bytes
    // while `bytes_` holds them, else over its UTF-16 tokens. A text token
    // is decoded when it is asked for.
    std::int32_t Count() const { return bytes_ ? bytes_->Count() : tok_.Count(); }
    std::u16string Text(std::int32_t k) const { return bytes_ ? bytes_->Text(k) : std::u16string(tok_.Text(k)); }
    double Real(std::int32_t k) const { return bytes_ ? bytes_->Real(k) : tok_.Real(k); }
    std::int32_t Int(std::int32_t k) const { return bytes_ ? bytes_->Int(k) : tok_.Int(k); }
    std::u16string_view Keyword() const { return bytes_ ? bytes_->Keyword() : tok_.Keyword(); }

    // The record readers, one per reader named in the table; `param` is the
    // row's Param. JwwRead.cpp: settings, names, attributes, markers.
    void ReadDrawingFile(std::int32_t);
    void ReadAxisAngle(std::int32_t);
    void ReadGroupScales(std::int32_t);
    void ReadPaperSize(std::int32_t);
    void ReadTextKindSizes(std::int32_t field);  // 0 width, 1 height, 2 spacing, 3 colour
    void ReadDrawingSize(std::int32_t);
    void ReadDrawingArea(std::int32_t);
    void ReadPalette(std::int32_t);
    void ReadGroupName(std::int32_t);
    void ReadLayerName(std::int32_t);
    void ReadGroup(std::int32_t);
    void ReadLayer(std::int32_t);
    void ReadColour(std::int32_t);
    void ReadLineType(std::int32_t);
    void ReadWidth(std::int32_t);
    void ReadFont(std::int32_t);
    void ReadTextKind(std::int32_t);
    void ReadTextSetting(std::int32_t);
    void ReadEntityFlag(std::int32_t bit);
    void ReadPointColour(std::int32_t);
    void ReadCurveStart(std::int32_t);
    void ReadDimensionStart(std::int32_t);
    void ReadEnd(std::int32_t);
    void ReadIndicatedPoint(std::int32_t);
    void ReadEntityPoint(std::int32_t);
    // JwwReadEnt.cpp: the reader of each entity kind, one specialization
    // per kind (declared after the class for every kind of the kinds table).
    // The solid rows name the kind they store when no corners coincide; a
    // dimension is read by the text reader, which closes it.
    template <std::int32_t K>
    void ReadEntity(std::int32_t param);

    // Shared by the readers.
    std::u16string Name() const;  // a name record's name
    // An attribute record's value: the working field, and while its capture
    // flag is set the host's current field too.
    enum class Attribute { Group, Layer, Colour, LineType, Width };
    void SetAttribute(Attribute which, std::int32_t value);
    void ReadTextFields(TJwwEntText& txt) const;  // all but the prefix number
    template <std::int32_t K>
    void ReadCircularSolid();
    void ReadSolid(std::int32_t corners);
    void StoreSolid(const double* xy, std::int32_t points);
    void EndEntityRecord();

    // One row of the table of records, as the dispatch uses it.
    struct RecordRow;
    static const RecordRow kRecordRows[];

    TJGdata& jg_;
    LineTokenizer tok_;
    const ByteLineTokenizer* bytes_ = nullptr;  // the line being read, when split as bytes
};

#define JWW_ENTITY_KIND(number, ...) \
    template <>                      \
    void TJGdataInternals::TempFileReader::ReadEntity<number>(std::int32_t);
#include "jww/EntityKinds.def"
