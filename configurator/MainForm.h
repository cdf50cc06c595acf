#pragma once
// TMainForm: the common frame of the six configurator windows. The program's traits give its
// captions, sizes, tabs and start-up order; the generation's pages (GenerationPages) fill the
// parameter panels; the link engine and the link commands drive the connection. The window is the
// link's host.
//
//   TMainForm window(Traits(ProgramId::QorM0212), loop, std::move(backend), dialogs, clock);
//   window.form()            // the ui::Form the front end renders
//   window.SetUiMode(UiMode::umConnected);

#include "configurator/Boxes.h"
#include "configurator/Clock.h"
#include "configurator/ConfiguratorDefaults.h"
#include "configurator/GenerationPages.h"
#include "configurator/Traits.h"
#include "configurator/UiModes.h"
#include "configurator/Utils.h"
#include "link/LinkCommands.h"
#include "link/LinkEngine.h"
#include "link/LinkHost.h"
#include "platform/ComPort.h"
#include "platform/EventLoop.h"
#include "platform/WindowTimer.h"
#include "settings/SettingsStore.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qor::configurator {

using EngineFactory = std::function<std::unique_ptr<link::LinkEngine>(
    EventLoop&, ComPort&, const link::LinkVariant&, link::LinkHost&)>;
using PagesFactory = std::function<std::unique_ptr<GenerationPages>(TMainForm&)>;

// The family's connection state machine for a program: QorMLink or SmLink.
std::unique_ptr<link::LinkEngine> MakeLinkEngine(EventLoop& loop, ComPort& port,
                                                 const link::LinkVariant& variant,
                                                 link::LinkHost& host);

class TMainForm : public link::LinkHost, public link::LinkCommandsWindow {
public:
    // Builds the frame, the port, the link and the pages, then runs FormCreate.
    TMainForm(const ConfiguratorTraits& traits, EventLoop& loop,
              std::unique_ptr<SerialBackend> backend, ui::Dialogs& dialogs,
              const WallClock& clock, ConfiguratorDefaults defaults = LoadConfiguratorDefaults(),
              PagesFactory pages = MakeGenerationPages, EngineFactory engine = MakeLinkEngine);
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    const ConfiguratorTraits& traits() const { return traits_; }
    ui::Form& form() { return *form_; }
    const ui::Form& form() const { return *form_; }
    ComPort& port() { return port_; }
    link::LinkEngine& engine() { return *engine_; }
    link::TMainParam& MainParam() { return engine_->MainParam; }
    link::LinkCommands& commands() { return *commands_; }
    settings::SettingsStore& store() { return store_; }
    GenerationPages& pages() { return *pages_; }
    ui::Dialogs& dialogs() { return dialogs_; }
    ErrorList& errors() { return errors_; }
    EventLoop& loop() { return loop_; }
    WindowTimer& tmParam() { return tmParam_; }
    WindowTimer& tmClock() { return tmClock_; }
    // The strip below the tabs where the sm windows show the module identity (none in Qor-m).
    ui::Panel* identityStrip() const { return identityStrip_; }

    // Typed access to the frame's controls by name (throws on a wrong name or kind).
    template <class T>
    T& get(std::string_view name) const { return form_->get<T>(name); }

    // --- Frame rules ---
    void FormCreate();
    void FormClose();
    void Koniec1Click();
    void SetUiMode(UiMode mode);
    void ShowParameterPanel(int tab);
    void tmClockTimer();
    void tmParamTimer();
    void miOprogramieClick();
    // Selects a version's fcbWersja entry from code (no handler runs); a decode-only version has
    // none, so the list then shows no entry.
    void SelectVersion(const settings::FirmwareVersion& version);
    // The version the traits name for start-up.
    const settings::FirmwareVersion& startVersion() const;
    // The port defaults of the link record.
    void ApplyPortDefaults();
    // Validation: empties the error list, lets the pages fill it, shows a fresh error box when
    // it is not empty. True when the settings are valid. The buffer's identifier is tested.
    bool ValidateSettings() override;
    // The write sequence's: the identifier of the module's block, and the fields when asked.
    bool ValidateWrite(std::span<const std::uint8_t> moduleBlock, bool fields) override;

    // The link controls and the connection record (both directions).
    void ControlsToConnectionRecord(settings::ConnectionRecord& record);
    void ConnectionRecordToControls(const settings::ConnectionRecord& record);

    // --- LinkHost ---
    int conTypePosition() const override;
    std::string conNumber() const override;
    std::string conPassword() const override;
    std::string conInit() const override;
    void setConPortPosition(int position) override;
    int conBaudPosition() const override;
    void setConBaudPosition(int position) override;
    int versionPosition() const override;
    bool clockSelected() const override;
    std::string serialNumberText() const override;
    std::string recordVersion() const override;
    void setRecordVersion(const std::string& version) override;
    void setStatusText(int panel, const std::string& text) override;
    void setUiMode(UiMode mode) override { SetUiMode(mode); }
    std::uint8_t DecodeSettings(std::span<const std::uint8_t> block) override;
    std::vector<std::uint8_t> EncodeSettings() override;
    // The file loader's decode: the store tests and commits, the pages show an accepted file.
    settings::DecodeResult LoadSettingsFile(std::span<const std::uint8_t> image);
    std::string moduleSerialNumberText(std::span<const std::uint8_t> block,
                                       const std::string& moduleIdent) override;
    std::uint8_t ShowModuleClock(std::span<const std::uint8_t> clockFrame) override;
    std::array<std::uint8_t, 7> BuildClockFrame() override;
    void showError(const std::string& text) override;
    void showInfo(const std::string& text) override;
    bool askYesNo(const std::string& text) override;

    // --- LinkCommandsWindow ---
    std::string connectButtonCaption() const override;
    int conPortPosition() const override;
    void setModemControlsEnabled(bool enabled) override;
    void ControlsToConnectionRecord() override;

private:
    void buildFrame();
    // The list position of the version with this identification; -1 for none (an empty name).
    int PositionOf(std::string_view identification) const;
    void buildMenu();
    void buildLinkGroup(ui::GroupBox& group);
    void wireCommands();
    void runStartStep(StartStep step);

    const ConfiguratorTraits& traits_;
    EventLoop& loop_;
    ui::Dialogs& dialogs_;
    const WallClock& clock_;
    ConfiguratorDefaults defaults_;
    std::unique_ptr<ui::Form> form_;
    std::vector<ui::Panel*> panels_;
    ui::Panel* identityStrip_ = nullptr;
    ComPort port_;
    settings::SettingsStore store_;
    std::unique_ptr<link::LinkEngine> engine_;
    std::unique_ptr<link::LinkCommands> commands_;
    std::unique_ptr<GenerationPages> pages_;
    WindowTimer tmParam_;
    WindowTimer tmClock_;
    ErrorList errors_;
    // The version string the link set on a write before any encode named one (cp1250).
    std::optional<std::string> recordVersionOverride_;
    bool aboutOpen_ = false;
};

}  // namespace qor::configurator
