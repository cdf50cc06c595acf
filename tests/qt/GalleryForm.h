#pragma once
// A form that holds every control kind, with Polish text, for the front end's tests and the
// screenshot of tools/screenshot-gallery.

#include "ui/Form.h"
#include "ui/PropertyGrid.h"

#include <memory>

namespace qor::testing {

inline constexpr const char* kPolish = "Zażółć gęślą jaźń";

std::unique_ptr<ui::Form> makeGalleryForm();

}  // namespace qor::testing
