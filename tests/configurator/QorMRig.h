#pragma once
// A Qor-m window (02.12 build unless told) with its pages on virtual time, and small helpers to build and patch
// settings blocks for it.

#include "configurator/QorMGeneration.h"
#include "platform/Cp1250.h"
#include "settings/Encodings.h"
#include "tests/configurator/WindowRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::configurator::test {

struct QorMWindow : WindowRig {
    explicit QorMWindow(QorMDefaults defaults = {}, settings::ProgramId id = settings::ProgramId::QorM0212)
        : WindowRig(id, [defaults, id](TMainForm& w) {
              return id == settings::ProgramId::QorM0210 ? MakeQorM0210Pages(w, defaults) : MakeQorM0212Pages(w, defaults);
          }) {}

    QorMPages& pages() { return static_cast<QorMGeneration&>(w().pages()).qorm(); }

    // DecodeSettings for a block received from a module that named itself `ident`.
    std::uint8_t decodeFromModule(std::string_view ident, const std::vector<std::uint8_t>& block) {
        w().MainParam().ModuleIdent = std::string(ident);
        return w().DecodeSettings(block);
    }
    std::vector<std::uint8_t> encode() { return w().EncodeSettings(); }

    ui::ComboBox& combo(std::string_view name) { return get<ui::ComboBox>(name); }
    ui::Edit& edit(std::string_view name) { return get<ui::Edit>(name); }
    ui::MaskEdit& mask(std::string_view name) { return get<ui::MaskEdit>(name); }
    ui::CheckBox& box(std::string_view name) { return get<ui::CheckBox>(name); }
    ui::Label& label(std::string_view name) { return get<ui::Label>(name); }
    // The person opens the tab that shows the control (a hidden page takes no action).
    template <class T>
    T& shown(std::string_view name) {
        T& c = get<T>(name);
        auto& tabs = get<ui::TabControl>("ftcParametry");
        const auto& panels = w().traits().panels;
        for (const ui::Control* p = c.parent(); p; p = p->parent())
            for (std::size_t i = 0; i < panels.size(); ++i)
                if (p->name() == panels[i] && tabs.tabIndex() != static_cast<int>(i)) tabs.userSelectTab(static_cast<int>(i));
        return c;
    }
    // The person selects the entry with this text.
    void choose(std::string_view list, std::string_view text) {
        auto& c = shown<ui::ComboBox>(list);
        ASSERT_GE(c.indexOf(text), 0) << list << ": " << text;
        ASSERT_TRUE(c.userChoose(c.indexOf(text))) << list;
    }
    // The person replaces an edit's whole text.
    void retype(std::string_view name, std::string_view text) { ASSERT_TRUE(shown<ui::Edit>(name).userEdit(text)) << name; }
    void click(std::string_view name) { ASSERT_TRUE(shown<ui::CheckBox>(name).userClick()) << name; }
    std::string row(std::string_view base, int n) { return std::string(base) + std::to_string(n); }

    // Every control of the four pages as one line each: name, shown value, selection, flags.
    std::vector<std::string> snapshot() {
        std::vector<std::string> out;
        for (ui::Control* c : w().form().controls()) {
            if (!onPages(*c)) continue;
            std::string line = c->name() + " [" + (c->enabled() ? "on" : "off") + (c->visible() ? "" : ",hidden") + "] ";
            if (auto* e = dynamic_cast<ui::Edit*>(c)) line += e->text();
            else if (auto* b = dynamic_cast<ui::ComboBox*>(c))
                line += std::to_string(b->itemIndex()) + "/" + std::to_string(b->items().size()) + " " + b->text();
            else if (auto* x = dynamic_cast<ui::CheckBox*>(c)) line += x->checked() ? "ticked" : "unticked";
            else if (auto* s = dynamic_cast<ui::SpinEdit*>(c)) line += s->text();
            else line += c->caption();
            out.push_back(line);
        }
        return out;
    }

private:
    static bool onPages(const ui::Control& c) {
        for (const ui::Control* p = c.parent(); p; p = p->parent())
            if (p->name().starts_with("fpPar")) return true;
        return false;
    }
};

// Block patching: a text field of `capacity` bytes (cp1250, zero behind it), a byte, and the
// check byte of a layout again after the patches.
inline void PatchText(std::vector<std::uint8_t>& block, std::size_t at, std::size_t capacity, std::string_view utf8) {
    const std::string raw = cp1250::encode(utf8);
    for (std::size_t i = 0; i < capacity; ++i) block.at(at + i) = i < raw.size() ? static_cast<std::uint8_t>(raw[i]) : 0;
}
inline void Reseal(std::vector<std::uint8_t>& block) { settings::WriteCheckByte(block, block.size()); }

}  // namespace qor::configurator::test
