// Every right-aligned ("!") masked edit of the six configurator windows: what a person types is
// read by validation and encoding at once, before the cursor leaves the field, exactly as the
// same field set from code (Ctrl+Z straight after typing saves the file the code-set field gives).

#include "tests/TempFolder.h"
#include "settings/ConfigFile.h"
#include "settings/Encodings.h"
#include "settings/sm/Qor3SmBlocks.h"
#include "tests/configurator/WindowRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

namespace fs = std::filesystem;
using settings::ProgramId;

// What a person does to a field of each "!" mask, and the text code would set for the same value.
struct MaskInput {
    std::string_view mask;
    std::string_view keys;        // typed into the cleared field, or
    std::string_view editorText;  // the editor's whole text (digits left where the person put them)
    std::string_view codeText;
};

constexpr MaskInput kInputs[] = {
    {"!99999;1;_", "10", {}, "   10"},
    {"!000.000.000.000;1;_", "010000000001", {}, "010.000.000.001"},
    {"!0000;1;_", "1234", {}, "1234"},
    {"!00000;1;_", "12345", {}, "12345"},
    {"!00/90/90 90:00:00;1;_", {}, "26-1_-2_ 3_:04:05", "26- 1- 2  3:04:05"},
};

const MaskInput* InputFor(std::string_view mask) {
    for (const auto& in : kInputs)
        if (in.mask == mask) return &in;
    return nullptr;
}

constexpr ProgramId kPrograms[] = {ProgramId::QorM0212, ProgramId::QorM0210, ProgramId::QorSm,
                                   ProgramId::Qor2Sm,   ProgramId::Qor3Sm,   ProgramId::Qor4Sm};

std::vector<std::string> BangMaskEdits(ProgramId id) {
    WindowRig rig(id);
    std::vector<std::string> out;
    for (ui::Control* c : rig.w().form().controls())
        if (auto* m = dynamic_cast<ui::MaskEdit*>(c); m && m->editMask().rightAligned()) out.push_back(m->name());
    return out;
}

struct Case {
    ProgramId program;
    std::string control;
};

std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (ProgramId id : kPrograms)
        for (auto& name : BangMaskEdits(id)) out.push_back({id, name});
    return out;
}

struct SaveRig : WindowRig {
    SaveRig(ProgramId id, std::string_view field) : WindowRig(id) {
        // The Qor-m clock field is read only while the clock is to be set.
        if (field == "fmeZegar") click("fcbUstawZegar");
    }
    // Ctrl+Z: the file as saved, empty when the save was refused.
    std::vector<std::uint8_t> saveAtOnce(const fs::path& path) {
        dialogs.answerFile(path.string());
        EXPECT_TRUE(w().form().userKey("Ctrl+Z"));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

class BangMaskTypedThenSaved : public ::testing::TestWithParam<Case> {};

TEST_P(BangMaskTypedThenSaved, ReadsAsTheSameFieldSetFromCode) {
    const Case& c = GetParam();
    const qor::test::TempFolder temp;
    const fs::path& folder = temp.path;

    SaveRig typed(c.program, c.control);
    auto& field = typed.shown<ui::MaskEdit>(c.control);
    const MaskInput* in = InputFor(field.editMask().notation());
    ASSERT_NE(in, nullptr) << c.control << ": no input for the mask " << field.editMask().notation();
    // A field a window rule keeps off at start (the PIN of a cable module, the DNS of a dial-up
    // without it, the time server of another sync mode) is put on as its rule would.
    for (ui::Control* p = &field; p; p = p->parent()) p->setEnabled(true);
    field.setVisible(true);
    ASSERT_TRUE(typed.w().form().userFocus(field));
    const ui::EditMask& mask = field.editMask();
    if (in->keys.empty()) {
        ASSERT_TRUE(field.userEdit(in->editorText));
    } else {
        field.userEdit(mask.editText(mask.emptyCells()));  // select all, delete
        ASSERT_TRUE(field.userType(in->keys));
    }
    EXPECT_EQ(field.text(), in->codeText);
    EXPECT_EQ(typed.w().form().activeControl(), &field);  // the cursor has not left the field
    const auto typedFile = typed.saveAtOnce(folder / "typed.qrk");
    EXPECT_TRUE(typed.dialogs.callsOf(ui::DialogKind::Modal).empty()) << typed.w().errors().text();

    SaveRig code(c.program, c.control);
    code.get<ui::MaskEdit>(c.control).setText(std::string(in->codeText));
    const auto codeFile = code.saveAtOnce(folder / "code.qrk");
    ASSERT_FALSE(codeFile.empty());
    EXPECT_EQ(typedFile, codeFile);
}

INSTANTIATE_TEST_SUITE_P(SixConfigurators, BangMaskTypedThenSaved, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(settings::Profile(info.param.program).programName) + "_" +
                                    info.param.control;
                         });

// The reported case, against the file's bytes: "Port serwera SMTP" typed "10", then Ctrl+Z at once.
TEST(BangMaskTypedThenSaved, Qor3SmSmtpPortTypedTenIsStoredAsTen) {
    SaveRig w(ProgramId::Qor3Sm, "fmePortSmtp");
    auto& port = w.shown<ui::MaskEdit>("fmePortSmtp");
    ASSERT_TRUE(w.w().form().userFocus(port));
    port.userEdit("_____");
    ASSERT_TRUE(port.userType("10"));
    EXPECT_EQ(port.editText(), "10___");  // the digits stay where they were typed
    const qor::test::TempFolder temp;
    const auto file = w.saveAtOnce(temp.path / "port.qrk");
    EXPECT_TRUE(w.dialogs.callsOf(ui::DialogKind::Modal).empty()) << w.w().errors().text();
    ASSERT_GT(file.size(), 3 + settings::kConnectionRecordSize + 275);
    const settings::Bytes block(file.data() + 3 + settings::kConnectionRecordSize,
                                file.size() - 3 - settings::kConnectionRecordSize);
    const auto decoded = settings::DecodeQor3SmBlock(w.w().startVersion(), block);  // 03.03, the window's version
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->smtpPort, 10);
}

}  // namespace
}  // namespace qor::configurator::test
