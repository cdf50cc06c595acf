/*
 * Builds the gallery form that the view tests show: a menu, a tab strip over two overlaid panels,
 * a link group, a page control holding a property grid, command buttons, a memo and a status bar.
 * Each control is added with its name, its parent (nullptr for the form itself) and its x, y,
 * width and height, which the view keeps as absolute geometry. The tests look every control up by
 * the name given here, and their expected Tab sequences follow the order in which controls are
 * added.
 */
#include "tests/qt/GalleryForm.h"

namespace qor::testing {

using namespace ui;

// The caller owns the form; the tab lambda below holds references into it, so it must not outlive
// the form.
std::unique_ptr<Form> makeGalleryForm() {
    auto form = std::make_unique<Form>("TGalleryForm", "Qor galeria kontrolek  v01.00", 600, 492);
    Form& f = *form;

    auto& konf = f.addMenuItem("miKonfiguracja", nullptr, "&Konfiguracja");
    f.addMenuItem("miPolacz", &konf, "&Połącz", "Alt+P");
    f.addMenuItem("miOdczytajPlik", &konf, "O&dczytaj z pliku", "Ctrl+O");
    f.addMenuItem("N1", &konf, "-");
    f.addMenuItem("Koniec1", &konf, "&Koniec", "Alt+K");
    auto& pomoc = f.addMenuItem("miPomoc", nullptr, "&Pomoc");
    f.addMenuItem("miOprogramie", &pomoc, "O &programie", "Ctrl+H");

    // Tab strip with two overlaid pages, switched by the program in onChange.
    auto& tabs = f.add<TabControl>("ftcParametry", nullptr, 8, 8, 584, 206);
    tabs.setTabs({kPolish, "Parametry liczników"});
    auto& page0 = f.add<Panel>("fpParSterownika", &tabs, 4, 28, 576, 174);
    auto& page1 = f.add<Panel>("fpParLicznikow", &tabs, 4, 28, 576, 174);
    // Only page 0 shows at the start, which matches tab index 0.
    page1.setVisible(false);
    // The tab strip only reports the change, and this handler swaps the panels. For example, a
    // click on tab 1 hides feHasloDostepu and shows lPolish.
    tabs.onChange = [&tabs, &page0, &page1] {
        page0.setVisible(tabs.tabIndex() == 0);
        page1.setVisible(tabs.tabIndex() == 1);
    };

    f.add<Label>("lHasloDostepu", &page0, 12, 14, 120, 15).setCaption("Hasło dostępu");
    auto& haslo = f.add<Edit>("feHasloDostepu", &page0, 214, 10, 150, 22);
    // With four letters already set, a person can type six more characters. Text set by code is
    // not cut to this limit.
    haslo.setMaxLength(10);
    haslo.setText("żółw");
    f.add<Label>("lModemDzwonki", &page0, 12, 42, 120, 15).setCaption("Liczba dzwonków");
    auto& dzwonki = f.add<SpinEdit>("fseiModemDzwonki", &page0, 214, 38, 60, 22);
    // A typed 15 is outside this range and settles to 9 when the person leaves the spin edit.
    dzwonki.setLimits(1, 9);
    dzwonki.setValue(1);
    f.add<Label>("lModemPredkosc", &page0, 12, 70, 120, 15).setCaption("Prędkość modemu");
    auto& predkosc = f.add<ComboBox>("fcbModemPredkosc", &page0, 214, 66, 100, 22);
    predkosc.setItems({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"});
    predkosc.setItemIndex(3);
    f.add<Label>("lBitS", &page0, 320, 70, 30, 15).setCaption("bit/s");
    f.add<Label>("lZegar", &page0, 12, 98, 180, 15).setCaption("( w formacie YY-MM-DD HH:MM:SS)");
    auto& zegar = f.add<MaskEdit>("fmeZegar", &page0, 214, 94, 150, 22);
    zegar.setEditMask("!00/90/90 90:00:00;1;_");
    zegar.setText("26-12-14 10:30:00");
    f.add<Label>("lModemPin", &page0, 12, 126, 160, 15).setCaption("Numer PIN (modem GSM)");
    auto& pin = f.add<MaskEdit>("fmeModemPin", &page0, 214, 122, 60, 22);
    // When empty, this edit shows four underscores. Typed digits are read right-aligned, so "25"
    // reads as "  25".
    pin.setEditMask("!9999;1;_");
    pin.setText("9517");
    f.add<CheckBox>("fcbUstawZegar", &page0, 380, 12, 180, 20).setCaption("odczyt / zapis zegara");
    auto& def = f.add<CheckBox>("fcbModemInitString", &page0, 380, 38, 180, 20);
    def.setCaption("wartość domyślna");
    def.setChecked(true);
    f.add<Label>("lTypPolaczenia", &page0, 380, 70, 150, 15).setCaption("Typ połączenia");
    auto& typ = f.add<ComboBox>("fcbTypPolaczenia", &page0, 380, 88, 180, 22);
    // fcbConPort keeps the default style with an editable line, which the tests type into. This
    // list can only be moved through its entries.
    typ.setStyle(ComboStyle::DropDownList);
    typ.setItems({"modem analogowy PSTN", "modem GSM"});
    typ.setItemIndex(0);
    auto& disabled = f.add<Edit>("feWylaczone", &page0, 380, 122, 180, 22);
    disabled.setText("wyłączone pole");
    disabled.setEnabled(false);
    f.add<Label>("lPolish", &page1, 12, 12, 300, 15).setCaption(kPolish);

    // Link group.
    auto& group = f.add<GroupBox>("fgbModem", nullptr, 8, 220, 276, 150);
    group.setCaption("Połączenie z modułem Qor-m");
    f.add<Label>("lConPort", &group, 12, 26, 80, 15).setCaption("Port");
    auto& port = f.add<ComboBox>("fcbConPort", &group, 110, 22, 150, 22);
    port.setItems({"COM 1", "COM 2", "COM 3", "COM 4"});
    port.setItemIndex(0);
    f.add<Label>("lConPass", &group, 12, 54, 80, 15).setCaption("Hasło");
    auto& pass = f.add<Edit>("feConPass", &group, 110, 50, 150, 22);
    pass.setPasswordEcho(true);
    pass.setText("tajne");
    f.add<Label>("lConInit", &group, 12, 82, 80, 15).setCaption("Inicjalizacja");
    f.add<Edit>("feConInit", &group, 110, 78, 150, 22).setText("AT&FE0&K0&D3");
    // The label shows the caption as plain text; the '&' is taken as an accelerator mark and
    // dropped from the shown text.
    f.add<Label>("lMarkup", &group, 12, 112, 250, 15).setCaption("<i>Łódź</i> & Kraków");

    // Page control with a hidden page, and the monitor's property grid.
    auto& pages = f.add<PageControl>("PageControl1", nullptr, 292, 220, 300, 184);
    auto& sheet1 = f.addPage("TabSheet1", pages, "Parametry sterownika");
    auto& sheet2 = f.addPage("TabSheet2", pages, "Parametry odczytów");
    // While this tab is hidden, Ctrl+Tab skips over it. Code can show it again through
    // setTabVisible.
    f.addPage("TabSheet3", pages, "Test Qor-m").setTabVisible(false);
    auto& grid = f.add<PropertyGrid>("SterownikPropertyGrid", &sheet1, 2, 2, 290, 150);
    grid.setTitles(" Parametr", " Wartość");
    grid.setLabelWidth(150);
    // A fixed row's value cannot be edited, and its tick cannot be set by a person.
    grid.addRow(PropertyRow::text(" Wersja", "v2.07").fixed());
    grid.addRow(PropertyRow::text(" Hasło dostępu", "gęś"));
    grid.addRow(PropertyRow::spin(" Liczba dzwonków", "1", 1, 9));
    grid.addRow(PropertyRow::mask(" Data, czas", "04-01-01 01:01:01", "!00-00-00 00:00:00;1;_"));
    grid.addRow(PropertyRow::pick(" Szybkość transmisji", "9600 bit/s",
                                  {"1200 bit/s", "2400 bit/s", "4800 bit/s", "9600 bit/s"}));
    grid.addRow(PropertyRow::text(" Inicjalizacja modemu", "AT"));
    // Ticked by code, so no onCheckBoxClick runs.
    grid.setChecked(1, true);
    f.add<CheckBox>("OdczytCheckBox", &sheet2, 8, 8, 160, 20).setCaption("zaznacz wszystkie");

    // Command buttons and the status bar.
    auto& polacz = f.add<Button>("fbPolacz", nullptr, 8, 380, 130, 26);
    polacz.setCaption("&Połącz");
    f.add<Button>("fbOdczyt", nullptr, 146, 380, 138, 26).setCaption("&Odczyt konfiguracji");
    auto& zapis = f.add<Button>("fbZapis", nullptr, 146, 412, 138, 26);
    zapis.setCaption("&Zapis konfiguracji");
    // Since this button is disabled, Alt+Z reaches the check box once its caption gains "&zapis".
    zapis.setEnabled(false);
    auto& memo = f.add<Memo>("WinMemo", nullptr, 292, 410, 300, 56);
    memo.setText(" System :\n   Zażółć gęślą jaźń 5.1.2600\n<b>bez znaczników</b>");
    memo.setReadOnly(true);
    auto& bar = f.add<StatusBar>("StatusBar", nullptr, 0, 472, 600, 20);
    bar.setPanelWidths({60, 480, 60});
    bar.setPanelText(0, "10:30:00");
    bar.setPanelText(1, "Połączenie z modułem Qor-m: gotowy");
    bar.setPanelText(2, "9600");
    // The form starts with the tab strip active, so the first focus lies inside ftcParametry.
    f.setActiveControl(&tabs);
    return form;
}

}  // namespace qor::testing
