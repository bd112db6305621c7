#include "reinforce/budget/DenseFigure.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#if defined(_WIN32) && defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "reinforce/ReinforceRules.h"
#include "reinforce/Saturating.h"
#include "reinforce/kernels/MaxOfMoves.h"
#include "reinforce/odds/SolarFrontier.h"

namespace reinforce::analysis {

namespace {

using Move = BudgetLayout::Move;
using Row = BudgetLayout::Row;

// Energies weighed together: a block's reads over a block of gold, from about
// the ring's steps, stay in the first-level cache. A block is whole vectors.
constexpr std::size_t kCachedReads = 8192 / sizeof(DenseChance);
constexpr std::size_t kLeastEnergyBlock = 16;
constexpr std::size_t kMostEnergyBlock = 512;
// The hands lent to a sweep (SpareHands): one for each so much work in a
// block of steps (DenseWork's units, some 10 microseconds), for the hands
// spend on each other's memory what a smaller share would save; lanes, two
// for each hand, the settled row's none narrower than a few blocks of
// energies; and the blocks of steps a lane may run ahead of those that read
// it, each a block more of the ring.
constexpr double kBlockWorkToAHand = 10000.0;
constexpr double kLanesToAHand = 2.0;
constexpr std::size_t kLeastLaneBlocks = 8;
constexpr std::size_t kLaneLead = 2;
// The dense solve's work in BudgetLayout::Work's units, as measured: an
// energy weighed for a move, done several at a time with little else to do;
// a block of energies weighed at a step of gold; a move's read set up for a
// row at a step of gold, which weighs most on rows of few energies; and the
// laying out, times what BudgetLayout::Work counts for it.
constexpr double kDenseWork = 0.035;
constexpr double kBlockWork = 11.0;
constexpr double kReadWork = 3.8;
constexpr double kLayingOutWork = 1.1;
// A feed's work at a step of gold (Sweep::Feed): about two reads' setting up.
constexpr double kFeedWork = 2.0 * kReadWork;
// How far a figure's energy steps may round, in steps of gold an attempt:
// at 1 about as far as its gold steps round.
constexpr double kEnergyRounding = 4.0;

// Energies are counted here in the layout's energy steps, which every energy
// it holds is a whole number of.
int64_t Steps(const BudgetLayout& layout, int64_t energy) {
    return energy / layout.EnergyStep();
}

// The energy a failing move adds, the same from every energy short of full.
int64_t Gain(const BudgetLayout& layout, const Move& move) {
    return Steps(layout, layout.EnergyAfter(0, move));
}

// By energy from a row's least: the most gold weighed there or at any energy
// above, past which the states are certain or never read.
std::vector<int64_t> Weighed(const BudgetLayout& layout, const Row& row) {
    if (row.energies.empty()) return {};
    const int64_t least = Steps(layout, row.energies.front());
    std::vector<int64_t> weighed(
        static_cast<std::size_t>(Steps(layout, row.energies.back()) - least + 1), 0);
    for (std::size_t j = 0; j < row.cells.size(); ++j)
        weighed[static_cast<std::size_t>(Steps(layout, row.energies[j]) - least)] =
            std::min(row.cells[j].held, row.cells[j].sure);
    for (std::size_t x = weighed.size() - 1; x-- > 0;)
        weighed[x] = std::max(weighed[x], weighed[x + 1]);
    return weighed;
}

// How a row lies in the sweep: the energies it solves, [least, most] in the
// layout's energy steps, and the row its failing moves land in, unless at
// full energy.
struct RowShape {
    int64_t least = 0;
    int64_t most = 0;
    std::size_t landing = 0;
    std::size_t span = 0;  // with kMoveReadPadding
};

// The sweep's shape: the gold it solves ([0, end): up to the start's held or
// certain), the block of steps swept at once (the cheapest failing attempt),
// a ring of slots, a step each, long enough for the dearest attempt's reads,
// and the energies weighed together.
struct Shape {
    int64_t end = 0;
    int64_t block = 1;
    int64_t cheapest = 0;  // steps of any attempt
    int64_t fullSteps = 0;
    std::size_t ring = 1;
    std::size_t energyBlock = kLeastEnergyBlock;
    std::vector<RowShape> rows;

    explicit Shape(const BudgetLayout& layout) {
        const std::vector<Row>& layoutRows = layout.Rows();
        const BudgetLayout::Cell& start = layoutRows.front().cells.front();
        end = std::min(start.held, start.sure);
        // Nothing to solve where the start holds no gold between no chance and certainty.
        if (end <= start.first) end = 0;
        fullSteps = layout.Grid().Steps(layout.FullGold());
        block = std::max<int64_t>(end, 1);
        cheapest = fullSteps;
        int64_t longest = 0;
        for (const Row& row : layoutRows)
            for (const Move& move : row.moves) {
                longest = std::max(longest, move.steps);
                cheapest = std::min(cheapest, move.steps);
                if (move.chance < kFullScale)
                    block = std::min(block, std::max<int64_t>(move.steps, 1));
            }
        ring = static_cast<std::size_t>(longest + block);
        energyBlock = std::clamp(kCachedReads / ring / kLeastEnergyBlock * kLeastEnergyBlock,
                                 kLeastEnergyBlock, kMostEnergyBlock);
        rows.resize(layoutRows.size());
        for (std::size_t i = 0; i < layoutRows.size(); ++i) {
            RowShape& row = rows[i];
            const std::vector<int64_t>& energies = layoutRows[i].energies;
            // A row no state reaches short of full energy solves none.
            row.least = Steps(layout, energies.empty() ? kFullScale : energies.front());
            row.most =
                energies.empty() ? Steps(layout, kFullScale) - 1 : Steps(layout, energies.back());
            row.landing = std::min(i + 1, layoutRows.size() - 1);
            row.span = static_cast<std::size_t>(row.most - row.least + 1) + kMoveReadPadding;
        }
    }

