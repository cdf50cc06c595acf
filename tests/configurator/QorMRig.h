#pragma once
// A Qor-m window (02.12 build unless told) with its pages on virtual time, and small helpers to build and patch
// settings blocks for it.

#include "configurator/qorm/QorMPages.h"
#include "platform/Cp1250.h"
#include "settings/Encodings.h"
#include "tests/configurator/WindowRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::configurator::test {

using qorm::LoadQorMDefaults;
using qorm::OperatorPreset;
using qorm::QorMDefaults;
using qorm::QorMPages;

struct QorMWindow : WindowRig {
    explicit QorMWindow(QorMDefaults defaults = {}, settings::ProgramId id = settings::ProgramId::QorM0212)
        : WindowRig(id, [defaults, id](TMainForm& w) {
              return id == settings::ProgramId::QorM0210 ? qorm::MakeQorM0210Pages(w, defaults)
                                                         : qorm::MakeQorM0212Pages(w, defaults);
          }) {}

    QorMPages& pages() { return static_cast<QorMPages&>(w().pages()); }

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
