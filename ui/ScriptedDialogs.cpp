/*
 * Stands in for the program's dialogs. Each call is appended to calls_ with its kind, caption and
 * text, whileOpen runs, then an answer is taken from the front of script_ and written back into
 * the recorded call. Answers are consumed strictly in order, and only by a call whose kind needs
 * that answer type.
 */
#include "ui/ScriptedDialogs.h"

#include "ui/Form.h"

namespace qor::ui {

template <class T>
std::optional<T> ScriptedDialogs::take() {
    // A mismatched answer is left at the front, not dropped, so the next call of the matching kind
    // still gets it; only the counter records the miss.
    if (script_.empty() || !std::holds_alternative<T>(script_.front())) {
        ++unanswered_;
        return std::nullopt;
    }
    T answer = std::get<T>(std::move(script_.front()));
    script_.pop_front();
    return answer;
}

std::size_t ScriptedDialogs::record(DialogKind kind, std::string_view caption,
                                    std::string_view text) {
    // answer starts empty; callers fill it after whileOpen through the returned index, since a
    // reference into calls_ could be invalidated meanwhile.
    calls_.push_back({kind, std::string(caption), std::string(text), {}});
    std::size_t at = calls_.size() - 1;
    // A copy: whileOpen may show boxes of its own, which moves the vector.
    DialogCall call = calls_.back();
    if (whileOpen) whileOpen(call);
    return at;
}

std::vector<DialogCall> ScriptedDialogs::callsOf(DialogKind kind) const {
    std::vector<DialogCall> out;
    for (const auto& c : calls_)
        if (c.kind == kind) out.push_back(c);
    return out;
}

void ScriptedDialogs::showError(std::string_view text, std::string_view caption) {
    record(DialogKind::Error, caption, text);
}

void ScriptedDialogs::showInformation(std::string_view text, std::string_view caption) {
    record(DialogKind::Information, caption, text);
}

bool ScriptedDialogs::askYesNo(std::string_view text, std::string_view caption) {
    std::size_t at = record(DialogKind::Question, caption, text);
    // Without a scripted bool at the front, the question answers No.
    bool yes = take<bool>().value_or(false);
    calls_[at].answer = yes ? "Yes" : "No";
    return yes;
}

std::optional<std::string> ScriptedDialogs::fileDialog(DialogKind kind,
                                                       const FileDialogOptions& options) {
    lastFileOptions_ = options;
    std::size_t at = record(kind, options.caption, options.fileName);
    auto answer = take<FileAnswer>();
    // answerCancel stores an empty path, so a scripted cancel and a missing answer both give
    // nullopt and record "Cancel".
    std::optional<std::string> path = answer ? answer->path : std::nullopt;
    calls_[at].answer = path ? *path : "Cancel";
    return path;
}

std::optional<std::string> ScriptedDialogs::openFileName(const FileDialogOptions& options) {
    return fileDialog(DialogKind::OpenFile, options);
}

std::optional<std::string> ScriptedDialogs::saveFileName(const FileDialogOptions& options) {
    return fileDialog(DialogKind::SaveFile, options);
}

int ScriptedDialogs::showModal(Form& form) {
    form.open();
    std::string shown;
    // Only labels and memos that are showing and hold text count, one per line, in the order of
    // form.controls().
    for (const Control* c : form.controls()) {
        std::string t;
        if (auto* label = dynamic_cast<const Label*>(c)) t = label->caption();
        else if (auto* memo = dynamic_cast<const Memo*>(c)) t = memo->text();
        if (t.empty() || !c->isShowing()) continue;
        if (!shown.empty()) shown += '\n';
        shown += t;
    }
    std::size_t at = record(DialogKind::Modal, form.caption(), shown);
    // A form that closed itself while opening takes no action from the script, leaving it for a
    // later call.
    if (form.isOpen()) {
        if (auto person = take<std::function<void(Form&)>>(); person && *person) (*person)(form);
    }
    form.close(mrCancel);  // no effect when the person closed it
    // The recorded answer is the modal result written as a decimal number.
    calls_[at].answer = std::to_string(form.modalResult());
    return form.modalResult();
}

bool ScriptedDialogs::openUrl(std::string_view url) {
    // Records the URL as the text with no caption and reports success without opening anything.
    record(DialogKind::Url, {}, url);
    return true;
}

}  // namespace qor::ui
