/*
 * Implements the headless controls' setters and the person's user...() actions. Most setters
 * compare, store and call changed() for the view hook only, so a repeated value does nothing. Text
 * setters (Edit, SpinEdit, Memo) and CheckBox::setChecked also run onChange or onClick, even from
 * code. The user...() calls first check isLive() and any read-only flag. They then filter the
 * input through the entry and whole-number helpers and go through the same assign path, so each
 * accepted change runs its handler once. PageControl and its TabSheets share the active index that
 * decides which page, and so which children, is showing.
 */
#include "ui/Controls.h"

#include "ui/Entry.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/Utf8.h"
#include "ui/WholeNumber.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>

namespace qor::ui {

// --- Label ---

void Label::setAutoSize(bool on) {
    if (autoSize_ == on) return;
    autoSize_ = on;
    changed();
}

void Label::setShowAccelChar(bool on) {
    if (showAccelChar_ == on) return;
    showAccelChar_ = on;
    changed();
}

// --- Button ---

void Button::setDefault(bool on) {
    if (default_ == on) return;
    default_ = on;
    changed();
}

bool Button::userClick() {
    if (!isLive()) return false;
    // The form settles its focused control before the handler runs, so the handler reads values
    // after the leaving rules, such as a spin edit's clamping.
    if (Form* f = form()) f->settleFocused();
    if (onClick) onClick();
    // A set modal result closes the form after the handler, as the OK button closes the error box
    // with mrOk.
    if (modalResult_ != mrNone && form()) form()->close(modalResult_);
    return true;
}

// --- CheckBox ---

void CheckBox::setChecked(bool on) {
    // A repeated value runs nothing. Otherwise onClick runs even when code sets the box.
    if (checked_ == on) return;
    checked_ = on;
    changed();
    if (onClick) onClick();
}

bool CheckBox::userClick() {
    if (!isLive()) return false;
    // The person's click toggles through setChecked, so its single onClick runs there.
    setChecked(!checked_);
    return true;
}

// --- Edit ---

void Edit::assign(std::string text) {
    // This is the one path for text changes. Equal text runs neither the view hook nor onChange.
    if (text == text_) return;
    text_ = std::move(text);
    changed();
    if (onChange) onChange();
}

void Edit::setText(std::string text) { assign(std::move(text)); }

void Edit::setMaxLength(int n) {
    if (n < 0) n = 0;
    if (maxLength_ == n) return;
    maxLength_ = n;
    changed();
}

void Edit::setPasswordEcho(bool on) {
    if (passwordEcho_ == on) return;
    passwordEcho_ = on;
    changed();
}

void Edit::setReadOnly(bool on) {
    if (readOnly_ == on) return;
    readOnly_ = on;
    changed();
}

bool Edit::userType(std::string_view chars) {
    if (!canUserEdit()) return false;
    bool any = false;
    for (const std::string& ch : utf8::split(chars)) {
        // maxLength_ 0 means no limit. The length is counted in UTF-8 characters, and once the
        // text is full the remaining keys are dropped.
        if (maxLength_ > 0 && utf8::length(text_) >= static_cast<std::size_t>(maxLength_)) break;
        // A refused character is skipped but later ones are still taken. Each accepted character
        // is its own assign, so onChange runs once per character.
        if (!entry::accepts(ch)) continue;  // refused, as a mask refuses a character
        assign(text_ + ch);
        any = true;
    }
    return any;
}

bool Edit::userPaste(std::string_view text) { return userPaste(utf8::length(text_), 0, text); }

bool Edit::userPaste(std::size_t from, std::size_t length, std::string_view text) {
    if (!canUserEdit()) return false;
    auto result = entry::pasted(text_, from, length, text, static_cast<std::size_t>(maxLength_));
    if (result.text == text_) return false;
    assign(std::move(result.text));
    return true;
}

bool Edit::pasteTakes(std::string_view text) const {
    const auto limit = static_cast<std::size_t>(maxLength_);
    // Asks what userPaste at the end of the text would do, without changing anything.
    return canUserEdit() && entry::pasted(text_, utf8::length(text_), 0, text, limit).text != text_;
}

bool Edit::userBackspace() {
    if (!canUserEdit() || text_.empty()) return false;
    // The text is split into UTF-8 characters, so a multi-byte letter such as "ł" goes in one
    // step.
    auto chars = utf8::split(text_);
    chars.pop_back();
    std::string rest;
    for (const auto& c : chars) rest += c;
    assign(std::move(rest));
    return true;
}

bool Edit::userEdit(std::string_view newText) {
    if (!canUserEdit()) return false;
    std::string result = entry::edited(text_, newText, static_cast<std::size_t>(maxLength_));
    if (result == text_) {
        // The view hook runs even though nothing was taken, so the widget is brought back to the
        // model's text.
        changed();  // the widget may show more than the model took
        return false;
    }
    assign(std::move(result));
    return true;
}

// --- MaskEdit ---

void MaskEdit::setEditMask(std::string_view notation) {
    // The text is read before the mask is replaced, so the current value is carried into the new
    // mask's cells.
    std::string current = text();
    mask_ = EditMask(notation);
    cursor_ = 0;
    if (mask_.empty()) {
        cells_.clear();
        changed();
        return;
    }
    cells_ = mask_.fromText(current);
    store();
    changed();
}

void MaskEdit::setText(std::string text) {
    if (mask_.empty()) return Edit::setText(std::move(text));
    cells_ = mask_.fromText(text);
    cursor_ = 0;
    store();
}

// The text is always the aligned form of the cells. The cells stay as typed until leaving aligns
// them.
void MaskEdit::store() { assign(mask_.text(mask_.aligned(cells_))); }

std::string MaskEdit::editText() const {
    return mask_.empty() ? text() : mask_.editText(cells_);
}

bool MaskEdit::userType(std::string_view chars) {
    if (mask_.empty()) return Edit::userType(chars);
    if (!canUserEdit()) return false;
    bool any = false;
    for (const std::string& ch : utf8::split(chars)) {  // one keystroke, one onChange
        auto typed = mask_.type(cells_, cursor_, cursor_, ch);
        // The caret is taken even for a refused character, before filled is checked.
        cursor_ = typed.caret;
        if (!typed.filled) continue;
        store();
        changed();  // the editor text changes even when the aligned text does not
        any = true;
    }
    return any;
}

bool MaskEdit::userPaste(std::string_view text) {
    if (mask_.empty()) return Edit::userPaste(text);
    return userPaste(cursor_, 0, text);
}

bool MaskEdit::userPaste(std::size_t from, std::size_t length, std::string_view text) {
    if (mask_.empty()) return Edit::userPaste(from, length, text);
    if (!canUserEdit()) return false;
    // The pasted range is [from, from + length) of the editor's cells.
    auto typed = mask_.paste(cells_, from, from + length, text);
    if (!typed.filled) return false;
    cursor_ = typed.caret;
    store();
    changed();
    return true;
}

bool MaskEdit::userEdit(std::string_view newText) {
    if (mask_.empty()) return Edit::userEdit(newText);
    if (!canUserEdit()) return false;
    auto cells = mask_.fromEditText(newText);
    // fromEditText gives nothing when the widget's text does not fit the mask. The view hook then
    // restores the widget.
    if (!cells) {
        changed();
        return false;
    }
    cells_ = *cells;
    // The text is kept from before the call so the result reports whether the text changed, not
    // just the cells.
    std::string before = text();
    store();
    changed();  // the editor text may differ even when the text does not
    return text() != before;
}

void MaskEdit::leaving() {
    // The cursor resets even without a mask.
    cursor_ = 0;
    if (mask_.empty()) return;
    cells_ = mask_.aligned(cells_);  // the editor now shows what the text holds
    changed();
}

// --- SpinEdit ---

int SpinEdit::clamp(int v) const {
    // Equal limits mean no limits. With limits 1 to 9, clamp(12) is 9 and clamp(-5) is 1.
    if (min_ == max_) return v;
    return std::max(min_, std::min(max_, v));
}

// Text that is no number reads as min_ before clamping. With limits 1 to 9, "" and "-" give 1 and
// "42" gives 9.
int SpinEdit::value() const { return clamp(readWholeNumber(text_).value_or(min_)); }

void SpinEdit::assign(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
    if (onChange) onChange();
}

void SpinEdit::setValue(int v) { assign(std::to_string(clamp(v))); }

// The held text is not clamped here. value() and leaving() apply the new limits.
void SpinEdit::setLimits(int minValue, int maxValue) {
    min_ = minValue;
    max_ = maxValue;
    changed();
}

void SpinEdit::setReadOnly(bool on) {
    if (readOnly_ == on) return;
    readOnly_ = on;
    changed();
}

bool SpinEdit::userType(std::string_view chars) {
    if (!isLive() || readOnly_) return false;
    bool took = false;
    // Each accepted key is checked against the whole text so far. For "--5", the first "-" is
    // taken, the second is refused, and "5" gives "-5".
    entry::typeAccepted(chars, [&](const std::string& ch) {
        if (auto text = spinEdited(text_, text_ + ch)) {
            assign(std::move(*text));
            took = true;
        }
    });
    return took;
}

bool SpinEdit::userEdit(std::string_view newText) {
    if (!isLive() || readOnly_) return false;
    // spinEdited gives nothing when the new text is not a number or on its way to one.
    std::optional<std::string> result = spinEdited(text_, newText);
    if (!result || *result == text_) {
        changed();  // the widget shows what the control holds again
        return false;
    }
    assign(std::move(*result));
    return true;
}

bool SpinEdit::userStep(int steps) {
    if (!isLive() || readOnly_) return false;
    // The sum is worked out in long long, so INT_MAX plus a step cannot overflow before it is
    // clamped to int and then to the limits.
    long long next = static_cast<long long>(value()) + static_cast<long long>(steps) * increment_;
    next = std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, next));
    setValue(static_cast<int>(next));
    return true;
}