    // The steps of gold it holds: the ring's and what follows a success.
    double Held() const {
        double held = static_cast<double>(end);
        for (const RowShape& row : rows)
            held += static_cast<double>(row.span) * static_cast<double>(ring);
        return held;
    }
};

// A row's chances in the ring. With h steps left only the energies below
// `Active(h)` are weighed: from there on every state is certain, or holds less
// gold than h (BudgetLayout's band). Neither is read by a state still short of
// certainty, which no move takes to certainty at once (that would make it
// certain), nor by one the start can reach with h steps left, so what their
// slots hold is never read where it counts.
struct DenseRow {
    // A move as the row's sweep reads it, the same at every step of gold but
    // for the chances it reads there.
    struct Read {
        int64_t steps = 0;
        double success = 0.0;
        DenseChance times = 0.0f;
        // The states, from the row's least energy, whose failures land
        // within the landing row (see ReadAt), and where the least's lands.
        std::size_t reach = 0;
        std::ptrdiff_t landing = 0;
    };
    RowShape shape;
    std::vector<DenseChance> slots;
    std::vector<int64_t> weighed;  // Weighed
    std::vector<Read> reads;       // by move
    // The moves short of certainty: all but a certain one, which is the dearest
    // (no frontier goes past its first certain attempt).
    std::size_t failing = 0;
    std::size_t Active(int64_t h) const {
        return static_cast<std::size_t>(std::partition_point(weighed.begin(), weighed.end(),
                                                             [h](int64_t end) { return end > h; }) -
                                        weighed.begin());
    }
};

// Every sum, product and narrowing to single precision rounds toward the side
// the figure bounds while it lives: up for the high figure, down for the low
// one. Each chance is a sum of products of chances, rising with each of
// them, so the figure stays on its side of the exact one.
class RoundingToward {
public:
    explicit RoundingToward(int direction) : m_previous(Rounding()) { SetRounding(direction); }
    ~RoundingToward() { SetRounding(m_previous); }
    RoundingToward(const RoundingToward&) = delete;
    RoundingToward& operator=(const RoundingToward&) = delete;

private:
#if defined(_WIN32) && defined(__x86_64__)
    // mingw's fesetround asks the processor whether it has SSE (cpuid) on
    // every call, which in a virtual machine takes microseconds, as long as a
    // lent hand's piece of work. These sums round in SSE alone (no long
    // double), whose mode MXCSR holds three bits above the x87 word's.
    static constexpr unsigned kSseRounding = 3;
    static int Rounding() {
        return static_cast<int>((_mm_getcsr() & _MM_ROUND_MASK) >> kSseRounding);
    }
    static void SetRounding(int direction) {
        _mm_setcsr((_mm_getcsr() & ~_MM_ROUND_MASK) |
                   (static_cast<unsigned>(direction) << kSseRounding));
    }
#else
    static int Rounding() {
        return std::fegetround();
    }
    static void SetRounding(int direction) {
        std::fesetround(direction);
    }
#endif
    int m_previous;
};

// What a sweep reads after a success where that is a level swept beside it:
// the figures of that level's ways as they are recorded, on its grid of
// `width` gold a step, their best way held up to `top` steps.
struct Upstream {
    std::vector<const Outlook*> ways;
    int64_t width = 1;
    int64_t top = 0;
};

class Sweep {
public:
    // `hands`: the most it may be shared among; `upstream`: where it reads
    // what follows a success as it is solved, `following` then being its
    // band; `work`: DenseFigureWork's.
    Sweep(const BudgetLayout& layout, const Outlook& following, int rounding, std::size_t hands,
          const Upstream* upstream, double work)
        : m_layout(layout),
          m_shape(layout),
          m_work(work),
          m_followingSure(following.sure),
          m_rounding(rounding),
          m_lead(hands > 1 ? kLaneLead : 0) {
        // Its lanes may each run ahead of those that read them.
        m_shape.ring += m_lead * static_cast<std::size_t>(m_shape.block);
        // A success reads what follows it with at least the cheapest attempt paid.
        const int64_t reads = std::max<int64_t>(m_shape.end - m_shape.cheapest, 0);
        if (upstream) {
            m_feed.emplace(*upstream, layout);
            m_following.assign(static_cast<std::size_t>(reads), 0.0f);
            m_feed->Reserve(reads);
        } else {
            for (int64_t x = 0; x < reads; ++x)
                m_following.push_back(static_cast<DenseChance>(following.ChanceAt(x)));
        }
        if (m_shape.end == 0) return;
        const std::vector<Row>& rows = layout.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            DenseRow row;
            row.shape = m_shape.rows[i];
            row.weighed = Weighed(layout, rows[i]);
            const RowShape& landing = m_shape.rows[row.shape.landing];
            for (const Move& move : rows[i].moves) {
                if (move.chance < kFullScale) ++row.failing;
                // A state whose failure would land between the landing row's
                // most and full energy is one the start never reaches (else
                // that energy would be reached too), so it is weighed as if
                // at full energy, and nothing is read past the row.
                const int64_t gain = Gain(layout, move);
                row.reads.push_back(
                    {move.steps, move.success, static_cast<DenseChance>(move.failure),
                     static_cast<std::size_t>(
                         std::max<int64_t>(landing.most + 1 - gain - row.shape.least, 0)),
                     static_cast<std::ptrdiff_t>(row.shape.least + gain - landing.least)});
            }
            m_mostFailing = std::max(m_mostFailing, row.failing);
            m_rows.push_back(std::move(row));
        }
        CutLanes(hands);
        if (m_feed) LeadWithFeed();
        m_lanesLeft.store(m_lanes.after.size());
        // Fed, its rings are held from its first stage (Feed) until its last.
        if (!m_feed) HoldRings();
    }

