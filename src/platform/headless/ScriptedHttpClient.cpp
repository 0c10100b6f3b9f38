/*
 * Answers each GET from a table of URL prefixes, choosing the result during the call and
 * delivering it later through the mailbox.
 */
#include "platform/headless/ScriptedHttpClient.h"

#include <stdexcept>

namespace qm {

void ScriptedHttpClient::Respond(std::string urlPrefix, HttpResult result) {
    for (Answer& answer : answers_) {
        if (answer.prefix == urlPrefix) {
            answer.result = std::move(result);
            return;
        }
    }
    answers_.push_back(Answer{std::move(urlPrefix), std::move(result)});
}

void ScriptedHttpClient::Get(const std::string& url, Callback callback) {
    if (!mailbox_.IsOwnerThread()) throw std::logic_error("HttpClient::Get called off the main thread");
    requests_.push_back(url);
    const Answer* best = nullptr;
    for (const Answer& answer : answers_) {
        // With answers for `/a` and `/a/b`, the URL `/a/b/c` takes the second, whatever their
        // order. Two matches cannot tie in length, since Respond replaces the result of a prefix
        // it already holds.
        if (url.starts_with(answer.prefix) && (!best || answer.prefix.size() > best->prefix.size()))
            best = &answer;
    }
    HttpResult result = best ? best->result : HttpResult{true, 0, {}, "no network (offline client)"};
    PendingRequests::PostCompletion(mailbox_, pending_, pending_->Add(std::move(callback)),
                                    std::move(result));
}

}  // namespace qm
