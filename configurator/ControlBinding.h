#pragma once
// Controls bound to the members of a settings struct as rows, the way a field table binds the
// members to bytes: a row names the control (or the base of numbered controls 1..repeat), the
// member it moves and the kind of conversion. The member is the row's only word on its field: the
// field's name, width and kind are those of the layout's field-table row for that member
// (FieldOf), so a row cannot name one field and move another. The same rows show a decoded struct
// in the controls and store the controls into it, so a field cannot be bound in one direction
// only. A rule that must run between fields, or a conversion only one window has, is a named hook
// row; it names the field-table rows it moves in words.
//
//   constexpr std::array rows{
//       Bind<&S::smtpServer, SmPages, Conv::Text>("feSMTP"),
//       BindEach<&S::recipients, SmPages, Conv::Text>("feEmailOdbiorcy"),
//       Hook<SmPages, S>("fcbObslugaModemu", "modem mode", &ShowModemMode<S>, &StoreModemMode<S>),
//   };
//   ShowRows(pages, rows, layout, block);   StoreRows(pages, rows, layout, block);
//
// The owner (a window's pages) gives form(), modemSpeeds(layout) (the table its speed lists are
// built from), and, where a row converts hours, ShowHour/StoredHour.

#include "configurator/PageTable.h"
#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace qor::configurator {

enum class Conv : std::uint8_t {
    Text,      // edit or masked edit text
    Address,   // dotted address in a masked edit; text that is no address stores 0.0.0.0
    Number,    // spin edit value
    ListCode,  // pick-list code: the position, 255 with none; a code beyond the list shows none
    CheckBit,  // check box: stored 1 when ticked, shown ticked for any non-zero byte
    Hour,      // hour list: ScheduleHour byte; typed text re-selects its entry when stored
    Speed,     // modem speed list: bit/s by position in the layout's speed table, or as read
    Hook,      // a named rule of the window (the row's show and store)
};

// A member (or element i of an array member) as the field tables know it: by the routine their
// row for that member reads it with.
template <class Block>
using MemberReader = void (*)(Block&, settings::Bytes);

template <class Owner, class Block>
struct BindingRow {
    std::string_view control;  // with repeat: the base, the number 1..repeat appended
    std::string_view field;    // hooks: the field-table row(s) moved; "{n}" stands for the number
    Conv conv;
    int repeat = 0;
    bool settings::LayoutRow::*when = nullptr;  // a layout fact the row needs (null: always)
    void (*show)(Owner&, const Block&, const settings::LayoutRow&, const std::string& control, std::size_t i) = nullptr;
    void (*store)(Owner&, Block&, const settings::LayoutRow&, const std::string& control, std::size_t i) = nullptr;
    MemberReader<Block> (*member)(std::size_t i) = nullptr;  // bound rows: the member of number i+1

    bool applies(const settings::LayoutRow& layout) const { return !when || layout.*when; }
    std::string controlName(int n) const { return repeat && !control.empty() ? Numbered(control, n) : std::string(control); }
};

// A list code shown by position, none for a code beyond the list; stored as the position, 255 with none.
inline void ShowListCode(ui::ComboBox& list, std::uint8_t code) {
    list.setItemIndex(settings::ListPositionFromCode(code, static_cast<int>(list.items().size())));
}
inline std::uint8_t ListCode(const ui::ComboBox& list) { return settings::ListCodeFromPosition(list.itemIndex()); }

// A speed in bit/s shows as the entry of its number (the lists show their tables' numbers); a
// speed the list lacks shows as read, an entry of its own, so a write stores it back unchanged.
inline void ShowSpeed(ui::ComboBox& list, std::uint32_t bitsPerSecond) {
    list.chooseStored(std::to_string(bitsPerSecond));
}
// The speed the chosen entry stands for: its table's value, or the speed read that it shows; none
// with no entry chosen.
inline std::optional<std::uint32_t> ChosenSpeed(const ui::ComboBox& list, settings::SpeedTable speeds) {
    if (list.storedChosen()) return settings::SpeedFromText(list.text());
    return settings::SpeedAt(speeds, list.itemIndex());
}