    // The blocks of steps of gold it sweeps, a stage of each lane.
    std::size_t Stages() const {
        return static_cast<std::size_t>((m_shape.end + m_shape.block - 1) / m_shape.block);
    }
    int64_t Block() const { return m_shape.block; }
    double Work() const { return m_work; }
    const SpareHands::Lanes& Lanes() const { return m_lanes; }
    // The lane that records the start's chances, a block of steps a stage.
    std::size_t RecordLane() const { return m_lanes.after.size() - 1; }
    // The figure's outlook, its chances as far as they are recorded.
    const Outlook& Recorded() const { return m_figure.outlook; }

    // Starts the figure: what the start's outlook holds apart from its
    // chances, which are recorded in place.
    void Begin(bool firsts) {
        m_firsts = firsts;
        Outlook& outlook = m_figure.outlook;
        outlook = DenseFigureBand(m_layout);
        const auto chances = static_cast<std::size_t>(
            std::max<int64_t>(m_shape.end - m_layout.Rows().front().cells.front().first, 0));
        outlook.chance.assign(chances, 0.0);
        outlook.gold.assign(chances, 0.0);
    }

    // A lane's stage, on whichever hand; past the sweep's stages, nothing.
    void RunPiece(std::size_t lane, std::size_t stage, int hand) {
        if (stage >= Stages()) return;
        std::optional<RoundingToward> rounding;
        if (hand != 0) rounding.emplace(m_rounding);
        if (m_feed && lane == 0) {
            if (stage == 0) HoldRings();
            Feed(stage);
        } else {
            RunLane(lane - (m_feed ? 1 : 0), stage, hand);
        }
        // The last lane to run its last stage lets the rings go, for the
        // sweep after it in a chain run alone to take their memory.
        if (stage + 1 == Stages() && m_lanesLeft.fetch_sub(1) == 1) LetRingsGo();
    }

    // The stages of an upstream way's recording lane, a block of `block`
    // steps each, that each stage's feed waits for, of its `stages`.
    std::vector<std::size_t> FeedNeeds(int64_t block, std::size_t stages) const {
        std::vector<std::size_t> needs;
        for (std::size_t stage = 0; stage < Stages(); ++stage) {
            const std::size_t fed = FedBy(stage);
            if (fed == 0) {
                needs.push_back(0);
                continue;
            }
            const int64_t read = m_feed->ReadOf(static_cast<int64_t>(fed) - 1);
            needs.push_back(std::min(stages, static_cast<std::size_t>(read / block + 1)));
        }
        return needs;
    }

    DenseFigure Finish() {
        if (m_firsts) m_figure.sureFirst = SureFirst();
        return std::move(m_figure);
    }

private:
    // What follows a success, from the level upstream as it is solved: its
    // best way, and that read on this sweep's grid where the two differ
    // (BestOf, Regrid), each as far as read.
    struct Feeding {
        Feeding(const Upstream& from, const BudgetLayout& layout)
            : upstream(from),
              to(layout.Grid()),
              top(layout.Top()),
              best(BestBand(from.ways)),
              regridded(RegridBand(best, from.width, to)) {}

        // Room for what `reads` steps of this grid read, so that the outlooks
        // grow in place.
        void Reserve(int64_t reads) {
            if (reads == 0) return;
            const auto room = [](const Outlook& outlook, int64_t end) {
                return static_cast<std::size_t>(std::max<int64_t>(end - outlook.first, 0));
            };
            const std::size_t bestRoom = room(best, ReadOf(reads - 1) + 1);
            best.chance.reserve(bestRoom);
            best.gold.reserve(bestRoom);
            if (!Regridded()) return;
            regridded.chance.reserve(room(regridded, reads));
            regridded.gold.reserve(room(regridded, reads));
        }

        bool Regridded() const { return upstream.width != to.width; }
        const Outlook& Following() const { return Regridded() ? regridded : best; }
        // The step of the upstream grid that this grid's step h reads.
        int64_t ReadOf(int64_t h) const {
            return Regridded() ? RegridRead(h, upstream.width, to) : h;
        }

        Upstream upstream;
        GoldGrid to;
        int64_t top = 0;
        Outlook best;
        Outlook regridded;
        std::size_t fed = 0;  // the steps of m_following filled
    };

    void HoldRings() {
        for (DenseRow& row : m_rows) row.slots.assign(m_shape.ring * row.shape.span, 1.0f);
    }
    void LetRingsGo() {
        for (DenseRow& row : m_rows) std::vector<DenseChance>().swap(row.slots);
    }

    // The steps of what follows a success a block reads, and those before it.
    std::size_t FedBy(std::size_t stage) const {
        const int64_t end = std::min(static_cast<int64_t>(stage + 1) * m_shape.block, m_shape.end) -
                            m_shape.cheapest;
        return std::min(static_cast<std::size_t>(std::max<int64_t>(end, 0)), m_following.size());
    }

