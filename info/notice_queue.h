#pragma once
// The order of the program's messages: one message box serves the whole
// program, so a message raised while another is open waits for it, and
// every waiting one is shown in turn, first come first shown. Each message
// keeps its answer (and, for a question with the "delete source" box, that
// box's state) until its asker has read it. Logic only; TForm_Tips shows.

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace orvanta {

struct QueuedMessage {
    int ticket = 0;
    std::string text;
    int mode = 0;
};

struct MessageAnswer {
    int result = 0;
    bool deleteSource = false;
};

class NoticeQueue {
public:
    // Queues a message; the ticket names it from now on.
    int Add(std::string text, int mode);
    // The message to show now: the oldest waiting one, when none shows.
    // It shows from then on.
    std::optional<QueuedMessage> TakeNext();
    // The message that shows, if any.
    const std::optional<QueuedMessage>& Showing() const { return showing_; }
    // The message that shows was answered; it shows no more.
    void Answer(MessageAnswer answer);
    // The answer of ticket, once it has one; taking it forgets the message.
    bool Answered(int ticket) const { return answers_.count(ticket) != 0; }
    MessageAnswer TakeAnswer(int ticket);
    // Messages whose answer nobody waits for (notices) leave no answer.
    void Unwaited(int ticket);
    int Waiting() const { return static_cast<int>(waiting_.size()); }

private:
    int nextTicket_ = 1;
    std::deque<QueuedMessage> waiting_;
    std::optional<QueuedMessage> showing_;
    std::map<int, MessageAnswer> answers_;
    std::set<int> unwaited_;
};

}  // namespace orvanta
