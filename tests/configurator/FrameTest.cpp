// The common frame of the six configurator windows: state after start-up, the start-up order,
// window modes, parameter panels, the link controls, the status bar clock and shutdown.

#include "link/LinkMessages.h"
#include "tests/configurator/WindowRig.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qor::configurator::test {
namespace {

using settings::ProgramId;

// Each case holds one program's expected start-up state. The title (the traits' application title)
// and the caption (the form's) are compared separately because they differ: three spaces against
// two, and in some programs another version, as in Qor3-sm's v03.02 against v03.03.
struct StartCase {
    ProgramId id;
    const char* title;
    const char* caption;
    int width, height;
    std::vector<std::string> tabs;
    std::vector<std::string> panels;
    std::vector<int> statusWidths;
    int versionIndex;  // the start-up's entry of fcbWersja; the entries are the program's listed rows
    const char* recordVersion;
    // Header format byte of the settings file: 2 in both Qor-m programs, 1 in the four sm
    // programs.
    std::uint8_t fileFormat;
    // Interval of the engine's tmMain timer in ms: 1 for Qor-m, 10 for the sm family.
    int mainMs;
    const char* groupCaption;
    std::vector<std::string> speeds;
};

const std::vector<std::string> kQorMTabs = {"Parametry sterownika", "Parametry liczników",
                                            "Parametry połaczenia Internet", "Parametry serwera SMTP"};
const std::vector<std::string> kSmTabs = {"Parametry serwera", "Parametry odczytów", "Parametry modemu"};
const std::vector<std::string> kQorMPanels = {"fpParSterownika", "fpParLicznikow", "fpParInternet",
                                              "fpParSerwera"};
const std::vector<std::string> kSmPanels = {"fpParSerwera", "fpParOdczytow", "fpParModemu"};
const std::vector<std::string> kSmSpeeds = {"1200", "2400", "4800", "9600", "19200"};

// Qor3-sm is the only sm program with four tabs and two status panels (50, 549). The Qor-m pair
// differ only in width (600 against 598), title and speed list: 02.10 has no 38400 or 115200.
const std::vector<StartCase> kStartCases = {
    {ProgramId::QorM0212, "Qor-m konfigurator   v02.12a", "Qor-m konfigurator  v02.12a", 600, 524, kQorMTabs, kQorMPanels,
     {50, 480, 50}, 0, "Qor-m v02.12", 2, 1,
     "Połączenie z modułem Qor-m",
     {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}},
    {ProgramId::QorM0210, "Qor-m konfigurator   v02.10", "Qor-m konfigurator  v02.10", 598, 524, kQorMTabs, kQorMPanels,
     {50, 480, 50}, 0, "Qor-m v02.10", 2, 1, "Połączenie z modułem Qor-m",
     {"1200", "2400", "4800", "9600", "19200", "57600"}},
    {ProgramId::Qor3Sm, "Qor3-sm konfigurator   v03.02", "Qor3-sm konfigurator  v03.03", 603, 678,
     {"Parametry odczytów", "Parametry modemu", "Parametry serwera", "Parametry zegara"},
     {"fpParOdczytow", "fpParModemu", "fpParSerwera", "fpParZegara"}, {50, 549},
     3, "QOR v03.03", 1, 10,
     "Połączenie z modułem Qor3-sm", kSmSpeeds},
    {ProgramId::Qor4Sm, "Qor4-sm konfigurator   v04.02", "Qor4-sm konfigurator  v04.02", 599, 630, kSmTabs, kSmPanels, {50, 50},
     2, "QOR v04.02", 1, 10,
     "Połączenie z modułem Qor4-sm", kSmSpeeds},
    {ProgramId::Qor2Sm, "Qor2-sm konfigurator   v02.03", "Qor2-sm konfigurator  v02.04", 599, 630, kSmTabs, kSmPanels, {50, 50},
     3, "QOR v02.04", 1, 10,
     "Połączenie z modułem Qor2-sm", kSmSpeeds},
    {ProgramId::QorSm, "Qor-sm konfigurator   v01.14", "Qor-sm konfigurator  v01.15", 598, 643, kSmTabs, kSmPanels, {50, 50},
     5, "QOR v.1.15", 1, 10, "Połączenie z modułem Qor-sm", kSmSpeeds},
};

// Collects the panel widths in bar order, so one vector comparison checks both the panel count and
// each width.
std::vector<int> widthsOf(const ui::StatusBar& bar) {
    std::vector<int> w;
    for (const auto& p : bar.panels()) w.push_back(p.width);
    return w;
}

TEST(ConfiguratorStartUp, EachProgramStartsIdleWithItsFrameAndLinkDefaults) {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.caption);
        WindowRig rig(c.id);
        TMainForm& w = rig.w();
        const ui::Form& f = w.form();

