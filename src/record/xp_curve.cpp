/*
 * Expands a sparse list of level totals into a full table and answers level lookups from it. The
 * constructor fills totals_ with floats, then copies them into thresholds_ as BigInt, which
 * GetLevel searches.
 */
#include "record/xp_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/install.h"

namespace ew {

XpCurve::XpCurve() : XpCurve(readAsset("data/xp_curve.txt")) {}

XpCurve::XpCurve(std::string_view points) {
    for (const std::string& line : split(points, "\n")) {
        if (line.empty() || line.starts_with('#')) continue;
        const std::vector<std::string> words = split(line, " ");
        const std::optional<int> level = parseInt(words.front());
        const std::optional<float> total = parseFloat(words.back());
        const int from = static_cast<int>(totals_.size()) - 1;
        const double start = totals_.back();
        // Level 1 must come first, since the interpolation below divides by from; the strict rise
        // keeps the table sorted for the search.
        if (!level || !total || *level <= from || *total <= start || (from == 0 && *level != 1)) {
            throw std::runtime_error("the experience curve does not rise at: " + line);
        }
        for (int between = from + 1; between < *level; ++between) {
            // With points "1 100" and "4 1600", level 2 gets share ln 2 / ln 4 = 0.5 and a total
            // of 100 * 16^0.5 = 400.
            const double share = std::log(1.0 * between / from) / std::log(1.0 * *level / from);
            totals_.push_back(static_cast<float>(std::round(start * std::pow(*total / start, share))));
        }
        totals_.push_back(*total);
    }
    if (totals_.size() != kLevelCap + 1) throw std::runtime_error("the experience curve does not end at the cap");
    thresholds_.assign(totals_.begin(), totals_.end());
}

int XpCurve::GetLevel(const BigInt& xp) const {
    // Experience equal to a threshold already belongs to the next level; past the last one the
    // index is 5001, hence the min.
    const auto above = std::upper_bound(thresholds_.begin() + 1, thresholds_.end(), xp);
    return std::min(static_cast<int>(above - thresholds_.begin()), kLevelCap);
}

float XpCurve::percentLeft(int level, const BigInt& xp) const {
    const auto remaining = static_cast<float>(BigInt(threshold(level) - xp).get_d());
    return std::clamp(remaining / (XP(level) - XP(level - 1)) * 100, 0.f, 100.f);
}

}  // namespace ew