void SpinEdit::leaving() {
    // A typed text out of range or no number becomes the value it reads as.
    assign(std::to_string(value()));
}

// --- ComboBox ---

void ComboBox::setStyle(ComboStyle style) {
    if (style_ == style) return;
    style_ = style;
    // A drop-down list shows only its selected item, or nothing when no item is selected.
    if (style_ == ComboStyle::DropDownList)
        text_ = itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
    changed();
}

void ComboBox::setItems(std::vector<std::string> items) {
    // The list, the selection and any stored extra item are reset together, without onChange.
    items_ = std::move(items);
    stored_ = -1;
    itemIndex_ = -1;
    text_.clear();
    changed();
}

void ComboBox::addItem(std::string item) {
    items_.push_back(std::move(item));
    changed();
}

void ComboBox::clearItems() { setItems({}); }

int ComboBox::indexOf(std::string_view text) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == text) return static_cast<int>(i);
    return -1;
}

void ComboBox::setItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        itemIndex_ = -1;
        text_.clear();
    } else {
        itemIndex_ = index;
        text_ = items_[index];
    }
    changed();
}

void ComboBox::setText(std::string text) {
    if (style_ == ComboStyle::DropDownList) return setItemIndex(indexOf(text));
    itemIndex_ = -1;
    text_ = std::move(text);
    changed();
}

