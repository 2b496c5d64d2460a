// The table of host records and commands (jww/HostRecords.def) drives the
// reader and the writers: every row is walked here. Each record's sample is
// taken by its own row and stores what the row says; every entity kind is
// stored by some row; every command writes a line beginning with its keyword,
// which the reader takes again; every keyword is used and is in the fuzz
// dictionary.
#include "CommandLines.h"
#include "jww/EntityKinds.h"
#include "jww/HostRecords.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TempFileReader.h"
#include "jww/internal/TextKeywords.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using test_support::PrintTo;

using Reader = TJGdataInternals::TempFileReader;

struct KeywordRow {
    std::string_view id;
    std::string_view text;
};

// The .def file is included once for each use, with just the macro of interest defined. Here each
// keyword entry becomes one initializer, its id turned into text.
constexpr KeywordRow kKeywords[] = {
#define JWW_HOST_KEYWORD(id, text) {#id, text},
#include "jww/HostRecords.def"
};

struct RecordRow {
    // Position of the row in the .def file, counted from 0. It is compared with what the reader's
    // RecordRowOf returns, so both must count the same rows in the same order.
    std::int32_t index;
    std::string_view keywordId;
    std::string_view keyword;
    // The reader expression as source text, not something callable; a test below compares it by
    // its spelling.
    std::string_view reader;
    std::int32_t param;
    std::string_view stores;  // kind Ids, blank-separated
    std::string_view sample;  // lines separated by '\n'; the last is the record
};

std::vector<RecordRow> Records()
{
    std::vector<RecordRow> rows;
// The index is taken from the size before the row is added, so the first row gets 0. The match
// rule, token limits and meaning are not kept, as no test here needs them.
#define JWW_HOST_RECORD(keyword, match, minTokens, maxTokens, reader, param, stores, sample, meaning)             \
    rows.push_back({static_cast<std::int32_t>(rows.size()), #keyword, JwwKeyword::Ascii::keyword, #reader, param, \
                    stores, sample});
#include "jww/HostRecords.def"
    return rows;
}

struct CommandRow {
    std::string_view name;
    std::string_view keywordId;
    std::string_view keyword;
    void (*write)(TJGdata& jg);
};

// The sample of a command is code, pasted as a statement into the lambda. The parameter has to be
// called jg so that samples can address the object by that name.
const CommandRow kCommands[] = {
#define JWW_HOST_COMMAND(name, keyword, lines, writtenWhen, sample) \
    {#name, #keyword, JwwKeyword::Ascii::keyword, [](TJGdata& jg) { sample; }},
#include "jww/HostRecords.def"
};

// Each char becomes one UTF-16 unit without any decoding, so this is right for ASCII only; a
// multi-byte UTF-8 character would come out as several wrong units.
std::u16string Widen(std::string_view s)
{
    return std::u16string(s.begin(), s.end());
}

// Empty parts are left out, so doubled separators do no harm and an empty text gives an empty
// list. The tests rely on the latter: a row with an empty stores field stores no entity.
std::vector<std::string> Split(std::string_view s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in{std::string(s)};
    while (std::getline(in, part, sep)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// The kind number of a kind Id ("Circ" -> 2); 0 for no kind.
std::int32_t KindOfId(std::string_view id)
{
#define JWW_ENTITY_KIND(number, kindId, ...) \
    if (id == #kindId) return number;
#include "jww/EntityKinds.def"
    return 0;
}

// Reads the sample's lines into a new object.
void ReadSample(TJGdata& jg, std::string_view sample)
{
    // The lines go in one by one and in order, into the same object, so that what an earlier line
    // sets is there when the record itself comes last.
    for (const std::string& line : Split(sample, '\n')) TJGdataInternals::ReadTempLine(jg, Widen(line));
}

std::string LastLine(std::string_view sample)
{
    const std::vector<std::string> lines = Split(sample, '\n');
    return lines.empty() ? std::string() : lines.back();
}

class Record : public ::testing::TestWithParam<RecordRow> {};

// Fails when another row takes the line, for example after a row with a wider match was added.
// Only the last line of the sample is looked up, on a reader whose object has read nothing.
TEST_P(Record, SampleIsTakenByItsOwnRow)
{
    TJGdata jg;
    Reader reader(jg);
    EXPECT_EQ(reader.RecordRowOf(Widen(LastLine(GetParam().sample))), GetParam().index) << GetParam().sample;
}

TEST_P(Record, SampleStoresOneOfItsKindsOrNoEntity)
{
    TJGdata jg;
    ReadSample(jg, GetParam().sample);
    const std::vector<std::string> kinds = Split(GetParam().stores, ' ');
    if (kinds.empty()) {
        EXPECT_EQ(jg.EntN, 0);
        return;
    }
    // This must stop the test on failure, since the next line reads the first entity.
    ASSERT_EQ(jg.EntN, 1);
    const std::int32_t stored = jg.EntNo[0].yn;
    // A row may list several kinds, but one sample can store only one of them, so any listed kind
    // is accepted.
    EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [&](const std::string& k) { return KindOfId(k) == stored; }))
        << "stored kind " << stored;
}

TEST_P(Record, StoresOnlyKindsWhoseKeywordsNameIt)
{
    for (const std::string& id : Split(GetParam().stores, ' ')) {
        const std::int32_t kind = KindOfId(id);
        // Catches a misspelled kind id in the .def file before 0 is used to look up keywords.
        ASSERT_NE(kind, 0) << id << " is no entity kind";
        const std::vector<std::string> keywords = Split(JwwKind::Keywords(kind), ' ');
        if (GetParam().keyword.empty()) {
            EXPECT_TRUE(keywords.empty()) << id;  // a coordinate line has no keyword
        } else {
            EXPECT_NE(std::find(keywords.begin(), keywords.end(), GetParam().keyword), keywords.end()) << id;
        }
    }
}

// Several rows can share a keyword, so the index goes in front to keep the test names unique, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EveryRow, Record, ::testing::ValuesIn(Records()), [](const auto& info) {
    return std::to_string(info.param.index) + "_" + std::string(info.param.keywordId);
});

