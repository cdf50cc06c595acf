#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/qorm/QorMBlocks.h"
#include "settings/SettingsStore.h"
#include "tests/settings/GoldenBlocks.h"

namespace qor::settings {
namespace {

using ByteVec = std::vector<std::uint8_t>;

// The position of a version in its program's list, as the calls are logged.
int PositionOf(const FirmwareVersion& v) {
    for (const auto& p : AllProfiles())
        if (&v >= p.versions.data() && &v < p.versions.data() + p.versions.size()) return p.PositionOf(v);
    return -1;
}

// A window that records every call and, for the Qor-m layouts, moves a SettingsBlockM12 through
// the real field tables.
class RecordingWindow : public SettingsBinding {
public:
    std::vector<std::string> calls;
    int selected = 0;
    SettingsBlockM12 values;
    ConnectionRecord shownRecord;
    ByteVec copiedBlock;
    bool writesIdentity = false;  // an sm window's ApplyIdentity

    void ApplyFirmwareVersion(const FirmwareVersion& v) override {
        calls.push_back("ApplyFirmwareVersion " + std::to_string(PositionOf(v)));
    }
    void ConnectionRecordToControls(const ConnectionRecord& record) override {
        calls.push_back("ConnectionRecordToControls");
        shownRecord = record;
    }
    void CopyBlockToControls(const FirmwareVersion& v, Bytes block) override {
        calls.push_back("CopyBlockToControls " + std::to_string(PositionOf(v)));
        copiedBlock.assign(block.begin(), block.end());
        if (v.layout == LayoutId::M12 || v.layout == LayoutId::M11) values = DecodeFields(*QorMTable(v.layout), block);
    }
    void NoteReceivedIdentifier(std::uint16_t id) override { calls.push_back("NoteReceivedIdentifier " + std::to_string(id)); }
    int SelectedVersion() const override { return selected; }
    void ControlsToConnectionRecord(ConnectionRecord& record) override {
        calls.push_back("ControlsToConnectionRecord");
        record.phoneNumber = "123";
    }
    void ApplyIdentity(ConnectionRecord&, MutableBytes block) override {
        calls.push_back("ApplyIdentity");
        if (!writesIdentity) return;
        block[0] = 0x03;
        block[1] = 0x03;
    }
    void CopyControlsToBlock(const FirmwareVersion& version, MutableBytes block) override {
        calls.push_back("CopyControlsToBlock " + std::to_string(PositionOf(version)) + " " + std::to_string(block.size()));
        if (version.layout == LayoutId::M12 || version.layout == LayoutId::M11) {
            SettingsBlockM12 v = values;
            v.memoryIdentifier = version.memoryIdentifier;
            EncodeFields(*QorMTable(version.layout), v, block);
        }
    }
};

using Calls = std::vector<std::string>;

TEST(SettingsStoreTest, AcceptedModuleBlockIsCommittedThenShown) {
    SettingsStore store(Profile(ProgramId::QorM0212));
    RecordingWindow window;
    const ByteVec golden = test::GoldenM11Block();
    EXPECT_EQ(store.DecodeFromModule("Qor-m v02.11", golden, window), DecodeResult::drAccepted);
    // Qor-m: the record goes to the link controls only for a file.
    EXPECT_EQ(window.calls, (Calls{"NoteReceivedIdentifier 529", "ApplyFirmwareVersion 1", "CopyBlockToControls 1"}));
    EXPECT_EQ(store.record().versionString, "Qor-m v02.11");
    EXPECT_EQ(ByteVec(store.versionBlock().begin(), store.versionBlock().end()), golden);
    EXPECT_EQ(window.copiedBlock, golden);
    EXPECT_EQ(window.values.recipients[3], "d@x.pl");

    SettingsStore sm(Profile(ProgramId::Qor4Sm));
    RecordingWindow smWindow;
    ByteVec block(655, 0);
    block[0] = 0x02;
    block[1] = 0x04;
    WriteCheckByte(block, 655);
    EXPECT_EQ(sm.DecodeFromModule("QOR v04.02", block, smWindow), DecodeResult::drAccepted);
    // A module read keeps the link settings the engineer set, in every program.
    EXPECT_EQ(smWindow.calls, (Calls{"NoteReceivedIdentifier 1026", "ApplyFirmwareVersion 2", "CopyBlockToControls 2"}));
}

TEST(SettingsStoreTest, RefusedModuleBlockChangesNothing) {
    SettingsStore store(Profile(ProgramId::QorM0212));
    RecordingWindow window;
    ASSERT_EQ(store.DecodeFromModule("Qor-m v02.12", test::GoldenM12Block(), window), DecodeResult::drAccepted);
    const ConnectionRecord before = store.record();
    const ByteVec bufferBefore(store.buffer().begin(), store.buffer().end());
    window.calls.clear();

    // Identifier 0x0211 under the version string of 02.12, check byte right.
    EXPECT_EQ(store.DecodeFromModule("Qor-m v02.12", test::GoldenM11Block(), window), DecodeResult::drUnsupportedVersion);
    EXPECT_EQ(window.calls, (Calls{"NoteReceivedIdentifier 529"}));
    // Another module's identification line: not even the record's version string changes.
    EXPECT_EQ(store.DecodeFromModule("QOR v03.01", test::GoldenM12Block(), window), DecodeResult::drUnsupportedVersion);
    EXPECT_EQ(store.DecodeFromModule("Qor-m v02.13", test::GoldenM12Block(), window),
              DecodeResult::drUnsupportedVersionText);
    EXPECT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(store.record(), before);
    EXPECT_EQ(ByteVec(store.buffer().begin(), store.buffer().end()), bufferBefore);
}

TEST(SettingsStoreTest, SaveThenLoadRoundTripsRecordAndBlock) {
    const auto& profile = Profile(ProgramId::QorM0212);
    for (int version : {0, 1}) {
        SettingsStore saver(profile);
        RecordingWindow source;
        source.selected = version;
        source.values = DecodeSettingsBlockM12(test::GoldenM12Block());
        saver.Encode(source);
        EXPECT_EQ(source.calls, (Calls{"ControlsToConnectionRecord", "ApplyIdentity",
                                       "CopyControlsToBlock " + std::to_string(version) + (version == 0 ? " 800" : " 798")}));
        const ByteVec image = saver.FileImage();
        EXPECT_EQ(image.size(), version == 0 ? 946u : 944u);
        EXPECT_EQ(ByteVec(image.begin(), image.begin() + 4), (ByteVec{0x02, 0x8F, 0x00, 0x02}));

        SettingsStore loader(profile);
        RecordingWindow target;
        EXPECT_EQ(loader.LoadFile(image, target), DecodeResult::drAccepted);
        EXPECT_EQ(target.calls, (Calls{"NoteReceivedIdentifier " + std::to_string(version == 0 ? 0x0212 : 0x0211),
                                       "ApplyFirmwareVersion " + std::to_string(version), "ConnectionRecordToControls",
                                       "CopyBlockToControls " + std::to_string(version)}));
        EXPECT_EQ(target.shownRecord.phoneNumber, "123");
        SettingsBlockM12 expected = source.values;
        expected.memoryIdentifier = version == 0 ? 0x0212 : 0x0211;
        if (version == 1) expected.smtpPort = 0;
        EXPECT_EQ(target.values, expected);
        EXPECT_EQ(loader.FileImage(), image);
    }
}

TEST(SettingsStoreTest, RefusedFileChangesNothing) {
    const auto& profile = Profile(ProgramId::Qor3Sm);
    SettingsStore store(profile);
    RecordingWindow window;
    window.selected = 3;
    window.writesIdentity = true;  // identifier 0x0303; the XOR of the block is then 0, as stored
    store.Encode(window);
    const ByteVec saved = store.FileImage();
    const ConnectionRecord before = store.record();
    window.calls.clear();

    ByteVec truncated(saved.begin(), saved.end() - 1);
    EXPECT_EQ(store.LoadFile(truncated, window), DecodeResult::drFormatNotRecognised);
    ByteVec damaged = saved;
    damaged[3 + 32] = 5;  // another COM port in the record ...
    damaged[146 + 100] ^= 1;  // ... and a block whose check byte no longer matches
    EXPECT_EQ(store.LoadFile(damaged, window), DecodeResult::drCheckByteError);
    EXPECT_EQ(window.calls, (Calls{"NoteReceivedIdentifier 771"}));
    EXPECT_EQ(store.record(), before);
    EXPECT_EQ(store.FileImage(), saved);
}

TEST(SettingsStoreTest, EncoderStartPerProgram) {
    // Qor3-sm clears 800 bytes before the prologue, so the identity written by it survives.
    SettingsStore qor3(Profile(ProgramId::Qor3Sm));
    RecordingWindow window;
    window.selected = -1;
    window.writesIdentity = true;
    qor3.Encode(window);
    EXPECT_EQ(window.calls, (Calls{"ControlsToConnectionRecord", "ApplyIdentity"}));
    EXPECT_EQ(qor3.buffer()[0], 0x03);

    // Qor-m 02.12 build after an 02.10 block: no entry selected, the block and its version stay,
    // and a save writes the 02.10 block whole.
    SettingsStore qorM(Profile(ProgramId::QorM0212));
    RecordingWindow m;
    const ByteVec m10 = test::GoldenM10Block();
    ASSERT_EQ(qorM.DecodeFromModule("Qor-m v02.10", m10, m), DecodeResult::drAccepted);
    m.selected = -1;
    m.calls.clear();
    qorM.Encode(m);
    EXPECT_EQ(m.calls, (Calls{"ControlsToConnectionRecord", "ApplyIdentity"}));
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
    RecordingWindow window;
    window.selected = static_cast<int>(profile.versions.size()) - 1;
    ByteVec block(v.length, 0x5A);
    WriteMemoryIdentifier(v, block, v.memoryIdentifier);
    if (v.hasCheckByte) WriteCheckByte(block, v.length);
    ASSERT_EQ(store.DecodeFromModule(v.identification, block, window), DecodeResult::drAccepted) << v.identification;
    store.Encode(window);
    const ByteVec written(store.versionBlock().begin(), store.versionBlock().end());
    EXPECT_NE(written, block);
    EXPECT_EQ(written[100], 0);
}

}  // namespace
}  // namespace qor::settings
