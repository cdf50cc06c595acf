#pragma once
// The codec of a program whose layouts decode into one plain struct: a firmware version's row names
// its layout, the layout names its field table. A program lists its layouts once and its entry
// points forward here, so choosing a table by version is written once for every sm program.
//
//   const LayoutTable<SettingsBlockSm2> kTables[] = {{LayoutId::Sm2A, &kSm2A}, {LayoutId::Sm2B, &kSm2B}};
//   const VersionCodec<SettingsBlockSm2> kCodec{kTables};
//   std::optional<SettingsBlockSm2> DecodeQor2SmBlock(const FirmwareVersion& v, Bytes b) { return kCodec.Decode(v, b); }

#include <optional>
#include <span>

#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"

namespace qor::settings {

template <class Block>
struct LayoutTable {
    LayoutId layout;
    const FieldTable<Block>* table;
};

template <class Block>
class VersionCodec {
public:
    explicit VersionCodec(std::span<const LayoutTable<Block>> tables) : tables_(tables) {}

    // The table of a layout of the program; nullptr for another program's layout.
    const FieldTable<Block>* Table(LayoutId layout) const {
        for (const auto& entry : tables_)
            if (entry.layout == layout) return entry.table;
        return nullptr;
    }

    // The block of `version` (the one the decode front part matched); none for a layout of another
    // program or a block shorter than its layout.
    std::optional<Block> Decode(const FirmwareVersion& version, Bytes block) const {
        const FieldTable<Block>* table = Table(version.layout);
        if (!table || block.size() < table->length) return std::nullopt;
        return DecodeFields(*table, block);
    }

    // Every field of the version's layout, and its check byte last; another program's layout or a
    // buffer shorter than the layout writes nothing (false).
    bool Encode(const FirmwareVersion& version, const Block& values, MutableBytes buffer) const {
        const FieldTable<Block>* table = Table(version.layout);
        if (!table || buffer.size() < table->length) return false;
        EncodeFields(*table, values, buffer);
        return true;
    }

private:
    std::span<const LayoutTable<Block>> tables_;
};

}  // namespace qor::settings
