/*
 * Turns a link's error code into the message and box kind shown when a connection ends, plus fixed
 * texts for a bad password, a missing version and port-open failures. linkErrorMessage decodes the
 * module's line once and hands it to the table of the variant's family, which maps that family's
 * own codes. A code with no entry gives an empty LinkMessage, which means nothing is shown. The
 * flag in each message marks an information box (normal end, interrupt) against an error box.
 */
#include "link/LinkMessages.h"

#include "platform/Cp1250.h"

namespace qor::link {

namespace {

std::string named(std::string_view head, std::string_view name) {
    std::string s(head);
    s += name;
    return s;
}

// The Qor-m table also covers the no-modem, bad-frame and no-dial-tone codes, which the sm table
// has no entries for.
LinkMessage qorMMessage(const LinkVariant& v, std::uint8_t code, std::string_view phone,
                        const std::string& ident) {
    using namespace qorm;
    switch (code) {
        case leNoModem: return {"Brak połączenia z modemem", false};
        // True marks an information box; every other message in this table is an error.
        case leDisconnected: return {named("Zakończone połączenie z modułem ", v.moduleName), true};
        case leInterrupted: return {named("Przerwane połączenie z modułem ", v.moduleName), true};
        case leNoReply: return {named("Brak połączenia z modułem ", v.moduleName), false};
        case leBadFrame: return {"Błędny format konfiguracji (błąd CRC)", false};
        // The phone number goes in as given; only the module's line is decoded for display.
        case leBusy: return {"Numer " + std::string(phone) + " jest zajęty", false};
        case leNoCarrier: return {"Brak sygnalu nośnej linii telefonicznej", false};
        case leNoDialTone: return {"Brak sygnału wybierania linii telefonicznej", false};
        case leNoDialResult: return {"Brak połączenia z numerem " + std::string(phone), false};
        case leUnsupportedVersion:
            return {named("Nieobsługiwana wersja ", v.moduleName) + " : " + ident, false};
        case leNoBanner: return {named("Brak zgłoszenia modułu ", v.moduleName), false};
        case leBadPassword: return {badPasswordMessage(), false};
        // Codes without a message, such as the connected code, give empty text.
        default: return {};
    }
}

LinkMessage smMessage(const LinkVariant& v, std::uint8_t code, std::string_view phone,
                      const std::string& ident) {
    using namespace sm;
    switch (code) {
        case leDisconnected: return {named("Zakończone połączenie z modułem ", v.moduleName), true};
        case leInterrupted: return {named("Przerwane połączenie z modułem ", v.moduleName), true};
        case leNoReply: return {named("Brak połączenia z modułem ", v.moduleName), false};
        case leBusy: return {"Numer " + std::string(phone) + " jest zajęty", false};
        case leNoCarrier: return {"Brak sygnalu linii telefonicznej", false};
        case leNoDialResult: return {"Brak połączenia z numerem" + std::string(phone), false};
        // The sm table names the family in its unsupported-version text instead of the variant's
        // module name, and has leNoPrompt where Qor-m has leNoBanner.
        case leUnsupportedVersion: return {"Nieobsługiwana wersja Qor : " + ident, false};
        case leNoPrompt: return {named("Brak zgłoszenia modułu ", v.moduleName), false};
        case leBadPassword: return {badPasswordMessage(), false};
        default: return {};
    }
}

}  // namespace

LinkMessage linkErrorMessage(const LinkVariant& variant, std::uint8_t code, std::string_view phone,
                             std::string_view moduleIdent) {
    // A noisy line can be long and hold any byte: shown bounded and printable.
    const std::string ident = cp1250::decodeForDisplay(moduleIdent);
    // Any family other than Family::QorM is read with the sm table.
    return variant.family == Family::QorM ? qorMMessage(variant, code, phone, ident)
                                          : smMessage(variant, code, phone, ident);
}

std::string badPasswordMessage() { return "Niepoprawne hasło dostępu"; }

std::string noVersionMessage() {
    return "Nie wybrano wersji oprogramowania modułu - zapis konfiguracji nie jest możliwy";
}

// None gives empty text; AlreadyOpen names the port, so comNumber 3 gives "Port COM3 jest zajęty";
// Default and any value outside the switch fall through to the bad-parameters text.
std::string openFailureMessage(OpenFailure failure, int comNumber) {
    switch (failure) {
        case OpenFailure::None: return {};
        case OpenFailure::AlreadyOpen:
            return "Port COM" + std::to_string(comNumber) + " jest zajęty";
        case OpenFailure::BadArgument: return "Błędne parametry portu RS232";
        case OpenFailure::BadId: return "Brak portu RS232";
        case OpenFailure::BaudRate: return "Błędny transfer danych RS232";
        case OpenFailure::ByteSize: return "Błędna ilość bitów danych RS232";
        case OpenFailure::Hardware: return "Port jest zajęty RS232";
        case OpenFailure::Memory: return "Brak wystarczającej ilości pamięci RS232";
        case OpenFailure::NoHandles: return "Zbyt dużo otwartych portów RS232";
        case OpenFailure::NoPortSelected: return "Nie został wybrany port szeregowy RS232";
        case OpenFailure::Default: break;
    }
    return "Błędne parametry portu RS232";
}

}  // namespace qor::link
