// The monitor's decoder of the "AT#PAR?" listing, for every build, and the write commands built from
// the tables it filled. The input is the listing as received; an input starting with 0x01 is
// instead pieces (between NUL bytes) that become the values of a complete listing of sound values.
//
// Invariants: the decode succeeds only when every key of the build is found, each searched from the
// start of the value before it and followed by a CR LF (a meter value with its three commas); a
// complete listing of sound values is taken; each build looks for the keys its listing has, in order; every row a taken listing names holds its value as the
// rule maps it (tests/fuzz/MonitorModel.h); the decoder never throws; a second decode of the same
// listing gives the same tables; every write command built afterwards keeps the command promise.

#include "monitor/MonitorBuild.h"
#include "monitor/Parameters.h"
#include "platform/Cp1250.h"
#include "tests/monitor/TableModel.h"
#include "tests/fuzz/MonitorCommandCheck.h"
#include "tests/fuzz/MonitorModel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace qor::monitor;
namespace cp1250 = qor::cp1250;
namespace model = qor::fuzz::model;

namespace {

// Each key in order with its value, worked out apart from the decoder: the search for the next key
// starts where the current value starts, so a value holding the next key's text yields it. Empty
// when a key, its line end or a meter value's third comma is missing.
std::vector<std::pair<const ListingKey*, std::string>> keysInOrder(const MonitorBuild& build, std::string_view listing) {
    std::vector<std::pair<const ListingKey*, std::string>> out;
    std::size_t pos = 0;
    for (const ListingKey& key : build.listing) {
        const std::size_t at = listing.find(key.key, pos);
        if (at == std::string_view::npos) return {};
        const std::size_t end = listing.find("\r\n", at + key.key.size());
        if (end == std::string_view::npos) return {};
        const std::string_view value = listing.substr(at + key.key.size(), end - at - key.key.size());
        if (key.coding == Coding::Meter && std::count(value.begin(), value.end(), ',') < 3) return {};
        out.emplace_back(&key, cp1250::decode(value));
        pos = at + key.key.size();
    }
    return out;
}

int readModeNumber(const std::string& code) {
    static const std::pair<const char*, int> numbers[] = {{"IDLE", 0}, {"DECADE", 2}, {"MONTH", 1}, {"DAY", 3}, {"DELAY", 4}};
    for (const auto& [c, n] : numbers)
        if (code == c) return n;
    return -1;
}

// A whole number of one or two digits, else -1.
int smallNumber(const std::string& s) {
    if (s.empty() || s.size() > 2 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    return std::stoi(s);
}

bool periodInRange(int mode, int v) {
    return (mode == 1 && v >= 1 && v <= 31) || (mode == 3 && v >= 0 && v <= 23) || (mode == 4 && v >= 1 && v <= 12);
}

// The rows a taken listing must show, key by key, by the mapping rules.
void checkValues(const MonitorBuild& build, const std::vector<std::pair<const ListingKey*, std::string>>& keys,
                 const TableModel& tables) {
    int mode = 0;
    for (const auto& [key, value] : keys) {
        const RowId row = key->row;
        switch (key->coding) {
            case Coding::Plain:
                if (key->key != "#CNTR:") QOR_REQUIRE(tables.value(row) == value, "a listed value is not in its row as received");
                break;
            case Coding::Baud:
                QOR_REQUIRE(tables.value(row) == model::ToText(model::kBauds, value), "a listed speed code shows another text");
                break;
            case Coding::MeterMode: {
                const std::string text = model::ToText(model::kMeterModes, value);
                QOR_REQUIRE(tables.value(row) == (text == value ? "nieznany" : text), "a listed meter mode shows another text");
                break;
            }
            case Coding::Meter: {
                std::vector<std::string> fields(1);
                for (char c : value) {
                    if (c == ',' && fields.size() < 4)
                        fields.emplace_back();
                    else
                        fields.back() += c;
                }
                QOR_REQUIRE(tables.value({row.grid, 1}) == model::MeterTypeToText(fields[0]), "a listed meter type shows another text");
                QOR_REQUIRE(tables.value({row.grid, 2}) == fields[1], "a listed meter number is not in its row");
                QOR_REQUIRE(tables.value({row.grid, 3}) == model::ToText(model::kMeterModes, fields[2]), "a listed meter mode shows another text");
                QOR_REQUIRE(tables.value({row.grid, 4}) == model::ToText(model::kBauds, fields[3]), "a listed meter speed shows another text");
                break;
            }
            case Coding::ReadMode:
                if (readModeNumber(value) >= 0) {
                    mode = readModeNumber(value);
                    QOR_REQUIRE(tables.value(row) == model::ToText(model::kReadModes, value), "a listed reading mode shows another text");
                }
                break;
            case Coding::ReadPeriod:
                if (mode == 0 || mode == 2)
                    QOR_REQUIRE(tables.value(row).empty(), "a period listed under a mode without one was shown");
                else if (periodInRange(mode, smallNumber(value)))
                    QOR_REQUIRE(tables.value(row) == model::PeriodText(mode, smallNumber(value)), "a listed period shows another text");
                break;
        }
    }
    (void)build;
}

// A piece as a value: no line end and no key, and no comma where the value is a meter field.
std::string clean(const std::string& piece, bool field) {
    std::string out;
    for (char c : piece)
        if (c != '\r' && c != '\n' && c != '#' && !(field && c == ',')) out += c;
    return out;
}

// One of the codes a rule knows, or the piece itself, as the piece's first byte picks.
template <std::size_t N>
std::string codeOrPiece(const std::array<model::Pair, N>& table, const std::string& piece) {
    const std::size_t pick = piece.empty() ? 0 : static_cast<unsigned char>(piece[0]) % (N + 1);
    return pick < N ? std::string(table[pick].second) : clean(piece, true);
}

// A complete listing of the build whose values come from the pieces, each sound for its key.
std::string completeListing(const MonitorBuild& build, const std::vector<std::string>& pieces) {
    std::string text = "AT#PAR?\r\r\n";
    std::size_t next = 0;
    const auto piece = [&] { return pieces[next++ % pieces.size()]; };
    int mode = 0;
    for (const ListingKey& key : build.listing) {
        const std::string p = piece();
        const unsigned pick = p.empty() ? 0 : static_cast<unsigned char>(p[0]);
        std::string value;
        switch (key.coding) {
            case Coding::Plain: value = key.key == "#CNTR:" ? std::to_string(pick % 10) : clean(p, false); break;
            case Coding::Baud: value = codeOrPiece(model::kBauds, p); break;
            case Coding::MeterMode: value = codeOrPiece(model::kMeterModes, p); break;
            case Coding::Meter:
                value = clean(p, true) + "," + clean(piece(), true) + "," + codeOrPiece(model::kMeterModes, piece()) + "," +
                        codeOrPiece(model::kBauds, piece());
                break;
            case Coding::ReadMode:
                value = codeOrPiece(model::kReadModes, p);
                if (readModeNumber(value) >= 0) mode = readModeNumber(value);
                break;
            case Coding::ReadPeriod: {
                const int v = mode == 1 ? 1 + pick % 31 : mode == 3 ? pick % 24 : mode == 4 ? 1 + pick % 12 : pick % 100;
                value = std::to_string(v);
                break;
            }
        }
        text += key.key + value + "\r\n";
    }
    return text + "\r\nOK\r\n";
}

std::vector<std::string> allValues(const MonitorBuild& build, const TableModel& tables) {
    std::vector<std::string> out;
    for (const GridSpec& g : build.grids)
        for (const RowSpec& r : g.rows) out.push_back(tables.value({g.grid, r.row}));
    return out;
}

void checkListing(const MonitorBuild& build, std::string_view listing, bool complete) {
    TableModel tables(build);
    ReadModeState mode;
    bool decoded = false;
    try {
        decoded = decodeParameterReply(build, listing, tables, mode);
    } catch (...) {
        QOR_REQUIRE(false, "the listing decoder threw");
    }
    const auto keys = keysInOrder(build, listing);
    if (complete) QOR_REQUIRE(decoded, "a complete listing of sound values was refused");
    if (decoded) {
        QOR_REQUIRE(!keys.empty(), "a listing without every key in order was taken");
        checkValues(build, keys, tables);
    }
    TableModel again(build);
    ReadModeState mode2;
    QOR_REQUIRE(decodeParameterReply(build, listing, again, mode2) == decoded, "a second decode gave another result");
    QOR_REQUIRE(allValues(build, again) == allValues(build, tables), "a second decode filled other values");
    QOR_REQUIRE(mode2.lastReadMode == mode.lastReadMode && mode2.readMode == mode.readMode,
                "a second decode left another reading mode");
    qor::fuzz::CheckWriteCommands(build, tables);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<MonitorBuild>& builds = qor::fuzz::AllBuilds();
    // The keys each build looks for are the listing's, in its order.
    for (const MonitorBuild& build : builds) {
        std::vector<std::string> keys;
        for (const ListingKey& k : build.listing) keys.push_back(k.key);
        const auto expected = model::ListingKeysOf(build.version);
        QOR_REQUIRE(expected.has_value(), "a build has no listing keys in the model");
        QOR_REQUIRE(keys == *expected, "a build looks for other listing keys than its module sends");
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] == 0x01) {
        const std::vector<std::string> pieces = qor::fuzz::Pieces(input.substr(1));
        for (const MonitorBuild& build : builds) checkListing(build, completeListing(build, pieces), true);
        return 0;
    }
    for (const MonitorBuild& build : builds) checkListing(build, input, false);
    return 0;
}
