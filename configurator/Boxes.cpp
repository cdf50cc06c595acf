/*
 * Builds the About box and the error-list box as fresh forms, and gathers the operating-system
 * lines that some About boxes show in a memo. TWindowsInformator asks the dialogs object for the
 * system description on the first accessor call, caches it, and maps a platform and major.minor
 * pair to a TOSVersion through fixed tables. MakeAboutBox places its controls top to bottom by a
 * running y and sizes the frame and form from the final y. ShowErrorsIfAny builds and shows the
 * error box only when the list has entries.
 */
#include "configurator/Boxes.h"

#include <cstdio>
#include <utility>

namespace qor::configurator {

// ---- operating-system line ---------------------------------------------------------------------

void TWindowsInformator::ReadVersionInfo() {
    os_ = system_.operatingSystem();
    // Only a Windows of the NT line still runs the programs; its name says so.
    platform_ = os_.name.find("Windows") != std::string::npos ? kPlatformWinNT : kPlatformOther;
    // Set only after os_ and platform_ are filled, so each accessor's read_ check triggers at most
    // one read per informator.
    read_ = true;
}

std::uint32_t TWindowsInformator::MajorVersion() {
    if (!read_) ReadVersionInfo();
    return os_.major;
}
std::uint32_t TWindowsInformator::MinorVersion() {
    if (!read_) ReadVersionInfo();
    return os_.minor;
}
std::uint16_t TWindowsInformator::BuildNumber() {
    if (!read_) ReadVersionInfo();
    // Only the low 16 bits of the build are kept; a build of 0x12345 reports 0x2345.
    return static_cast<std::uint16_t>(os_.build & 0xFFFFu);
}
std::uint32_t TWindowsInformator::PlatformID() {
    if (!read_) ReadVersionInfo();
    return platform_;
}
std::string TWindowsInformator::CSDVersion() {
    if (!read_) ReadVersionInfo();
    // The text is first cut to at most 128 characters and then at its first NUL, so padding after
    // a terminator never shows.
    std::string csd = os_.servicePack.substr(0, std::min<std::size_t>(os_.servicePack.size(), 128));
    if (auto nul = csd.find('\0'); nul != std::string::npos) csd.resize(nul);
    return csd;
}
TOSVersion TWindowsInformator::OSVersion() {
    return GetOSVersion(PlatformID(), MajorVersion(), MinorVersion());
}

std::string TWindowsInformator::SystemName() {
    // ReadVersionInfo sets only kPlatformWinNT or kPlatformOther, so a listed name can come only
    // from the NT table. For example, Windows 5.1 names itself "Microsoft Windows XP", while
    // Windows 10.0 is not in the table and returns os_.name as read.
    if (IsListed(PlatformID(), MajorVersion(), MinorVersion())) return OSVersionName(OSVersion());
    return os_.name;
}

TOSVersion TWindowsInformator::GetOSVersion(std::uint32_t platform, std::uint32_t major,
                                            std::uint32_t minor) {
    struct Entry {
        std::uint32_t major, minor;
        TOSVersion v;
    };
    static constexpr Entry k9x[] = {
        {4, 0, TOSVersion::ovWin95}, {4, 10, TOSVersion::ovWin98}, {4, 90, TOSVersion::ovWinMe}};
    static constexpr Entry kNt[] = {{3, 51, TOSVersion::ovWinNT351},
                                    {4, 0, TOSVersion::ovWinNT40},
                                    {5, 0, TOSVersion::ovWin2000},
                                    {5, 1, TOSVersion::ovWinXP},
                                    {5, 2, TOSVersion::ovWinServer2003Family}};
    // Both tables are searched for an exact major and minor match; NT 6.0, for instance, finds
    // nothing and falls back to ovWin31.
    auto find = [&](const auto& table) {
        for (const Entry& e : table)
            if (e.major == major && e.minor == minor) return e.v;
        return TOSVersion::ovWin31;
    };
    if (platform == kPlatformWin9x) return find(k9x);
    if (platform == kPlatformWinNT) return find(kNt);
    return TOSVersion::ovWin31;
}

// Win32s counts as listed for any version, because GetOSVersion returns ovWin31 for it, and that
// value would otherwise read as "not listed".
bool TWindowsInformator::IsListed(std::uint32_t platform, std::uint32_t major, std::uint32_t minor) {
    return platform == kPlatformWin32s ||
           GetOSVersion(platform, major, minor) != TOSVersion::ovWin31;
}

const char* TWindowsInformator::OSVersionName(TOSVersion v) {
    switch (v) {
        case TOSVersion::ovWin31: return "Microsoft Windows 3.11";
        case TOSVersion::ovWin95: return "Microsoft Windows 95";
        case TOSVersion::ovWin98: return "Microsoft Windows 98";
        case TOSVersion::ovWinMe: return "Microsoft Windows Me";
        case TOSVersion::ovWinNT351: return "Microsoft Windows NT 3.51";
        case TOSVersion::ovWinNT40: return "Microsoft Windows NT 4.0";
        case TOSVersion::ovWin2000: return "Microsoft Windows 2000";
        case TOSVersion::ovWinXP: return "Microsoft Windows XP";
        case TOSVersion::ovWinServer2003Family: return "Microsoft Windows 2003 Server";
    }
    // Reached only for a value outside the enumerators, such as one cast from a byte; it gives an
    // empty name.
    return "";
}

std::vector<std::string> OsLines(TWindowsInformator& info) {
    char numbers[64];
    // Gives a line such as "   10.0.19045 ", to which the service-pack text is appended directly.
    std::snprintf(numbers, sizeof numbers, "   %u.%u.%u ", info.MajorVersion(), info.MinorVersion(),
                  static_cast<unsigned>(info.BuildNumber()));
    return {" System :", "   " + info.SystemName(), numbers + info.CSDVersion()};
}

// ---- About box ---------------------------------------------------------------------------------

std::unique_ptr<ui::Form> MakeAboutBox(const ConfiguratorTraits& traits,
                                       const ConfiguratorDefaults& defaults, ui::Dialogs& dialogs) {
    const AboutText& about = traits.about;
    const int width = 330;
    auto box = std::make_unique<ui::Form>("TAboutBox", "O programie", width, 100);
    ui::Form& f = *box;
    auto& frame = f.add<ui::Panel>("Panel1", nullptr, 8, 8, width - 16, 100);

    const int x = 16;
    int y = 14;
    // Every label goes into the frame. Accelerator display is turned off, so an '&' in product or
    // comment text shows as typed.
    auto label = [&](std::string name, std::string_view text, int left, int top) -> ui::Label& {
        auto& l = f.add<ui::Label>(std::move(name), &frame, left, top, 10, 16);
        l.setShowAccelChar(false);
        l.setCaption(std::string(text));
        return l;
    };
    label("ProductName", about.product, x, y);
    // When the version sits beside the product, it shares the product's row 150 to the right;
    // otherwise it moves one 22-pixel row down.
    if (about.versionBesideProduct) {
        label("Version", about.version, x + 150, y);
    } else {
        y += 22;
        label("Version", about.version, x, y);
    }
    y += 26;
    for (std::size_t i = 0; i < about.comments.size(); ++i) {
        // The labels are named Comments, Comments2, Comments3 and so on.
        label(i == 0 ? "Comments" : "Comments" + std::to_string(i + 1), about.comments[i], x, y);
        y += 18;
    }
    if (!about.date.empty()) {
        y += 4;
        label("DateLabel", about.date, x, y);
        y += 18;
    }
    y += 10;

    // The links open only the program's own addresses, never text from elsewhere.
    const std::string web = defaults.webAddress;
    const std::string mail = defaults.mailAddress;
    auto& webLink = f.add<ui::Button>("WebLabel", &frame, x, y, width - 16 - 2 * x, 22);
    webLink.setCaption(web);
    // The address is captured by value and checked again at click time, but dialogs is captured by
    // reference and must outlive the box.
    webLink.onClick = [&dialogs, web] {
        if (IsWebAddress(web)) dialogs.openUrl(web);
    };
    y += 26;
    auto& mailLink = f.add<ui::Button>("MailLabel", &frame, x, y, width - 16 - 2 * x, 22);
    mailLink.setCaption(mail);
    mailLink.onClick = [&dialogs, mail] {
        if (IsMailAddress(mail)) dialogs.openUrl("mailto:" + mail);
    };
    y += 32;

    if (about.osLine) {
        auto& memo = f.add<ui::Memo>("WinMemo", &frame, x, y, width - 16 - 2 * x, 56);
        memo.setReadOnly(true);
        // The system is read only when OsLines calls the first accessor.
        TWindowsInformator info(dialogs);
        memo.clear();
        for (const std::string& line : OsLines(info)) memo.addLine(line);
        y += 64;
    }
    // Trace: with the version beside the product, two comments, no date and no memo, y runs 14,
    // 40, 76, then 86 for the web link, 112 for the mail link, and ends at 144. This gives a
    // 144-high frame, OK at y 160 and a form 198 high.
    frame.setBounds(8, 8, width - 16, y);

    // Centred in the 330-wide form: (330 - 80) / 2 = 125.
    auto& ok = f.add<ui::Button>("OKButton", nullptr, (width - 80) / 2, y + 16, 80, 26);
    ok.setCaption("OK");
    ok.setDefault(true);
    ok.setModalResult(ui::mrOk);
    f.setBounds(0, 0, width, y + 16 + 26 + 12);
    return box;
}

// ---- error box ---------------------------------------------------------------------------------

std::unique_ptr<ui::Form> MakeErrorBox(const ErrorList& errors) {
    auto box = std::make_unique<ui::Form>("TErrorBox", "Błędne parametry", 420, 260);
    ui::Form& f = *box;
    auto& memo = f.add<ui::Memo>("Memo", nullptr, 8, 8, 404, 204);
    memo.setReadOnly(true);
    memo.setWordWrap(true);  // a long message reads whole in the box's width
    // Each CR LF of the list starts a new line; the list's last CR LF adds no empty line.
    std::string lines;
    const std::string& text = errors.text();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the CR of a CR LF pair is dropped and the LF is kept; a lone CR stays in the text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines += text[i];
    }
    // One trailing LF is removed, so "A\r\nB\r\n" shows as "A\nB" with no blank last line.
    if (!lines.empty() && lines.back() == '\n') lines.pop_back();
    memo.setText(lines);
    auto& ok = f.add<ui::Button>("fbOK", nullptr, 170, 222, 80, 28);
    ok.setCaption("&OK");
    ok.setDefault(true);
    ok.setModalResult(ui::mrOk);
    return box;
}

bool ShowErrorsIfAny(const ErrorList& errors, ui::Dialogs& dialogs) {
    if (errors.empty()) return true;
    // The box lives only for this call and is destroyed when showModal returns.
    auto box = MakeErrorBox(errors);
    dialogs.showModal(*box);
    return false;
}

}  // namespace qor::configurator
