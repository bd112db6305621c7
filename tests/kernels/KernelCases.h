#pragma once

// Runs of values for the kernels' tests: lengths that no vector width
// divides, values with zeros, repeats and exact ties, drawn from a fixed seed.

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "reinforce/kernels/ChooseMove.h"
#include "reinforce/kernels/MaxOfMoves.h"

inline constexpr std::size_t kRaggedLengths[] = {0, 1, 3, 7, 17, 33, 250, 1001};

// In [0, 1), never denormal: one in eight a zero, one in eight the last value
// again, the rest drawn uniformly.
class Values {
public:
    explicit Values(std::uint64_t seed) : m_random(seed) {}
    double Next() {
        const std::size_t kind = Below(8);
        if (kind == 0) return 0.0;
        if (kind == 1) return m_last;
        m_last = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
        return m_last;
    }
    float NextSingle() { return static_cast<float>(Next()); }
    std::vector<double> Run(std::size_t n, double scale = 1.0) {
        std::vector<double> run(n);
        for (double& value : run) value = scale * Next();
        return run;
    }
    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

private:
    std::mt19937_64 m_random;
    double m_last = 0.5;
};

// "" where `got` holds the bits of `want`, else where and how they first differ.
template <class T>
std::string FirstDifference(const std::vector<T>& got, const std::vector<T>& want) {
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    if (got.size() != want.size())
        return "size " + std::to_string(got.size()) + ", not " + std::to_string(want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        if (std::bit_cast<Bits>(got[i]) != std::bit_cast<Bits>(want[i])) {
            std::ostringstream text;
            text << "at " << i << ": " << std::hexfloat << got[i] << ", not " << want[i];
            return text.str();
        }
    return "";
}

class RoundingToward {
public:
    explicit RoundingToward(int direction) : m_previous(std::fegetround()) {
        std::fesetround(direction);
    }
    ~RoundingToward() { std::fesetround(m_previous); }
    RoundingToward(const RoundingToward&) = delete;
    RoundingToward& operator=(const RoundingToward&) = delete;

private:
    int m_previous;
};

// The directions the dense figures round toward.
inline constexpr int kFigureRoundings[] = {FE_UPWARD, FE_DOWNWARD};

// Steps of moves for MaxOfMoves, each step some states long with its moves in
// falling reach, some past its states and some short of them; of two moves or
// more, the first two are the same move, an exact tie. Each landing run is
// padded with values above any chance, which the kernel reads and must not use.
class MovesCase {
public:
    MovesCase(Values& values, std::size_t n, std::size_t steps) {
        for (std::size_t s = 0; s < steps; ++s) AddStep(values, n > s ? n - s : 0);
        for (std::size_t s = 0; s < steps; ++s) {
            m_steps[s].out = m_outs[s].data();
            m_steps[s].moves = m_moves[s].data();
        }
    }
    // Every step's states from `from`, `most` at the most, weighed by `kernel`;
    // the states not weighed keep a mark.
    template <class Kernel>
    std::vector<float> Weighed(Kernel kernel, std::size_t from, std::size_t most) {
        for (auto& out : m_outs) std::fill(out.begin(), out.end(), -1.0f);
        kernel(from, most, m_steps.data(), m_steps.size());
        std::vector<float> all;
        for (const auto& out : m_outs) all.insert(all.end(), out.begin(), out.end());
        return all;
    }
    const std::vector<reinforce::analysis::MovesAt>& Steps() const { return m_steps; }

private:
    void AddStep(Values& values, std::size_t n) {
        using reinforce::analysis::kMoveReadPadding;
        using reinforce::analysis::MoveRead;
        const std::size_t count = 1 + values.Below(9);
        std::vector<std::size_t> reaches;
        for (std::size_t k = 0; k < count; ++k) reaches.push_back(values.Below(n + 20));
        std::sort(reaches.rbegin(), reaches.rend());
        std::vector<MoveRead> moves;
        for (const std::size_t reach : reaches) {
            auto& landing = m_landings.emplace_back(reach + kMoveReadPadding, 2.0f);
            for (std::size_t i = 0; i < reach; ++i) landing[i] = values.NextSingle();
            moves.push_back({landing.data(), values.NextSingle(), values.NextSingle(), reach,
                             values.NextSingle()});
        }
        if (count > 1) moves[1] = moves[0];
        float onward = 0.0f;
        for (std::size_t k = count; k-- > 0;) {
            onward = std::max(onward, moves[k].beyond);
            moves[k].beyondOnward = onward;
        }
        m_moves.push_back(moves);
        m_outs.emplace_back(n);
        m_steps.push_back({nullptr, n, values.NextSingle(), nullptr, count});
    }

    std::vector<std::vector<float>> m_landings;
    std::vector<std::vector<reinforce::analysis::MoveRead>> m_moves;
    std::vector<std::vector<float>> m_outs;
    std::vector<reinforce::analysis::MovesAt> m_steps;
};

// One move weighed over a run of steps against the best so far, whose
// chances are the move's own, exactly or up to a hundred ulps off either way
// (about as often within SameChance as not), or zero; a held gold is now and
// then the move's own to the bit.
class ChoiceCase {
public:
    ChoiceCase(Values& values, std::size_t n, bool flatFailure, bool flatFailureGold,
               bool weighGold)
        : m_success(values.Run(n)),
          m_successGold(values.Run(n, 1000.0)),
          m_failure(flatFailure ? std::vector<double>() : values.Run(n)),
          m_failureGold(flatFailureGold ? std::vector<double>() : values.Run(n, 1000.0)),
          m_weighGold(weighGold) {
        m_run.p = values.Next();
        m_run.q = values.Next();
        m_run.gold = 1000.0 * values.Next();
        m_run.success = m_success.data();
        m_run.successGold = m_successGold.data();
        m_run.failure = flatFailure ? nullptr : m_failure.data();
        m_run.failureFlat = values.Next();
        m_run.failureGold = flatFailureGold ? nullptr : m_failureGold.data();
        m_run.failureGoldFlat = 1000.0 * values.Next();
        for (std::size_t j = 0; j < n; ++j) {
            const double failure = flatFailure ? m_run.failureFlat : m_failure[j];
            const double failureGold = flatFailureGold ? m_run.failureGoldFlat : m_failureGold[j];
            const double chance = m_run.p * m_success[j] + m_run.q * failure;
            const double gold = m_run.gold + m_run.p * m_successGold[j] + m_run.q * failureGold;
            m_chance.push_back(Off(values, chance));
            m_gold.push_back(values.Below(8) == 0 ? gold : 2000.0 * values.Next());
        }
        m_taken.assign(n, 7.0);
    }
    // The best chances, the moves taken and their gold once `kernel` has
    // weighed the move, one after the other.
    template <class Kernel>
    std::vector<double> Chosen(Kernel kernel) const {
        std::vector<double> chance = m_chance, taken = m_taken, gold = m_gold;
        const reinforce::analysis::ChoiceRun choice{chance.data(), taken.data(),
                                                    m_weighGold ? gold.data() : nullptr};
        kernel(choice, chance.size(), 3.0, m_run);
        chance.insert(chance.end(), taken.begin(), taken.end());
        chance.insert(chance.end(), gold.begin(), gold.end());
        return chance;
    }

private:
    static double Off(Values& values, double chance) {
        if (values.Below(8) == 0) return values.Below(2) == 0 ? 0.0 : values.Next();
        const int ulps = static_cast<int>(values.Below(201)) - 100;
        double off = chance;
        for (int k = 0; k < std::abs(ulps); ++k) off = std::nextafter(off, ulps < 0 ? 0.0 : 2.0);
        return off;
    }

    std::vector<double> m_success, m_successGold, m_failure, m_failureGold;
    bool m_weighGold = false;
    reinforce::analysis::MoveOverRun m_run;
    std::vector<double> m_chance, m_taken, m_gold;
};