TEST(HostRecords, EveryRowHasItsFields)
{
    std::vector<int> fields;
// Each record opens a new counter and each field raises the newest one, so fields have to follow
// their record in the .def file; a field before the first record would use back() on an empty
// vector.
#define JWW_HOST_RECORD(...) fields.push_back(0);
#define JWW_HOST_FIELD(...) ++fields.back();
#include "jww/HostRecords.def"
    ASSERT_EQ(static_cast<std::int32_t>(fields.size()), Reader::RecordRowCount());
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_GT(fields[i], 0) << "row " << i;
}

// A kind that no row stores would be silently dropped by the reader.
TEST(HostRecords, EveryEntityKindIsReadFromItsSample)
{
    const std::vector<RecordRow> rows = Records();
    for (std::int32_t kind = 1; kind <= JwwKind::Count; ++kind) {
        bool read = false;
        for (const RecordRow& row : rows) {
            const std::vector<std::string> kinds = Split(row.stores, ' ');
            // Rows that do not list the kind are passed over. Of the others one is enough, but its
            // sample must really store this kind: being listed does not count.
            if (std::none_of(kinds.begin(), kinds.end(), [&](const std::string& k) { return KindOfId(k) == kind; }))
                continue;
            TJGdata jg;
            ReadSample(jg, row.sample);
            read = read || (jg.EntN == 1 && jg.EntNo[0].yn == kind);
        }
        EXPECT_TRUE(read) << "no record row reads kind " << kind << " (" << JwwKind::Name(kind) << ")";
    }
}

// Every keyword the kinds table names is a keyword of a record row.
TEST(HostRecords, EveryKindKeywordIsARecordKeyword)
{
    std::set<std::string> recordKeywords;
    for (const RecordRow& row : Records()) recordKeywords.insert(std::string(row.keyword));
    for (std::int32_t kind = 1; kind <= JwwKind::Count; ++kind) {
        for (const std::string& k : Split(JwwKind::Keywords(kind), ' ')) {
            EXPECT_TRUE(recordKeywords.count(k)) << k << " of kind " << kind;
        }
    }
}

