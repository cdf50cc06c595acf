#pragma once
// TMainForm of the monitor: the window built from a build's profile, its property grids as the
// parameter tables, the menus, buttons, selectors, lights, clock and the INI files of the default
// folder. It is the link's host; the link owns the ports and the main timer.

#include "monitor/GridTables.h"
#include "monitor/MonitorBuild.h"
#include "monitor/MonitorLink.h"
#include "monitor/MonitorTables.h"
#include "platform/EventLoop.h"
#include "platform/SerialBackend.h"
#include "platform/WindowTimer.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/PropertyGrid.h"

#include <functional>
#include <memory>
#include <string>

namespace qor::monitor {

// TApdStatusLight: lit while its port is open. Drawn as a panel; the front end colours it through
// litHook, which runs after every change of lit().
class StatusLight : public ui::Panel {
public:
    const char* kindName() const override { return "StatusLight"; }
    bool lit() const { return lit_; }
    void setLit(bool on);
    std::function<void()> litHook;

private:
    bool lit_ = false;
};

// The time of day as the status bar shows it ("14:05:09").
using TimeOfDay = std::function<std::string()>;
std::string systemTimeOfDay();

inline constexpr const char* kApplicationTitle = "Qor-m monitor";

class MonitorWindow : public MonitorHost {
public:
    // Builds the window and runs its start-up (FormCreate): the defaults, the port settings, the
    // test controls hidden except where the build shows them, and default.ini of the working
    // folder in the builds that keep INI files.
    MonitorWindow(EventLoop& loop, BuildId id, ui::Dialogs& dialogs,
                  std::unique_ptr<SerialBackend> comBackend,
                  std::unique_ptr<SerialBackend> cloBackend, TimeOfDay timeOfDay = systemTimeOfDay,
                  const MonitorDefaults& defaults = {});
    ~MonitorWindow() override;
    MonitorWindow(const MonitorWindow&) = delete;
    MonitorWindow& operator=(const MonitorWindow&) = delete;

    ui::Form& form() { return *form_; }
    const MonitorBuild& build() const { return build_; }
    MonitorLink& link() { return *link_; }
    GridTables& tables() { return tables_; }
    StatusLight& light(PortKind port);
    WindowTimer& clockTimer() { return clock_; }

    // MonitorHost
    void setBusy(int mode) override;
    void disableStartControls() override;
    void setStatusText(const std::string& text) override;
    void showError(const std::string& text) override;
    void showInfo(const std::string& text) override;
    void setPortActive(PortKind port, bool active) override;
    std::string loginPassword() const override;
    bool rs485Mode() const override;
    void clearTestLog() override;
    void logTest(const std::string& step, const std::string& result) override;

private:
    void buildForm();
    void buildMenu();
    void buildPages(ui::GroupBox& group);
    void buildPortPanels(int top, bool cloShown);
    void buildButtons(int top);
    ui::PropertyGrid& addGrid(Grid g, ui::Control& parent, int left, int top, int width,
                              int labelWidth);
    ui::CheckBox& addSelectAll(const char* name, SelectBox box, ui::Control& parent, int left,
                               int top);

    void formCreate();
    void formClose();
    void clockTimerTimer();
    void miKoniecClick();
    void miOprogramieClick();
    void miZapiszPlikClick();
    void miOdczytajPlikClick();

    template <class T>
    T* findAs(const char* name) const {
        return dynamic_cast<T*>(form_->find(name));
    }

    MonitorBuild build_;
    ui::Dialogs& dialogs_;
    TimeOfDay timeOfDay_;
    std::unique_ptr<ui::Form> form_;
    GridTables tables_;
    std::unique_ptr<MonitorLink> link_;
    WindowTimer clock_;
};

}  // namespace qor::monitor