void ComboBox::chooseStored(std::string text) {
    // At most one item that is not in the given list is kept. The previous one is removed before
    // the new text is looked up, and empty text adds none and selects nothing.
    if (stored_ >= 0) {
        items_.erase(items_.begin() + stored_);
        stored_ = -1;
    }
    int index = indexOf(text);
    if (index < 0 && !text.empty()) {
        items_.push_back(std::move(text));
        index = stored_ = static_cast<int>(items_.size()) - 1;
    }
    setItemIndex(index);
}

bool ComboBox::userChoose(int index) {
    if (!isLive() || index < 0 || index >= static_cast<int>(items_.size())) return false;
    // Choosing the item already shown returns false and runs no onChange, but the view still
    // refreshes.
    bool other = index != itemIndex_ || text_ != items_[index];
    // The previous index is kept for the handler before it is overwritten.
    indexBeforeChange_ = itemIndex_;
    itemIndex_ = index;
    text_ = items_[index];
    changed();
    if (other && onChange) onChange();
    return other;
}

void ComboBox::typed(std::string text) {
    indexBeforeChange_ = itemIndex_;
    itemIndex_ = -1;
    text_ = std::move(text);
    changed();
    if (onChange) onChange();
}

bool ComboBox::userType(std::string_view chars) {
    // Only the DropDown style takes typing. A DropDownList is only chosen from.
    if (!isLive() || style_ != ComboStyle::DropDown) return false;
    return entry::typeAccepted(chars, [this](const std::string& ch) { typed(text_ + ch); });
}