    // Fills what a stage's block reads of what follows a success.
    void Feed(std::size_t stage) {
        Feeding& feed = *m_feed;
        const std::size_t fed = FedBy(stage);
        if (fed <= feed.fed) return;
        {
            // The ways are weighed as BestOf weighs them whole.
            const RoundingToward nearest(FE_TONEAREST);
            const auto upTo = static_cast<int64_t>(fed);
            ExtendBest(feed.upstream.ways, feed.upstream.top, feed.ReadOf(upTo - 1) + 1, feed.best);
            if (feed.Regridded())
                ExtendRegrid(feed.best, feed.upstream.width, feed.to, feed.top, upTo,
                             feed.regridded);
        }
        const Outlook& following = feed.Following();
        for (std::size_t x = feed.fed; x < fed; ++x)
            m_following[x] = static_cast<DenseChance>(following.ChanceAt(static_cast<int64_t>(x)));
        feed.fed = fed;
    }

    // The feed a lane before the others, each of which reads it in the same stage.
    void LeadWithFeed() {
        for (std::vector<SpareHands::After>& after : m_lanes.after) {
            for (SpareHands::After& each : after) ++each.lane;
            after.emplace_back(0, 1);
        }
        m_lanes.after.insert(m_lanes.after.begin(), std::vector<SpareHands::After>{});
        m_lanes.weights.insert(m_lanes.weights.begin(), kFeedWork);
    }

    // A row's reads over a block of gold: for each step, its states weighed
    // (Active), its certain moves' best and its failing moves' reads
    // (m_mostFailing to a step). A cache line of its own, for the hands
    // write theirs all the time.
    struct alignas(64) RowReads {
        std::vector<MovesAt> steps;
        std::vector<MoveRead> reads;
    };

    // The start's best attempt with h steps left, h in the block just solved.
    std::optional<SolarCounts> FirstAt(int64_t h) {
        const std::vector<Move>& moves = m_layout.Rows().front().moves;
        const DenseRow& row = m_rows.front();
        std::optional<SolarCounts> first;
        DenseChance best = 0.0f;
        for (std::size_t k = 0; k < moves.size() && moves[k].steps <= h; ++k) {
            DenseChance chance = m_following[static_cast<std::size_t>(h - moves[k].steps)];
            if (k < row.failing) {
                const MoveRead read = ReadAt(row, row.reads[k], h, RingOf(h));
                chance = read.reach > 0 ? read.add + read.times * read.landing[0] : read.beyond;
            }
            if (chance > best) {
                best = chance;
                first = moves[k].counts;
            }
        }
        return first;
    }

    // The attempt that makes the start certain with the least gold.
    std::optional<SolarCounts> SureFirst() const {
        const Row& row = m_layout.Rows().front();
        for (const Move& move : row.moves) {
            const int64_t sure =
                move.chance >= kFullScale
                    ? SatAdd(move.steps, m_followingSure)
                    : SatAdd(move.steps,
                             m_layout.LandingOf(0, row.energies.front(), move).cell->sure);
            if (sure <= m_layout.Rows().front().cells.front().sure) return move.counts;
        }
        return std::nullopt;
    }

    // Where the ring holds h steps of gold, and `steps` (less than the ring)
    // more or fewer.
    std::size_t RingOf(int64_t h) const { return static_cast<std::size_t>(h) % m_shape.ring; }
    std::size_t RingAfter(std::size_t ring, std::size_t steps) const {
        return ring + steps < m_shape.ring ? ring + steps : ring + steps - m_shape.ring;
    }
    std::size_t RingBack(std::size_t ring, int64_t steps) const {
        const auto back = static_cast<std::size_t>(steps);
        return ring >= back ? ring - back : ring + m_shape.ring - back;
    }
    static DenseChance* Slot(DenseRow& row, std::size_t ring) {
        return row.slots.data() + ring * row.shape.span;
    }

    DenseChance FullChance(int64_t h) const {
        return h >= m_shape.fullSteps ? m_following[static_cast<std::size_t>(h - m_shape.fullSteps)]
                                      : 0.0f;
    }

    // A failing move of a row weighed with h steps left (`ring` is RingOf(h))
    // from the row's least energy on, its reach unbounded by the row's states.
    MoveRead ReadAt(const DenseRow& row, const DenseRow::Read& move, int64_t h,
                    std::size_t ring) const {
        const int64_t after = h - move.steps;
        MoveRead read;
        read.add =
            static_cast<DenseChance>(move.success * m_following[static_cast<std::size_t>(after)]);
        read.times = move.times;
        read.reach = move.reach;
        read.beyond = read.add + read.times * FullChance(after);
        if (move.reach > 0) {
            const DenseRow& landing = m_rows[row.shape.landing];
            read.landing = landing.slots.data() + RingBack(ring, move.steps) * landing.shape.span +
                           move.landing;
        }
        return read;
    }

    // What a lane does at a block of steps of gold: the rows read only steps
    // solved before it. The settled row, where it holds most of the
    // energies, is cut into lanes of energies, whose reads each hand works
    // out for itself (a small part of its work, and far less than fetching
    // them from another core); the other rows go a few to a lane, the
    // start's row last, which records the start's chances.
    struct Job {
        bool settled = false;  // energies [first, last) of the settled row, else rows
        std::size_t first = 0;
        std::size_t last = 0;
    };