namespace binding_detail {

using settings::detail::MemberOf;

template <auto Member, bool Each>
auto& Value(auto& block, std::size_t i) {
    if constexpr (Each)
        return (block.*Member)[i];
    else
        return block.*Member;
}

template <class Owner, class T>
void ShowValue(Owner& owner, const T& v, Conv conv, const std::string& name) {
    ui::Form& form = owner.form();
    if constexpr (std::is_same_v<T, std::string>) {
        form.get<ui::Edit>(name).setText(v);
    } else if constexpr (std::is_same_v<T, settings::IpAddressWords>) {
        form.get<ui::MaskEdit>(name).setText(v.ToText());
    } else {
        switch (conv) {
            case Conv::Number: form.get<ui::SpinEdit>(name).setValue(static_cast<int>(v)); break;
            case Conv::ListCode: ShowListCode(form.get<ui::ComboBox>(name), static_cast<std::uint8_t>(v)); break;
            case Conv::CheckBit: form.get<ui::CheckBox>(name).setChecked(v != 0); break;
            case Conv::Hour:
                if constexpr (requires { owner.ShowHour(name, std::uint8_t{}); })
                    owner.ShowHour(name, static_cast<std::uint8_t>(v));
                break;
            case Conv::Speed: ShowSpeed(form.get<ui::ComboBox>(name), static_cast<std::uint32_t>(v)); break;
            case Conv::Text:
            case Conv::Address:
            case Conv::Hook: break;
        }
    }
}

template <class Owner, class T>
void StoreValue(Owner& owner, T& v, Conv conv, const settings::LayoutRow& layout, const std::string& name) {
    ui::Form& form = owner.form();
    if constexpr (std::is_same_v<T, std::string>) {
        v = form.get<ui::Edit>(name).text();
    } else if constexpr (std::is_same_v<T, settings::IpAddressWords>) {
        v = settings::IpAddressWords::FromText(form.get<ui::MaskEdit>(name).text()).value_or(settings::IpAddressWords{});
    } else {
        switch (conv) {
            case Conv::Number: v = static_cast<T>(form.get<ui::SpinEdit>(name).value()); break;
            case Conv::ListCode: v = static_cast<T>(ListCode(form.get<ui::ComboBox>(name))); break;
            case Conv::CheckBit: v = form.get<ui::CheckBox>(name).checked() ? 1 : 0; break;
            case Conv::Hour:
                if constexpr (requires { owner.StoredHour(name); }) v = static_cast<T>(owner.StoredHour(name));
                break;
            case Conv::Speed:
                // With no entry chosen the stored speed stays.
                if (const auto speed = ChosenSpeed(form.get<ui::ComboBox>(name), owner.modemSpeeds(layout)))
                    v = static_cast<T>(*speed);
                break;
            case Conv::Text:
            case Conv::Address:
            case Conv::Hook: break;
        }
    }
}

// Whether a conversion can move a member of type T at all: a row that could not would bind
// nothing in either direction, so it does not compile.
template <class T>
constexpr bool Fits(Conv c) {
    if constexpr (std::is_same_v<T, std::string>) return c == Conv::Text;
    else if constexpr (std::is_same_v<T, settings::IpAddressWords>) return c == Conv::Address;
    else if constexpr (std::is_integral_v<T>)
        return c == Conv::Number || c == Conv::ListCode || c == Conv::CheckBit || c == Conv::Hour || c == Conv::Speed;
    else return false;
}

template <auto Member, bool Each, class Owner, Conv C>
void ShowRow(Owner& owner, const typename MemberOf<decltype(Member)>::Class& b, const settings::LayoutRow&,
             const std::string& name, std::size_t i) {
    static_assert(Fits<std::remove_cvref_t<decltype(Value<Member, Each>(b, i))>>(C), "conversion does not fit the member");
    if constexpr (C == Conv::Hour)
        static_assert(requires { owner.ShowHour(name, std::uint8_t{}); }, "an hour row needs the window's ShowHour");
    ShowValue(owner, Value<Member, Each>(b, i), C, name);
}

template <auto Member, bool Each, class Owner, Conv C>
void StoreRow(Owner& owner, typename MemberOf<decltype(Member)>::Class& b, const settings::LayoutRow& layout,
              const std::string& name, std::size_t i) {
    static_assert(Fits<std::remove_cvref_t<decltype(Value<Member, Each>(b, i))>>(C), "conversion does not fit the member");
    if constexpr (C == Conv::Hour)
        static_assert(requires { owner.StoredHour(name); }, "an hour row needs the window's StoredHour");
    StoreValue(owner, Value<Member, Each>(b, i), C, layout, name);
}

// The field tables' reader of the member, or of its element i; none past the array.
template <auto Member, bool Each>
MemberReader<typename MemberOf<decltype(Member)>::Class> Reader(std::size_t i) {
    namespace fd = settings::detail;
    if constexpr (Each) {
        constexpr std::size_t n = std::tuple_size_v<typename MemberOf<decltype(Member)>::Type>;
        constexpr auto readers = []<std::size_t... I>(std::index_sequence<I...>) {
            return std::array{&fd::ReadRow<Member, I>...};
        }(std::make_index_sequence<n>{});
        return i < n ? readers[i] : nullptr;
    } else {
        return &fd::ReadRow<Member, fd::kWhole>;
    }
}

}  // namespace binding_detail