bool ComboBox::userEdit(std::string_view newText) {
    if (!isLive() || style_ != ComboStyle::DropDown) return false;
    std::string result = entry::edited(text_, newText);
    if (result == text_) {
        changed();  // the widget may show what the model refused
        return false;
    }
    typed(std::move(result));
    return true;
}

bool ComboBox::userPaste(std::size_t from, std::size_t length, std::string_view text) {
    if (!isLive() || style_ != ComboStyle::DropDown) return false;
    auto result = entry::pasted(text_, from, length, text);
    if (result.text == text_) return false;
    typed(std::move(result.text));
    return true;
}

bool ComboBox::pasteTakes(std::string_view text) const {
    return isLive() && style_ == ComboStyle::DropDown && entry::pasted(text_, utf8::length(text_), 0, text).text != text_;
}

// --- Memo ---

void Memo::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
    if (onChange) onChange();
}

std::vector<std::string> Memo::lines() const {
    std::vector<std::string> out;
    if (text_.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        // Lines split on LF and lose a trailing CR. "a\r\nb\n" gives {"a","b"}, "a\n\nb" keeps the
        // empty middle line, and "" gives none.
        std::size_t nl = text_.find('\n', start);
        std::string line = text_.substr(start, nl == std::string::npos ? nl : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();  // CR LF from the old texts
        out.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
        if (start == text_.size()) break;  // a final line break ends the last line
    }
    return out;
}

void Memo::addLine(std::string_view line) {
    std::string t = text_;
    // A line break is added only when the text does not already end in one. The single setText
    // runs onChange once.
    if (!t.empty() && t.back() != '\n') t += '\n';
    t += line;
    setText(std::move(t));
}

void Memo::setReadOnly(bool on) {
    if (readOnly_ == on) return;
    readOnly_ = on;
    changed();
}

void Memo::setWordWrap(bool on) {
    if (wordWrap_ == on) return;
    wordWrap_ = on;
    changed();
}

bool Memo::userEdit(std::string_view newText) {
    // The memo takes any changed text as it is, without filtering.
    if (!isLive() || readOnly_ || newText == text_) return false;
    setText(std::string(newText));
    return true;
}

bool Memo::pasteTakes(std::string_view text) const { return isLive() && !readOnly_ && !text.empty(); }

// --- TabControl ---

void TabControl::setTabs(std::vector<std::string> tabs) {
    tabs_ = std::move(tabs);
    // An index past the new list falls to the first tab, or to -1 when there are no tabs. With
    // tabs, -1 also becomes 0.
    if (tabIndex_ >= static_cast<int>(tabs_.size())) tabIndex_ = tabs_.empty() ? -1 : 0;
    if (tabIndex_ < 0 && !tabs_.empty()) tabIndex_ = 0;
    changed();
}

void TabControl::setTabIndex(int index) {
    // Code selects a tab without onChange, and out of range means no tab.
    tabIndex_ = (index < 0 || index >= static_cast<int>(tabs_.size())) ? -1 : index;
    changed();
}

bool TabControl::userSelectTab(int index) {
    if (!isLive() || index < 0 || index >= static_cast<int>(tabs_.size())) return false;
    // Selecting the current tab runs no onChange.
    if (index == tabIndex_) return false;
    tabIndex_ = index;
    changed();
    if (onChange) onChange();
    return true;
}

// --- TabSheet / PageControl ---

PageControl* TabSheet::pageControl() const { return dynamic_cast<PageControl*>(parent()); }

void TabSheet::setTabVisible(bool on) {
    if (tabVisible_ == on) return;
    tabVisible_ = on;
    if (auto* pc = pageControl()) {
        // Hiding the active page hands over to the first visible one. Showing a tab when no page
        // is active selects one.
        if (!on) pc->pageHidden(*this);
        else if (pc->activePageIndex() < 0) pc->pageAdded();
        pc->stateChanged();
    }
    stateChanged();
}

bool TabSheet::shownByContainer() const {
    auto* pc = pageControl();
    // This feeds isShowing() for the page's children, so leaving a page from code hides the spin
    // edit on it.
    return tabVisible_ && pc && pc->activePage() == this;
}

std::vector<TabSheet*> PageControl::pages() const {
    std::vector<TabSheet*> out;
    for (Control* c : children())
        if (auto* p = dynamic_cast<TabSheet*>(c)) out.push_back(p);
    return out;
}

TabSheet* PageControl::activePage() const {
    auto all = pages();
    // active_ indexes pages(), which counts only TabSheet children.
    return active_ >= 0 && active_ < static_cast<int>(all.size()) ? all[active_] : nullptr;
}

void PageControl::pageAdded() {
    auto all = pages();
    // Every page is sized to the control. Only when no page is active is the first visible tab
    // chosen, and only then does changed() run.
    for (TabSheet* p : all) p->setBounds(0, 0, width(), height());
    if (active_ >= 0) return;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->tabVisible()) {
            active_ = static_cast<int>(i);
            break;
        }
    changed();
}

