#include "reinforce/set/SetSampler.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

#include "core/Mt19937.h"
#include "reinforce/set/AliasTable.h"
#include "reinforce/set/Intervals.h"
#include "reinforce/set/MaterialPrice.h"

namespace reinforce::set {

namespace {

constexpr int64_t kBlock = int64_t{1} << 15;
constexpr int64_t kBlocksPerRound = 16;
constexpr int64_t kHistogramBins = int64_t{1} << 20;

// A block's own engine, so that blocks may run on any thread in any order.
uint32_t BlockSeed(uint32_t seed, int64_t block) {
    uint64_t x = (uint64_t{seed} << 32) ^ static_cast<uint64_t>(block);
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(x ^ (x >> 31));
}

// What a number of attempts uses and costs in table gold, in one row of
// fixed width, so that a set's sum is a few vector additions.
struct Outcome {
    MaterialCounts used{};
    int64_t tableGold = 0;
};

// Independent levels with their outcomes' chances: one level's attempt
// counts, or the pairs of counts of two levels together.
struct Joint {
    std::vector<double> chance;
    std::vector<Outcome> outcomes;
};

// Two levels taken together have the product of their chances: one draw from
// the joint is a draw from each, in fewer lookups.
Joint Together(const Joint& a, const Joint& b) {
    Joint joint;
    for (std::size_t i = 0; i < a.chance.size(); ++i)
        for (std::size_t j = 0; j < b.chance.size(); ++j) {
            Outcome sum = a.outcomes[i];
            for (std::size_t m = 0; m < kMaterials; ++m) sum.used[m] += b.outcomes[j].used[m];
            sum.tableGold += b.outcomes[j].tableGold;
            joint.chance.push_back(a.chance[i] * b.chance[j]);
            joint.outcomes.push_back(sum);
        }
    return joint;
}

// The most outcomes levels are joined up to: tables that stay in the cache.
constexpr std::size_t kMostJointOutcomes = 1024;

// The levels, the smallest joined in pairs while the product stays small.
std::vector<Joint> JointsOf(const std::vector<LevelUse>& levels) {
    std::vector<Joint> joints;
    for (const LevelUse& level : levels) {
        Joint& joint = joints.emplace_back();
        joint.chance = level.chance;
        for (std::size_t n = 0; n < level.chance.size(); ++n)
            joint.outcomes.push_back({level.used[n], level.tableGold[n]});
    }
    std::sort(joints.begin(), joints.end(),
              [](const Joint& a, const Joint& b) { return a.chance.size() < b.chance.size(); });
    std::vector<Joint> joined;
    std::size_t low = 0;
    std::size_t high = joints.size();
    // The smallest with the largest it fits beside, so that most are paired.
    while (low < high) {
        while (high - 1 > low &&
               joints[low].chance.size() * joints[high - 1].chance.size() > kMostJointOutcomes) {
            joined.push_back(std::move(joints[--high]));
        }
        if (high - 1 == low) {
            joined.push_back(std::move(joints[low++]));
            break;
        }
        joined.push_back(Together(joints[low++], joints[--high]));
    }
    return joined;
}

// A level, or levels joined, laid out for the draw.
struct DrawnLevel {
    AliasTable alias;
    std::vector<Outcome> outcomes;
};

struct Tally {
    int64_t hits = 0;
    std::vector<uint32_t> histogram;
};

class Sampler {
public:
    Sampler(const std::vector<LevelUse>& levels, const SampleQuestion& question)
        : m_question(question) {
        for (Joint& joint : JointsOf(levels))
            m_vecLevels.push_back({AliasTable(joint.chance), std::move(joint.outcomes)});
        const int64_t range = question.mostGold - question.leastGold;
        const int64_t bins = std::min(kHistogramBins, range + 1);
        m_nBinWidth = range / bins + 1;
        m_vecHistogram.assign(static_cast<std::size_t>(range / m_nBinWidth + 1), 0);
    }

