#pragma once
// The control kinds. Every person's action (user...) does nothing and answers false unless the
// control is live (enabled in its tree and showing), and read-only where that applies.

#include "ui/Control.h"
#include "ui/EditMask.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::ui {

// Modal results of a form closed by a button (the old library's values).
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class Label : public Control {
public:
    const char* kindName() const override { return "Label"; }
    // Sized to its text when drawn (the old AutoSize); otherwise its bounds clip it.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // A single '&' marks an accelerator and is not shown ("&&" shows one '&').
    bool showAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool on);

private:
    bool autoSize_ = true;
    bool showAccelChar_ = true;
};

class Button : public Control {
public:
    const char* kindName() const override { return "Button"; }
    bool canFocus() const override { return true; }
    // Runs on a person's click, Space/Enter on it, or its "&" accelerator.
    std::function<void()> onClick;
    // Non-zero: a click then closes the form with this result.
    int modalResult() const { return modalResult_; }
    void setModalResult(int r) { modalResult_ = r; }
    // Enter clicks the default button, Escape the cancel button.
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    bool isCancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }

    bool userClick();

private:
    int modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

class CheckBox : public Control {
public:
    const char* kindName() const override { return "CheckBox"; }
    bool canFocus() const override { return true; }
    bool checked() const { return checked_; }
    // Runs onClick when the value really changes, also from code and while disabled.
    void setChecked(bool on);
    // Runs on every real change of checked().
    std::function<void()> onClick;

    // The person clicks the box: toggles it.
    bool userClick();

private:
    bool checked_ = false;
};

// Single-line edit. onChange runs on every real change of the text, from code too.
class Edit : public Control {
public:
    const char* kindName() const override { return "Edit"; }
    bool canFocus() const override { return true; }
    const std::string& text() const { return text_; }
    // Text from code is never cut to maxLength.
    virtual void setText(std::string text);
    // Characters a person may type or paste; 0 = no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);
    // The text is shown as '*' (a password).
    bool passwordEcho() const { return passwordEcho_; }
    void setPasswordEcho(bool on);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    std::function<void()> onChange;

    // Each character is one keystroke at the end of the text (one onChange each).
    virtual bool userType(std::string_view chars);
    // Inserts at the end, cut to the room maxLength leaves.
    virtual bool userPaste(std::string_view text);
    // A paste or drop in the widget: replaces the `length` characters from `from` (the selection;
    // 0: at the caret) with what the text takes of it, cut at its end to the room maxLength
    // leaves (entry::pasted). Answers whether the text changed.
    virtual bool userPaste(std::size_t from, std::size_t length, std::string_view text);
    // Whether a person's paste of `text` would change the text: some of it may be entered and
    // maxLength leaves room. The front end answers a drag with it before anything is dropped.
    bool pasteTakes(std::string_view text) const;
    bool userBackspace();
    // The whole text after one edit in the front end's widget. Growth beyond maxLength is cut
    // from the inserted part; shortening is always allowed.
    virtual bool userEdit(std::string_view newText);

protected:
    bool canUserEdit() const { return isLive() && !readOnly_; }
    // Stores a text and runs onChange when it differs.
    void assign(std::string text);

private:
    std::string text_;
    int maxLength_ = 0;
    bool passwordEcho_ = false;
    bool readOnly_ = false;
};

// Edit with an edit mask (EditMask.h); without a mask it is a plain Edit.
class MaskEdit : public Edit {
public:
    const char* kindName() const override { return "MaskEdit"; }
    const EditMask& editMask() const { return mask_; }
    // Reformats the current text into the new mask.
    void setEditMask(std::string_view notation);
    // With a mask: the fixed-length text of the mask (fromText), '!' fields right-aligned.
    void setText(std::string text) override;
    // With a mask: what the editor shows, unfilled positions as the blank character. Typed
    // characters stay where the person put them until they leave the control; text() follows
    // the mask's rule at every moment ('!' fields right-aligned), left or not.
    std::string editText() const;

    // With a mask: types from the first position, skipping literals (a typed literal is passed
    // over); characters that do not fit are refused.
    bool userType(std::string_view chars) override;
    // With a mask: typed from the caret, taken whole or not at all (EditMask::paste).
    bool userPaste(std::string_view text) override;
    // With a mask: over the positions [from, from + length), whole or not at all.
    bool userPaste(std::size_t from, std::size_t length, std::string_view text) override;
    // With a mask: the editor's whole text, position by position.
    bool userEdit(std::string_view newText) override;

protected:
    void leaving() override;

private:
    void store();
    EditMask mask_;
    EditMask::Cells cells_;
    std::size_t cursor_ = 0;
};