        EXPECT_EQ(f.caption(), c.caption);
        EXPECT_EQ(w.traits().applicationTitle, c.title);
        EXPECT_EQ(f.clientWidth(), c.width);
        EXPECT_EQ(f.clientHeight(), c.height);

        auto& tabs = rig.get<ui::TabControl>("ftcParametry");
        EXPECT_EQ(tabs.tabs(), c.tabs);
        EXPECT_EQ(tabs.tabIndex(), 0);
        // Only the first panel may show, matching tab index 0; the streamed name tells which panel
        // failed.
        for (std::size_t i = 0; i < c.panels.size(); ++i)
            EXPECT_EQ(rig.get<ui::Panel>(c.panels[i]).isShowing(), i == 0) << c.panels[i];

        auto& versions = rig.get<ui::ComboBox>("fcbWersja");
        std::vector<std::string> listed;
        // Decode-only versions are left out, so the combo's indices count listed rows, not the
        // profile's versions.
        for (const auto& v : settings::Profile(c.id).versions)
            if (!v.decodeOnly()) listed.emplace_back(v.listText);
        EXPECT_EQ(versions.items(), listed);
        EXPECT_EQ(versions.itemIndex(), c.versionIndex);
        // at() turns a versionIndex past the listed rows into a test error instead of undefined
        // behaviour.
        EXPECT_EQ(versions.text(), listed.at(static_cast<std::size_t>(c.versionIndex)));
        EXPECT_EQ(rig.get<ui::GroupBox>("FlatGroupBox3").caption(), "Wersja oprogramowania");
        EXPECT_EQ(rig.get<ui::GroupBox>("fgbModem").caption(), c.groupCaption);

        // Idle mode.
        EXPECT_EQ(rig.get<ui::Button>("fbPolacz").caption(), "&Połącz");
        EXPECT_TRUE(rig.get<ui::Button>("fbPolacz").isLive());
        EXPECT_FALSE(rig.get<ui::Button>("fbOdczyt").isLive());
        EXPECT_FALSE(rig.get<ui::Button>("fbZapis").isLive());
        EXPECT_TRUE(rig.get<ui::ComboBox>("fcbConPort").isLive());
        EXPECT_FALSE(rig.get<ui::MenuItem>("miRozlacz").isLive());

