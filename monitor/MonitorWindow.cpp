/*
 * Builds the monitor window from the build description, then creates the MonitorLink with the
 * window as its MonitorHost and fills the first values. Each button, menu item, selector and grid
 * event goes straight to the link. The host methods reach controls by their component names, so
 * those names must match the ones given while building. The grids are registered with tables_
 * while the form is built, before the link that reads them exists. default.ini is loaded or
 * created at start and saved again on close.
 */
#include "monitor/MonitorWindow.h"

#include "monitor/MonitorAbout.h"
#include "monitor/MonitorIni.h"
#include "monitor/Mappers.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace qor::monitor {

namespace {

constexpr const char* kActive = "aktywny";
constexpr const char* kInactive = "nieaktywny";
constexpr const char* kSelectAll = "zaznacz wszystkie";
constexpr const char* kDefaultIniPath = "./default.ini";

// Window geometry. The old window's client area; the panels stack up from the status bar.
constexpr int kClientHeight = 573;
constexpr int kStatusHeight = 20;
constexpr int kButtonPanelHeight = 40;
constexpr int kPortPanelHeight = 46;
constexpr int kGap = 4;
constexpr int kRowHeight = 18;    // the grids' rows as the front end draws them
constexpr int kTitleHeight = 20;  // the grids' title line

// Rows at 18 pixels, an optional 20-pixel title line and 4 pixels of frame; five rows without a
// title give 5*18+4 = 94, with a title 114.
int gridHeight(int rows, bool title) { return rows * kRowHeight + (title ? kTitleHeight : 0) + 4; }

// The INI layer can throw on a file it cannot read (a folder of that name): such a file is
// reported as refused or unwritable, like any other.
std::optional<std::string> loadIni(const MonitorBuild& build, const std::string& name,
                                   MonitorTables& tables, ReadModeState& mode) {
    // loadIniFile's own result is the box text (empty when the load went well); a thrown exception
    // becomes a format error naming the file.
    try {
        return loadIniFile(build, name, tables, mode);
    } catch (const std::exception&) {
        return "Błędny format pliku " + name + ".";
    }
}

// As loadIni, but an exception from writing becomes the text naming the path that could not be
// written.
std::optional<std::string> saveIni(const MonitorBuild& build, const MonitorTables& tables,
                                   const std::string& path) {
    try {
        return saveIniFile(build, tables, path);
    } catch (const std::exception&) {
        return "Unable to write to " + path;
    }
}

}  // namespace

// --- StatusLight -----------------------------------------------------------------------------

void StatusLight::setLit(bool on) {
    // The hook runs only on a real change, so repeated calls with the same state redraw nothing.
    if (lit_ == on) return;
    lit_ = on;
    if (litHook) litHook();
}

// --- clock -----------------------------------------------------------------------------------