    void RunRound(int64_t firstBlock, int threads, const SetHooks& hooks) {
        std::vector<Tally> tallies(static_cast<std::size_t>(threads));
        std::atomic<int64_t> next = firstBlock;
        std::exception_ptr failure;
        std::atomic<bool> failed = false;
        auto work = [&](Tally& tally) {
            tally.histogram.assign(m_vecHistogram.size(), 0);
            try {
                for (int64_t block = next++; block < firstBlock + kBlocksPerRound && !failed;
                     block = next++) {
                    if (hooks.cancelled && hooks.cancelled()) throw SetCancelled();
                    RunBlock(block, tally);
                }
            } catch (...) {
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        };
        {
            std::vector<std::jthread> crew;
            for (std::size_t t = 1; t < tallies.size(); ++t)
                crew.emplace_back(work, std::ref(tallies[t]));
            work(tallies[0]);
        }
        if (failure) std::rethrow_exception(failure);
        for (const Tally& tally : tallies) {
            m_nHits += tally.hits;
            for (std::size_t i = 0; i < tally.histogram.size(); ++i)
                m_vecHistogram[i] += tally.histogram[i];
        }
        m_nSamples += kBlock * kBlocksPerRound;
    }

    int64_t Samples() const { return m_nSamples; }
    int64_t Hits() const { return m_nHits; }

    // The sampled values of ranks within [low, high], widened to their bins.
    GoldInterval GoldBetweenRanks(const RankBounds& ranks) const {
        GoldInterval gold{m_question.leastGold, m_question.mostGold};
        if (ranks.low <= m_nSamples) gold.low = BinLow(BinOfRank(ranks.low));
        if (ranks.high <= m_nSamples)
            gold.high =
                std::min(m_question.mostGold, BinLow(BinOfRank(ranks.high)) + (m_nBinWidth - 1));
        return gold;
    }

private:
    void RunBlock(int64_t block, Tally& tally) const {
        Mt19937 engine(BlockSeed(m_question.seed, block));
        for (int64_t s = 0; s < kBlock; ++s) {
            Outcome sum;
            for (const DrawnLevel& level : m_vecLevels) {
                const Outcome& drawn = level.outcomes[level.alias.Draw(engine)];
                for (std::size_t m = 0; m < kMaterials; ++m) sum.used[m] += drawn.used[m];
                sum.tableGold += drawn.tableGold;
            }
            const int64_t gold =
                GoldNeeded(sum.tableGold, sum.used, m_question.owned, m_question.prices);
            if (m_question.gold && gold <= *m_question.gold) ++tally.hits;
            ++tally
                  .histogram[static_cast<std::size_t>((gold - m_question.leastGold) / m_nBinWidth)];
        }
    }

    std::size_t BinOfRank(int64_t rank) const {
        int64_t seen = 0;
        for (std::size_t i = 0; i < m_vecHistogram.size(); ++i) {
            seen += static_cast<int64_t>(m_vecHistogram[i]);
            if (seen >= rank) return i;
        }
        return m_vecHistogram.size() - 1;
    }

    int64_t BinLow(std::size_t bin) const {
        return m_question.leastGold + static_cast<int64_t>(bin) * m_nBinWidth;
    }

    const SampleQuestion& m_question;
    std::vector<DrawnLevel> m_vecLevels;
    int64_t m_nBinWidth = 1;
    std::vector<uint64_t> m_vecHistogram;
    int64_t m_nSamples = 0;
    int64_t m_nHits = 0;
};

// Samples that make the interval of any chance as narrow as the precision.
int64_t SamplesForAnyChance(double precision) {
    const double n = std::ceil(std::pow(kZ999 / precision, 2.0));
    return n >= static_cast<double>(kMaxSamples) ? kMaxSamples : static_cast<int64_t>(n);
}

bool Enough(const Sampler& sampler, const SampleQuestion& question, double* pShare) {
    const int64_t anyChance = SamplesForAnyChance(question.precision);
    const int64_t samples = sampler.Samples();
    if (samples >= kMaxSamples) return true;
    if (!question.gold) {
        *pShare = static_cast<double>(samples) / static_cast<double>(anyChance);
        return samples >= anyChance;
    }
    const ChanceInterval interval = WilsonInterval(sampler.Hits(), samples);
    const double p = static_cast<double>(sampler.Hits()) / static_cast<double>(samples);
    const double needed = std::max(
        1.0, 4.0 * kZ999 * kZ999 * p * (1.0 - p) / (question.precision * question.precision));
    *pShare = std::min(1.0, static_cast<double>(samples) / needed);
    return interval.high - interval.low <= question.precision;
}

}  // namespace

SampledFigures SampleSet(const std::vector<LevelUse>& levels, const SampleQuestion& question,
                         const SetHooks& hooks) {
    Sampler sampler(levels, question);
    const int threads = std::max(1, question.threads);
    for (int64_t block = 0;; block += kBlocksPerRound) {
        sampler.RunRound(block, threads, hooks);
        double share = 1.0;
        const bool enough = Enough(sampler, question, &share);
        if (hooks.progress) hooks.progress(share);
        if (enough) break;
    }
    SampledFigures figures;
    figures.samples = sampler.Samples();
    if (question.gold) figures.probability = WilsonInterval(sampler.Hits(), figures.samples);
    for (std::size_t c = 0; c < kCertainties.size(); ++c)
        figures.goldFor[c] =
            sampler.GoldBetweenRanks(QuantileRanks(kCertainties[c], figures.samples));
    return figures;
}

}  // namespace reinforce::set
