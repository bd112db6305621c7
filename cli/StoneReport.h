#pragma once

#include <string>

#include "cli/StoneOptions.h"

// The advice as text for people, or as one line of JSON.
std::string StoneReportText(const StoneQuery& query, const StoneValuedAdvice& advice);
std::string StoneReportJson(const StoneQuery& query, const StoneValuedAdvice& advice);