// A control bound to a struct member.
template <auto Member, class Owner, Conv C>
constexpr auto Bind(std::string_view control, bool settings::LayoutRow::*when = nullptr) {
    using Block = typename binding_detail::MemberOf<decltype(Member)>::Class;
    return BindingRow<Owner, Block>{control, {}, C, 0, when,
                                    &binding_detail::ShowRow<Member, false, Owner, C>,
                                    &binding_detail::StoreRow<Member, false, Owner, C>,
                                    &binding_detail::Reader<Member, false>};
}

// Numbered controls 1..N bound to the N elements of an array member.
template <auto Member, class Owner, Conv C>
constexpr auto BindEach(std::string_view control, bool settings::LayoutRow::*when = nullptr) {
    using Block = typename binding_detail::MemberOf<decltype(Member)>::Class;
    constexpr int n = static_cast<int>(std::tuple_size_v<typename binding_detail::MemberOf<decltype(Member)>::Type>);
    return BindingRow<Owner, Block>{control, {}, C, n, when,
                                    &binding_detail::ShowRow<Member, true, Owner, C>,
                                    &binding_detail::StoreRow<Member, true, Owner, C>,
                                    &binding_detail::Reader<Member, true>};
}

// The layout's field-table row for what a bound row moves under number i+1 (0 for an unnumbered
// row); none for a hook, or for a member the layout does not hold.
template <class Owner, class Block>
const settings::FieldRow<Block>* FieldOf(const BindingRow<Owner, Block>& row, const settings::FieldTable<Block>& table,
                                         std::size_t i) {
    if (!row.member) return nullptr;
    const MemberReader<Block> reader = row.member(i);
    for (const auto& field : table.rows)
        if (reader && field.read == reader) return &field;
    return nullptr;
}

// A window's own conversion of one member: the hook is given that member's value alone, so the
// row's member is the one field it can move. Show(owner, value, layout, control, i) and
// Store(owner, value&, layout, control, i).
template <auto Member, class Owner, auto Show, auto Store>
constexpr auto HookOn(std::string_view control, bool settings::LayoutRow::*when = nullptr) {
    using Block = typename binding_detail::MemberOf<decltype(Member)>::Class;
    return BindingRow<Owner, Block>{
        control, {}, Conv::Hook, 0, when,
        [](Owner& o, const Block& b, const settings::LayoutRow& l, const std::string& name, std::size_t i) {
            Show(o, b.*Member, l, name, i);
        },
        [](Owner& o, Block& b, const settings::LayoutRow& l, const std::string& name, std::size_t i) {
            Store(o, b.*Member, l, name, i);
        },
        &binding_detail::Reader<Member, false>};
}

// A named rule of the window in the row's place; `control` is the control it starts from (or
// empty), `field` the field-table rows it moves.
template <class Owner, class Block>
constexpr BindingRow<Owner, Block> Hook(std::string_view control, std::string_view field,
                                        decltype(BindingRow<Owner, Block>::show) show,
                                        decltype(BindingRow<Owner, Block>::store) store, int repeat = 0,
                                        bool settings::LayoutRow::*when = nullptr) {
    return {control, field, Conv::Hook, repeat, when, show, store};
}

// The rows in table order, numbered rows 1..repeat in number order.
template <class Owner, class Block>
void ShowRows(Owner& owner, std::span<const BindingRow<Owner, Block>> rows, const settings::LayoutRow& layout,
              const Block& b) {
    for (const auto& row : rows) {
        if (!row.applies(layout) || !row.show) continue;
        for (int n = row.repeat ? 1 : 0; n <= row.repeat; ++n)
            row.show(owner, b, layout, row.controlName(n), static_cast<std::size_t>(n ? n - 1 : 0));
    }
}

template <class Owner, class Block>
void StoreRows(Owner& owner, std::span<const BindingRow<Owner, Block>> rows, const settings::LayoutRow& layout,
               Block& b) {
    for (const auto& row : rows) {
        if (!row.applies(layout) || !row.store) continue;
        for (int n = row.repeat ? 1 : 0; n <= row.repeat; ++n)
            row.store(owner, b, layout, row.controlName(n), static_cast<std::size_t>(n ? n - 1 : 0));
    }
}

}  // namespace qor::configurator
