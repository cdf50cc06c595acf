/*
 * Tests the settings file format from end to end. A file is a 3-byte header and a 143-byte
 * connection record, followed by a firmware block whose length comes from the profile's version
 * row. SampleRecord and SavedFile build their input the way saving does, with InitFileHeader and
 * then BuildConfigFileImage, so the load tests can compare what LoadConfigFileImage returns with
 * the exact block that was written. Later tests change single bytes of such an image to reach each
 * DecodeResult. The remaining tests check the module path (DecodeFrontFromModule,
 * FindFirmwareVersion) and the encode side (EncodePrologue, DefaultFileName, PrepareEncodeBuffer).
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/ConfigFile.h"
#include "settings/SettingsCodec.h"

namespace qor::settings {
namespace {

using ByteVec = std::vector<std::uint8_t>;

// Gives every text and number field a value that is not zero, so the packing tests can see each
// field at its offset; the format byte is left for InitFileHeader or the test to set.
ConnectionRecord SampleRecord(std::string version) {
    ConnectionRecord r;
    r.versionString = std::move(version);
    r.comPort = 3;
    r.speed = 38400;
    r.connectionType = 1;
    r.phoneNumber = "0221234567";
    r.password = "haslo";
    r.initString = "ATZ";
    return r;
}

TEST(ConfigFileHeaderTest, InitFileHeaderGivesProgramFormatAndLength143) {
    // The header is the format byte followed by the record length 143 as a little-endian word
    // (0x8F, 0x00); Qor-m programs expect format 2 and sm programs format 1.
    for (const auto& [id, bytes] : {std::pair{ProgramId::QorM0212, ByteVec{0x02, 0x8F, 0x00}},
                                    std::pair{ProgramId::QorM0210, ByteVec{0x02, 0x8F, 0x00}},
                                    std::pair{ProgramId::Qor3Sm, ByteVec{0x01, 0x8F, 0x00}},
                                    std::pair{ProgramId::QorSm, ByteVec{0x01, 0x8F, 0x00}}}) {
        ConfigFileHeader header;
        ConnectionRecord record;
        InitFileHeader(Profile(id), header, record);
        const auto packed = header.Pack();
        EXPECT_EQ(ByteVec(packed.begin(), packed.end()), bytes);
        // InitFileHeader also copies the header's format into the record, and loading refuses a
        // file whose record format differs from the header's.
        EXPECT_EQ(record.format, bytes[0]);
        EXPECT_EQ(ConfigFileHeader::Unpack(packed), header);
    }
}

// Layout traced from the expectations: format at 0, length-prefixed version text at 1 with 30
// bytes of room, COM port word at 32, speed as a 32-bit word at 34 (38400 = 0x9600 gives 00 96 00
// 00), connection type at 38, phone length at 39 with 30 bytes, PIN at 70, password length at 81
// with 10 bytes, and init length at 92 with 50 bytes up to byte 142.
TEST(ConnectionRecordTest, PacksFieldsAtTheirOffsetsWithZerosBehindStrings) {
    ConnectionRecord r = SampleRecord("Qor-m v02.12");
    r.format = 2;
    const auto b = r.Pack();
    ASSERT_EQ(b.size(), 143u);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 12);
    EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 14), "Qor-m v02.12");
    EXPECT_EQ(b[14], 0);
    EXPECT_EQ(ByteVec(b.begin() + 32, b.begin() + 39), (ByteVec{3, 0, 0x00, 0x96, 0, 0, 1}));
    EXPECT_EQ(b[39], 10);
    EXPECT_EQ(std::string(b.begin() + 40, b.begin() + 50), "0221234567");
    EXPECT_EQ(b[70], 4);  // the record's fixed PIN text
    EXPECT_EQ(std::string(b.begin() + 71, b.begin() + 75), "9517");
    EXPECT_EQ(b[81], 5);
    EXPECT_EQ(b[92], 3);
    EXPECT_EQ(std::string(b.begin() + 93, b.begin() + 96), "ATZ");
    // Each index lies just behind a text or is the last byte of a field, so unused room in every
    // text must be zero.
    for (std::size_t i : {15u, 50u, 69u, 75u, 87u, 96u, 142u}) EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(ConnectionRecord::Unpack(b), r);
}

// Pack cuts each text to its room and writes the cut size as the length byte: 30, 30, 10 and 50
// here.
TEST(ConnectionRecordTest, LongTextsAreCutToCapacity) {
    ConnectionRecord r = SampleRecord(std::string(40, 'v'));
    r.phoneNumber = std::string(35, '1');
    r.password = "0123456789AB";
    r.initString = std::string(60, 'A');
    const auto b = r.Pack();
    EXPECT_EQ(b[1], 30);
    EXPECT_EQ(b[39], 30);
    EXPECT_EQ(b[81], 10);
    EXPECT_EQ(b[92], 50);
    const auto back = ConnectionRecord::Unpack(b);
    EXPECT_EQ(back.password, "0123456789");
    EXPECT_EQ(back.initString.size(), 50u);
}

// Unpack clamps a length byte above the field's room; 200 for the phone would read into the PIN,
// and 51 for the init string would read past byte 142.
TEST(ConnectionRecordTest, LengthByteAboveCapacityIsClamped) {
    std::array<std::uint8_t, 143> b{};
    b[39] = 200;  // phone number, capacity 30
    for (int i = 0; i < 31; ++i) b[40 + i] = '5';  // spills into the PIN's length byte
    b[81] = 255;  // password, capacity 10
    for (int i = 0; i < 10; ++i) b[82 + i] = 'p';
    b[92] = 51;   // init string, capacity 50, last byte of the record beyond
    for (int i = 0; i < 50; ++i) b[93 + i] = 'I';
    const auto r = ConnectionRecord::Unpack(b);
    EXPECT_EQ(r.phoneNumber, std::string(30, '5'));
    EXPECT_EQ(r.password, std::string(10, 'p'));
    EXPECT_EQ(r.initString, std::string(50, 'I'));
}

// These length bytes count the control bytes too, so Unpack reads that many bytes and then drops
// the control bytes; a NUL inside the phone text does not end it ('1', ESC, NUL, '2' gives "12").
TEST(ConnectionRecordTest, ControlCharactersDroppedFromModemTextsOnLoad) {
    ConnectionRecord r = SampleRecord("Qor-m v02.12");
    auto b = r.Pack();
    const std::string init = "AT\rH\n0\x7F";
    b[92] = static_cast<std::uint8_t>(init.size());
    std::copy(init.begin(), init.end(), b.begin() + 93);
    b[39] = 4;
    b[40] = '1';
    b[41] = 0x1B;
    b[42] = 0x00;
    b[43] = '2';
    b[81] = 3;
    b[82] = 'x';
    b[83] = '\t';
    b[84] = 0x81;  // unassigned in cp1250
    const auto back = ConnectionRecord::Unpack(b);
    EXPECT_EQ(back.initString, "ATH0");
    EXPECT_EQ(back.phoneNumber, "12");
    EXPECT_EQ(back.password, "x");
}

// ComPortNumber tests false for 0, 9 and 0xFFFF, so a stored word outside 1..8 selects no port.
TEST(ConnectionRecordTest, ComPortOutsideOneToEightSelectsNothing) {
    ConnectionRecord r;
    for (int port : {1, 8}) {
        r.comPort = static_cast<std::uint16_t>(port);
        EXPECT_EQ(r.ComPortNumber(), port);
    }
    for (int port : {0, 9, 0xFFFF}) {
        r.comPort = static_cast<std::uint16_t>(port);
        EXPECT_FALSE(r.ComPortNumber()) << port;
    }
}

// Image size is 146 (header plus record) plus the block length of the row whose identification
// equals the record's version text; for example 946 − 146 = 800 for Qor-m v02.12. When no row of
// that program matches, only the 146 bytes are written.
TEST(ConfigFileImage, SizesPerProgramAndVersion) {
    const struct {
        ProgramId program;
        const char* version;
        std::size_t size;
    } cases[] = {
        {ProgramId::QorM0212, "Qor-m v02.12", 946},  {ProgramId::QorM0212, "Qor-m v02.11", 944},
        {ProgramId::QorM0212, "Qor-m v02.10", 956},  {ProgramId::QorM0210, "Qor-m v02.10", 956},
        {ProgramId::Qor3Sm, "QOR v03.00", 801},      {ProgramId::Qor3Sm, "QOR v03.03", 801},
        {ProgramId::Qor4Sm, "QOR v04.00", 789},      {ProgramId::Qor4Sm, "QOR v04.02", 801},
        {ProgramId::Qor2Sm, "QOR v02.01", 782},      {ProgramId::Qor2Sm, "QOR v02.04", 789},
        {ProgramId::QorSm, "QOR v.1.04h", 758},      {ProgramId::QorSm, "QOR v.1.11", 758},
        {ProgramId::QorSm, "QOR v.1.13", 789},       {ProgramId::QorSm, "QOR v.1.15", 794},
        {ProgramId::QorM0210, "Qor-m v02.12", 146},  // not this program's version: no block
        {ProgramId::Qor3Sm, "QOR v03.03 ", 146},  // a blank behind: no row can hold it
    };
    // Filled with 0xAB and longer than any block, so the image's last byte shows that the block
    // came from this buffer, cut to the row's length.
    const ByteVec buffer(1024, 0xAB);
    for (const auto& c : cases) {
        const auto& profile = Profile(c.program);
        ConfigFileHeader header;
        ConnectionRecord record = SampleRecord(c.version);
        InitFileHeader(profile, header, record);
        const auto image = BuildConfigFileImage(profile, header, record, buffer);
        EXPECT_EQ(image.size(), c.size) << profile.programName << " " << c.version;
        if (image.size() > 146) {
            EXPECT_EQ(image.back(), 0xAB);
        }
    }
    // Every row, a new one too: header, record and the row's block.
    for (const auto& profile : AllProfiles())
        for (const auto& version : profile.versions) {
            ConfigFileHeader header;
            ConnectionRecord record = SampleRecord(std::string(version.identification));
            InitFileHeader(profile, header, record);
            EXPECT_EQ(BuildConfigFileImage(profile, header, record, buffer).size(), 146 + version.length)
                << profile.programName << " " << version.identification;
        }
}

// Saves with InitFileHeader and a block of the version, then loads the image back.
ByteVec SavedFile(ProgramId id, int versionIndex, ByteVec* blockOut = nullptr) {
    const auto& profile = Profile(id);
    const auto& version = profile.versions[static_cast<std::size_t>(versionIndex)];
    // Sized to the profile's capacity. Bytes from 2 up to the row's length get i * 7, which wraps
    // modulo 256, so any shift of the block shows up in the comparison.
    ByteVec block(profile.blockCapacity, 0);
    for (std::size_t i = 2; i < version.length; ++i) block[i] = static_cast<std::uint8_t>(i * 7);
    // The memory identifier sits at offset 0 as one byte or as a little-endian word, whichever the
    // row's width says.
    if (version.identifierWidth() == 1)
        block[0] = static_cast<std::uint8_t>(version.memoryIdentifier);
    else
        WriteU16(block, 0, version.memoryIdentifier);
    // Done after the identifier and filler are in place, because the check byte is an XOR over the
    // layout's earlier bytes.
    if (version.hasCheckByte) WriteCheckByte(block, version.length);
    ConfigFileHeader header;
    ConnectionRecord record = SampleRecord(std::string(version.identification));
    InitFileHeader(profile, header, record);
    // Hands back only the row's length, since that is what loading should return rather than the
    // whole capacity.
    if (blockOut) *blockOut = ByteVec(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(version.length));
    return BuildConfigFileImage(profile, header, record, block);
}

// Saves and then loads every row of every profile; the loader must pick the same row index, return
// the exact block and keep the record's numbers.
TEST(ConfigFileLoad, EveryVersionOfEveryProgramLoadsBack) {
    for (const auto& profile : AllProfiles()) {
        for (std::size_t i = 0; i < profile.versions.size(); ++i) {
            ByteVec block;
            const ByteVec image = SavedFile(profile.id, static_cast<int>(i), &block);
            const auto load = LoadConfigFileImage(profile, image);
            EXPECT_TRUE(load.front.accepted()) << profile.programName << " " << profile.versions[i].identification;
            EXPECT_EQ(load.front.versionIndex, static_cast<int>(i));
            EXPECT_EQ(load.file.block, block);
            EXPECT_EQ(load.file.record.connectionType, 1);
            EXPECT_EQ(load.file.record.speed, 38400);
        }
    }
}

// Sizes 0, 2 and 145 cut the header or the record, 146 leaves no block, and one byte short cuts
// the block's end; each one gives drFormatNotRecognised, an empty block and the same message.
TEST(ConfigFileLoad, TruncatedFilesAreUnknownFormat) {
    const auto& profile = Profile(ProgramId::QorM0212);
    const ByteVec image = SavedFile(ProgramId::QorM0212, 0);
    for (std::size_t size : {std::size_t{0}, std::size_t{2}, std::size_t{145}, std::size_t{146}, image.size() - 1}) {
        const auto load = LoadConfigFileImage(profile, ByteVec(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size)));
        EXPECT_EQ(load.front.result, DecodeResult::drFormatNotRecognised) << size;
        EXPECT_TRUE(load.file.block.empty());
        EXPECT_EQ(DecodeFailureMessage(load.front.result, profile.moduleName, load.front.versionString),
                  "Błędny format konfiguracji (nieznany format)");
    }
    // A byte past the block is ignored, so a longer file still loads.
    ByteVec longer = image;
    longer.push_back(0);
    EXPECT_TRUE(LoadConfigFileImage(profile, longer).front.accepted());
}

TEST(ConfigFileLoad, HeaderAndRecordTestsGiveUnknownFormat) {
    const auto& qorM = Profile(ProgramId::QorM0212);
    const ByteVec good = SavedFile(ProgramId::QorM0212, 0);
    auto mutated = [&](std::size_t at, std::uint8_t value) {
        ByteVec b = good;
        b[at] = value;
        return LoadConfigFileImage(qorM, b).front.result;
    };
    EXPECT_EQ(mutated(0, 1), DecodeResult::drFormatNotRecognised);  // header format 1 in a Qor-m program
    EXPECT_EQ(mutated(3, 1), DecodeResult::drFormatNotRecognised);  // record format differs from the header's
    EXPECT_EQ(mutated(1, 0x90), DecodeResult::drFormatNotRecognised);  // record length 144
    EXPECT_EQ(mutated(2, 0x01), DecodeResult::drFormatNotRecognised);  // record length 0x018F

    // A Qor-m file offered to an sm program and the other way round.
    EXPECT_EQ(LoadConfigFileImage(Profile(ProgramId::Qor3Sm), good).front.result, DecodeResult::drFormatNotRecognised);
    const ByteVec smFile = SavedFile(ProgramId::Qor3Sm, 1);
    EXPECT_EQ(LoadConfigFileImage(qorM, smFile).front.result, DecodeResult::drFormatNotRecognised);
    // Qor2-sm shares the sm format, so this file passes the header tests and fails only on its
    // version text, which the message quotes.
    const auto toQor2 = LoadConfigFileImage(Profile(ProgramId::Qor2Sm), smFile);
    EXPECT_EQ(toQor2.front.result, DecodeResult::drUnsupportedVersionText);
    EXPECT_EQ(DecodeFailureMessage(toQor2.front.result, "Qor2-sm", toQor2.front.versionString),
              "Błędny format konfiguracji (nieobsługiwana wersja Qor2-sm \"QOR v03.01\")");
}

// Byte 0 of the block is the identifier's low byte and the layout's last byte is the XOR check
// byte, so flipping both by 0x03 keeps the check balanced; the row then fails only on its
// identifier, and that reason quotes no version text.
TEST(ConfigFileLoad, IdentifierMismatchWithGoodCheckByteIsUnsupportedVersion) {
    for (ProgramId id : {ProgramId::QorM0212, ProgramId::Qor3Sm, ProgramId::Qor2Sm}) {
        const auto& profile = Profile(id);
        ByteVec image = SavedFile(id, 1);
        const auto& version = profile.versions[1];
        image[kFileBlockOffset] ^= 0x03;  // another version's identifier ...
        image[kFileBlockOffset + version.length - 1] ^= 0x03;  // ... with the check byte made right again
        const auto load = LoadConfigFileImage(profile, image);
        EXPECT_EQ(load.front.result, DecodeResult::drUnsupportedVersion) << profile.programName;
        EXPECT_EQ(DecodeResultReason(load.front.result, profile.moduleName, load.front.versionString),
                  "nieobsługiwana wersja " + std::string(profile.moduleName));
    }
}

// Byte 5 of the block is filler, so flipping its 0x40 bit leaves the identifier intact. Qor-m
// programs still accept, sm rows with a check byte report drCheckByteError, and rows without one
// accept.
TEST(ConfigFileLoad, OnlySmProgramsCompareAFilesCheckByte) {
    const struct {
        ProgramId program;
        int version;
        DecodeResult result;
    } cases[] = {
        {ProgramId::QorM0212, 0, DecodeResult::drAccepted},
        {ProgramId::QorM0210, 0, DecodeResult::drAccepted},
        {ProgramId::Qor3Sm, 3, DecodeResult::drCheckByteError},
        {ProgramId::Qor4Sm, 0, DecodeResult::drCheckByteError},
        {ProgramId::Qor2Sm, 3, DecodeResult::drCheckByteError},
        {ProgramId::Qor2Sm, 0, DecodeResult::drAccepted},  // 02.01 has no check byte
        {ProgramId::QorSm, 5, DecodeResult::drCheckByteError},
        {ProgramId::QorSm, 3, DecodeResult::drAccepted},   // 1.13 has no check byte
    };
    for (const auto& c : cases) {
        const auto& profile = Profile(c.program);
        ByteVec image = SavedFile(c.program, c.version);
        image[kFileBlockOffset + 5] ^= 0x40;
        EXPECT_EQ(LoadConfigFileImage(profile, image).front.result, c.result)
            << profile.programName << " " << c.version;
    }
    EXPECT_EQ(DecodeResultReason(DecodeResult::drCheckByteError, "Qor3-sm", ""), "błąd CRC");
}

// Row 2 of QorSm accepts identifier 1 or 4 and refuses 2; in every case the result reports the
// identifier byte that was read.
TEST(ConfigFileLoad, QorSm111AcceptsIdentifierOneOrFour) {
    const auto& profile = Profile(ProgramId::QorSm);
    for (std::uint8_t id : {1, 4, 2}) {
        ByteVec image = SavedFile(ProgramId::QorSm, 2);
        image[kFileBlockOffset] = id;
        const auto load = LoadConfigFileImage(profile, image);
        EXPECT_EQ(load.front.accepted(), id != 2) << int(id);
        EXPECT_TRUE(load.front.identifierRead);
        EXPECT_EQ(load.front.storedIdentifier, id);
    }
}

// From a module, the identification line picks the row and the block's identifier must then agree
// with it; a trailing blank gives drUnsupportedVersionText with the text quoted, while another
// program's text gives drUnsupportedVersion without it.
TEST(DecodeFrontTest, ModuleIdentificationLineDecidesTheVersion) {
    const auto& qorM = Profile(ProgramId::QorM0212);
    const ByteVec image = SavedFile(ProgramId::QorM0212, 1);
    // A view into image starting at the block, so image has to outlive it.
    const Bytes block = Bytes(image).subspan(kFileBlockOffset);

    const auto ok = DecodeFrontFromModule(qorM, "Qor-m v02.11", block);
    EXPECT_TRUE(ok.accepted());
    EXPECT_EQ(ok.versionIndex, 1);

    const auto blank = DecodeFrontFromModule(qorM, "Qor-m v02.12 ", block);
    EXPECT_EQ(blank.result, DecodeResult::drUnsupportedVersionText);
    EXPECT_EQ(DecodeFailureMessage(blank.result, qorM.moduleName, blank.versionString),
              "Błędny format konfiguracji (nieobsługiwana wersja Qor-m \"Qor-m v02.12 \")");

    const auto other = DecodeFrontFromModule(qorM, "QOR v03.01", block);
    EXPECT_EQ(other.result, DecodeResult::drUnsupportedVersion);
    EXPECT_EQ(DecodeFailureMessage(other.result, qorM.moduleName, other.versionString),
              "Błędny format konfiguracji (nieobsługiwana wersja Qor-m)");

    // The version string names 02.12 but the block carries 0x0211.
    EXPECT_EQ(DecodeFrontFromModule(qorM, "Qor-m v02.12", block).result, DecodeResult::drUnsupportedVersion);

    // The identification line arrives as cp1250 bytes; the record and the message hold UTF-8.
    const auto longLine = DecodeFrontFromModule(qorM, std::string(40, 'x'), block);
    // Cut to 30 characters, the room of the record's version text.
    EXPECT_EQ(longLine.versionString, std::string(30, 'x'));
    // In cp1250, 0xB3 is ł, and the reason shows it converted to UTF-8.
    const auto polish = DecodeFrontFromModule(qorM, "Qor-m v02.1\xB3", block);
    EXPECT_EQ(DecodeResultReason(polish.result, qorM.moduleName, polish.versionString),
              "nieobsługiwana wersja Qor-m \"Qor-m v02.1ł\"");
}

// EncodePrologue writes the chosen row's identification into the record and rebuilds the header on
// every call.
TEST(EncodePrologueTest, RecordNamesTheSelectedVersionAndHeaderIsRebuilt) {
    const auto& qorM = Profile(ProgramId::QorM0212);
    ConfigFileHeader header;
    ConnectionRecord record = SampleRecord("Qor-m v02.12");
    EncodePrologue(qorM, 1, header, record);
    EXPECT_EQ(record.versionString, "Qor-m v02.11");
    EXPECT_EQ(header, (ConfigFileHeader{2, 143}));
    EXPECT_EQ(record.format, 2);

    // After an 02.10 block no entry is selected: the record keeps naming the block it came with.
    record.versionString = "Qor-m v02.10";
    EncodePrologue(qorM, -1, header, record);
    EXPECT_EQ(record.versionString, "Qor-m v02.10");

    // The header left by the Qor-m call is rebuilt for the sm profile, so its format drops from 2
    // to 1.
    EncodePrologue(Profile(ProgramId::Qor4Sm), 0, header, record);
    EXPECT_EQ(record.versionString, "QOR v04.00");
    EXPECT_EQ(header.format, 1);
}

// Row 2 of Qor4Sm is 801 − 146 = 655 bytes long, so a 654-byte block is one byte short and is
// refused.
TEST(DecodeFrontTest, BlockShorterThanItsLayoutIsRefused) {
    const auto& profile = Profile(ProgramId::Qor4Sm);
    const ByteVec image = SavedFile(ProgramId::Qor4Sm, 2);
    const Bytes block = Bytes(image).subspan(kFileBlockOffset, 654);
    EXPECT_EQ(DecodeFrontFromModule(profile, "QOR v04.02", block).result, DecodeResult::drFormatNotRecognised);
}

// An exact text from the program's own rows gives that row's index; other texts give
// drUnsupportedVersionText or drUnsupportedVersion case by case. The source matters too: QOR
// v03.01 gives drUnsupportedVersion from a module but drFormatNotRecognised from a Qor-m file.
TEST(FindFirmwareVersionTest, ExactMatchElsePrefixDecides) {
    const struct {
        ProgramId program;
        const char* text;
        BlockSource source;
        std::optional<int> index;
        DecodeResult result;
    } cases[] = {
        {ProgramId::QorM0212, "Qor-m v02.12", BlockSource::Module, 0, DecodeResult::drAccepted},
        {ProgramId::QorM0212, "Qor-m v02.10", BlockSource::Module, 2, DecodeResult::drAccepted},
        {ProgramId::QorM0210, "Qor-m v02.12", BlockSource::Module, {}, DecodeResult::drUnsupportedVersionText},
        {ProgramId::QorM0212, "qor-m v02.12", BlockSource::Module, {}, DecodeResult::drUnsupportedVersion},
        {ProgramId::QorM0212, "xQor-m v02.12", BlockSource::Module, {}, DecodeResult::drUnsupportedVersionText},
        {ProgramId::QorM0212, "QOR v03.01", BlockSource::Module, {}, DecodeResult::drUnsupportedVersion},
        {ProgramId::QorM0212, "QOR v03.01", BlockSource::File, {}, DecodeResult::drFormatNotRecognised},
        {ProgramId::Qor2Sm, "QOR v03.01", BlockSource::File, {}, DecodeResult::drUnsupportedVersionText},
        {ProgramId::QorSm, "QOR v.1.04h", BlockSource::File, 0, DecodeResult::drAccepted},
        {ProgramId::QorSm, "QOR v1.04h", BlockSource::Module, {}, DecodeResult::drUnsupportedVersionText},
        {ProgramId::Qor4Sm, "", BlockSource::Module, {}, DecodeResult::drUnsupportedVersion},
    };
    for (const auto& c : cases) {
        const auto lookup = FindFirmwareVersion(Profile(c.program), c.text, c.source);
        EXPECT_EQ(lookup.index, c.index) << c.text;
        EXPECT_EQ(lookup.result, c.result) << c.text;
    }
    // An out-of-range result value and drAccepted both give an empty reason.
    EXPECT_EQ(DecodeResultReason(static_cast<DecodeResult>(9), "Qor-m", ""), "");
    EXPECT_EQ(DecodeResultReason(DecodeResult::drAccepted, "Qor-m", ""), "");
}

// For Qor-m, a selected row names the file after itself and -1 keeps the name passed in; sm
// profiles keep a passed name that is not empty and otherwise use the program's own name.
TEST(ProgramProfiles, DefaultFileNamesAndEncoderStart) {
    const auto& m12 = Profile(ProgramId::QorM0212);
    EXPECT_EQ(DefaultFileName(m12, 0, "x.qrk"), "qor_m_0212.qrk");
    EXPECT_EQ(DefaultFileName(m12, 1, "x.qrk"), "qor_m_0211.qrk");
    EXPECT_EQ(DefaultFileName(m12, -1, "qor_m_0211.qrk"), "qor_m_0211.qrk");  // after an 02.10 block
    EXPECT_EQ(DefaultFileName(Profile(ProgramId::Qor3Sm), 3, ""), "qor3_sm.qrk");
    EXPECT_EQ(DefaultFileName(Profile(ProgramId::Qor3Sm), 3, "moj.qrk"), "moj.qrk");
    EXPECT_EQ(DefaultFileName(Profile(ProgramId::QorM0210), 0, ""), "qor_m_0210.qrk");
    EXPECT_EQ(DefaultFileName(Profile(ProgramId::Qor4Sm), 2, ""), "qor4_sm.qrk");
    EXPECT_EQ(DefaultFileName(Profile(ProgramId::Qor2Sm), 3, ""), "qor2_sm.qrk");
    EXPECT_EQ(DefaultFileName(Profile(ProgramId::QorSm), 5, ""), "qor_sm.qrk");
    // Row 2 of QorM0212 is decode-only, which is why encoding after such a block passes -1.
    EXPECT_TRUE(m12.versions[2].decodeOnly());

    const struct {
        ProgramId program;
        int version;
        std::size_t zeroed;
    } cases[] = {{ProgramId::QorM0212, 0, 800}, {ProgramId::QorM0212, 1, 798}, {ProgramId::QorM0210, 0, 810},
                 {ProgramId::Qor3Sm, 0, 800},   {ProgramId::Qor4Sm, 1, 0},      {ProgramId::Qor2Sm, 0, 0},
                 {ProgramId::QorSm, 5, 0}};
    // Only leading zeros are counted. For Qor-m rows the count equals the block lengths from the
    // size test (946 − 146 = 800, 944 − 146 = 798, 956 − 146 = 810); Qor3Sm also gives 800, and
    // for the other sm rows the first byte keeps 0xCC.
    for (const auto& c : cases) {
        const auto& p = Profile(c.program);
        ByteVec buffer(p.blockCapacity, 0xCC);
        PrepareEncodeBuffer(p, p.Version(c.version), buffer);
        std::size_t zeros = 0;
        while (zeros < buffer.size() && buffer[zeros] == 0) ++zeros;
        EXPECT_EQ(zeros, c.zeroed) << p.programName;
    }
}

}  // namespace
}  // namespace qor::settings
