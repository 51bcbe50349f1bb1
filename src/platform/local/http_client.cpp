/*
 * Turns each call into a Transfer and hands it to one of three workers, where the shared Transport
 * performs it and the Reply brings back the outcome. Addresses that Transport counts as local go
 * to the single thread of local_; other reads and posts have workers of their own. Each Transfer
 * points to closing_ as its cancel flag, so the flag has to outlive the jobs.
 */
#include "platform/local/http_client.h"

#include <thread>

namespace ew {

HttpClient::~HttpClient() {
    closing_ = true;
    local_.settle();
}

Reply<std::string> HttpClient::get(const std::string& address, HttpLimits limits) {
    Worker& worker = Transport::isLocal(address) ? local_ : gets_;
    return worker.run<std::string>(
        [this, transfer = describe(address, limits)] { return transport_.perform(transfer); });
}

Reply<> HttpClient::postForm(const std::string& address, const HttpForm& form, HttpLimits limits) {
    Transfer transfer = describe(address, limits);
    transfer.form = form;
    // Counted before the job is queued, so finishPosts also waits for posts that no thread has
    // begun.
    ++postsUnderWay_;
    Worker& worker = Transport::isLocal(address) ? local_ : posts_;
    return worker.run<Done>([this, transfer = std::move(transfer)]() -> Result<> {
        const Result<std::string> answer = transport_.perform(transfer);
        --postsUnderWay_;
        if (!answer) return answer.failure();
        return Done{};
    });
}

void HttpClient::settle() {
    for (Worker* worker : {&local_, &gets_, &posts_}) worker->settle();
}

void HttpClient::finishPosts(std::chrono::steady_clock::time_point deadline) const {
    while (postsUnderWay_ > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds{2});
    }
}

Transfer HttpClient::describe(const std::string& address, HttpLimits limits) const {
    return {.address = address,
            .deadline = std::chrono::steady_clock::now() + limits.timeout,
            .maxBytes = limits.maxBytes,
            .cancelled = &closing_};
}

}  // namespace ew
