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

// A level's outcomes laid out for the draw: the alias table over its
// attempts, and each attempt count's table gold and use of the materials the
// set uses, side by side.
struct DrawnLevel {
    AliasTable alias;
    std::vector<int64_t> figures;  // per attempts: table gold, then each used material
};

struct Tally {
    int64_t hits = 0;
    std::vector<uint32_t> histogram;
};

class Sampler {
public:
    Sampler(const std::vector<LevelUse>& levels, const SampleQuestion& question)
        : m_question(question) {
        for (std::size_t m = 0; m < kMaterials; ++m)
            if (std::any_of(levels.begin(), levels.end(),
                            [m](const LevelUse& level) { return level.used.back()[m] > 0; }))
                m_vecMaterials.push_back(m);
        m_nStride = m_vecMaterials.size() + 1;
        for (const LevelUse& level : levels) {
            DrawnLevel& drawn = m_vecLevels.emplace_back(DrawnLevel{AliasTable(level.chance), {}});
            for (std::size_t n = 0; n < level.chance.size(); ++n) {
                drawn.figures.push_back(level.tableGold[n]);
                for (std::size_t m : m_vecMaterials) drawn.figures.push_back(level.used[n][m]);
            }
        }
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
        std::vector<int64_t> sum(m_nStride);
        MaterialCounts used{};
        for (int64_t s = 0; s < kBlock; ++s) {
            std::fill(sum.begin(), sum.end(), 0);
            for (const DrawnLevel& level : m_vecLevels) {
                const int64_t* const row = &level.figures[level.alias.Draw(engine) * m_nStride];
                for (std::size_t i = 0; i < m_nStride; ++i) sum[i] += row[i];
            }
            for (std::size_t i = 0; i < m_vecMaterials.size(); ++i)
                used[m_vecMaterials[i]] = sum[i + 1];
            const int64_t gold = GoldNeeded(sum[0], used, m_question.owned, m_question.prices);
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
    std::vector<std::size_t> m_vecMaterials;
    std::size_t m_nStride = 1;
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
