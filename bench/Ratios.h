#pragma once

#include <string>
#include <vector>

// A ratio to print after the run: the time of `subject` over the time of
// `baseline`, both benchmark names measured in the same run.
struct Ratio {
    std::string subject;
    std::string baseline;
};

// Each benchmark program defines the ratios it reports.
extern const std::vector<Ratio> kRatios;