        // Link record and link controls.
        const link::TMainParam& p = w.MainParam();
        // The link record defaults: COM 1, 9600 on both the modem and direct speed, 8 data bits,
        // no parity, 1 stop bit, no modem, no error, idle state.
        EXPECT_EQ(p.ComNumber, 1);
        EXPECT_EQ(p.LinkBaud, 9600);
        EXPECT_EQ(p.DirectBaud, 9600);
        EXPECT_EQ(p.DataBits, 8);
        EXPECT_EQ(p.Parity, 0);
        EXPECT_EQ(p.StopBits, 1);
        EXPECT_EQ(p.ModemConnected, 0);
        EXPECT_EQ(p.LinkError, link::kNoLinkError);
        EXPECT_EQ(p.State, link::kIdleState);
        EXPECT_EQ(rig.get<ui::ComboBox>("fcbConPort").text(), "COM 1");
        EXPECT_EQ(rig.get<ui::ComboBox>("fcbConPort").items(),
                  (std::vector<std::string>{"COM 1", "COM 2", "COM 3", "COM 4", "COM 5", "COM 6",
                                            "COM 7", "COM 8"}));
        EXPECT_EQ(rig.get<ui::ComboBox>("fcbConType").items(),
                  (std::vector<std::string>{"wyłączona", "załączona"}));
        EXPECT_EQ(rig.get<ui::ComboBox>("fcbConType").text(), "wyłączona");
        const std::map<std::string, std::string> labels = {
            {"lConPort", "Port RS232"},          {"lConType", "Obsługa modemu"},
            {"lConModem", "Połączenie modemowe"}, {"lConBaud", "Prędkość transmisji"},
            {"lConNum", "Numer telefonu"},       {"lConPass", "Hasło"},
            {"lConInit", "String inicjujący"}};
        for (const auto& [name, text] : labels) EXPECT_EQ(rig.get<ui::Label>(name).caption(), text);
        EXPECT_EQ(rig.get<ui::Button>("fbOdczyt").caption(), "&Odczyt konfiguracji");
        EXPECT_EQ(rig.get<ui::Button>("fbZapis").caption(), "&Zapis konfiguracji");
        EXPECT_EQ(rig.get<ui::Edit>("feConNum").maxLength(), 30);
        EXPECT_EQ(rig.get<ui::Edit>("feConPass").maxLength(), 9);
        EXPECT_EQ(rig.get<ui::Edit>("feConInit").maxLength(), 49);
        EXPECT_EQ(rig.get<ui::ComboBox>("fcbConBaud").items(), c.speeds);
        EXPECT_EQ(rig.get<ui::ComboBox>("fcbConBaud").text(), "9600");
        EXPECT_EQ(w.engine().LinkBaudFromCombo(), 9600);
        EXPECT_EQ(rig.get<ui::Edit>("feConInit").text(), "AT");
        EXPECT_TRUE(rig.get<ui::Edit>("feConPass").passwordEcho());
        // The modem controls start disabled because the connection type starts at "wyłączona". The
        // link-control test shows that choosing "załączona" makes them live.
        for (const char* name : {"fcbConBaud", "feConNum", "feConPass", "feConInit", "lConInit"})
            EXPECT_FALSE(rig.get<ui::Control>(name).enabled()) << name;

        // The connection record and header were built from the defaults.
        EXPECT_EQ(w.store().record().versionString, c.recordVersion);
        EXPECT_EQ(w.store().record().initString, "AT");
        EXPECT_EQ(w.store().record().comPort, 1);
        EXPECT_EQ(w.store().record().speed, 9600);
        EXPECT_EQ(w.store().header().format, c.fileFormat);
        EXPECT_EQ(w.store().header().recordLength, 143);

        // Status bar and timers.
        auto& status = rig.get<ui::StatusBar>("StatusBar");
        EXPECT_EQ(widthsOf(status), c.statusWidths);
        // The rig's clock starts at 09:05:07, and the clock timer has already written it once
        // during start-up.
        EXPECT_EQ(status.panelText(0), "09:05:07");
        EXPECT_EQ(w.engine().tmMain.interval(), c.mainMs);
        EXPECT_EQ(w.tmParam().interval(), 10);
        EXPECT_EQ(w.tmClock().interval(), 100);
        EXPECT_FALSE(w.tmParam().enabled());  // sleeps until "Zaznacz wszystkie" changes
        EXPECT_TRUE(w.tmClock().enabled());

        EXPECT_TRUE(rig.dialogs.calls().empty()) << "start-up shows no messages";
        EXPECT_FALSE(w.port().isOpen());
    }
}