    void RunLane(std::size_t lane, std::size_t stage, int hand) {
        const int64_t from = static_cast<int64_t>(stage) * m_shape.block;
        const int64_t to = std::min(from + m_shape.block, m_shape.end);
        const Job& job = m_jobs[lane];
        if (job.settled) {
            // The same for each of the row's lanes: a hand works it out once a block.
            HandReads& own = m_handReads[hand];
            if (own.stage != stage) ReadRow(m_rows.size() - 1, from, to, own.reads);
            own.stage = stage;
            return WeighRow(own.reads, job.first, job.last);
        }
        RowReads& reads = m_laneReads[lane];
        for (std::size_t i = job.last; i-- > job.first;) {
            ReadRow(i, from, to, reads);
            WeighRow(reads, 0, SIZE_MAX);
        }
        if (job.first == 0) Record(from, to);
    }

    // The start's chance, and its first attempt where asked, with each step
    // of gold from `from` to `to`.
    void Record(int64_t from, int64_t to) {
        const int64_t least = m_layout.Rows().front().cells.front().first;
        for (int64_t h = std::max(from, least); h < to; ++h) {
            // Rounded up, a certain chance can pass 1 by a rounding.
            m_figure.outlook.chance[static_cast<std::size_t>(h - least)] =
                std::min(1.0, double{Slot(m_rows.front(), RingOf(h))[0]});
            if (m_firsts) m_figure.first.push_back(FirstAt(h));
        }
    }

    // A row's work at a step of gold, in DenseWork's units: setting up its
    // reads, and weighing `energies` of its states.
    double RowWork(const DenseRow& row, std::size_t energies) const {
        return static_cast<double>(row.reads.size()) *
               (kDenseWork * static_cast<double>(energies) + kReadWork);
    }
    double RowsWork(std::size_t first, std::size_t last) const {
        double work = 0.0;
        for (std::size_t i = first; i < last; ++i)
            work += RowWork(m_rows[i], m_rows[i].shape.span - kMoveReadPadding);
        return work;
    }

    // The hands worth lending a sweep whose blocks of steps hold `work`.
    static std::size_t HandsFor(double work) {
        const double hands = std::floor(work / kBlockWorkToAHand);
        return static_cast<std::size_t>(std::clamp(hands, 1.0, double{SpareHands::kMostHands}));
    }

    void CutLanes(std::size_t mostHands) {
        const double total = RowsWork(0, m_rows.size());
        const std::size_t hands =
            std::min(HandsFor(total * static_cast<double>(m_shape.block)), mostHands);
        // Alone, a sweep of one lane works out each row's reads once.
        const double lanes = hands == 1 ? 1.0 : kLanesToAHand * static_cast<double>(hands);
        const double laneWork = total / lanes;
        const std::size_t settled = m_rows.size() - 1;
        const std::size_t rows = CutSettledRow(laneWork) ? settled : m_rows.size();
        const std::size_t firstRows = m_jobs.size();
        double work = 0.0;
        for (std::size_t i = rows; i-- > 0;) {
            if (m_jobs.size() == firstRows || work >= laneWork) {
                m_jobs.push_back({false, i, i + 1});
                work = 0.0;
            }
            m_jobs.back().first = i;
            work += RowsWork(i, i + 1);
        }
        // The start's row cut into lanes of energies: a lane of no rows records its chances.
        if (rows == 0) m_jobs.push_back({false, 0, 0});
        m_laneReads.resize(m_jobs.size());
        m_lanes = LanesOf(firstRows);
        m_lanes.mostHands = hands;
    }

    // The settled row's lanes of energies, the highest first (the others
    // read them), where it holds at least two lanes' work; whether it did.
    bool CutSettledRow(double laneWork) {
        const DenseRow& row = m_rows.back();
        const std::size_t energies = row.shape.span - kMoveReadPadding;
        const double perEnergy = RowWork(row, 1) - RowWork(row, 0);
        const double fit =
            perEnergy > 0.0 ? std::min(laneWork / perEnergy, static_cast<double>(energies)) : 0.0;
        const std::size_t block = m_shape.energyBlock;
        const std::size_t width =
            std::max(kLeastLaneBlocks * block, static_cast<std::size_t>(fit) / block * block);
        if (energies < 2 * width) return false;
        for (std::size_t first = (energies - 1) / width * width;; first -= width) {
            m_jobs.push_back({true, first, std::min(first + width, energies)});
            if (first == 0) return true;
        }
    }

    // Which lanes each lane waits for: what it reads solved with the gold
    // before, and the lanes that read it no more than m_lead blocks behind,
    // for the ring holds no more.
    SpareHands::Lanes LanesOf(std::size_t firstRows) const {
        SpareHands::Lanes lanes;
        lanes.after.resize(m_jobs.size());
        const auto lead = -static_cast<std::ptrdiff_t>(m_lead);
        const auto [nearest, farthest] = Gains(m_rows.back());
        for (std::size_t lane = 0; lane < m_jobs.size(); ++lane) {
            const Job& job = m_jobs[lane];
            std::vector<SpareHands::After>& after = lanes.after[lane];
            if (job.settled) {
                for (std::size_t other = 0; other < firstRows; ++other) {
                    const Job& o = m_jobs[other];
                    if (other < lane && o.first < job.last + farthest &&
                        o.last > job.first + nearest)
                        after.push_back({other, 0});
                    if (other > lane && job.first < o.last + farthest &&
                        job.last > o.first + nearest)
                        after.push_back({other, lead});
                }
                if (firstRows < m_jobs.size()) after.push_back({firstRows, lead});
            } else {
                // Where the start's row is the settled one, the lane that
                // records its chances reads the block its lanes have solved.
                const std::ptrdiff_t settledStages = job.last == 0 ? 1 : 0;
                if (lane == firstRows)
                    for (std::size_t other = 0; other < firstRows; ++other)
                        after.push_back({other, settledStages});
                if (lane > firstRows) after.push_back({lane - 1, 0});
                if (lane + 1 < m_jobs.size()) after.push_back({lane + 1, lead});
            }
            lanes.weights.push_back(job.settled ? RowWork(m_rows.back(), job.last - job.first)
                                                : RowsWork(job.first, job.last));
        }
        return lanes;
    }