void PageControl::pageHidden(TabSheet& page) {
    if (activePage() != &page) return;
    active_ = -1;
    pageAdded();  // the first visible page takes over
}

void PageControl::setActivePageIndex(int index) {
    auto all = pages();
    // An invalid index or a hidden tab is ignored. Code selection runs no onChange.
    if (index < 0 || index >= static_cast<int>(all.size()) || !all[index]->tabVisible()) return;
    active_ = index;
    stateChanged();
}

bool PageControl::userSelectPage(int index) {
    if (!isLive() || index == active_) return false;
    auto all = pages();
    if (index < 0 || index >= static_cast<int>(all.size()) || !all[index]->tabVisible())
        return false;
    active_ = index;
    stateChanged();
    // Each page's view hook runs, since which page is shown has changed.
    for (TabSheet* p : all) p->changed();
    if (onChange) onChange();
    return true;
}

int PageControl::pageAfter(bool back) const {
    const auto all = pages();
    const int count = static_cast<int>(all.size());
    int page = std::max(active_, 0);
    for (int pass = 0; pass < count; ++pass) {
        // Adding count - 1 modulo count steps back by one: with three pages, back from page 0
        // reaches page 2. Hidden tabs are skipped. With no pages the loop never runs, so there is
        // no modulo by zero.
        page = (page + (back ? count - 1 : 1)) % count;
        if (all[page]->tabVisible()) return page;
    }
    return active_;
}

// --- StatusBar ---

void StatusBar::setPanelWidths(const std::vector<int>& widths) {
    // Panels that are kept keep their texts.
    panels_.resize(widths.size());
    for (std::size_t i = 0; i < widths.size(); ++i) panels_[i].width = widths[i];
    changed();
}

const std::string& StatusBar::panelText(int index) const {
    if (index < 0 || index >= static_cast<int>(panels_.size()))
        throw std::out_of_range("status bar " + name() + ": no panel " + std::to_string(index));
    return panels_[index].text;
}

void StatusBar::setPanelText(int index, std::string text) {
    // panelText throws for a bad index, so setPanelText throws too.
    panelText(index);  // range check
    if (panels_[index].text == text) return;
    panels_[index].text = std::move(text);
    changed();
}

// --- MenuItem ---

void MenuItem::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    changed();
}

void MenuItem::setShortcut(std::string_view shortcut) {
    // Shortcuts are normalised so that "alt+p" and "Alt+P" match; an empty shortcut clears it.
    shortcut_ = shortcut.empty() ? std::string() : normalizeKey(shortcut);
    changed();
}

void MenuItem::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    changed();
}

void MenuItem::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    changed();
}

bool MenuItem::isLive() const {
    // The item and every parent item must be enabled and visible: disabling miKonfiguracja kills
    // Koniec1's Alt+K. A separator is never live.
    for (const MenuItem* m = this; m; m = m->parent_)
        if (!m->enabled_ || !m->visible_) return false;
    return !isSeparator();
}

bool MenuItem::userClick() {
    // Unlike a button, a menu item closes no form.
    if (!isLive()) return false;
    if (Form* f = form()) f->settleFocused();
    if (onClick) onClick();
    return true;
}

}  // namespace qor::ui