// Captions and shortcuts are joined with "|" so that one comparison checks item order, captions
// and shortcuts together. The separator "-" has an empty shortcut.
TEST(ConfiguratorStartUp, MenusCarryTheirCaptionsAndShortcuts) {
    WindowRig rig(ProgramId::Qor4Sm);
    const auto& bar = rig.w().form().menuBar();
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0]->caption(), "&Konfiguracja");
    EXPECT_EQ(bar[1]->caption(), "&Pomoc");
    std::vector<std::string> items;
    for (const ui::MenuItem* m : bar[0]->items()) items.push_back(m->caption() + "|" + m->shortcut());
    for (const ui::MenuItem* m : bar[1]->items()) items.push_back(m->caption() + "|" + m->shortcut());
    EXPECT_EQ(items, (std::vector<std::string>{
                         "&Połącz|Alt+P", "&Rozłącz|Alt+R", "&Odczytaj|Alt+O", "&Zapisz|Alt+Z",
                         "O&dczytaj z pliku|Ctrl+O", "Z&apisz do pliku|Ctrl+Z", "-|", "&Koniec|Alt+K",
                         "O &programie|Ctrl+H"}));
}

// Records the generation calls of start-up, to check each program's order.
class RecordingPages : public GenerationPages {
public:
    // Holds log by reference, so the log must outlive the pages; the start-up order test declares
    // it before the rig.
    RecordingPages(TMainForm& w, std::vector<std::string>& log) : GenerationPages(w), log_(log) {}
    void StartupRules(int group) override { log_.push_back("rules" + std::to_string(group)); }
    void ApplyFirmwareVersion(const settings::FirmwareVersion& v) override {
        // Logs the version by its position in the program's profile before running the real apply,
        // so version changes still take effect.
        log_.push_back("apply" + std::to_string(window().store().profile().PositionOf(v)));
        GenerationPages::ApplyFirmwareVersion(v);
    }
    // Only logs and skips the base work, so the record is not stamped with the identity in this
    // rig.
    void ApplyIdentity(settings::ConnectionRecord&, settings::MutableBytes) override {
        log_.push_back("identity");
    }
    // Logs only, adding whether the port defaults were already in place when the block was
    // encoded.
    void CopyControlsToBlock(const settings::FirmwareVersion& v, settings::MutableBytes) override {
        log_.push_back("encode" + std::to_string(window().store().profile().PositionOf(v)) + "@" + portState());
    }
    void ControlsToConnectionRecord(settings::ConnectionRecord& r) override {
        GenerationPages::ControlsToConnectionRecord(r);
    }

private:
    // Whether the port defaults were applied yet (DataBits is still 0 before them).
    std::string portState() { return window().MainParam().DataBits == 8 ? "defaults" : "before"; }
    std::vector<std::string>& log_;
};

