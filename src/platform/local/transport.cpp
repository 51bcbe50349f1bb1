/*
 * Answers `local:` addresses from the clock, the bundle folder or the report log, and carries all
 * others out with a curl handle made for that one call. Concurrent calls therefore share no
 * transfer state; the report log is what they have in common to write, and a mutex guards it. Both
 * ways hold the answer to `maxBytes`. The `Transport` must outlive its requests, since its
 * destructor lets go of curl's global state.
 */
#include "platform/local/transport.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <fstream>
#include <memory>

#include "platform/engine/install.h"
#include "platform/services/clock.h"
#include "platform/services/files.h"

namespace ew {
namespace {

constexpr std::string_view kLocalTime = "local:time/";
constexpr std::string_view kLocalBundles = "local:bundles/";
constexpr std::string_view kLocalReports = "local:reports/";
/// A longer log takes the place of reports.log.old.
constexpr std::uintmax_t kLongestReportLog = 4 << 20;
// Goes with a limit of 1 byte a second: a transfer slower than that for 30 seconds ends, even if
// its deadline is far off.
constexpr long kStalledSeconds = 30;
constexpr long kMostRedirects = 5;

Failure tooLong(const Transfer& transfer) {
    return {fmt::format("the answer is longer than {} bytes", transfer.maxBytes)};
}

std::string percentEncoded(const std::string& text) {
    const std::unique_ptr<char, decltype(&curl_free)> encoded(
        curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), curl_free);
    return encoded ? encoded.get() : "";
}

std::string encodedForm(const HttpForm& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        // Names and values are escaped one by one, so that a `&` or `=` inside them does not split
        // the form: a = "1 2" and b = "x&y" give `a=1%202&b=x%26y`.
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", percentEncoded(name), percentEncoded(value));
    }
    return body;
}

// Serves a single `perform`, which moves the body out. It keeps a reference to the transfer, which
// must outlive it, and curl holds its address while it runs, so it must stay in place.
class CurlRequest {
public:
    explicit CurlRequest(const Transfer& transfer) : transfer_(transfer) {}

    Result<std::string> perform() {
        // Rounded up, because curl takes a time-out of 0 for no limit at all: 0.4 ms left becomes
        // 1 ms, and a deadline that has passed never reaches curl.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(transfer_.deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return explain(CURLE_OPERATION_TIMEDOUT);
        if (!curl_) return explain(CURLE_FAILED_INIT);
        configure(left);
        if (const CURLcode code = curl_easy_perform(curl_.get()); code != CURLE_OK) return explain(code);
        long status = 0;
        curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
        // Redirects have been followed by now, so this is the status of the last answer.
        if (status < 200 || status >= 300) return Failure{fmt::format("HTTP status {}", status)};
        return std::move(body_);
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        // curl reads the value as a C variadic argument, so it must already have the type that the
        // option expects: `1L`, not `1`.
        curl_easy_setopt(curl_.get(), option, value);
    }

