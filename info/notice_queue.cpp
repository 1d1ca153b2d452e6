/*
 * Carries a message from waiting through showing to answered, with its ticket as the key that
 * links the containers.
 */
#include "info/notice_queue.h"

#include <utility>

namespace orvanta {

int NoticeQueue::Add(std::string text, int mode)
{
    const int ticket = nextTicket_++;
    waiting_.push_back({ticket, std::move(text), mode});
    return ticket;
}

std::optional<QueuedMessage> NoticeQueue::TakeNext()
{
    if (showing_ || waiting_.empty())
        return std::nullopt;
    showing_ = std::move(waiting_.front());
    waiting_.pop_front();
    return showing_;
}

void NoticeQueue::Answer(MessageAnswer answer)
{
    if (!showing_)
        return;
    const int ticket = showing_->ticket;
    showing_.reset();
    // A ticket marked unwaited uses up its mark here and its answer is dropped.
    if (unwaited_.erase(ticket) == 0)
        answers_[ticket] = answer;
}

MessageAnswer NoticeQueue::TakeAnswer(int ticket)
{
    const auto found = answers_.find(ticket);
    if (found == answers_.end())
        return {};
    const MessageAnswer answer = found->second;
    answers_.erase(found);
    return answer;
}

void NoticeQueue::Unwaited(int ticket)
{
    // Works in either order: an answer already stored is discarded, otherwise the mark stays for
    // Answer to find.
    if (answers_.erase(ticket) == 0)
        unwaited_.insert(ticket);
}

}  // namespace orvanta