    // The least and the most energy steps past its own a state of the row
    // reads, in the row its failures land in.
    static std::pair<std::size_t, std::size_t> Gains(const DenseRow& row) {
        std::size_t nearest = SIZE_MAX;
        std::size_t farthest = 0;
        for (const DenseRow::Read& read : row.reads) {
            const auto gain = static_cast<std::size_t>(std::max<std::ptrdiff_t>(read.landing, 0));
            nearest = std::min(nearest, gain);
            farthest = std::max(farthest, gain + 1);
        }
        return {nearest == SIZE_MAX ? 0 : nearest, farthest};
    }

    // What each move of a row reads at each step of gold from `from` to
    // `to`, worked out once, from the row's least energy, for every block of
    // its energies.
    void ReadRow(std::size_t index, int64_t from, int64_t to, RowReads& reads) {
        DenseRow& row = m_rows[index];
        reads.steps.clear();
        reads.reads.resize(static_cast<std::size_t>(m_shape.block) * m_mostFailing);
        const std::vector<DenseRow::Read>& moves = row.reads;
        std::size_t affordable = 0;  // the moves of no more steps than h
        std::size_t active = row.Active(from);
        const std::size_t first = RingOf(from);
        for (int64_t h = from; h < to; ++h) {
            while (active > 0 && row.weighed[active - 1] <= h) --active;
            // No state of the row is weighed with more gold than this.
            if (active == 0) break;
            while (affordable < moves.size() && moves[affordable].steps <= h) ++affordable;
            const std::size_t ring = RingAfter(first, reads.steps.size());
            const std::size_t count = std::min(affordable, row.failing);
            MoveRead* step = reads.reads.data() + reads.steps.size() * m_mostFailing;
            // From the dearest down, each read's beyondOnward with it.
            DenseChance onward = 0.0f;
            for (std::size_t k = count; k-- > 0;) {
                step[k] = ReadAt(row, moves[k], h, ring);
                onward = std::max(onward, step[k].beyond);
                step[k].beyondOnward = onward;
            }
            reads.steps.push_back(
                {Slot(row, ring), active,
                 affordable > row.failing
                     ? m_following[static_cast<std::size_t>(h - moves[row.failing].steps)]
                     : 0.0f,
                 step, count});
        }
    }

    // A row's states from energy `least` (counted from its own least, a
    // whole block) up to `most`, a block of energies at a time over the steps
    // of its reads.
    void WeighRow(const RowReads& reads, std::size_t least, std::size_t most) {
        std::size_t steps = reads.steps.size();
        if (steps == 0) return;
        most = std::min(most, reads.steps.front().n);
        for (std::size_t block = least; block < most; block += m_shape.energyBlock) {
            // The steps weighing states of the block: the states weighed fall with the gold.
            while (steps > 0 && reads.steps[steps - 1].n <= block) --steps;
            MaxOfMoves(block, m_shape.energyBlock, reads.steps.data(), steps);
        }
    }

    const BudgetLayout& m_layout;
    Shape m_shape;
    double m_work = 0.0;
    int64_t m_followingSure = 0;
    std::vector<DenseChance> m_following;
    std::optional<Feeding> m_feed;            // where what follows is solved beside it
    std::atomic<std::size_t> m_lanesLeft{0};  // lanes yet to run their last stage
    std::vector<DenseRow> m_rows;
    int m_rounding = FE_TONEAREST;  // the direction this sweep's sums round toward
    std::size_t m_lead = 0;         // kLaneLead where hands are lent, else 0
    std::size_t m_mostFailing = 0;  // of any row
    std::vector<Job> m_jobs;        // by lane
    SpareHands::Lanes m_lanes;
    std::vector<RowReads> m_laneReads;  // by lane
    // The settled row's reads a hand last worked out, and their block of steps.
    struct HandReads {
        RowReads reads;
        std::size_t stage = SIZE_MAX;
    };
    HandReads m_handReads[SpareHands::kMostHands];  // by hand
    DenseFigure m_figure;
    bool m_firsts = false;
};

}  // namespace

namespace {

double DenseWork(const BudgetLayout& layout, const Shape& shape) {
    if (shape.end == 0) return 0.0;
    double work = kLayingOutWork * layout.LayingOutWork();
    for (const Row& row : layout.Rows()) {
        const std::vector<int64_t> weighed = Weighed(layout, row);
        if (weighed.empty()) continue;
        const auto moves = static_cast<double>(row.moves.size() + 1);
        work += kReadWork * static_cast<double>(std::min(weighed.front(), shape.end)) * moves;
        for (std::size_t x = 0; x < weighed.size(); ++x) {
            work += kDenseWork * static_cast<double>(weighed[x]) * moves;
            if (x % shape.energyBlock == 0) work += kBlockWork * static_cast<double>(weighed[x]);
        }
    }
    return work;
}

}  // namespace