// Expected generation calls per program, in order. Qor2-sm applies no version and runs no rules,
// Qor-sm calls identity twice, and only Qor-m 02.12 encodes after the port defaults.
TEST(ConfiguratorStartUp, EachProgramRunsItsStartUpOrder) {
    const std::map<ProgramId, std::vector<std::string>> expected = {
        {ProgramId::QorM0212, {"apply0", "rules1", "rules2", "identity", "encode0@defaults"}},
        {ProgramId::QorM0210, {"apply0", "identity", "encode0@before", "rules2"}},
        {ProgramId::Qor3Sm, {"identity", "encode3@before", "rules1", "apply3", "rules2"}},
        {ProgramId::Qor4Sm, {"identity", "encode2@before", "rules1", "apply2"}},
        {ProgramId::Qor2Sm, {"identity", "encode3@before"}},
        {ProgramId::QorSm, {"apply5", "identity", "identity", "encode5@before"}},
    };
    for (const auto& [id, steps] : expected) {
        SCOPED_TRACE(Traits(id).programName);
        std::vector<std::string> log;
        // The link record starts zeroed before the port defaults, as the old window's did.
        WindowRig rig(id, [&log](TMainForm& w) {
            // Zeroing DataBits inside the factory runs before the pages exist, so portState reads
            // "before" until the window itself writes 8 into the link record.
            w.MainParam().DataBits = 0;
            return std::make_unique<RecordingPages>(w, log);
        });
        EXPECT_EQ(log, steps);
        // A person's choice of another version applies it.
        auto& versions = rig.get<ui::ComboBox>("fcbWersja");
        // A program with fewer than two listed versions has nothing else to choose.
        if (versions.items().size() < 2) continue;
        // Picks index 1 when the current index is 0, and 0 otherwise, so the choice always differs
        // from the current one.
        const int other = versions.itemIndex() == 0 ? 1 : 0;
        log.clear();
        ASSERT_TRUE(versions.userChoose(other));
        // Expects exactly one apply call and no encode or rules. The logged profile position must
        // equal the chosen list index.
        EXPECT_EQ(log, std::vector<std::string>{"apply" + std::to_string(other)});
    }
}

// ---- modes -------------------------------------------------------------------------------------

// What each mode leaves enabled, written per mode.
const std::map<UiMode, std::set<std::string>> kEnabledIn = {
    {UiMode::umBusy, {"fbPolacz", "miOdczytajPlik"}},
    {UiMode::umBusyNoAbort, {"miOdczytajPlik"}},
    {UiMode::umIdle, {"fcbWersja", "ftcParametry", "fbPolacz", "fgbModem", "miPolacz", "miOdczytajPlik"}},
    {UiMode::umConnected, {"fcbWersja", "ftcParametry", "fbPolacz", "fbOdczyt", "fbZapis", "miRozlacz",
                           "miZapisz", "miOdczytaj", "miOdczytajPlik"}},
};
// The controls checked in every mode: any that is not in that mode's set in kEnabledIn must be
// disabled.
const std::vector<std::string> kModeControls = {"fcbWersja", "ftcParametry", "fbPolacz", "fbOdczyt",
                                                "fbZapis", "fgbModem", "miPolacz", "miRozlacz",
                                                "miZapisz", "miOdczytaj", "miOdczytajPlik"};

// Controls and menu items are different types. The name is looked up once, and its enabled flag is
// read as a Control if possible, otherwise as a MenuItem.
bool enabledFlag(TMainForm& w, const std::string& name) {
    ui::Component* c = w.form().find(name);
    if (auto* control = dynamic_cast<ui::Control*>(c)) return control->enabled();
    return dynamic_cast<ui::MenuItem*>(c)->enabled();
}

// The defaulted equality compares every enabled flag, the connect caption and both status panels,
// so any change by SetUiMode shows up.
struct Snapshot {
    std::map<std::string, bool> enabled;
    std::string caption, status0, status1;
    bool operator==(const Snapshot&) const = default;
};

// Takes every form control plus the eight menu items, including those no mode touches, such as
// Koniec1 and miOprogramie.
Snapshot snapshot(WindowRig& rig) {
    Snapshot s;
    for (ui::Control* c : rig.w().form().controls()) s.enabled[c->name()] = c->enabled();
    for (const char* m : {"miPolacz", "miRozlacz", "miOdczytaj", "miZapisz", "miOdczytajPlik",
                          "miZapiszPlik", "Koniec1", "miOprogramie"})
        s.enabled[m] = rig.get<ui::MenuItem>(m).enabled();
    s.caption = rig.get<ui::Button>("fbPolacz").caption();
    s.status0 = rig.get<ui::StatusBar>("StatusBar").panelText(0);
    s.status1 = rig.get<ui::StatusBar>("StatusBar").panelText(1);
    return s;
}

