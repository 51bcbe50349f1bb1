/*
 * Sends requests through HttpClient to a loopback server and to "local:" addresses, and checks the
 * bytes, the failures and the order in which posts arrive. The client works on a Transport that
 * takes its time from a manual clock and keeps its files in a temporary folder. Replies are
 * collected with get(), while posted forms return nothing to wait for, so those tests rely on
 * finishPosts() or on the client's destruction.
 */
#include "platform/local/http_client.h"

#include <gmock/gmock.h>

#include <latch>

#include "loopback_server.h"
#include "platform/services/clock.h"
#include "platform/services/files.h"
#include "support/temp_folder.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using httplib::Request;
using httplib::Response;
using testing::HasSubstr;
using testing::Not;

class HttpClientTest : public testing::Test {
protected:
    TempFolder folder;
    ManualClock clock{{2026, 5, 1, 12}};
    // Declared before the server, so it outlives the handlers that wait on it.
    std::latch released{1};
    LoopbackServer server;
    Transport transport{clock, folder / "bundles", folder.path()};
    HttpClient http{transport};
};

TEST_F(HttpClientTest, GetsBytesThroughARedirect) {
    // The length is given because the text contains a zero byte, where a plain literal would end
    // after the "a".
    const std::string bytes("a\0b\r\n", 5);
    server.Get("/old", [](const Request&, Response& response) { response.set_redirect("/new"); });
    server.Get("/new", [&](const Request&, Response& response) { response.body = bytes; });

    EXPECT_EQ(*http.get(server.address("/old")).get(), bytes);
}

TEST_F(HttpClientTest, AFormArrivesUnchangedEvenWhenNobodyWaitsForIt) {
    // Contains the characters that separate and escape form fields, a line break and Korean text,
    // so a missing step of encoding would change it.
    const std::string text = "닉네임 : a&b=c+d 100%\r\n끝";
    Answer<std::string> posted;
    server.Post("/hook", [&](const Request& request, Response&) { posted.give(request.get_param_value("content")); });

    http.postForm(server.address("/hook"), {{"content", text}});
    http.finishPosts(std::chrono::steady_clock::now() + 10s);

    // Checked before get(), which would otherwise wait for a form that never came.
    ASSERT_TRUE(posted.reply().ready());
    EXPECT_EQ(*posted.reply().get(), text);
}

TEST_F(HttpClientTest, AnythingButAWholeAnswerFailsWithoutQuotingTheAddress) {
    server.Get("/secret/cut", [](const Request&, Response& response) { sendHalf(response, "0123456789"); });
    // One character more than the 100 bytes that the requests below allow.
    server.Get("/secret/long", [](const Request&, Response& response) { response.body.assign(101, 'x'); });
    server.Get("/secret/away", [](const Request&, Response& response) { response.set_redirect("file:///etc/passwd"); });
    // Every address contains the word "secret", so the check below shows that no error text
    // repeats it, whichever stage failed: the status, the transfer, the size, a redirect, the
    // connection or the address itself.
    const std::pair<std::string, const char*> cases[] = {
        {server.address("/secret/missing"), "404"},
        {server.address("/secret/cut"), "partial"},
        {server.address("/secret/long"), "longer than 100 bytes"},
        {server.address("/secret/away"), "protocol"},
        {"http://127.0.0.1:1/secret", "connect"},
        {"file:///secret", "protocol"},
        {"local:secret", "local address"},
        {"local:bundles/../secret", "local address"},
    };
    for (const auto& [address, reason] : cases) {
        const Result<std::string> answer = http.get(address, {.maxBytes = 100}).get();
        ASSERT_FALSE(answer) << address;
        EXPECT_THAT(answer.error(), AllOf(HasSubstr(reason), Not(HasSubstr("secret"))));
    }
}

TEST_F(HttpClientTest, ASilentServerTimesOutHoweverManyRequestsAreQueued) {
    server.Get("/silent", [&](const Request&, Response&) { released.wait(); });
    std::vector<Reply<std::string>> replies;
    // Each request has 50 ms, and the handler answers none of them. Time spent waiting in the
    // queue must not keep a request from failing with a timeout.
    for (int i = 0; i < 20; ++i) replies.push_back(http.get(server.address("/silent"), {.timeout = 50ms}));

    // Settling comes before the release, so the requests have to end while the server is still
    // silent.
    http.settle();
    // Lets the waiting handlers return; otherwise the server's threads would stay blocked on the
    // latch when the test ends.
    released.count_down();

    for (const auto& reply : replies) EXPECT_THAT(reply.get().error(), HasSubstr("Timeout"));
}

TEST_F(HttpClientTest, TheLocalTimeServiceReadsTheClock) {
    // The clock starts at 12:00:00, so 1250 ms later it reads 12:00:01.25, which the service
    // writes with seven decimals.
    clock.advance(1250ms);
    EXPECT_THAT(*http.get("local:time/api/TimeZone/zone?timeZone=Asia/Seoul").get(),
                HasSubstr(R"("currentLocalTime":"2026-05-01T12:00:01.2500000")"));
}

TEST_F(HttpClientTest, LocalReportsReachTheLogInOrderBeforeTheClientGoes) {
    {
        // The inner scope destroys the client before the log is read. Its destruction has to
        // finish both reports, since nothing else waits for them.
        HttpClient shortLived(transport);
        shortLived.postForm("local:reports/errors", {{"content", "하나"}});
        shortLived.postForm("local:reports/chat", {{"content", "둘"}});
    }
    // The manual clock has not moved, so both entries carry the same time, and only their place in
    // the file shows the order.
    EXPECT_EQ(*readFile(folder / "reports.log"),
              "[2026-05-01T12:00:00] errors\n하나\n\n[2026-05-01T12:00:00] chat\n둘\n\n");
}

}  // namespace
}  // namespace ew