// Whole-number spin edit. The limits apply only when minValue() != maxValue().
class SpinEdit : public Control {
public:
    const char* kindName() const override { return "SpinEdit"; }
    bool canFocus() const override { return true; }
    // The value the control holds once the person leaves it: the text as a number (readWholeNumber,
    // minValue() when it is no number) brought into the limits. A typed text stays as typed until
    // then, but nothing reads a number the control could never show.
    int value() const;
    // Clamped into the limits; onChange when the text changes.
    void setValue(int v);
    const std::string& text() const { return text_; }
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    // Changing the limits leaves the text as it is until it is next set or left.
    void setLimits(int minValue, int maxValue);
    int increment() const { return increment_; }
    void setIncrement(int step) { increment_ = step; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    // Runs on every real change of the text.
    std::function<void()> onChange;

    int clamp(int v) const;

    // A person's keys, each taken only while the text stays on its way to a number (spinEdited);
    // answers whether any was.
    bool userType(std::string_view chars);
    // The widget's whole text after a person's edit: taken as spinEdited takes it, or refused and
    // the control keeps its text.
    bool userEdit(std::string_view newText);
    // Arrow buttons or keys: steps of increment(), clamped.
    bool userStep(int steps);

protected:
    void leaving() override;

private:
    void assign(std::string text);
    std::string text_ = "0";
    int min_ = 0, max_ = 0;
    int increment_ = 1;
    bool readOnly_ = false;
};

enum class ComboStyle { DropDown, DropDownList };

// Combo box: DropDown accepts typed text, DropDownList only chooses.
// onChange runs only on a person's action: choosing another entry, or each keystroke of typed
// text (which leaves itemIndex() -1). Nothing done from code runs it.
class ComboBox : public Control {
public:
    const char* kindName() const override { return "ComboBox"; }
    bool canFocus() const override { return true; }
    ComboStyle style() const { return style_; }
    void setStyle(ComboStyle style);

    const std::vector<std::string>& items() const { return items_; }
    // Replaces the items: the list is cleared first, so index -1 and empty text.
    void setItems(std::vector<std::string> items);
    // Adding to an empty list leaves index -1; a selection stays.
    void addItem(std::string item);
    // Clears the list, the selection and the text.
    void clearItems();
    int indexOf(std::string_view text) const;

    int itemIndex() const { return itemIndex_; }
    // The index the list had just before the person's latest action (read in onChange): a guard
    // compares with it, so a selection made by code never hides or fakes a real choice.
    int indexBeforeChange() const { return indexBeforeChange_; }
    // Out of range gives -1 and empty text.
    void setItemIndex(int index);
    const std::string& text() const { return text_; }
    // DropDownList: selects the exactly equal item, else -1 and empty text.
    // DropDown: the text as given, index -1 (re-select from the text where an index is needed).
    void setText(std::string text);
    // A value read from a module or a file: chooses the entry of that text. A text no entry has
    // becomes an entry of its own, chosen, so the list shows it and a write stores it back as it
    // was read. Such an entry lasts until the next call, which removes it first, or until new
    // items replace the list. An empty text chooses nothing.
    void chooseStored(std::string text);
    // Whether the chosen entry is the one chooseStored added: the value read, which no other
    // entry stands for, so the encoder stores the number it shows.
    bool storedChosen() const { return stored_ >= 0 && itemIndex_ == stored_; }

    std::function<void()> onChange;

    // The person chooses entry index from the list; onChange when it is another entry.
    bool userChoose(int index);
    // DropDown: each character one keystroke at the end of the text.
    bool userType(std::string_view chars);
    // DropDown: the whole text after one edit in the widget.
    bool userEdit(std::string_view newText);
    // DropDown: a paste or drop over the `length` characters from `from` (entry::pasted), one
    // onChange; answers whether the text changed.
    bool userPaste(std::size_t from, std::size_t length, std::string_view text);
    // DropDown: whether a person's paste of `text` would change the typed text.
    bool pasteTakes(std::string_view text) const;

private:
    void typed(std::string text);
    ComboStyle style_ = ComboStyle::DropDown;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int indexBeforeChange_ = -1;
    int stored_ = -1;  // index of the entry chooseStored added, -1 for none
    std::string text_;
};

// Multi-line text; lines separated by "\n". onChange on every real change.
class Memo : public Control {
public:
    const char* kindName() const override { return "Memo"; }
    bool canFocus() const override { return true; }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    std::vector<std::string> lines() const;
    void addLine(std::string_view line);
    void clear() { setText({}); }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    // Long lines break at the memo's width instead of running on behind a scroll bar.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    std::function<void()> onChange;