// Both a Qor-m and an sm program go through all sixteen from-to pairs on one rig.
TEST(ConfiguratorModes, EachModeSetsItsControlsAndTheConnectCaption) {
    const std::map<UiMode, std::string> captions = {{UiMode::umBusy, "Przer&wij"},
                                                    {UiMode::umBusyNoAbort, "Przer&wij"},
                                                    {UiMode::umIdle, "&Połącz"},
                                                    {UiMode::umConnected, "&Rozłącz"}};
    for (ProgramId id : {ProgramId::QorM0212, ProgramId::Qor3Sm}) {
        WindowRig rig(id);
        // From every mode into every mode, so that no mode relies on the one before.
        for (UiMode from : {UiMode::umBusy, UiMode::umBusyNoAbort, UiMode::umIdle, UiMode::umConnected})
            for (UiMode to : {UiMode::umBusy, UiMode::umBusyNoAbort, UiMode::umIdle, UiMode::umConnected}) {
                SCOPED_TRACE(std::to_string(int(from)) + "->" + std::to_string(int(to)));
                rig.w().SetUiMode(from);
                rig.w().SetUiMode(to);
                for (const std::string& name : kModeControls)
                    EXPECT_EQ(enabledFlag(rig.w(), name), kEnabledIn.at(to).count(name) == 1) << name;
                // These three items stay live in every mode, including both busy modes.
                for (const char* always : {"miZapiszPlik", "Koniec1", "miOprogramie"})
                    EXPECT_TRUE(rig.get<ui::MenuItem>(always).isLive()) << always;
                EXPECT_EQ(rig.get<ui::Button>("fbPolacz").caption(), captions.at(to));
                // The link group disables every link control with it.
                EXPECT_EQ(rig.get<ui::Edit>("feConInit").isEnabledInTree(),
                          to == UiMode::umIdle && rig.get<ui::Edit>("feConInit").enabled());
                // The port list is live only while idle: a connection in progress or open keeps
                // the port fixed.
                EXPECT_EQ(rig.get<ui::ComboBox>("fcbConPort").isLive(), to == UiMode::umIdle);
            }
    }
}

// Entering connected mode writes the current time into panel 0 (09:05:07 plus the skipped 5 s
// gives 09:05:12). Busy mode writes neither panel.
TEST(ConfiguratorModes, StatusPanelsFollowOnlyIdleAndConnected) {
    for (ProgramId id : {ProgramId::QorM0210, ProgramId::QorSm}) {
        SCOPED_TRACE(Traits(id).programName);
        WindowRig rig(id);
        auto& status = rig.get<ui::StatusBar>("StatusBar");
        const bool sm = Traits(id).smFamily();
        rig.loop.skipBy(5000);  // the clock timer does not run: only the mode writes panel 0
        status.setPanelText(1, "Łączenie");
        rig.w().SetUiMode(UiMode::umBusy);
        EXPECT_EQ(status.panelText(0), "09:05:07");
        EXPECT_EQ(status.panelText(1), "Łączenie");
        rig.w().SetUiMode(UiMode::umConnected);
        EXPECT_EQ(status.panelText(0), "09:05:12");
        // Only the sm family blanks panel 1 with a single space on connecting; Qor-m keeps the
        // earlier text.
        EXPECT_EQ(status.panelText(1), sm ? " " : "Łączenie");
    }
}

// The 2 s skip puts the real time ahead of panel 0's text, so a write to the clock panel by an
// out-of-range mode would break the snapshot comparison.
TEST(ConfiguratorModes, ValueOutsideOneToFourChangesNothing) {
    WindowRig rig(ProgramId::Qor2Sm);
    for (UiMode set : {UiMode::umBusyNoAbort, UiMode::umConnected}) {
        rig.w().SetUiMode(set);
        rig.get<ui::StatusBar>("StatusBar").setPanelText(1, "x");
        rig.loop.skipBy(2000);
        const Snapshot before = snapshot(rig);
        // 0, 5 and 255 lie outside the four modes, and each must leave every flag, the caption and
        // both panels untouched.
        for (int value : {0, 5, 255}) {
            rig.w().SetUiMode(static_cast<UiMode>(value));
            EXPECT_TRUE(snapshot(rig) == before) << value;
        }
    }
}

