/*
 * Fills one leaderboard: the player's own line at the top, and below it the rows read from one
 * stored text. A call to show() sets the own line at once from the local record, then starts a
 * routine that clears the old rows, waits for the database, and adds a row for each entry that
 * readRankingBoard accepts. The own line and the rows go through the same line() helper, which
 * keeps their columns aligned. A tap on a row hands that player's id to the shared profile card.
 */
#include "social/ranking_list.h"

#include <fmt/core.h>

#include "app/alarm_manager.h"
#include "app/fatal_pop_ups.h"
#include "app/shine_effect.h"
#include "platform/services/database.h"
#include "platform/services/services.h"
#include "record/run_state.h"
#include "record/xp_curve.h"
#include "social/foreign_text.h"
#include "social/ranking_rules.h"
#include "social/user_info_pop_up.h"

namespace ew {
namespace {

constexpr float kRowHeight = 80;
constexpr float kRankWidth = 92;

/// How the first three ranks stand out.
struct Podium {
    std::string_view medal;
    BoxStyle box;
};

// Indexed by rank - 1, so the order here is the order of the ranks.
constexpr std::array<Podium, 3> kPodium{{
    {"icons/medal1", theme::goldCard},
    {"icons/medal2", {rgb(0xfbfcff), rgb(0xdbe2f0), 18, rgb(0x9fabc4), 3}},
    {"icons/medal3", {rgb(0xfff0e0), rgb(0xf6c9a0), 18, rgb(0xcf8a52), 3}},
}};

/// The columns that the own line and the rows share.
Make<Node> line(Make<Node> rank, Make<ShineEffect> badge, Make<Label> nickname, Make<Label> score) {
    // Rank, badge and score have fixed widths and only the nickname grows, so the columns line up
    // whatever the length of a name.
    return row(8, rank.size(kRankWidth, 60), badge.size(60), nickname.height(40).grow(), score.size(210, 40))
        .padding({8, 0, 18, 0})
        .height(kRowHeight);
}

}  // namespace

RankingList::RankingList(SceneContext& context, UserInfoPopUp& card)
    : context_(context), card_(card), routines_(context.time) {
    editLayout() = {.grow = 1, .flow = Flow::Column, .gap = 8};
    auto ListMe = line(label("", theme::onBar.colored(theme::gold)).oneLine().into(_MyRank),
                       make<ShineEffect>().into(_MyRankImg), foreignText("", theme::onBar.left()).into(_MyNickName),
                       foreignText("", theme::onBar.colored(theme::gold).right()).into(_MyScore));
    add(ListMe.background(theme::bar));
    // The trophy fills the space of a short board: it shows for up to three rows, and so also
    // while the rows are cleared for a load.
    auto trophy = watermark("ui/trophy").shownIf([this] { return parentObject->children().size() <= kPodium.size(); });
    add(column(0, std::move(trophy), scrollList(6).into(parentObject), loadingOverlay().into(Loading)).grow());
}

void RankingList::show(Board board, std::string errorCode) {
    const PlayerRecord& record = context_.record;
    const bool season = board == Board::Season;
    const int rank = season ? record.userRankingofRankSeason2 : record.userRankingofXP;
    _MyRank->setText(rank == 0 ? "랭킹없음" : std::to_string(rank));
    _MyNickName->setText(context_.run.usernickname);
    _MyScore->setText(GetText(season ? record.userRankingBestScore : record.userXP, 2));
    // A number outside the 18 tiers leaves the badge as it was: at first the bronze one.
    if (season && isTier(record.userPromotion)) _MyRankImg->showTier(record.userPromotion);
    // Restarting under the same id drops the earlier load, so a late answer for one board cannot
    // add its rows to the other.
    routines_.restart(loading_, loadOrHalt(board, std::move(errorCode)));
}

// Wraps load() so that an exception from the read, the parsing or the building of rows ends in an
// alert and the error screen.
Routine RankingList::loadOrHalt(Board board, std::string errorCode) {
    try {
        co_await load(board);
    } catch (const std::exception& error) {
        context_.alarm.Alarm("오류!", "나중에 다시 시도하세요");
        context_.errorScreen.openprogramErrorPopUp(errorCode + error.what());
    }
}

Routine RankingList::load(Board board) {
    parentObject->destroyChildren();
    parentObject->scrollTo(0);
    Loading->setVisible(true);
    const Path path(board == Board::Season ? "GameData/Season2RealRankNow" : "GameData/XpRankingNow");
    const Result<Snapshot> stored = co_await context_.services.database.read(path);
    Loading->setVisible(false);
    // A failed read, unlike an exception, raises no alert here: the overlay is already gone and
    // the list stays empty.
    if (!stored) co_return;
    for (const RankingEntry& entry : readRankingBoard(stored->text())) parentObject->add(rowOf(entry, board));
}

Make<Button> RankingList::rowOf(const RankingEntry& entry, Board board) {
    // Ranks start at 1, which keeps the index in range: rank 3 takes index 2, rank 4 gets no
    // podium.
    const Podium* podium = entry.rank <= std::ssize(kPodium) ? &kPodium[entry.rank - 1] : nullptr;
    const std::string score = board == Board::Season ? GetText(entry.score, 2)
                                                     : fmt::format("{0}Lv({1})", context_.curve.GetLevel(entry.score),
                                                                   GetText(entry.score, 1));
    Make<Node> rank = podium ? Make<Node>(image(podium->medal))
                             : Make<Node>(label(std::to_string(entry.rank), theme::heading).oneLine());
    // Copies the id, because the entry belongs to a board that is gone once load() ends, while the
    // button lives on.
    const auto ClickGO = [this, userid = entry.userid] { card_.UserInfoShow(userid); };
    return tapArea(call("RankingOfSeason1::ClickGO", entry.userid), ClickGO)
        .background(podium ? podium->box : theme::card)
        .add(line(std::move(rank), make<ShineEffect>(shownTier(entry.tier)),
                  foreignText(entry.nickname, theme::body.sized(24).left()),
                  foreignText(score, theme::note.sized(23).right())));
}

}  // namespace ew