std::string systemTimeOfDay() {
    // Local time as "HH:MM:SS"; eight characters and the terminator fit the 16-byte buffer.
    // localtime_r is the POSIX form.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// --- window ----------------------------------------------------------------------------------

MonitorWindow::MonitorWindow(EventLoop& loop, BuildId id, ui::Dialogs& dialogs,
                             std::unique_ptr<SerialBackend> comBackend,
                             std::unique_ptr<SerialBackend> cloBackend, TimeOfDay timeOfDay,
                             const MonitorDefaults& defaults)
    : build_(monitorBuild(id, defaults)),
      dialogs_(dialogs),
      timeOfDay_(std::move(timeOfDay)),
      clock_(loop, "ClockTimer", 1000) {
    // buildForm fills tables_ before the link gets them. The handlers it installs call link_ only
    // when events come later, and formCreate needs the link, so it runs last.
    buildForm();
    link_ = std::make_unique<MonitorLink>(loop, build_, tables_, *this, std::move(comBackend),
                                          std::move(cloBackend));
    clock_.onTimer = [this] { clockTimerTimer(); };
    formCreate();
}

MonitorWindow::~MonitorWindow() {
    // Both callbacks are cleared before the link goes, so neither can call into it while it is
    // being destroyed.
    clock_.onTimer = nullptr;
    form_->onClose = nullptr;
    link_.reset();
}

StatusLight& MonitorWindow::light(PortKind port) {
    return form_->get<StatusLight>(port == PortKind::Module ? "PortStatusLight"
                                                            : "PortCloStatusLight");
}

void MonitorWindow::buildForm() {
    // Worked layout: the status bar sits at 573-20 = 553 and the buttons at 553-4-40 = 509. The
    // CLO panel is at 509-4-46 = 459. The module panel is at 409 with the CLO panel shown and at
    // 459 without it, and the parameter group then gets 403 or 453 pixels.
    const int width = build_.windowWidth;
    form_ = std::make_unique<ui::Form>("TMainForm", kApplicationTitle, width, kClientHeight);
    ui::Form& f = *form_;
    buildMenu();

    // From the bottom up: status bar, buttons, the CLO port (where the test is shown), the module
    // port, and the parameter group filling the rest.
    auto& bar = f.add<ui::StatusBar>("StatusBar", nullptr, 0, kClientHeight - kStatusHeight, width,
                                     kStatusHeight);
    // Panel 0 holds the clock text and panel 1 the status text written by setStatusText.
    bar.setPanelWidths({70, width - 70});
    const int buttonsTop = kClientHeight - kStatusHeight - kGap - kButtonPanelHeight;
    buildButtons(buttonsTop);
    const bool cloShown = build_.testShown;
    const int cloTop = buttonsTop - kGap - kPortPanelHeight;
    const int portTop = cloShown ? cloTop - kGap - kPortPanelHeight : cloTop;
    // Both port panels are always built; the CLO panel only takes its own row when the test is
    // shown.
    buildPortPanels(portTop, cloShown);
    auto& group = f.add<ui::GroupBox>("ParametryGroupBox", nullptr, kGap, 2, width - 2 * kGap,
                                      portTop - kGap - 2);
    group.setCaption("Parametry Qor-m");
    buildPages(group);
    f.onClose = [this] { formClose(); };
}

void MonitorWindow::buildMenu() {
    ui::Form& f = *form_;
    auto& konf = f.addMenuItem("miKonfiguracja", nullptr, "&Konfiguracja");
    // The menu's "&Zapisz" skips validation, unlike the button. Both menu starters ignore the
    // link's refusal.
    f.addMenuItem("miZapisz", &konf, "&Zapisz", "Ctrl+Z").onClick = [this] {
        link_->startWriteFromMenu();
    };
    f.addMenuItem("miOdczytaj", &konf, "&Odczytaj", "Ctrl+O").onClick = [this] {
        link_->startRead();
    };
    // The file items exist only in these builds, so every later lookup of them goes through findAs
    // and tolerates their absence.
    if (build_.iniFiles) {
        f.addMenuItem("miZapiszPlik", &konf, "Z&apisz do pliku", "F1").onClick = [this] {
            miZapiszPlikClick();
        };
        f.addMenuItem("miOdczytajPlik", &konf, "O&dczytaj z pliku", "F2").onClick = [this] {
            miOdczytajPlikClick();
        };
    }
    f.addMenuItem("N1", &konf, "-");
    f.addMenuItem("miKoniec", &konf, "&Koniec", "F4").onClick = [this] { miKoniecClick(); };
    auto& pomoc = f.addMenuItem("miPomoc", nullptr, "&Pomoc");
    f.addMenuItem("miOprogramie", &pomoc, "O &programie", "Ctrl+H").onClick = [this] {
        miOprogramieClick();
    };
}

ui::PropertyGrid& MonitorWindow::addGrid(Grid g, ui::Control& parent, int left, int top,
                                         int width, int labelWidth) {
    // A table the build lacks gives a null spec and a logic_error, so buildPages asks for Odczyt1
    // only after checking for it.
    const GridSpec* spec = build_.grid(g);
    if (spec == nullptr) throw std::logic_error(std::string("no table ") + gridName(g));
    auto& grid = form_->add<ui::PropertyGrid>(gridName(g), &parent, left, top, width,
                                              gridHeight(static_cast<int>(spec->rows.size()),
                                                         spec->titleLine));
    fillGrid(grid, *spec);
    grid.setLabelWidth(labelWidth);
    // A person's tick shows the wrong fields at once (builds that validate).
    grid.onCheckBoxClick = [this](int) { link_->rowTickClicked(); };
    grid.onEdited = [this, g](int row) { tables_.edited({g, row}); };
    // Registering the grid lets tables_ address its rows by Grid value from here on.
    tables_.add(g, grid);
    return grid;
}

ui::CheckBox& MonitorWindow::addSelectAll(const char* name, SelectBox box, ui::Control& parent,
                                          int left, int top) {
    auto& check = form_->add<ui::CheckBox>(name, &parent, left, top, 140, 20);
    check.setCaption(kSelectAll);
    // The reference stays valid because the form owns the box for its whole life.
    check.onClick = [this, box, &check] { link_->selectAllClicked(box, check.checked()); };
    return check;
}

void MonitorWindow::buildPages(ui::GroupBox& group) {
    ui::Form& f = *form_;
    const int pcWidth = group.width() - 12;
    auto& pages = f.add<ui::PageControl>("PageControl1", &group, 6, 18, pcWidth,
                                         group.height() - 24);
    const int inner = pcWidth - 8;  // a page's room inside the tab frame
    const int labelWidth = 292;

    auto& ster = f.addPage("TabSheet1", pages, "Parametry sterownika");
    auto& sg = addGrid(Grid::Sterownik, ster, 3, 4, inner, labelWidth);
    addSelectAll("SterownikCheckBox", SelectBox::Sterownik, ster, 6, sg.top() + sg.height() + 4);

    auto& odczyt = f.addPage("TabSheet2", pages, "Parametry odczytów");
    // The build's table set decides the layout: without Odczyt1 the newer four meter tabs, with it
    // the older side-by-side tables.
    if (build_.grid(Grid::Odczyt1) == nullptr) {
        auto& og = addGrid(Grid::Odczyt, odczyt, 3, 4, inner, labelWidth);
        // The meter tabs sit under the readings grid, tall enough for a five-row grid (94) plus 34
        // for tabs and frame.
        auto& meters = f.add<ui::PageControl>("LicznikiPageControl", &odczyt, 3,
                                              og.top() + og.height() + 6, inner,
                                              gridHeight(5, false) + 34);
        for (int n = 1; n <= 4; ++n) {
            auto& page = f.addPage("Licznik" + std::to_string(n) + "TabSheet", meters,
                                   "Licznik " + std::to_string(n));
            // licznikGrid maps 1..4 to Licznik1..Licznik4; width and label shrink to fit the
            // nested tab frame.
            addGrid(licznikGrid(n), page, 3, 3, inner - 10, labelWidth - 4);
        }
        addSelectAll("OdczytCheckBox", SelectBox::Odczyt, odczyt, 6,
                     meters.top() + meters.height() + 4);
    } else {
        // The older tables: meter numbers in the readings table, their reading modes in a
        // table beside them, row by row.
        const int modesWidth = 249;  // "2 tabela użytkownika" and "Tryb odczytu" whole
        auto& og = addGrid(Grid::Odczyt, odczyt, 3, 4, inner - modesWidth, 132);
        // The modes table is placed right of the readings grid and lowered by its title and three
        // rows (4+20+54 = 78 for a grid at 4), so its rows meet the readings rows from the fourth
        // on.
        addGrid(Grid::Odczyt1, odczyt, 3 + inner - modesWidth,
                og.top() + kTitleHeight + 3 * kRowHeight, modesWidth, 106);
        addSelectAll("OdczytCheckBox", SelectBox::Odczyt, odczyt, 6, og.top() + og.height() + 4);
    }

    auto& serwer = f.addPage("TabSheet4", pages, "Parametry serwera");
    auto& vg = addGrid(Grid::Serwer, serwer, 3, 4, inner, labelWidth);
    addSelectAll("SerwerCheckBox", SelectBox::Serwer, serwer, 6, vg.top() + vg.height() + 4);

    auto& test = f.addPage("TabSheet3", pages, "Test Qor-m");
    const int memoHeight = pages.height() - 40;
    // The step column ends at inner-127 and the result column starts at inner-123, leaving a
    // 4-pixel gap.
    auto& log = f.add<ui::Memo>("TestMemo", &test, 3, 4, inner - 130, memoHeight);
    log.setReadOnly(true);
    auto& results = f.add<ui::Memo>("TestMemo1", &test, inner - 123, 4, 120, memoHeight);
    results.setReadOnly(true);
    // The window opens on the first page.
    pages.setActivePageIndex(0);
}

void MonitorWindow::buildPortPanels(int top, bool cloShown) {
    ui::Form& f = *form_;
    const int width = form_->clientWidth() - 2 * kGap;
    auto column = [&](ui::Panel& panel, const char* labelName, const char* caption, int left) {
        f.add<ui::Label>(labelName, &panel, left, 4, 120, 15).setCaption(caption);
    };
    auto portItems = [] {
        std::vector<std::string> items;
        // Item position n-1 is "COM n", so position 0 is COM 1, the link record's module port.
        for (int n = 1; n <= 8; ++n) items.push_back("COM " + std::to_string(n));
        return items;
    };

    auto& p1 = f.add<ui::Panel>("Panel1", nullptr, kGap, top, width, kPortPanelHeight);
    column(p1, "PortLabelCaption", "Port Qor-m", 8);
    auto& port = f.add<ui::ComboBox>("PortComboBox", &p1, 8, 20, 84, 21);
    port.setItems(portItems());
    // The box passes only its position (-1 when none) and the link maps it to a port.
    port.onChange = [this, &port] { link_->portComboBoxChange(port.itemIndex()); };
    column(p1, "BaudLabelCaption", "Prędkość transmisji", 104);
    auto& baud = f.add<ui::ComboBox>("BaudComboBox", &p1, 104, 20, 110, 21);
    baud.setItems(baudTexts());
    baud.onChange = [this, &baud] { link_->baudComboBoxChange(baud.itemIndex()); };
    f.add<StatusLight>("PortStatusLight", &p1, 230, 24, 13, 13);
    auto& portLabel = f.add<ui::Label>("PortLabel", &p1, 249, 23, 80, 15);
    portLabel.setCaption(kInactive);
    // Only builds with an access password get this edit; its length limit is the login check's
    // limit.
    if (build_.accessPassword) {
        column(p1, "LoginLabelCaption", "Hasło dostępu", 340);
        auto& login = f.add<ui::MaskEdit>("LoginMaskEdit", &p1, 340, 20, 110, 21);
        login.setMaxLength(static_cast<int>(build_.loginCheck.limit));
        login.setPasswordEcho(true);
    }

    auto& p3 = f.add<ui::Panel>("Panel3", nullptr, kGap, top + kPortPanelHeight + kGap, width,
                                kPortPanelHeight);
    p3.setVisible(cloShown);
    column(p3, "PortCloLabelCaption", "Port CLO/RS485", 8);
    auto& clo = f.add<ui::ComboBox>("PortCloComboBox", &p3, 8, 20, 84, 21);
    clo.setItems(portItems());
    clo.setItemIndex(1);  // COM 2, the link record's CLO port
    clo.onChange = [this, &clo] { link_->portCloComboBoxChange(clo.itemIndex()); };
    column(p3, "BaudCloLabelCaption", "Prędkość transmisji", 104);
    auto& cloBaud = f.add<ui::ComboBox>("BaudCloComboBox", &p3, 104, 20, 110, 21);
    cloBaud.setItems(baudTexts());
    cloBaud.setItemIndex(2);  // 4800 bit/s, the CLO line's fixed speed
    cloBaud.setEnabled(false);
    // One handler for both speed boxes; it always reads the module port's box.
    cloBaud.onChange = [this, &baud] { link_->baudComboBoxChange(baud.itemIndex()); };
    f.add<StatusLight>("PortCloStatusLight", &p3, 230, 24, 13, 13);
    f.add<ui::Label>("PortCloLabel", &p3, 249, 23, 80, 15).setCaption(kInactive);
    // Read by rs485Mode when the CLO port opens, not when it is ticked.
    f.add<ui::CheckBox>("cbMode485", &p3, 340, 20, 120, 20).setCaption("tryb RS485");
}

void MonitorWindow::buildButtons(int top) {
    ui::Form& f = *form_;
    auto& panel = f.add<ui::Panel>("FunkcjePanel", nullptr, kGap, top,
                                   form_->clientWidth() - 2 * kGap, kButtonPanelHeight);
    int left = 8;
    // Buttons step 118 pixels from 8: 8, 126, 244, 362. In a build without "&Anuluj", "&Test"
    // moves to 244.
    auto button = [&](const char* name, const char* caption, std::function<void()> click) {
        auto& b = f.add<ui::Button>(name, &panel, left, 6, 110, 28);
        b.setCaption(caption);
        b.onClick = std::move(click);
        left += 118;
        return &b;
    };
    button("OdczytDsFancyButton", "&Odczytaj", [this] { link_->startRead(); });
    button("ZapisDsFancyButton", "&Zapisz", [this] { link_->startWriteFromButton(); });
    if (build_.cancelState)
        button("AnulujDsFancyButton", "&Anuluj", [this] { link_->cancel(); });
    button("TestDsFancyButton", "&Test", [this] { link_->startTest(); });
}

// FormCreate: in the old order.
void MonitorWindow::formCreate() {
    ui::Form& f = *form_;
    // The build's caption replaces the application title only when it has one.
    if (!build_.caption.empty()) f.setCaption(build_.caption);
    // The link record starts with its port defaults (TMainParam).
    f.get<ui::ComboBox>("PortComboBox").setItemIndex(0);
    // These positions only set the selectors; the link record keeps its own defaults.
    f.get<ui::ComboBox>("BaudComboBox").setItemIndex(3);
    auto& bar = f.get<ui::StatusBar>("StatusBar");
    // A blank rather than empty status text; the clock fills panel 0 at once instead of waiting a
    // second.
    bar.setPanelText(1, " ");
    bar.setPanelText(0, timeOfDay_());
    // Mode 0 enables the start controls, selectors, edit and pages.
    setBusy(0);
    // The reading mode in force is remembered at start, so later mode changes are compared with
    // the table's real starting value.
    link_->readMode().lastReadMode = tables_.value(MonitorBuild::modeRow);
    for (const char* name : {"miZapisz", "miOdczytaj", "miZapiszPlik", "miOdczytajPlik"})
        if (auto* item = findAs<ui::MenuItem>(name)) item->setEnabled(true);
    for (const char* name : {"ZapisDsFancyButton", "OdczytDsFancyButton", "TestDsFancyButton"})
        f.get<ui::Button>(name).setEnabled(true);
    if (!build_.testShown) {
        f.get<ui::TabSheet>("TabSheet3").setTabVisible(false);
        f.get<ui::Button>("TestDsFancyButton").setVisible(false);
        f.get<ui::Panel>("Panel3").setVisible(false);
    }
    // With the error_code overload a failed check gives false instead of throwing, and the file is
    // then written from the current tables. Either failure text becomes an error box.
    if (build_.iniFiles) {
        std::error_code ec;
        const std::optional<std::string> box =
            std::filesystem::exists(kDefaultIniPath, ec)
                ? loadIni(build_, kDefaultIni, tables_, link_->readMode())
                : saveIni(build_, tables_, kDefaultIniPath);
        if (box) showError(*box);
    }
}

// FormClose: both ports closed, then the tables saved for the next start. Closing ends the
// program, so the machines stop first; a default.ini that cannot be written is reported and the
// window closes all the same.
void MonitorWindow::formClose() {
    // The main timer stops first so no machine steps while the ports close and the file is
    // written.
    link_->mainTimer().setEnabled(false);
    clock_.setEnabled(false);
    link_->closePorts();
    if (build_.iniFiles)
        if (auto box = saveIni(build_, tables_, kDefaultIniPath)) showError(*box);
}

void MonitorWindow::clockTimerTimer() {
    // Runs every 1000 ms, as the timer was created in the constructor.
    form_->get<ui::StatusBar>("StatusBar").setPanelText(0, timeOfDay_());
}

void MonitorWindow::miKoniecClick() {
    // The ports close here and not only in formClose, so "&Koniec" ends both links before the form
    // is asked to close.
    link_->closePorts();
    form_->close(ui::mrCancel);
}

void MonitorWindow::miOprogramieClick() {
    // A new box every time; it lives only while it is shown.
    std::unique_ptr<ui::Form> about = makeAboutBox(build_, dialogs_);
    dialogs_.showModal(*about);
}

// Both file dialogs start in the working folder and add ".ini"; only their filters differ.
namespace {
ui::FileDialogOptions iniDialog(const char* filter) {
    ui::FileDialogOptions o;
    o.filter = filter;
    o.startFolder = ".";
    // Adds the extension to a name typed without one.
    o.defaultExt = "*.ini";
    return o;
}
}  // namespace

void MonitorWindow::miZapiszPlikClick() {
    // A cancelled dialog gives no path and nothing happens; otherwise a failed write becomes an
    // error box.
    if (auto path = dialogs_.saveFileName(iniDialog("Plik konfiguracji (*.INI)|*.INI")))
        if (auto box = saveIni(build_, tables_, *path)) showError(*box);
}

void MonitorWindow::miOdczytajPlikClick() {
    // The file's values go into the tables and the reading-mode state together, so the mode rule
    // sees the loaded mode.
    if (auto path = dialogs_.openFileName(iniDialog("Plik typu INI (*.ini)|*.ini")))
        if (auto box = loadIni(build_, *path, tables_, link_->readMode())) showError(*box);
}

// --- MonitorHost -----------------------------------------------------------------------------

void MonitorWindow::setBusy(int mode) {
    // Any mode other than 0 or 1 is ignored. 1 disables the controls here but leaves the menu,
    // which disableStartControls handles.
    if (mode != 0 && mode != 1) return;
    const bool on = mode == 0;
    ui::Form& f = *form_;
    // All six names are built in every build (the test button only hidden), so each lookup finds a
    // control.
    for (const char* name : {"OdczytDsFancyButton", "ZapisDsFancyButton", "TestDsFancyButton",
                             "PortComboBox", "BaudComboBox", "PageControl1"})
        dynamic_cast<ui::Control&>(*f.find(name)).setEnabled(on);
    // The older builds leave the CLO selector alone; they have no access-password edit.
    if (build_.accessPassword) {
        f.get<ui::ComboBox>("PortCloComboBox").setEnabled(on);
        f.get<ui::MaskEdit>("LoginMaskEdit").setEnabled(on);
    }
    // Only enabling touches the menu; the file items are skipped in builds that lack them.
    if (on)
        for (const char* name : {"miZapisz", "miOdczytaj", "miZapiszPlik", "miOdczytajPlik"})
            if (auto* item = findAs<ui::MenuItem>(name)) item->setEnabled(true);
}

void MonitorWindow::disableStartControls() {
    // The menu items and the three buttons go off together; setBusy(0) brings both back.
    for (const char* name : {"miZapisz", "miOdczytaj", "miZapiszPlik", "miOdczytajPlik"})
        if (auto* item = findAs<ui::MenuItem>(name)) item->setEnabled(false);
    for (const char* name : {"ZapisDsFancyButton", "OdczytDsFancyButton", "TestDsFancyButton"})
        form_->get<ui::Button>(name).setEnabled(false);
}

void MonitorWindow::setStatusText(const std::string& text) {
    form_->get<ui::StatusBar>("StatusBar").setPanelText(1, text);
}

void MonitorWindow::showError(const std::string& text) { dialogs_.showError(text); }
void MonitorWindow::showInfo(const std::string& text) { dialogs_.showInformation(text); }

void MonitorWindow::setPortActive(PortKind port, bool active) {
    // The light's hook runs only on a change; the label text is set every time.
    light(port).setLit(active);
    form_->get<ui::Label>(port == PortKind::Module ? "PortLabel" : "PortCloLabel")
        .setCaption(active ? kActive : kInactive);
}

std::string MonitorWindow::loginPassword() const {
    // A build without the edit gives an empty password.
    auto* edit = findAs<ui::MaskEdit>("LoginMaskEdit");
    return edit ? edit->text() : std::string();
}

bool MonitorWindow::rs485Mode() const { return form_->get<ui::CheckBox>("cbMode485").checked(); }

void MonitorWindow::clearTestLog() {
    // Both columns are emptied together so step and result lines stay paired.
    form_->get<ui::Memo>("TestMemo").clear();
    form_->get<ui::Memo>("TestMemo1").clear();
}

void MonitorWindow::logTest(const std::string& step, const std::string& result) {
    // One line in each memo per call keeps a step and its result on the same row.
    form_->get<ui::Memo>("TestMemo").addLine(step);
    form_->get<ui::Memo>("TestMemo1").addLine(result);
}

}  // namespace qor::monitor