// Qor3-sm is used because it has four panels, so index 3 is valid here.
TEST(ConfiguratorPanels, TabShowsItsPanelAndUnknownIndexChangesNothing) {
    WindowRig rig(ProgramId::Qor3Sm);
    auto& tabs = rig.get<ui::TabControl>("ftcParametry");
    // Lists the showing panels in the traits' order, space-separated, so the string also shows
    // when more than one panel is showing.
    auto showing = [&rig] {
        std::string s;
        for (std::string_view p : rig.w().traits().panels)
            if (rig.get<ui::Panel>(p).isShowing()) s += std::string(p) + " ";
        return s;
    };
    ASSERT_TRUE(tabs.userSelectTab(3));
    EXPECT_EQ(showing(), "fpParZegara ");
    ASSERT_TRUE(tabs.userSelectTab(1));
    EXPECT_EQ(showing(), "fpParModemu ");
    // For Qor3-sm's four panels, -1, 4 and 99 are out of range and leave the Modem panel showing.
    for (int bad : {-1, 4, 99}) {
        rig.w().ShowParameterPanel(bad);
        EXPECT_EQ(showing(), "fpParModemu ") << bad;
    }
    // A three-tab program has no fourth panel.
    WindowRig sm(ProgramId::Qor4Sm);
    // Qor4-sm has three panels, so index 3 is out of range and the first panel stays.
    sm.w().ShowParameterPanel(3);
    EXPECT_TRUE(sm.get<ui::Panel>("fpParSerwera").isShowing());
}

// ---- link controls -----------------------------------------------------------------------------

TEST(ConfiguratorLinkControls, PersonsChoicesReachTheLinkRecordAndModemControls) {
    WindowRig rig(ProgramId::QorM0212);
    // Turning the modem on makes the speed, number, password and init controls live, together with
    // their labels.
    ASSERT_TRUE(rig.get<ui::ComboBox>("fcbConType").userChoose(1));
    for (const char* name : {"fcbConBaud", "lConBaud", "feConNum", "lConNum", "feConPass", "lConPass",
                             "feConInit", "lConInit"})
        EXPECT_TRUE(rig.get<ui::Control>(name).isLive()) << name;
    ASSERT_TRUE(rig.get<ui::ComboBox>("fcbConPort").userChoose(2));
    // The list index maps to the COM number plus one: index 2 gives COM 3.
    EXPECT_EQ(rig.w().MainParam().ComNumber, 3);
    ASSERT_TRUE(rig.get<ui::ComboBox>("fcbConBaud").userChoose(7));
    // Index 7 is the last of Qor-m 02.12's eight speeds, 115200.
    EXPECT_EQ(rig.w().MainParam().LinkBaud, 115200);
    ASSERT_TRUE(rig.get<ui::ComboBox>("fcbConType").userChoose(0));
    EXPECT_FALSE(rig.get<ui::Edit>("feConNum").isLive());
    // Typing beyond the fields' limits is cut.
    rig.get<ui::ComboBox>("fcbConType").userChoose(1);
    rig.get<ui::Edit>("feConPass").userType("1234567890AB");
    // The password field's limit of 9 cuts the 12 typed characters to "123456789".
    EXPECT_EQ(rig.get<ui::Edit>("feConPass").text(), "123456789");
}

// ---- clock -------------------------------------------------------------------------------------