    bool userEdit(std::string_view newText);
    // Whether a person's paste of `text` would change the text.
    bool pasteTakes(std::string_view text) const;

private:
    std::string text_;
    bool readOnly_ = false;
    bool wordWrap_ = false;
};

class Panel : public Control {
public:
    const char* kindName() const override { return "Panel"; }
};

class GroupBox : public Control {
public:
    const char* kindName() const override { return "GroupBox"; }
};

// Tabs that only switch: the program shows the matching child panel in onChange.
class TabControl : public Control {
public:
    const char* kindName() const override { return "TabControl"; }
    bool canFocus() const override { return true; }
    const std::vector<std::string>& tabs() const { return tabs_; }
    void setTabs(std::vector<std::string> tabs);
    int tabIndex() const { return tabIndex_; }
    // From code: runs nothing. Out of range gives -1.
    void setTabIndex(int index);
    // Runs when a person selects another tab.
    std::function<void()> onChange;

    bool userSelectTab(int index);

private:
    std::vector<std::string> tabs_;
    int tabIndex_ = -1;
};

class PageControl;

// A page of a PageControl; its caption is the tab's text. Children lie on the page.
class TabSheet : public Control {
public:
    const char* kindName() const override { return "TabSheet"; }
    PageControl* pageControl() const;
    // A hidden page has no tab and never shows.
    bool tabVisible() const { return tabVisible_; }
    void setTabVisible(bool on);

protected:
    bool shownByContainer() const override;

private:
    friend class PageControl;
    bool tabVisible_ = true;
};

class PageControl : public Control {
public:
    const char* kindName() const override { return "PageControl"; }
    bool canFocus() const override { return true; }
    std::vector<TabSheet*> pages() const;
    int activePageIndex() const { return active_; }
    TabSheet* activePage() const;
    // From code: runs nothing. A hidden page or an index out of range changes nothing.
    void setActivePageIndex(int index);
    // Runs when a person selects another page.
    std::function<void()> onChange;

    bool userSelectPage(int index);
    // The page Ctrl+Tab turns to (back: Ctrl+Shift+Tab): the next page with a tab, round the
    // end; the active page itself when no other page has a tab.
    int pageAfter(bool back) const;

private:
    friend class TabSheet;
    friend class Form;
    void pageAdded();
    void pageHidden(TabSheet& page);
    int active_ = -1;
};

struct StatusPanel {
    int width = 50;
    std::string text;
};

// Panels from left to right; the last one stretches to the right edge.
class StatusBar : public Control {
public:
    const char* kindName() const override { return "StatusBar"; }
    const std::vector<StatusPanel>& panels() const { return panels_; }
    void setPanelWidths(const std::vector<int>& widths);
    // Index out of range: throws std::out_of_range.
    const std::string& panelText(int index) const;
    void setPanelText(int index, std::string text);

private:
    std::vector<StatusPanel> panels_;
};

// A menu item of the form's main menu; caption "-" is a separator. Shortcuts are written
// "Alt+P", "Ctrl+O", "F1" (see Keys.h).
class MenuItem : public Component {
public:
    const char* kindName() const override { return "MenuItem"; }
    MenuItem* parentItem() const { return parent_; }
    const std::vector<MenuItem*>& items() const { return items_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    const std::string& shortcut() const { return shortcut_; }
    void setShortcut(std::string_view shortcut);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    bool isSeparator() const { return caption_ == "-"; }
    // Enabled and visible, and so is every menu above it.
    bool isLive() const;
    std::function<void()> onClick;

    // The person chooses the item from the menu or by its shortcut.
    bool userClick();

private:
    friend class Form;
    MenuItem* parent_ = nullptr;
    std::vector<MenuItem*> items_;
    std::string caption_;
    std::string shortcut_;
    bool enabled_ = true;
    bool visible_ = true;
};

}  // namespace qor::ui
