#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "reinforce/set/SetTypes.h"

// What `velmora set` was asked: the pieces, the prices, the stock, the plan
// and the form of the answer.
struct SetOptions {
    reinforce::set::SetRequest request;
    bool json = false;
};

// The index in kPriceKeys of the material's price and count.
std::size_t PriceKeyIndex(reinforce::set::Material material);

// Reads the arguments that follow "set". Returns the problem, or nothing.
std::string ParseSetOptions(std::span<const std::string> args, SetOptions& options);