TEST(HostRecords, TextRowsCarryThePrefixNumberOfTheirKeyword)
{
    for (const RecordRow& row : Records()) {
        // Rows are picked by the exact spelling of the reader expression; one written with other
        // spacing would be skipped here.
        if (row.reader != "ReadEntity<JwwKind::Text>") continue;
        // These two checks stop the test before param is used as an index into kTextKeywords.
        ASSERT_GE(row.param, 0);
        ASSERT_LT(row.param, 10);
        EXPECT_EQ(Widen(row.keyword), kTextKeywords[row.param]) << row.keyword;
    }
}

class Command : public ::testing::TestWithParam<CommandRow> {};

TEST_P(Command, WritesALineBeginningWithItsKeyword)
{
    TJGdata jg;
    jg.S_Init();
    GetParam().write(jg);
    const std::vector<std::string> lines = CommandLines(jg);
    ASSERT_FALSE(lines.empty());
    const std::string_view keyword = GetParam().keyword;
    // One matching line suffices, since a sample may write others too. An empty keyword matches
    // any line, so in that case the test shows only that something was written.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(keyword); }))
        << testing::PrintToString(lines);
}

// What a command writes under a keyword that the reader knows is read back
// by a row of that keyword (a segment line by the coordinate line).
TEST_P(Command, ItsLineIsReadBackByARowOfItsKeyword)
{
    const std::vector<RecordRow> rows = Records();
    const std::string_view id = GetParam().keywordId;
    if (std::none_of(rows.begin(), rows.end(), [&](const RecordRow& r) { return r.keywordId == id; })) {
        GTEST_SKIP() << GetParam().keyword << " is written only";
    }
    TJGdata jg;
    jg.S_Init();
    GetParam().write(jg);
    bool readBack = false;
    TJGdata target;
    Reader reader(target);
    for (const std::string& line : CommandLines(jg)) {
        const std::int32_t row = reader.RecordRowOf(Widen(line));
        // RecordRowOf gives a negative number when no row takes the line, so the sign is checked
        // before the row is used as an index.
        readBack = readBack || (row >= 0 && rows[static_cast<std::size_t>(row)].keywordId == id);
    }
    EXPECT_TRUE(readBack) << testing::PrintToString(CommandLines(jg));
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, Command, ::testing::ValuesIn(kCommands), test_support::CaseName);

TEST(HostRecords, EveryKeywordIsReadOrWritten)
{
    std::set<std::string_view> used;
    for (const RecordRow& row : Records()) used.insert(row.keywordId);
    for (const CommandRow& c : kCommands) used.insert(c.keywordId);
// Line entries are a third source of use: a keyword found in neither a record nor a command still
// counts if it appears here.
#define JWW_HOST_LINE(keyword, suffix, attached, values, text, kind, what) used.insert(#keyword);
#include "jww/HostRecords.def"
    for (const KeywordRow& k : kKeywords) EXPECT_TRUE(used.count(k.id)) << k.id << " is neither read nor written";
}

// The entries of a fuzzing dictionary: one quoted text per line, \xNN
// escapes decoded; comments and blank lines skipped.
std::set<std::string> DictionaryEntries(const std::string& path)
{
    std::set<std::string> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The text runs from the first quote to the last one, so escaped quotes inside it are kept
        // and a name in front of it is ignored.
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        std::string text;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 3 < close + 1 && line[i + 1] == 'x') {
                text.push_back(static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
                i += 3;
            } else if (line[i] == '\\' && i + 1 < close) {
                text.push_back(line[++i]);
            } else {
                text.push_back(line[i]);
            }
        }
        entries.insert(text);
    }
    return entries;
}

TEST(HostRecords, FuzzDictionaryHoldsEveryKeyword)
{
    const std::set<std::string> dict = DictionaryEntries(RAMUS_TEST_DATA_DIR "/../../fuzz/host.dict");
    // A file that cannot be opened gives an empty set, not an error. Stopping here reports that
    // once and not as one missing entry for each keyword.
    ASSERT_FALSE(dict.empty()) << "fuzz/host.dict not found";
    for (const KeywordRow& k : kKeywords) {
        if (k.text.empty()) continue;
        EXPECT_TRUE(dict.count(std::string(k.text))) << k.text << " is missing from fuzz/host.dict";
    }
}

}  // namespace
