/*
 * Turns a player profile into scripted taps, at most one begun per call of BeforeFrame. A call
 * works out whether the player is at the screen, then whether the last tap is over, then lets
 * ThinkAndTap look for a button, and turns to the machine only if none was pressed. Taps go
 * through Tap, which moves busyUntil_ on so that two never overlap. Spells, offer waits and advert
 * waits are kept in game seconds, while taps and looks at the screen are kept in frame numbers, so
 * BeforeFrame has to run once ahead of each frame.
 */
#include "app/sim_player/auto_player.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "app/sim_player/screen_buttons.h"
#include "app/sim_player/sim_recorder.h"
#include "engine/input/input_system.h"

namespace pw {

namespace {

constexpr double kFramesPerSecond = 60.0;  // the headless frame rate
// An offer that was pressed and is still there (no advert came) is left for this long before
// the next try, as a player would give up on it for a while.
constexpr double kOfferRetrySeconds = 20.0;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// "$1250" on a button: its price; nullopt for any other caption ("MAX", "FREE").
std::optional<std::int64_t> Price(const ScreenButton& button) {
    for (const std::string& text : button.texts) {
        if (text.size() < 2 || text[0] != '$') continue;
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
        // The digits must reach the end of the caption: "$1250" gives 1250, while "$12K" gives no
        // price rather than 12.
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    return std::nullopt;
}

std::optional<std::int64_t> ShownMoney(Runtime& runtime) {
    const std::optional<std::string> text = LabelText(runtime, "Money Label");
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // A label with anything after the number counts as unreadable, and ThinkAndTap then buys
    // nothing on that look.
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

bool IsUpgradeButton(const ScreenButton& b) {
    return b.name == "Income Button" || b.name == "Speed Button" || b.name == "Arms Button" || b.name == "Dispenser Button";
}

}  // namespace

AutoPlayer::AutoPlayer(const PlayerProfile& profile, SimRecorder& recorder) : profile_(profile), recorder_(recorder) {
    const Random::State s = Random::Engine().GetState();
    // Folds the four state words into one 64-bit seed, so the same engine state gives the same
    // spells.
    random_.Seed((static_cast<std::uint64_t>(s[0]) << 32 | s[1]) ^ (static_cast<std::uint64_t>(s[2]) << 32 | s[3]));
    // A tap takes two frames, hence the least interval of 2. At 8 taps a second 60 / 8 = 7.5
    // rounds to 8 frames; a rate of 0 leaves the interval at 0.
    if (profile.tapsPerSecond > 0.0)
        plateTapFrames_ = std::max<std::int64_t>(2, static_cast<std::int64_t>(std::lround(kFramesPerSecond / profile.tapsPerSecond)));
    thinkFrames_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::lround(kFramesPerSecond * profile.reactionSeconds)));
    // The first spell starts at the screen, as a player who has just opened the game.
    if (profile.presentShare < 1.0) spellEndsAt_ = profile.sessionMinutes * 60.0 * random_.Range(0.5f, 1.5f);
}

bool AutoPlayer::Present(double now) {
    const double share = profile_.presentShare;
    if (share >= 1.0) return true;
    if (share <= 0.0) return false;
    // A loop, since one step of game time may pass the end of more than one spell. Each new end is
    // counted from the previous end, not from now, so late frames do not stretch the spells.
    while (now >= spellEndsAt_) {
        present_ = !present_;
        // Time away is scaled so that the share comes out on average: with 10-minute sessions and
        // a share of 0.25, the mean time away is 10 * 0.75 / 0.25 = 30 minutes, or 10 present out
        // of 40. A share of 0 has returned above, before it could divide.
        const double mean = profile_.sessionMinutes * 60.0 * (present_ ? 1.0 : (1.0 - share) / share);
        spellEndsAt_ += mean * random_.Range(0.5f, 1.5f);
    }
    return present_;
}

void AutoPlayer::Tap(Runtime& runtime, std::int64_t frame, float x, float y) {
    runtime.Module<InputSystem>().scripted().Tap(frame, Vec2(x, y));
    busyUntil_ = frame + 2;  // down in this frame, up in the next: the following tap comes after
}

bool AutoPlayer::Ready(const std::string& button, double now) const {
    const auto it = retryAt_.find(button);
    return it == retryAt_.end() || now >= it->second;
}

// Returns true when it has scheduled a tap, which tells BeforeFrame to leave the machine alone in
// this frame.
bool AutoPlayer::ThinkAndTap(Runtime& runtime, double now, std::int64_t frame) {
    const std::vector<ScreenButton> buttons = TappableButtons(runtime);
    auto press = [&](const ScreenButton& b, const char* what) {
        Tap(runtime, frame, b.centre.x, b.centre.y);
        recorder_.Tapped(what);
    };

    // What the greedy player presses first when it is on screen, in order. An offer may answer
    // with no advert at all, so each one is tried again only after a while.
    enum class Kind { Plain, Offer, FreeUpgrade, Merge };
    struct Rule {
        bool (*matches)(const ScreenButton&);
        Kind kind;
        const char* what;
    };
    // The first rule with a button to press wins, so the order is the priority. "Triple Prize"
    // stands before "Lose It": when the offer is still waiting for its retry, or no advert is
    // agreed, the same look falls through to going on.
    static constexpr Rule kRules[] = {
        {[](const ScreenButton& s) { return Contains(s.name, "Claim"); }, Kind::Plain, "dailyReward"},
        {[](const ScreenButton& s) { return Contains(s.name, "Triple Prize"); }, Kind::Offer, "winPanelOffer"},
        {[](const ScreenButton& s) { return Contains(s.name, "Lose It"); }, Kind::Plain, "winPanelGoOn"},
        {[](const ScreenButton& s) { return Contains(s.name, "Offer"); }, Kind::Offer, "rewardedOffer"},
        {[](const ScreenButton& s) { return IsUpgradeButton(s) && s.Says("FREE"); }, Kind::FreeUpgrade, "freeUpgrade"},
        {[](const ScreenButton& s) { return s.name == "Merge Button"; }, Kind::Merge, "merge"},
    };
    for (const Rule& rule : kRules) {
        const bool advert = rule.kind == Kind::Offer || rule.kind == Kind::FreeUpgrade;
        if (advert && !AdvertAgreed(now)) continue;
        for (const ScreenButton& b : buttons) {
            if (!rule.matches(b) || (advert && !Ready(b.name, now))) continue;
            if (rule.kind == Kind::FreeUpgrade) recorder_.UpgradeTapped(b.name, 0, true, now);
            if (rule.kind == Kind::Merge) recorder_.MergeTapped(now);
            if (advert) {
                // The wait is kept by button name, so buttons that share a name share one wait.
                retryAt_[b.name] = now + kOfferRetrySeconds;
                // At 4 adverts an hour the next one is agreed 900 seconds from now. With no rate
                // set, nextAdvertAt_ stays 0 and only the retry wait holds adverts back.
                if (profile_.advertsPerHour) nextAdvertAt_ = *profile_.advertsPerHour > 0.0 ? now + 3600.0 / *profile_.advertsPerHour : 1e300;
            }
            press(b, rule.what);
            return true;
        }
    }

    const std::optional<std::int64_t> money = ShownMoney(runtime);
    if (!money) return false;
    const ScreenButton* cheapest = nullptr;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const ScreenButton& b : buttons) {
        if (!IsUpgradeButton(b)) continue;
        const std::optional<std::int64_t> price = Price(b);
        // With 500 shown and prices of 480, 300 and 700, the 300 is taken. The strict comparison
        // keeps the first button among equal prices.
        if (price && *price <= *money && *price < best) {
            best = *price;
            cheapest = &b;
        }
    }
    if (!cheapest) return false;
    recorder_.UpgradeTapped(cheapest->name, best, false, now);
    press(*cheapest, "upgrade");
    return true;
}

void AutoPlayer::BeforeFrame(Runtime& runtime, double now) {
    if (!Present(now)) return;
    const std::int64_t frame = runtime.frameCount() + 1;  // the frame about to run
    // After a tap in frame 10 busyUntil_ is 12, so frame 11, where the finger lifts, is skipped.
    if (frame < busyUntil_) return;
    if (profile_.pressesButtons && frame >= nextThink_) {
        // Set before looking, so a look that finds nothing to press also costs a full reaction
        // time.
        nextThink_ = frame + thinkFrames_;
        if (ThinkAndTap(runtime, now, frame)) return;
    }
    if (plateTapFrames_ > 0 && frame >= nextPlateTap_) {
        // The turn is used up even if no open point is found; the next try comes a whole interval
        // later.
        nextPlateTap_ = frame + plateTapFrames_;
        if (const std::optional<Vec2> point = OpenScreenPoint(runtime)) {
            Tap(runtime, frame, point->x, point->y);
            recorder_.Tapped("machine");
        }
    }
}

}  // namespace pw
