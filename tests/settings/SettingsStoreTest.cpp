#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/qorm/QorMBlocks.h"
#include "settings/SettingsStore.h"
#include "tests/settings/GoldenBlocks.h"

namespace qor::settings {
namespace {

using ByteVec = std::vector<std::uint8_t>;

// The window's one pass of an encoding, as a generation does it: its link fields into the record,
// an sm identity into the buffer, and the Qor-m fields through the real field tables.
struct WindowPass {
    SettingsBlockM12 values;
    bool writesIdentity = false;  // an sm window's ApplyIdentity

    void Encode(SettingsStore& store, int selected) const {
        EncodeDraft draft = store.BeginEncode(selected);
        draft.record.phoneNumber = "123";
        if (writesIdentity) draft.buffer[0] = draft.buffer[1] = 0x03;
        if (draft.version && (draft.version->layout == LayoutId::M12 || draft.version->layout == LayoutId::M11)) {
            SettingsBlockM12 v = values;
            v.memoryIdentifier = draft.version->memoryIdentifier;
            EncodeFields(*QorMTable(draft.version->layout), v, draft.block());
        }
        store.CommitEncode(std::move(draft));
    }
};

ByteVec Copy(Bytes b) { return {b.begin(), b.end()}; }

TEST(SettingsStoreTest, AcceptedModuleBlockIsCommittedAndHandedToTheWindow) {
    const ProgramProfile& profile = Profile(ProgramId::QorM0212);
    SettingsStore store(profile);
    const ByteVec golden = test::GoldenM11Block();
    const DecodeOutcome out = store.DecodeFromModule("Qor-m v02.11", golden);
    ASSERT_TRUE(out.accepted());
    EXPECT_EQ(out.receivedIdentifier, 0x0211);
    EXPECT_EQ(out.version, &profile.versions[1]);
    EXPECT_EQ(out.source, BlockSource::Module);
    EXPECT_EQ(store.record().versionString, "Qor-m v02.11");
    EXPECT_EQ(Copy(store.versionBlock()), golden);
    // What the window shows is the committed block.
    EXPECT_EQ(out.block.data(), store.buffer().data());
    EXPECT_EQ(Copy(out.block), golden);
    EXPECT_EQ(DecodeFields(*QorMTable(LayoutId::M11), out.block).recipients[3], "d@x.pl");

    const ProgramProfile& sm4 = Profile(ProgramId::Qor4Sm);
    SettingsStore sm(sm4);
    ByteVec block(655, 0);
    block[0] = 0x02;
    block[1] = 0x04;
    WriteCheckByte(block, 655);
    const DecodeOutcome smOut = sm.DecodeFromModule("QOR v04.02", block);
    ASSERT_TRUE(smOut.accepted());
    EXPECT_EQ(smOut.receivedIdentifier, 1026);
    EXPECT_EQ(smOut.version, &sm4.versions[2]);
}

TEST(SettingsStoreTest, RefusedModuleBlockChangesNothing) {
    SettingsStore store(Profile(ProgramId::QorM0212));
    ASSERT_TRUE(store.DecodeFromModule("Qor-m v02.12", test::GoldenM12Block()).accepted());
    const ConnectionRecord before = store.record();
    const ByteVec bufferBefore = Copy(store.buffer());

    // Identifier 0x0211 under the version string of 02.12, check byte right: the identifier read
    // is handed over, nothing to show.
    const DecodeOutcome wrongId = store.DecodeFromModule("Qor-m v02.12", test::GoldenM11Block());
    EXPECT_EQ(wrongId.result, DecodeResult::drUnsupportedVersion);
    EXPECT_EQ(wrongId.receivedIdentifier, 0x0211);
    EXPECT_EQ(wrongId.version, nullptr);
    EXPECT_TRUE(wrongId.block.empty());
    // Another module's identification line: not even the record's version string changes.
    const DecodeOutcome other = store.DecodeFromModule("QOR v03.01", test::GoldenM12Block());
    EXPECT_EQ(other.result, DecodeResult::drUnsupportedVersion);
    EXPECT_EQ(other.receivedIdentifier, std::nullopt);
    // A blank behind a version: the family's prefix, but no row can hold such a string.
    EXPECT_EQ(store.DecodeFromModule("Qor-m v02.12 ", test::GoldenM12Block()).result,
              DecodeResult::drUnsupportedVersionText);
    EXPECT_EQ(store.record(), before);
    EXPECT_EQ(Copy(store.buffer()), bufferBefore);
}

TEST(SettingsStoreTest, SaveThenLoadRoundTripsRecordAndBlock) {
    const auto& profile = Profile(ProgramId::QorM0212);
    for (int version : {0, 1}) {
        SettingsStore saver(profile);
        WindowPass source;
        source.values = DecodeSettingsBlockM12(test::GoldenM12Block());
        EXPECT_EQ(saver.BeginEncode(version).block().size(), version == 0 ? 800u : 798u);
        source.Encode(saver, version);
        const ByteVec image = saver.FileImage();
        EXPECT_EQ(image.size(), version == 0 ? 946u : 944u);
        EXPECT_EQ(ByteVec(image.begin(), image.begin() + 4), (ByteVec{0x02, 0x8F, 0x00, 0x02}));

        SettingsStore loader(profile);
        const DecodeOutcome out = loader.LoadFile(image);
        ASSERT_TRUE(out.accepted());
        EXPECT_EQ(out.receivedIdentifier, version == 0 ? 0x0212 : 0x0211);
        EXPECT_EQ(out.version, &profile.versions[static_cast<std::size_t>(version)]);
        EXPECT_EQ(out.source, BlockSource::File);
        EXPECT_EQ(loader.record().phoneNumber, "123");
        SettingsBlockM12 expected = source.values;
        expected.memoryIdentifier = version == 0 ? 0x0212 : 0x0211;
        if (version == 1) expected.smtpPort = 0;
        EXPECT_EQ(DecodeFields(*QorMTable(out.version->layout), out.block), expected);
        EXPECT_EQ(loader.FileImage(), image);
    }
}

TEST(SettingsStoreTest, RefusedFileChangesNothing) {
    const auto& profile = Profile(ProgramId::Qor3Sm);
    SettingsStore store(profile);
    WindowPass window;
    window.writesIdentity = true;  // identifier 0x0303; the XOR of the block is then 0, as stored
    window.Encode(store, 3);
    const ByteVec saved = store.FileImage();
    const ConnectionRecord before = store.record();

    ByteVec truncated(saved.begin(), saved.end() - 1);
    const DecodeOutcome cut = store.LoadFile(truncated);
    EXPECT_EQ(cut.result, DecodeResult::drFormatNotRecognised);
    EXPECT_EQ(cut.receivedIdentifier, std::nullopt);
    ByteVec damaged = saved;
    damaged[3 + 32] = 5;  // another COM port in the record ...
    damaged[146 + 100] ^= 1;  // ... and a block whose check byte no longer matches
    const DecodeOutcome bad = store.LoadFile(damaged);
    EXPECT_EQ(bad.result, DecodeResult::drCheckByteError);
    EXPECT_EQ(bad.receivedIdentifier, 771);
    EXPECT_EQ(bad.version, nullptr);
    EXPECT_EQ(store.record(), before);
    EXPECT_EQ(store.FileImage(), saved);
}

TEST(SettingsStoreTest, EncoderStartPerProgram) {
    // Qor3-sm clears 800 bytes before the window's pass, so the identity it writes survives.
    SettingsStore qor3(Profile(ProgramId::Qor3Sm));
    EncodeDraft none = qor3.BeginEncode(-1);
    EXPECT_EQ(none.version, nullptr);
    EXPECT_TRUE(none.block().empty());
    WindowPass identity;
    identity.writesIdentity = true;
    identity.Encode(qor3, -1);
    EXPECT_EQ(qor3.buffer()[0], 0x03);

    // Qor-m 02.12 build after an 02.10 block: no entry selected, the block and its version stay,
    // and a save writes the 02.10 block whole.
    SettingsStore qorM(Profile(ProgramId::QorM0212));
    const ByteVec m10 = test::GoldenM10Block();
    ASSERT_TRUE(qorM.DecodeFromModule("Qor-m v02.10", m10).accepted());
    WindowPass().Encode(qorM, -1);
    const ByteVec image = qorM.FileImage();
    ASSERT_EQ(image.size(), 956u);
    EXPECT_EQ(ByteVec(image.begin() + 146, image.end()), m10);
    EXPECT_EQ(qorM.record().versionString, "Qor-m v02.10");
}


// Qor3-sm clears the first 800 bytes before anything else: a block read with every byte set is
// rebuilt from cleared bytes, not written back.
TEST(SettingsStoreTest, Qor3SmRebuildsTheReadBlockFromClearedBytes) {
    const ProgramProfile& profile = Profile(ProgramId::Qor3Sm);
    const FirmwareVersion& v = profile.versions.back();
    SettingsStore store(profile);
    ByteVec block(v.length, 0x5A);
    WriteMemoryIdentifier(v, block, v.memoryIdentifier);
    if (v.hasCheckByte) WriteCheckByte(block, v.length);
    ASSERT_TRUE(store.DecodeFromModule(v.identification, block).accepted()) << v.identification;
    WindowPass().Encode(store, static_cast<int>(profile.versions.size()) - 1);
    const ByteVec written = Copy(store.versionBlock());
    EXPECT_NE(written, block);
    EXPECT_EQ(written[100], 0);
}

}  // namespace
}  // namespace qor::settings
