/*
 * Builds one field table per Qor-m settings layout and per meter-record layout, and offers table
 * lookup, decode and encode over them. Each row names a struct member, a byte offset, a byte count
 * and a field kind, and DecodeFields and EncodeFields walk the rows in order. The 02.12 and 02.11
 * tables share their head rows through one macro and their tail rows through another taking a base
 * offset, so the two differ only in the two-byte SMTP port. Meter records are nested tables,
 * reached through ReadValue and WriteValue for the K::Record elements. Encoding prepares the
 * buffer for the layout's version before any field is written.
 */
#include "settings/qorm/QorMBlocks.h"

#include "settings/SettingsCodec.h"

namespace qor::settings {
namespace {

using K = FieldKind;
using M12 = SettingsBlockM12;
using M10 = SettingsBlockM10;

// The 02.11/02.12 meter record: 1 + 12 + 1 + 2 = 16 bytes, the length given to its table below.
// The type byte is stored whole; MeterRecordM12 splits it into the type code (bits 0-6) and the
// series flag (bit 7).
constexpr FieldRow<MeterRecordM12> kMeterM12Rows[] = {
    Field<&MeterRecordM12::typeByte>("type and series flag", 0, 1, K::U8),
    Field<&MeterRecordM12::number>("number", 1, 12, K::Text),
    Field<&MeterRecordM12::readType>("read type", 13, 1, K::ListCode),
    Field<&MeterRecordM12::speed>("reading speed", 14, 2, K::Speed16),
};

// The 02.10 meter record: 1 + 16 + 1 + 2 = 20 bytes, the length given to its table below; the
// number has four more bytes than in 02.12.
constexpr FieldRow<MeterRecordM10> kMeterM10Rows[] = {
    Field<&MeterRecordM10::type>("type", 0, 1, K::ListCode),
    Field<&MeterRecordM10::number>("number", 1, 16, K::Text),
    Field<&MeterRecordM10::readType>("read type", 17, 1, K::ListCode),
    Field<&MeterRecordM10::speed>("reading speed", 18, 2, K::Speed16),
};

// Offsets 0 to 358 are common to 02.12 and 02.11.
#define QOR_M12_COMMON_HEAD                                                                \
    Field<&M12::memoryIdentifier>("memory identifier", 0, 2, K::Identifier),               \
        Field<&M12::accessPassword>("access password", 2, 11, K::Text),                   \
        Field<&M12::rings>("rings", 13, 1, K::U8),                                         \
        Field<&M12::modemSpeed>("module modem speed", 14, 4, K::Speed32),                  \
        Field<&M12::internetModemType>("Internet modem type", 18, 1, K::ListCode),         \
        Field<&M12::simPin>("SIM PIN", 19, 9, K::Text),                                    \
        Field<&M12::modemInitString>("module modem init string", 28, 51, K::Text),         \
        Field<&M12::internetInitString>("Internet modem init string", 79, 51, K::Text),    \
        Reserved<M12>("reserved", 130, 81),                                                \
        Field<&M12::dialUpNumber>("dial-up number", 211, 21, K::Text),                     \
        Field<&M12::dialUpUser>("dial-up user", 232, 21, K::Text),                         \
        Field<&M12::dialUpPassword>("dial-up password", 253, 21, K::Text),                 \
        Field<&M12::dns1>("DNS server 1", 274, 4, K::IpAddress),                           \
        Field<&M12::dns2>("DNS server 2", 278, 4, K::IpAddress),                           \
        Element<&M12::meters, 0>("meter 1", 282, 16, K::Record),                           \
        Element<&M12::meters, 1>("meter 2", 298, 16, K::Record),                           \
        Element<&M12::meters, 2>("meter 3", 314, 16, K::Record),                           \
        Element<&M12::meters, 3>("meter 4", 330, 16, K::Record),                           \
        Field<&M12::mailMode>("e-mail mode", 346, 1, K::ListCode),                         \
        Element<&M12::mailHours, 0>("e-mail hour 1", 347, 1, K::Hour),                     \
        Element<&M12::mailHours, 1>("e-mail hour 2", 348, 1, K::Hour),                     \
        Element<&M12::mailHours, 2>("e-mail hour 3", 349, 1, K::Hour),                     \
        Element<&M12::mailHours, 3>("e-mail hour 4", 350, 1, K::Hour),                     \
        Field<&M12::internetModemSpeed>("Internet modem speed", 351, 4, K::Speed32),       \
        Field<&M12::smtpAddress>("SMTP server address", 355, 4, K::IpAddress)

// Everything behind the SMTP address, starting at `base` (361 in 02.12, 359 in 02.11).
#define QOR_M12_TAIL(base)                                                                  \
    Field<&M12::sender>("sender", (base), 61, K::Text),                                    \
        Field<&M12::smtpAccount>("SMTP account", (base) + 61, 61, K::Text),                \
        Field<&M12::smtpPassword>("SMTP password", (base) + 122, 21, K::Text),             \
        Element<&M12::recipients, 0>("recipient 1", (base) + 143, 61, K::Text),            \
        Element<&M12::recipients, 1>("recipient 2", (base) + 204, 61, K::Text),            \
        Element<&M12::recipients, 2>("recipient 3", (base) + 265, 61, K::Text),            \
        Element<&M12::recipients, 3>("recipient 4", (base) + 326, 61, K::Text),            \
        Field<&M12::installationPlace>("installation place", (base) + 387, 51, K::Text),   \
        CheckByte<M12>((base) + 438)

// 02.12: the head ends at 355 + 4 = 359, the SMTP port fills 359-360 and the tail starts at 361.
// Installation place ends at 361 + 387 + 51 = 799, and the check byte at 361 + 438 = 799 makes the
// layout 800 bytes.
constexpr FieldRow<M12> kM12Rows[] = {
    QOR_M12_COMMON_HEAD,
    Field<&M12::smtpPort>("SMTP port", 359, 2, K::U16),
    QOR_M12_TAIL(361),
};

// 02.11 has no port row, so the tail starts at 359 and the check byte lands at 359 + 438 = 797,
// for a length of 798. smtpPort is neither read nor written here.
constexpr FieldRow<M12> kM11Rows[] = {
    QOR_M12_COMMON_HEAD,
    QOR_M12_TAIL(359),
};

#undef QOR_M12_COMMON_HEAD
#undef QOR_M12_TAIL

// 02.10 has two-byte modem speeds and 20-byte meters, so every field after the rings sits at its
// own offset rather than at a shifted 02.12 one. Its check byte is at 809, which gives a length of
// 810.
constexpr FieldRow<M10> kM10Rows[] = {
    Field<&M10::memoryIdentifier>("memory identifier", 0, 2, K::Identifier),
    Field<&M10::accessPassword>("access password", 2, 11, K::Text),
    Field<&M10::rings>("rings", 13, 1, K::U8),
    Field<&M10::modemSpeed>("module modem speed", 14, 2, K::Speed16),
    Field<&M10::internetModemType>("Internet modem type", 16, 1, K::ListCode),
    Field<&M10::simPin>("SIM PIN", 17, 9, K::Text),
    Field<&M10::modemInitString>("module modem init string", 26, 51, K::Text),
    Field<&M10::internetInitString>("Internet modem init string", 77, 51, K::Text),
    Reserved<M10>("reserved", 128, 81),
    Field<&M10::dialUpNumber>("dial-up number", 209, 21, K::Text),
    Field<&M10::dialUpUser>("dial-up user", 230, 21, K::Text),
    Field<&M10::dialUpPassword>("dial-up password", 251, 21, K::Text),
    Field<&M10::dns1>("DNS server 1", 272, 4, K::IpAddress),
    Field<&M10::dns2>("DNS server 2", 276, 4, K::IpAddress),
    Element<&M10::meters, 0>("meter 1", 280, 20, K::Record),
    Element<&M10::meters, 1>("meter 2", 300, 20, K::Record),
    Element<&M10::meters, 2>("meter 3", 320, 20, K::Record),
    Element<&M10::meters, 3>("meter 4", 340, 20, K::Record),
    Field<&M10::mailMode>("e-mail mode", 360, 1, K::ListCode),
    Element<&M10::mailHours, 0>("e-mail hour 1", 361, 1, K::Hour),
    Element<&M10::mailHours, 1>("e-mail hour 2", 362, 1, K::Hour),
    Element<&M10::mailHours, 2>("e-mail hour 3", 363, 1, K::Hour),
    Element<&M10::mailHours, 3>("e-mail hour 4", 364, 1, K::Hour),
    Field<&M10::internetModemSpeed>("Internet modem speed", 365, 2, K::Speed16),
    Field<&M10::smtpAddress>("SMTP server address", 367, 4, K::IpAddress),
    Field<&M10::sender>("sender", 371, 61, K::Text),
    Field<&M10::smtpAccount>("SMTP account", 432, 61, K::Text),
    Field<&M10::smtpPassword>("SMTP password", 493, 21, K::Text),
    Element<&M10::recipients, 0>("recipient 1", 514, 61, K::Text),
    Element<&M10::recipients, 1>("recipient 2", 575, 61, K::Text),
    Element<&M10::recipients, 2>("recipient 3", 636, 61, K::Text),
    Element<&M10::recipients, 3>("recipient 4", 697, 61, K::Text),
    Field<&M10::installationPlace>("installation place", 758, 51, K::Text),
    CheckByte<M10>(809),
};

// Each length is the last row's offset plus its size, e.g. 809 + 1 = 810 for 02.10.
// VersionCodec::Decode and Encode refuse a block or buffer shorter than this length.
const FieldTable<MeterRecordM12> kMeterM12Table{"MeterRecord (02.11/02.12)", 16, kMeterM12Rows};
const FieldTable<MeterRecordM10> kMeterM10Table{"MeterRecord (02.10)", 20, kMeterM10Rows};
const FieldTable<M12> kM12Table{"SettingsBlockM12", 800, kM12Rows};
const FieldTable<M12> kM11Table{"SettingsBlockM11", 798, kM11Rows};
const FieldTable<M10> kM10Table{"SettingsBlockM10", 810, kM10Rows};

// Every Qor-m program lists the 02.10 layout; for another layout (a caller's mistake) the buffer is
// prepared as for no version rather than for some other row.
const FirmwareVersion* VersionOfLayout(const ProgramProfile& profile, LayoutId layout) {
    // The first row with the layout wins, so if two versions shared a layout, the earlier one
    // would decide how the buffer is prepared.
    for (const auto& v : profile.versions)
        if (v.layout == layout) return &v;
    return nullptr;
}

// The buffer is prepared first and the fields written over it. In the reverse order the
// preparation could overwrite fields already encoded; bytes no row covers, such as the reserved
// span, keep the prepared content unless the Reserved row itself writes them.
template <class Block>
void EncodeLayout(const ProgramProfile& profile, LayoutId layout, const FieldTable<Block>& table, const Block& values,
                  MutableBytes buffer) {
    PrepareEncodeBuffer(profile, VersionOfLayout(profile, layout), buffer);
    EncodeFields(table, values, buffer);
}

}  // namespace

// The tables are file-scope objects, so these references stay valid for the whole run.
const FieldTable<MeterRecordM12>& MeterRecordM12Table() { return kMeterM12Table; }
const FieldTable<MeterRecordM10>& MeterRecordM10Table() { return kMeterM10Table; }
const FieldTable<SettingsBlockM12>& SettingsBlockM12Table() { return kM12Table; }
const FieldTable<SettingsBlockM11>& SettingsBlockM11Table() { return kM11Table; }
const FieldTable<SettingsBlockM10>& SettingsBlockM10Table() { return kM10Table; }

// Only 02.12 and 02.11 are returned because both decode into SettingsBlockM12. The 02.10 table has
// another block type and cannot be returned as this pointer, so M10 falls through to nullptr with
// every other layout.
const FieldTable<SettingsBlockM12>* QorMTable(LayoutId layout) {
    if (layout == LayoutId::M12) return &kM12Table;
    if (layout == LayoutId::M11) return &kM11Table;
    return nullptr;
}

// The element's own bytes (16 or 20) are decoded or encoded with the nested table, so the offsets
// inside a meter record start at 0.
void ReadValue(Bytes field, MeterRecordM12& record) { record = DecodeFields(kMeterM12Table, field); }
void WriteValue(MutableBytes field, const MeterRecordM12& record) { EncodeFields(kMeterM12Table, record, field); }
void ReadValue(Bytes field, MeterRecordM10& record) { record = DecodeFields(kMeterM10Table, field); }
void WriteValue(MutableBytes field, const MeterRecordM10& record) { EncodeFields(kMeterM10Table, record, field); }

// No length check here: the block must be at least the table's length, which the decode front part
// ensures before these are called.
SettingsBlockM12 DecodeSettingsBlockM12(Bytes block) { return DecodeFields(kM12Table, block); }
SettingsBlockM11 DecodeSettingsBlockM11(Bytes block) { return DecodeFields(kM11Table, block); }
SettingsBlockM10 DecodeSettingsBlockM10(Bytes block) { return DecodeFields(kM10Table, block); }

// The memory identifier is written from values.memoryIdentifier like any other field. Passing the
// layout lets EncodeLayout find the profile's version for it, so the buffer is prepared for that
// version.
void EncodeSettingsBlockM12(const ProgramProfile& profile, const SettingsBlockM12& values, MutableBytes buffer) {
    EncodeLayout(profile, LayoutId::M12, kM12Table, values, buffer);
}
void EncodeSettingsBlockM11(const ProgramProfile& profile, const SettingsBlockM11& values, MutableBytes buffer) {
    EncodeLayout(profile, LayoutId::M11, kM11Table, values, buffer);
}
void EncodeSettingsBlockM10(const ProgramProfile& profile, const SettingsBlockM10& values, MutableBytes buffer) {
    EncodeLayout(profile, LayoutId::M10, kM10Table, values, buffer);
}

}  // namespace qor::settings