// Each failure's energy rounded a step off spares at most 1/gain of the
// attempts to full energy (the least gain: no solar material from the start's
// base rate), each worth at least the cheapest attempt; a step of gold is
// rounded about once an attempt.
int64_t FigureEnergyStep(int gearSelection, const LevelState& start, const Prices& prices,
                         int64_t width) {
    if (start.artisanEnergy >= kFullScale) return 1;
    const FrontierAttempt plain = FrontierAttempts({SolarOption{}}, gearSelection, start.level,
                                                   start.special, prices, start.baseRate)
                                      .front();
    const int64_t gain = EnergyAfterFailure(0, plain.chance);
    const double worth = kEnergyRounding * static_cast<double>(width) * static_cast<double>(gain) /
                         static_cast<double>(std::max<int64_t>(plain.cost, 1));
    int64_t step = std::clamp<int64_t>(
        static_cast<int64_t>(std::min(worth, static_cast<double>(kFullScale))) + 1, 1,
        std::max<int64_t>(gain, 1));
    while (kFullScale % step != 0) --step;
    return step;
}

bool WorthSolvingDensely(const BudgetLayout& layout, int64_t mostSteps) {
    if (layout.Rows().empty()) return false;
    for (const Row& row : layout.Rows())
        for (const Move& move : row.moves)
            if (move.steps < 1) return false;
    const Shape shape(layout);
    return shape.Held() <= static_cast<double>(mostSteps) &&
           DenseWork(layout, shape) < layout.Work();
}

double DenseFigureHeld(const BudgetLayout& layout) {
    return layout.Rows().empty() ? 0.0 : Shape(layout).Held();
}

double DenseFigureWork(const BudgetLayout& layout) {
    return layout.Rows().empty() ? 0.0 : DenseWork(layout, Shape(layout));
}

// From full energy, the certain attempt's, which weighs no gold.
Outlook DenseFigureBand(const BudgetLayout& layout) {
    Outlook band;
    if (layout.Rows().empty()) {
        band.first = layout.Full().first;
        band.sure = layout.Full().sure;
    } else {
        const BudgetLayout::Cell& start = layout.Rows().front().cells.front();
        band.first = start.first;
        band.sure = start.sure;
        band.policyGold = start.policyGold;
    }
    band.policy = band.sure;
    return band;
}

namespace {

// From full energy: the certain attempt.
DenseFigure FullFigure(const BudgetLayout& layout, const Outlook& following, bool firsts) {
    const BudgetLayout::Cell& full = layout.Full();
    const int64_t steps = layout.Grid().Steps(layout.FullGold());
    DenseFigure figure;
    Outlook& outlook = figure.outlook;
    outlook = DenseFigureBand(layout);
    for (int64_t h = full.first; h < std::min(full.held, full.sure); ++h)
        outlook.chance.push_back(following.ChanceAt(h - steps));
    outlook.gold.assign(outlook.chance.size(), 0.0);
    if (firsts) {
        figure.first.assign(outlook.chance.size(), SolarCounts{});
        figure.sureFirst = SolarCounts{};
    }
    return figure;
}

// The hands a sweep of several is shared among: as many of `hands` as its
// share of their work is worth, for the sweeps beside it keep the others
// busy, each on memory of its own.
std::size_t ShareOfHands(std::size_t hands, double work, double total) {
    const double share = total > 0.0 ? work / total : 1.0;
    const double worth = std::ceil(share * static_cast<double>(hands));
    return static_cast<std::size_t>(std::clamp(worth, 1.0, static_cast<double>(hands)));
}

// The hands a sweep may be shared among: as many as there are cores for.
std::size_t HandsAtMost(const SpareHands* hands) {
    return hands ? static_cast<std::size_t>(
                       std::clamp(SpareHands::Cores(), 1, SpareHands::kMostHands))
                 : 1;
}

int RoundingOf(const BudgetLayout& layout) {
    return layout.Grid().roundUp ? FE_DOWNWARD : FE_UPWARD;
}

using Sweeps = std::vector<std::vector<std::unique_ptr<Sweep>>>;  // by level, by way

// The sweeps' lanes one after the other, each level's a group: each waiting
// for its own, and a level's feeds for the recording lanes of the level before.
SpareHands::Lanes Chained(const Sweeps& levels) {
    SpareHands::Lanes chained;
    chained.mostHands = 0;
    std::vector<std::size_t> upstream;  // the level before's sweeps' first lanes
    for (std::size_t level = 0; level < levels.size(); ++level) {
        std::vector<std::size_t> offsets;
        for (const std::unique_ptr<Sweep>& sweep : levels[level]) {
            const std::size_t offset = chained.after.size();
            offsets.push_back(offset);
            if (!sweep) continue;
            const SpareHands::Lanes& lanes = sweep->Lanes();
            for (const std::vector<SpareHands::After>& after : lanes.after) {
                std::vector<SpareHands::After>& shifted = chained.after.emplace_back(after);
                for (SpareHands::After& each : shifted) each.lane += offset;
            }
            if (level > 0 && !lanes.after.empty())
                for (std::size_t way = 0; way < upstream.size(); ++way)
                    if (const Sweep* up = levels[level - 1][way].get(); up && up->Stages() > 0)
                        chained.after[offset].emplace_back(
                            upstream[way] + up->RecordLane(),
                            sweep->FeedNeeds(up->Block(), up->Stages()));
            // Sweeps differ in their stages and bands: each lane's share of its whole work.
            double weights = 0.0;
            for (const double weight : lanes.weights) weights += weight;
            for (const double weight : lanes.weights)
                chained.weights.push_back(weights > 0.0 ? sweep->Work() * weight / weights : 0.0);
            chained.groups.insert(chained.groups.end(), lanes.after.size(), level);
            chained.mostHands += lanes.mostHands;
        }
        upstream = std::move(offsets);
    }
    return chained;
}

// The chain's sweeps, shared by the hands lent to `hands`; else level after
// level, stage by stage.
void SweepChain(const Sweeps& levels, const std::atomic<bool>* stop, SpareHands* hands) {
    std::vector<Sweep*> sweepOf;  // by lane
    std::size_t stages = 0;
    for (const std::vector<std::unique_ptr<Sweep>>& level : levels)
        for (const std::unique_ptr<Sweep>& sweep : level)
            if (sweep) {
                sweepOf.insert(sweepOf.end(), sweep->Lanes().after.size(), sweep.get());
                stages = std::max(stages, sweep->Stages());
            }
    std::vector<std::size_t> laneInSweep(sweepOf.size());
    for (std::size_t lane = 1; lane < sweepOf.size(); ++lane)
        laneInSweep[lane] = sweepOf[lane] == sweepOf[lane - 1] ? laneInSweep[lane - 1] + 1 : 0;
    const SpareHands::Piece piece = [&](std::size_t lane, std::size_t stage, int hand) {
        if (stop && *stop) return;
        sweepOf[lane]->RunPiece(laneInSweep[lane], stage, hand);
    };
    if (hands) return hands->Run(Chained(levels), stages, piece);
    std::size_t lane = 0;
    for (const std::vector<std::unique_ptr<Sweep>>& level : levels) {
        std::size_t lanes = 0;
        for (const std::unique_ptr<Sweep>& sweep : level)
            if (sweep) lanes += sweep->Lanes().after.size();
        for (std::size_t stage = 0; stage < stages; ++stage)
            for (std::size_t each = lane; each < lane + lanes; ++each) piece(each, stage, 0);
        lane += lanes;
    }
}

// The way every sweep of the levels rounds (any, where none has rows to sweep).
int RoundingOfAll(const std::vector<std::vector<DenseQuestion>>& levels) {
    std::optional<int> direction;
    for (const std::vector<DenseQuestion>& level : levels)
        for (const DenseQuestion& question : level) {
            if (question.layout.Rows().empty()) continue;
            if (direction && *direction != RoundingOf(question.layout))
                throw std::invalid_argument("dense figures swept together round the same way");
            direction = RoundingOf(question.layout);
        }
    return direction.value_or(FE_TONEAREST);
}

// What a later level reads of the level before's sweeps and figures.
Upstream UpstreamOf(const std::vector<DenseQuestion>& questions,
                    const std::vector<std::unique_ptr<Sweep>>& sweeps,
                    const std::vector<std::optional<DenseFigure>>& full) {
    Upstream upstream;
    upstream.width = questions.front().layout.Grid().width;
    upstream.top = questions.front().layout.Top();
    for (std::size_t way = 0; way < sweeps.size(); ++way)
        upstream.ways.push_back(sweeps[way] ? &sweeps[way]->Recorded() : &full[way]->outlook);
    return upstream;
}

}  // namespace