TEST(ConfiguratorClock, StatusPanelZeroShowsTheTimeOfDayEveryTenthOfASecond) {
    // The clock timer fires every 100 ms. Clearing panel 0 first shows exactly when the next tick
    // writes it.
    WindowRig rig(ProgramId::Qor4Sm);
    auto& status = rig.get<ui::StatusBar>("StatusBar");
    status.setPanelText(0, "");
    // At 99 ms no tick has fired yet; the next millisecond fires the first one.
    rig.loop.advanceBy(99);
    EXPECT_EQ(status.panelText(0), "");
    rig.loop.advanceBy(1);
    EXPECT_EQ(status.panelText(0), "09:05:07");
    // 900 ms more makes one full second since the clear, and the seconds move from 07 to 08.
    rig.loop.advanceBy(900);
    EXPECT_EQ(status.panelText(0), "09:05:08");
    // One hour on, only the hour field changes: 10:05:08.
    rig.loop.advanceBy(3600 * 1000);
    EXPECT_EQ(status.panelText(0), "10:05:08");
}

// ---- shutdown ----------------------------------------------------------------------------------

TEST(ConfiguratorShutdown, KoniecDuringAQorMConnectionDropsTheLineSilently) {
    WindowRig rig(ProgramId::QorM0212);
    // The simulated module answers as a Qor-m 02.12 on the rig's line at 9600 baud.
    sim::ModuleSim module(rig.loop, sim::qorMProfile("02.12"));
    module.attachLine(rig.line, 9600);
    ASSERT_TRUE(rig.get<ui::Button>("fbPolacz").userClick());
    // Waits up to 10 s of loop time for the connect caption to read "&Rozłącz", meaning the link
    // is up.
    ASSERT_TRUE(rig.loop.runUntil(
        [&] { return rig.get<ui::Button>("fbPolacz").caption() == "&Rozłącz"; }, 10000));
    ASSERT_TRUE(rig.line.programOpen());
    rig.loop.advanceBy(1500);  // keep-alives run
    rig.line.clearTranscript();
    // Keep-alive commands count toward the total, so the count is taken after they run and the
    // transcript is cleared.
    const int commandsBefore = module.totalCommands();

    ASSERT_TRUE(rig.get<ui::MenuItem>("Koniec1").userClick());
    EXPECT_FALSE(rig.w().form().isOpen());
    EXPECT_FALSE(rig.line.programOpen());
    rig.loop.advanceBy(10000);
    // After Koniec nothing more is sent in 10 s: no keep-alive and no ENDSR ending the session.
    EXPECT_EQ(rig.line.sentByProgram(), "");
    EXPECT_EQ(module.totalCommands(), commandsBefore);
    EXPECT_EQ(module.commandCount("ENDSR"), 0);
}

// Every program is closed both by its Alt+K menu shortcut and by the close box, each time with the
// port opened directly.
TEST(ConfiguratorShutdown, ClosingOrKoniecWithAnOpenPortSendsNothing) {
    for (const ConfiguratorTraits& t : AllTraits()) {
        for (bool byMenu : {true, false}) {
            SCOPED_TRACE(std::string(t.programName) + (byMenu ? " Koniec" : " close box"));
            WindowRig rig(t.id);
            // With the modem type chosen, a hang-up would also be sent, so an empty transcript
            // rules that out as well.
            rig.get<ui::ComboBox>("fcbConType").userChoose(1);  // a modem call: no hang-up either
            ASSERT_TRUE(rig.w().engine().OpenComPort(true));
            rig.line.clearTranscript();
            if (byMenu)
                ASSERT_TRUE(rig.w().form().userKey("Alt+K"));
            else
                rig.w().form().userClose();
            EXPECT_FALSE(rig.w().form().isOpen());
            EXPECT_FALSE(rig.w().port().isOpen());
            rig.loop.advanceBy(5000);
            // Five seconds after closing, no byte has gone out and no dialog has appeared.
            EXPECT_EQ(rig.line.sentByProgram(), "");
            EXPECT_TRUE(rig.dialogs.calls().empty());
        }
    }
}

}  // namespace
}  // namespace qor::configurator::test
