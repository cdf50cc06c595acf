#pragma once
// Dialogs for tests: records every call, answers from a script, and can let virtual time run
// while a box is open.
//
//   ui::ScriptedDialogs dialogs;
//   dialogs.whileOpen = [&](const ui::DialogCall&) { loop.advanceBy(3000); };
//   dialogs.answerNo();                       // the next question
//   dialogs.answerModal([](ui::Form& f) { f.get<ui::Button>("fbOK").userClick(); });
//   ... run the program ...
//   EXPECT_EQ(dialogs.calls().at(0).text, "Zakończony odczyt konfiguracji");
//   EXPECT_EQ(dialogs.unanswered(), 0);

#include "ui/Dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace qor::ui {

enum class DialogKind { Error, Information, Question, OpenFile, SaveFile, Modal, Url };

struct DialogCall {
    DialogKind kind;
    std::string caption;
    // The box's text; a modal form's shown texts (captions of labels, memo texts) one per line;
    // a file dialog's offered file name; the URL.
    std::string text;
    std::string answer;  // "Yes", "No", a path, "Cancel", a modal result, "" for OK boxes
};

class ScriptedDialogs : public Dialogs {
public:
    // Answers are used in the order given by the calls that need one: a question takes a Yes/No,
    // a file dialog a path or cancel, a modal form an action. A missing or mismatched answer
    // takes the safe one (No, cancel, close the form) and counts in unanswered().
    void answerYes() { script_.emplace_back(true); }
    void answerNo() { script_.emplace_back(false); }
    void answerFile(std::string path) { script_.emplace_back(FileAnswer{std::move(path)}); }
    void answerCancel() { script_.emplace_back(FileAnswer{}); }
    // What the person does in the modal form; the form is closed with mrCancel if they did not
    // close it.
    void answerModal(std::function<void(Form&)> person) {
        script_.emplace_back(std::move(person));
    }

    // Runs while each box is open, before it is answered (e.g. to advance a VirtualEventLoop).
    std::function<void(const DialogCall&)> whileOpen;
    OsDescription os{"Testing OS", 5, 1, 2600, "Service Pack 3"};

    const std::vector<DialogCall>& calls() const { return calls_; }
    std::vector<DialogCall> callsOf(DialogKind kind) const;
    void clearCalls() { calls_.clear(); }
    int unanswered() const { return unanswered_; }
    std::size_t pendingAnswers() const { return script_.size(); }
    // The last options given to a file dialog.
    const FileDialogOptions& lastFileOptions() const { return lastFileOptions_; }

    void showError(std::string_view text, std::string_view caption = {}) override;
    void showInformation(std::string_view text, std::string_view caption = {}) override;
    bool askYesNo(std::string_view text, std::string_view caption = {}) override;
    std::optional<std::string> openFileName(const FileDialogOptions& options) override;
    std::optional<std::string> saveFileName(const FileDialogOptions& options) override;
    int showModal(Form& form) override;
    bool openUrl(std::string_view url) override;
    OsDescription operatingSystem() override { return os; }

private:
    struct FileAnswer {
        std::optional<std::string> path;
    };
    using Answer = std::variant<bool, FileAnswer, std::function<void(Form&)>>;
    template <class T>
    std::optional<T> take();
    std::size_t record(DialogKind kind, std::string_view caption, std::string_view text);
    std::optional<std::string> fileDialog(DialogKind kind, const FileDialogOptions& options);

    std::deque<Answer> script_;
    std::vector<DialogCall> calls_;
    int unanswered_ = 0;
    FileDialogOptions lastFileOptions_;
};

}  // namespace qor::ui
