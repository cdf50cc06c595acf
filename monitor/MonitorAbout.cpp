/*
 * Builds a new About form for one build. When the build has an about date, the form and panel are
 * taller and also hold the date line and two buttons that open the maker's web page and a mail
 * link through dialogs. Without one, the box is 160 high with only the product and version lines.
 * The OK button is both the default and the cancel button and closes with mrOk.
 */
#include "monitor/MonitorAbout.h"

#include <string>

namespace qor::monitor {

std::unique_ptr<ui::Form> makeAboutBox(const MonitorBuild& build, ui::Dialogs& dialogs) {
    // An empty aboutDate, as in the older builds, leaves out the date line and both link buttons.
    const bool links = !build.aboutDate.empty();
    auto form = std::make_unique<ui::Form>("AboutBox", "O programie", 300, links ? 206 : 160);
    ui::Form& f = *form;
    auto& panel = f.add<ui::Panel>("Panel1", nullptr, 8, 8, 284, links ? 152 : 106);
    auto& icon = f.add<ui::Panel>("ProgramIcon", &panel, 10, 12, 40, 40);
    icon.setCaption("Qor");
    f.add<ui::Label>("ProductName", &panel, 64, 14, 200, 16).setCaption("Qor-m monitor ");
    f.add<ui::Label>("Version", &panel, 64, 36, 200, 16).setCaption(build.aboutVersion);
    if (links) {
        f.add<ui::Label>("Copyright", &panel, 64, 58, 200, 16).setCaption(build.aboutDate);
        auto& web = f.add<ui::Button>("WebLink", &panel, 60, 84, 210, 24);
        web.setCaption(kMakerWeb);
        web.onClick = [&dialogs] { dialogs.openUrl(kMakerWeb); };
        auto& mail = f.add<ui::Button>("MailLink", &panel, 60, 114, 210, 24);
        mail.setCaption(kMakerMail);
        // The mail button opens the address with a mailto prefix, through the same dialogs object
        // that the lambda holds by reference.
        mail.onClick = [&dialogs] { dialogs.openUrl(std::string("mailto:") + kMakerMail); };
    }
    auto& ok = f.add<ui::Button>("OKButton", nullptr, 112, links ? 170 : 124, 76, 28);
    ok.setCaption("OK");
    ok.setModalResult(ui::mrOk);
    ok.setDefault(true);
    ok.setCancel(true);
    return form;
}

}  // namespace qor::monitor
