#pragma once
// The program's notice and question box as every window reaches it: show
// a text in a mode and get the answer. The window is TForm_Tips; tests
// answer with a script.

#include <string>

namespace orvanta {

// Modes (the box's Tag): a notice with OK; a question with OK and Cancel;
// a question that also offers to delete the source file.
constexpr int kTipsNotice = 0;
constexpr int kTipsQuestion = 1;
constexpr int kTipsQuestionWithDelete = 2;

// Results: OK gives confirmed; Cancel and the close box give declined.
constexpr int kTipsConfirmed = 2;
constexpr int kTipsDeclined = 1;

class MessageBox {
public:
    virtual ~MessageBox() = default;

    // Shows text (lines separated by "\r") modally and returns the result.
    virtual int Show(const std::string& text, int mode) = 0;
    // After a mode 2 question: whether "delete source" was left ticked.
    virtual bool DeleteSourceChecked() const = 0;
    // Closes the box if it is showing, as declined (its question became moot).
    virtual void Dismiss() {}

    void Notice(const std::string& text) { Show(text, kTipsNotice); }
    bool Confirm(const std::string& text) { return Show(text, kTipsQuestion) == kTipsConfirmed; }
};

}  // namespace orvanta