DenseFigure SolveDenseFigure(const BudgetLayout& layout, const Outlook& following, bool firsts,
                             const std::atomic<bool>* stop, SpareHands* hands) {
    return SolveDenseFigures({{layout, following, firsts}}, stop, hands).front();
}

std::vector<DenseFigure> SolveDenseFigures(const std::vector<DenseQuestion>& questions,
                                           const std::atomic<bool>* stop, SpareHands* hands) {
    return SolveDenseChain({questions}, stop, hands).front();
}

std::vector<std::vector<DenseFigure>> SolveDenseChain(
    const std::vector<std::vector<DenseQuestion>>& levels, const std::atomic<bool>* stop,
    SpareHands* hands) {
    std::vector<std::vector<std::optional<DenseFigure>>> full(levels.size());
    Sweeps sweeps(levels.size());
    std::vector<std::vector<DenseFigure>> figures(levels.size());
    std::vector<std::vector<double>> works(levels.size());
    double total = 0.0;
    for (std::size_t level = 0; level < levels.size(); ++level)
        for (const DenseQuestion& question : levels[level])
            total += works[level].emplace_back(DenseFigureWork(question.layout));
    const int direction = RoundingOfAll(levels);
    const RoundingToward rounding(direction);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const std::optional<Upstream> upstream =
            level > 0
                ? std::optional(UpstreamOf(levels[level - 1], sweeps[level - 1], full[level - 1]))
                : std::nullopt;
        for (std::size_t way = 0; way < levels[level].size(); ++way) {
            const DenseQuestion& question = levels[level][way];
            const double work = works[level][way];
            full[level].emplace_back();
            if (question.layout.Rows().empty()) {
                if (upstream)
                    throw std::invalid_argument(
                        "a figure from full energy reads what follows whole");
                full[level].back() =
                    FullFigure(question.layout, question.following, question.firsts);
                sweeps[level].emplace_back();
                continue;
            }
            sweeps[level].push_back(
                std::make_unique<Sweep>(question.layout, question.following, direction,
                                        ShareOfHands(HandsAtMost(hands), work, total),
                                        upstream ? &*upstream : nullptr, work));
            sweeps[level].back()->Begin(question.firsts);
        }
    }
    SweepChain(sweeps, stop, hands);
    for (std::size_t level = 0; level < levels.size(); ++level)
        for (std::size_t way = 0; way < levels[level].size(); ++way)
            figures[level].push_back(sweeps[level][way] ? sweeps[level][way]->Finish()
                                                        : std::move(*full[level][way]));
    return figures;
}

std::optional<SolarCounts> DenseFigure::FirstAt(int64_t h) const {
    if (h >= outlook.sure) return sureFirst;
    if (h < outlook.first) return std::nullopt;
    return first.at(static_cast<std::size_t>(h - outlook.first));
}

}  // namespace reinforce::analysis
