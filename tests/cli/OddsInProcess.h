#pragma once

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/OddsCommand.h"

// `velmora odds` called in-process on its arguments.
struct OddsRun {
    int status = 0;
    std::string out;
    std::string err;
};

inline OddsRun Odds(const std::vector<std::string>& args,
                    std::optional<std::chrono::milliseconds> progressAfter = std::nullopt) {
    std::ostringstream out;
    std::ostringstream err;
    OddsRun run;
    run.status = RunOdds(args, out, err, progressAfter);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The arguments, then the prices of the order players meet as the tool's options.
inline std::vector<std::string> AtMarket(std::vector<std::string> args) {
    args.insert(args.end(),
                {"--price", "guardian-crystal=8", "--price", "destruction-crystal=30", "--price",
                 "grace=20", "--price", "blessing=50", "--price", "protection=150", "--price",
                 "metallurgy=1200", "--price", "tailoring=600", "--price", "great-break-stone=40",
                 "--price", "oreha=15"});
    return args;
}
