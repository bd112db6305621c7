#include "cli/StoneOptions.h"

#include <array>
#include <climits>
#include <optional>
#include <string_view>

#include "cli/Options.h"
#include "input/StoneValue.h"
#include "input/WholeNumber.h"

namespace {

constexpr int kDefaultAttempts = 10;
constexpr StoneTarget kDefaultTarget{7, 7, 4};

// The stone as the options describe it, before it is checked.
struct StoneArgs {
    int m_nAttempts = kDefaultAttempts;
    // Zeros by default, which is a line with no attempts made.
    std::array<std::array<int, 2>, 3> m_nMade{};  // per line: successes, attempts made
    // Empty unless --goal was given. ParseStoneArgs needs the difference, because the default goal
    // is dropped when there are values.
    std::optional<StoneTarget> m_goal;
    std::vector<StoneTarget> m_vecAlternatives;
    std::vector<StoneValuedTarget> m_vecValued;
    bool m_bEitherOrder = false;
    StoneQuery m_query;
};

std::string ReadTarget(std::string_view value, std::string_view option, StoneTarget& target) {
    std::array<int, 3> n{};
    // The target is set only once all three counts have been read.
    if (!ReadCounts(value, '/', n))
        return std::string(option) + " wants MIN1/MIN2/MAX3, such as 9/7/4, not " + Echo(value);
    target = {n[0], n[1], n[2]};
    return {};
}

// "A/B/C=V": a target and what it is worth.
std::string ReadValuedTarget(std::string_view value, StoneArgs& args) {
    const std::string wanted = "--value wants MIN1/MIN2/MAX3=VALUE with a value of " +
                               StoneValueRange() + ", such as 9/7/4=10, not " + Echo(value);
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos) return wanted;
    // Added before it is checked, so a failed read leaves a partial entry behind. The problem
    // returned makes ParseStoneArgs give up the whole StoneArgs, and the entry is never used.
    StoneValuedTarget& target = args.m_vecValued.emplace_back();
    // ReadTarget's own message is replaced because it would describe the value without its =VALUE
    // part.
    if (!ReadTarget(value.substr(0, equals), "--value", target.m_target).empty()) return wanted;
    const std::optional<double> worth = ReadStoneValue(value.substr(equals + 1));
    if (!worth) return wanted;
    target.m_dValue = *worth;
    return {};
}

template <int K>
std::string ReadLine(std::string_view value, StoneArgs& args) {
    // K counts from 0 while the option names count from 1. Being a template argument, it leaves a
    // signature that fits the option table. 8/9 is stored as {8, 9} and 10/9 is refused; whether 9
    // attempts fit is checked later, as --attempts may still follow.
    std::array<int, 2> n{};
    if (!ReadCounts(value, '/', n) || n[0] > n[1])
        return "--line" + std::to_string(K + 1) +
               " wants SUCCESSES/MADE with no more successes than attempts made, such as "
               "7/10, not " +
               Echo(value);
    args.m_nMade[K] = n;
    return {};
}

// The two flags say whether an option takes a value and whether it may be repeated. A reader
// returns the problem, or an empty string.
const Option<StoneArgs> kStoneOptions[] = {
    {"--attempts", true, false,
     [](std::string_view value, StoneArgs& args) -> std::string {
         const std::string problem = ReadWholeNumber(value, 1, INT_MAX, args.m_nAttempts);
         return problem.empty() ? problem : "--attempts: " + problem;
     }},
    {"--line1", true, false, ReadLine<0>},
    {"--line2", true, false, ReadLine<1>},
    {"--line3", true, false, ReadLine<2>},
    {"--chance", true, false,
     [](std::string_view value, StoneArgs& args) -> std::string {
         std::string_view number = value;
         if (number.ends_with('%')) number.remove_suffix(1);
         int nPercent = 0;
         // From 25 to 75, a last digit of 5 leaves just the six chances listed in the message; 60
         // is in range but fails on its last digit.
         if (ReadWholeNumber(number, 25, 75, nPercent).empty() && nPercent % 10 == 5) {
             // Stored in hundredths of a percent, so 75 becomes 7500.
             args.m_query.m_state.m_llChance = int64_t{nPercent} * 100;
             return {};
         }
         return "--chance wants 25, 35, 45, 55, 65 or 75, not " + Echo(value);
     }},
    {"--goal", true, false,
     [](std::string_view value, StoneArgs& args) {
         return ReadTarget(value, "--goal", args.m_goal.emplace());
     }},
    {"--or", true, true,
     [](std::string_view value, StoneArgs& args) {
         return ReadTarget(value, "--or", args.m_vecAlternatives.emplace_back());
     }},
    {"--value", true, true, ReadValuedTarget},
    {"--either-order", false, false,
     [](std::string_view, StoneArgs& args) -> std::string {
         args.m_bEitherOrder = true;
         return {};
     }},
    {"--odds", true, false,
     [](std::string_view value, StoneArgs& args) -> std::string {
         if (value == "program") {
             args.m_query.m_odds = kProgramOdds;
         } else if (value == "plain") {
             args.m_query.m_odds = kPlainOdds;
         } else {
             return "--odds wants program or plain, not " + Echo(value);
         }
         return {};
     }},
    {"--json", false, false,
     [](std::string_view, StoneArgs& args) -> std::string {
         args.m_query.m_bJson = true;
         return {};
     }},
};