    // curl copies the text options, so temporaries will do for them. POSTREDIR keeps a POST a POST
    // after a 301 or 302, which would otherwise turn it into a GET. NOSIGNAL matters because
    // requests run on several threads, and signals belong to the whole process.
    void configure(std::chrono::milliseconds timeout) {
        set(CURLOPT_URL, transfer_.address.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_USERAGENT, fmt::format("Emberwand/{}", applicationVersion()).c_str());
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMostRedirects);
        set(CURLOPT_POSTREDIR, long{CURL_REDIR_POST_301 | CURL_REDIR_POST_302});
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
        // A name lookup that hangs is left behind, or it would outlast the time-out.
        set(CURLOPT_QUICK_EXIT, 1L);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_WRITEFUNCTION, &CurlRequest::receive);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_XFERINFOFUNCTION, &CurlRequest::advance);
        set(CURLOPT_XFERINFODATA, this);
        set(CURLOPT_NOPROGRESS, 0L);
        // Plain POSTFIELDS would keep a pointer to this temporary text, so the copying option is
        // needed.
        if (transfer_.form) set(CURLOPT_COPYPOSTFIELDS, encodedForm(*transfer_.form).c_str());
    }

    /// libcurl's detailed message is left out: it names the host.
    Failure explain(CURLcode code) const {
        // A write error comes from `receive` refusing bytes, which it does when the answer is over
        // the limit.
        return code == CURLE_WRITE_ERROR ? tooLong(transfer_) : Failure{curl_easy_strerror(code)};
    }

    static std::size_t receive(char* bytes, std::size_t /*one*/, std::size_t count, void* self) {
        auto& request = *static_cast<CurlRequest*>(self);
        // Tested before the bytes are added, so the body never grows past the limit: with 8 of 10
        // bytes held, 2 more fit and 3 end the transfer.
        if (request.body_.size() + count > request.transfer_.maxBytes) return CURL_WRITEFUNC_ERROR;
        request.body_.append(bytes, count);
        return count;
    }

    static int advance(void* self, curl_off_t total, curl_off_t arrived, curl_off_t /*toSend*/, curl_off_t /*sent*/) {
        const Transfer& transfer = static_cast<CurlRequest*>(self)->transfer_;
        // The total is 0 while the length of the answer is unknown, and the progress then stays as
        // it was.
        if (transfer.progress && total > 0)
            *transfer.progress = static_cast<float>(arrived) / static_cast<float>(total);
        // Any value but 0 makes curl abort the transfer. It calls this about once a second even
        // when nothing arrives, so a stalled request can be cancelled too.
        return transfer.cancelled && *transfer.cancelled ? 1 : 0;
    }

    const Transfer& transfer_;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl_{curl_easy_init(), curl_easy_cleanup};
    std::string body_;
};

}  // namespace

Transport::Transport(const Clock& clock, std::filesystem::path bundleFolder, const std::filesystem::path& dataFolder)
    : clock_(clock), bundleFolder_(std::move(bundleFolder)), reportLog_(dataFolder / "reports.log") {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

Transport::~Transport() {
    curl_global_cleanup();
}

bool Transport::isLocal(std::string_view address) {
    return address.starts_with("local:");
}

Result<std::string> Transport::perform(const Transfer& transfer) {
    if (!isLocal(transfer.address)) return CurlRequest(transfer).perform();
    Result<std::string> answer = answerLocally(transfer);
    if (answer && answer->size() > transfer.maxBytes) return tooLong(transfer);
    if (answer && transfer.progress) *transfer.progress = 1;
    return answer;
}

Result<std::string> Transport::answerLocally(const Transfer& transfer) {
    const std::string_view address = transfer.address;
    // The form decides which addresses exist: posting to `local:time/` or reading `local:reports/`
    // ends in the failure below.
    if (transfer.form) {
        if (address.starts_with(kLocalReports))
            return appendReport(address.substr(kLocalReports.size()), *transfer.form);
    } else if (address.starts_with(kLocalTime)) {
        // The remainder is the part of a second, padded to seven digits: 1234 ticks are written as
        // `.0001234`.
        const DateTime now = clock_.seoulTime();
        return fmt::format(R"({{"timeZone":"Asia/Seoul","currentLocalTime":"{}.{:07}"}})", now.iso(),
                           now.ticks() % DateTime::Ticks::period::den);
    } else if (address.starts_with(kLocalBundles)) {
        const std::string_view name = address.substr(kLocalBundles.size());
        if (isPlainFileName(name)) return readFile(bundleFolder_ / name);
    }
    return Failure{"nothing on this device answers that local address"};
}

Result<std::string> Transport::appendReport(std::string_view kind, const HttpForm& form) {
    std::string entry = fmt::format("[{}] {}\n", clock_.seoulTime().iso(), kind);
    for (const auto& field : form) entry += field.second + '\n';
    entry += '\n';

    // Held from the size test to the write. Otherwise two threads could both find the log too
    // long, and the second would replace the old log with one just begun.
    const std::lock_guard lock(reportMutex_);
    std::error_code error;
    // A log that does not exist yet sets `error` and skips the renaming. If the renaming fails,
    // the entry still goes to the end of the long log.
    if (const auto size = std::filesystem::file_size(reportLog_, error); !error && size > kLongestReportLog) {
        std::filesystem::rename(reportLog_, reportLog_.string() + ".old", error);
    }
    std::ofstream log(reportLog_, std::ios::binary | std::ios::app);
    // Flushed before the test, so that a full disk shows here and not unseen in the destructor.
    if (!(log << entry << std::flush)) return Failure{fmt::format("cannot write {}", reportLog_.string())};
    return std::string();
}

}  // namespace ew