std::string Slashed(const StoneTarget& target) {
    return std::to_string(target.m_nMin1) + "/" + std::to_string(target.m_nMin2) + "/" +
           std::to_string(target.m_nMax3);
}

// The advisor refuses two targets that ask for the same; here the message can
// name them.
std::string RepeatedTargets(const std::vector<StoneValuedTarget>& targets) {
    const auto repeated = RepeatedStoneTarget(targets);
    if (!repeated) return {};
    const StoneValuedTarget& first = targets[(*repeated)[0]];
    const StoneValuedTarget& second = targets[(*repeated)[1]];
    // With --either-order, 9/7/4 and 7/9/4 clash although they are written differently, so the
    // message then names both.
    const std::string given = first.m_target == second.m_target
                                  ? "the target " + Slashed(first.m_target) + " is given twice"
                                  : "the targets " + Slashed(first.m_target) + " and " +
                                        Slashed(second.m_target) +
                                        " are the same with --either-order";
    return given + " (--goal, each --or and each --value add one); give each target once";
}

}  // namespace

std::string ParseStoneArgs(std::span<const std::string> words, StoneQuery& query) {
    StoneArgs args;
    if (std::string problem = ParseCommandLine<StoneArgs>(words, kStoneOptions, args, nullptr);
        !problem.empty())
        return problem;
    for (int k = 0; k < 3; ++k) {
        const auto [nSuccess, nMade] = args.m_nMade[k];
        // Checked before the subtraction below, which therefore cannot go negative: 10 attempts
        // with 8/9 made leave 1.
        if (nMade > args.m_nAttempts)
            return "--line" + std::to_string(k + 1) + " has " + std::to_string(nMade) +
                   " attempts made, more than the " + std::to_string(args.m_nAttempts) +
                   " per line of --attempts";
        args.m_query.m_state.m_nSuccess[k] = nSuccess;
        args.m_query.m_state.m_nRemaining[k] = args.m_nAttempts - nMade;
    }
    std::vector<StoneValuedTarget>& targets = args.m_query.m_vecTargets;
    args.m_query.m_bValued = !args.m_vecValued.empty();
    // The default goal steps in when neither --goal nor --value is given, even if --or is: `--or
    // 9/7/4` alone asks for 7/7/4 or 9/7/4. At least one target results in every case, and the
    // reports rely on that when they read the first.
    if (args.m_goal || !args.m_query.m_bValued)
        targets.push_back({args.m_goal.value_or(kDefaultTarget), 1.0, false});
    for (const StoneTarget& target : args.m_vecAlternatives)
        targets.push_back({target, 1.0, false});
    targets.insert(targets.end(), args.m_vecValued.begin(), args.m_vecValued.end());
    if (targets.size() > kMaxValuedTargets)
        return "at most " + std::to_string(kMaxValuedTargets) +
               " targets in all (--goal, --or and --value), not " + std::to_string(targets.size());
    // Set on all targets only now, since --either-order may come after them. It has to precede the
    // search for repeats, which depends on it.
    for (StoneValuedTarget& target : targets) target.m_bEitherOrder = args.m_bEitherOrder;
    if (std::string problem = RepeatedTargets(targets); !problem.empty()) return problem;
    query = args.m_query;
    return {};
}
