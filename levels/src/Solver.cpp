// The exact face solver. The stop positions reachable from the start and the slides between
// them form a directed graph whose edges carry the cells they paint. Inside a strongly
// connected component every slide can be made and the slider can come back, so a play paints
// the start, every edge inside each component it visits, and the one edge it takes from each
// component to the next: IsSolvable searches the paths of the component DAG. LeastSwipes runs
// A* over (stop position, painted set) with a lower bound from cells no single slide can
// paint together, and drops states whose reachable slides can no longer paint the rest.

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "levels/Solver.h"

namespace levels {
namespace {

template <int N>
struct Bits {
    std::uint64_t w[N]{};

    void Set(int i) { w[i >> 6] |= 1ull << (i & 63); }
    bool Test(int i) const { return (w[i >> 6] >> (i & 63)) & 1u; }
    Bits& operator|=(const Bits& o) {
        for (int k = 0; k < N; ++k) w[k] |= o.w[k];
        return *this;
    }
    friend Bits operator|(Bits a, const Bits& b) { return a |= b; }
    // Every bit of `need` is set here.
    bool Covers(const Bits& need) const {
        for (int k = 0; k < N; ++k)
            if (need.w[k] & ~w[k]) return false;
        return true;
    }
    friend bool operator==(const Bits& a, const Bits& b) {
        for (int k = 0; k < N; ++k)
            if (a.w[k] != b.w[k]) return false;
        return true;
    }
    std::uint64_t Hash(std::uint64_t seed) const {
        std::uint64_t h = seed * 0x9E3779B97F4A7C15ull;
        for (int k = 0; k < N; ++k) {
            h ^= w[k] + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        return h;
    }
};

template <int N>
struct Edge {
    int from = 0;
    int to = 0;
    Swipe swipe = Swipe::up;
    Bits<N> cells;  // every cell entered by the slide
};

template <int N>
struct Graph {
    Bits<N> all;                // the free cells: what must be painted
    Bits<N> start;              // the start cell, painted when the slider is placed
    std::vector<int> nodeCell;  // node 0 is the start
    std::vector<Edge<N>> edges;
    std::vector<std::vector<int>> out;  // edge indices leaving each node
    std::vector<int> component;         // per node; components are numbered sinks first
    int componentCount = 0;
    std::vector<Bits<N>> internal;        // cells of the edges inside each component
    std::vector<Bits<N>> reach;           // cells any play from the component can still paint
    std::vector<std::vector<int>> cross;  // edges leaving each component (dominated ones dropped)
};

template <int N>
Graph<N> BuildGraph(const FaceBoard& board) {
    Graph<N> g;
    const Cell start = *board.Start();
    for (int i = 0; i < board.CellCount(); ++i)
        if (!board.Blocked(board.CellAt(i))) g.all.Set(i);
    g.start.Set(board.Index(start));

    std::vector<int> nodeOf(static_cast<std::size_t>(board.CellCount()), -1);
    nodeOf[static_cast<std::size_t>(board.Index(start))] = 0;
    g.nodeCell.push_back(board.Index(start));
    std::vector<Cell> entered;
    for (std::size_t n = 0; n < g.nodeCell.size(); ++n) {
        const Cell from = board.CellAt(g.nodeCell[n]);
        for (Swipe s : kSwipes) {
            entered.clear();
            const Cell to = board.Slide(from, s, &entered);
            if (entered.empty()) continue;
            int& target = nodeOf[static_cast<std::size_t>(board.Index(to))];
            if (target < 0) {
                target = static_cast<int>(g.nodeCell.size());
                g.nodeCell.push_back(board.Index(to));
            }
            Edge<N> e;
            e.from = static_cast<int>(n);
            e.to = target;
            e.swipe = s;
            for (Cell c : entered) e.cells.Set(board.Index(c));
            g.edges.push_back(e);
        }
    }
    const int nodes = static_cast<int>(g.nodeCell.size());
    g.out.assign(static_cast<std::size_t>(nodes), {});
    for (std::size_t i = 0; i < g.edges.size(); ++i)
        g.out[static_cast<std::size_t>(g.edges[i].from)].push_back(static_cast<int>(i));

    // Tarjan's algorithm, iterative; a component is numbered once every component it reaches is.
    std::vector<int> order(static_cast<std::size_t>(nodes), -1), low(static_cast<std::size_t>(nodes));
    std::vector<char> onStack(static_cast<std::size_t>(nodes), 0);
    std::vector<int> stack;
    std::vector<std::pair<int, std::size_t>> calls;
    g.component.assign(static_cast<std::size_t>(nodes), -1);
    int counter = 0;
    for (int root = 0; root < nodes; ++root) {
        if (order[static_cast<std::size_t>(root)] >= 0) continue;
        calls.push_back({root, 0});
        while (!calls.empty()) {
            auto& [v, pos] = calls.back();
            const auto uv = static_cast<std::size_t>(v);
            if (pos == 0 && order[uv] < 0) {
                order[uv] = low[uv] = counter++;
                stack.push_back(v);
                onStack[uv] = 1;
            }
            if (pos < g.out[uv].size()) {
                const int w = g.edges[static_cast<std::size_t>(g.out[uv][pos++])].to;
                const auto uw = static_cast<std::size_t>(w);
                if (order[uw] < 0)
                    calls.push_back({w, 0});
                else if (onStack[uw])
                    low[uv] = std::min(low[uv], order[uw]);
                continue;
            }
            if (low[uv] == order[uv]) {
                for (;;) {
                    const int w = stack.back();
                    stack.pop_back();
                    onStack[static_cast<std::size_t>(w)] = 0;
                    g.component[static_cast<std::size_t>(w)] = g.componentCount;
                    if (w == v) break;
                }
                ++g.componentCount;
            }
            const int finished = v;
            calls.pop_back();
            if (!calls.empty()) {
                const auto up = static_cast<std::size_t>(calls.back().first);
                low[up] = std::min(low[up], low[static_cast<std::size_t>(finished)]);
            }
        }
    }

    const auto comps = static_cast<std::size_t>(g.componentCount);
    g.internal.assign(comps, {});
    g.reach.assign(comps, {});
    g.cross.assign(comps, {});
    for (std::size_t i = 0; i < g.edges.size(); ++i) {
        const Edge<N>& e = g.edges[i];
        const int cf = g.component[static_cast<std::size_t>(e.from)];
        const int ct = g.component[static_cast<std::size_t>(e.to)];
        if (cf == ct)
            g.internal[static_cast<std::size_t>(cf)] |= e.cells;
        else
            g.cross[static_cast<std::size_t>(cf)].push_back(static_cast<int>(i));
    }
    // Of the edges into the same component, one whose cells another covers is never better.
    for (auto& list : g.cross) {
        std::vector<int> kept;
        for (std::size_t a = 0; a < list.size(); ++a) {
            const Edge<N>& ea = g.edges[static_cast<std::size_t>(list[a])];
            bool dominated = false;
            for (std::size_t b = 0; b < list.size() && !dominated; ++b) {
                if (a == b) continue;
                const Edge<N>& eb = g.edges[static_cast<std::size_t>(list[b])];
                if (g.component[static_cast<std::size_t>(ea.to)] != g.component[static_cast<std::size_t>(eb.to)])
                    continue;
                if (eb.cells.Covers(ea.cells) && (!ea.cells.Covers(eb.cells) || b < a)) dominated = true;
            }
            if (!dominated) kept.push_back(list[a]);
        }
        list = kept;
    }
    for (std::size_t c = 0; c < comps; ++c) {
        g.reach[c] = g.internal[c];
        for (int ei : g.cross[c]) {
            const Edge<N>& e = g.edges[static_cast<std::size_t>(ei)];
            g.reach[c] |= e.cells | g.reach[static_cast<std::size_t>(g.component[static_cast<std::size_t>(e.to)])];
        }
    }
    return g;
}

template <int N>
struct StateKeyHash {
    std::size_t operator()(const std::pair<int, Bits<N>>& k) const {
        return static_cast<std::size_t>(k.second.Hash(static_cast<std::uint64_t>(k.first) + 1));
    }
};

template <int N>
class PathSearch {
public:
    explicit PathSearch(const Graph<N>& g) : m_g(g) {}

    // Depth first over the component DAG with an explicit stack (a path can be as long as
    // the face has stops). Covered sets already seen to fail at a component are not retried.
    bool Run() {
        struct Frame {
            int comp;
            Bits<N> covered;
            std::size_t next;  // the next edge of cross[comp] to follow
        };
        std::vector<Frame> stack;
        auto enter = [&](int comp, Bits<N> covered) -> int {  // 1 done, 0 dead end, -1 pushed
            const auto c = static_cast<std::size_t>(comp);
            covered |= m_g.internal[c];
            if (covered.Covers(m_g.all)) return 1;
            if (!(covered | m_g.reach[c]).Covers(m_g.all)) return 0;
            if (!m_failed.insert({comp, covered}).second) return 0;
            stack.push_back({comp, covered, 0});
            return -1;
        };
        if (enter(m_g.component[0], m_g.start) == 1) return true;
        while (!stack.empty()) {
            Frame& top = stack.back();
            const auto& cross = m_g.cross[static_cast<std::size_t>(top.comp)];
            if (top.next == cross.size()) {
                stack.pop_back();
                continue;
            }
            const Edge<N>& e = m_g.edges[static_cast<std::size_t>(cross[top.next++])];
            const Bits<N> covered = top.covered | e.cells;
            if (enter(m_g.component[static_cast<std::size_t>(e.to)], covered) == 1) return true;
        }
        return false;
    }

private:
    const Graph<N>& m_g;
    std::unordered_set<std::pair<int, Bits<N>>, StateKeyHash<N>> m_failed;
};

// Lower bound on the slides still needed: cells whose sets of covering slides are pairwise
// disjoint each need a slide of their own. Cells with few covering slides are tried first.
template <int N>
class CoverBound {
public:
    explicit CoverBound(const Graph<N>& g, int cellCount) {
        m_words = (g.edges.size() + 63) / 64;
        m_masks.assign(static_cast<std::size_t>(cellCount) * m_words, 0);
        std::vector<int> covering(static_cast<std::size_t>(cellCount), 0);
        for (std::size_t i = 0; i < g.edges.size(); ++i)
            for (int c = 0; c < cellCount; ++c)
                if (g.edges[i].cells.Test(c)) {
                    m_masks[static_cast<std::size_t>(c) * m_words + i / 64] |= 1ull << (i % 64);
                    ++covering[static_cast<std::size_t>(c)];
                }
        for (int c = 0; c < cellCount; ++c)
            if (g.all.Test(c) && covering[static_cast<std::size_t>(c)] > 0) m_order.push_back(c);
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            return covering[static_cast<std::size_t>(a)] < covering[static_cast<std::size_t>(b)];
        });
        m_used.resize(m_words);
    }

    int operator()(const Bits<N>& covered) {
        std::fill(m_used.begin(), m_used.end(), 0);
        int count = 0;
        for (int c : m_order) {
            if (covered.Test(c)) continue;
            const std::uint64_t* mask = &m_masks[static_cast<std::size_t>(c) * m_words];
            bool clash = false;
            for (std::size_t k = 0; k < m_words && !clash; ++k) clash = (mask[k] & m_used[k]) != 0;
            if (clash) continue;
            ++count;
            for (std::size_t k = 0; k < m_words; ++k) m_used[k] |= mask[k];
        }
        return count;
    }

private:
    std::size_t m_words = 0;
    std::vector<std::uint64_t> m_masks;
    std::vector<int> m_order;
    std::vector<std::uint64_t> m_used;
};

template <int N>
SwipeSearch AStar(const Graph<N>& g, const Bits<N>& painted, int cellCount, std::uint64_t maxExpansions,
                  int maxSwipes) {
    SwipeSearch result;
    if (painted.Covers(g.all)) {
        result.status = SwipeSearch::Status::solved;
        return result;
    }
    if (!(painted | g.reach[static_cast<std::size_t>(g.component[0])]).Covers(g.all)) return result;

    struct State {
        Bits<N> covered;
        std::uint32_t parent;
        std::uint32_t node;
        std::uint32_t g;
        Swipe swipe;
    };
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::vector<State> states;
    std::vector<std::uint32_t> table(1024, kNone);
    auto hashOf = [](std::uint32_t node, const Bits<N>& cov) { return cov.Hash(node + 1ull); };
    // Index of the state (node, covered), inserting it with the given values when absent.
    auto findOrAdd = [&](std::uint32_t node, const Bits<N>& cov, bool& added) -> std::uint32_t {
        if (states.size() * 2 >= table.size()) {
            std::vector<std::uint32_t> bigger(table.size() * 2, kNone);
            const std::size_t mask = bigger.size() - 1;
            for (std::uint32_t i = 0; i < states.size(); ++i) {
                std::size_t p = hashOf(states[i].node, states[i].covered) & mask;
                while (bigger[p] != kNone) p = (p + 1) & mask;
                bigger[p] = i;
            }
            table.swap(bigger);
        }
        const std::size_t mask = table.size() - 1;
        std::size_t p = hashOf(node, cov) & mask;
        while (table[p] != kNone) {
            const State& s = states[table[p]];
            if (s.node == node && s.covered == cov) {
                added = false;
                return table[p];
            }
            p = (p + 1) & mask;
        }
        added = true;
        table[p] = static_cast<std::uint32_t>(states.size());
        states.push_back({cov, kNone, node, 0, Swipe::up});
        return table[p];
    };

    CoverBound<N> bound(g, cellCount);
    // Buckets by f = g + h; each is a stack, so deeper states of equal f come first. A state
    // enters with its parent's f and its own bound is computed only when it comes up (most
    // states are never taken before the search ends).
    struct Entry {
        std::uint32_t index;
        std::uint32_t depth;
        bool bounded;
    };
    std::vector<std::vector<Entry>> buckets;
    auto push = [&](std::uint32_t index, std::uint32_t depth, int f, bool bounded) {
        if (buckets.size() <= static_cast<std::size_t>(f)) buckets.resize(static_cast<std::size_t>(f) + 1);
        buckets[static_cast<std::size_t>(f)].push_back({index, depth, bounded});
    };
    bool added = false;
    const std::uint32_t first = findOrAdd(0, painted, added);
    push(first, 0, 0, false);

    std::uint32_t goal = kNone;
    for (std::size_t f = 0; f < buckets.size() && goal == kNone; ++f) {
        if (maxSwipes > 0 && f > static_cast<std::size_t>(maxSwipes) && !buckets[f].empty()) {
            result.status = SwipeSearch::Status::longerThanLimit;
            return result;
        }
        while (!buckets[f].empty() && goal == kNone) {
            const Entry entry = buckets[f].back();
            const std::uint32_t index = entry.index, depth = entry.depth;
            buckets[f].pop_back();
            if (states[index].g != depth) continue;  // reached again more cheaply since
            if (!entry.bounded) {
                // Never ranked before its parent: keeps every push at or after this bucket.
                const auto h = static_cast<std::size_t>(bound(states[index].covered));
                const std::size_t ranked = std::max<std::size_t>(f, depth + h);
                if (ranked > f) {
                    push(index, depth, static_cast<int>(ranked), true);
                    continue;
                }
            }
            if (maxExpansions != 0 && result.expanded >= maxExpansions) {
                result.status = SwipeSearch::Status::budgetExceeded;
                return result;
            }
            ++result.expanded;
            const State here = states[index];
            for (int ei : g.out[here.node]) {
                const Edge<N>& e = g.edges[static_cast<std::size_t>(ei)];
                const Bits<N> cov = here.covered | e.cells;
                const std::uint32_t nd = here.g + 1;
                if (cov.Covers(g.all)) {
                    // `here` is expanded only once g + bound <= f, and its bound is at least 1
                    // (a tile is left), so g + 1 <= f: no finish is cheaper than this one.
                    states.push_back({cov, index, static_cast<std::uint32_t>(e.to), nd, e.swipe});
                    goal = static_cast<std::uint32_t>(states.size() - 1);
                    break;
                }
                const auto comp = static_cast<std::size_t>(g.component[static_cast<std::size_t>(e.to)]);
                if (!(cov | g.reach[comp]).Covers(g.all)) continue;
                const std::uint32_t next = findOrAdd(static_cast<std::uint32_t>(e.to), cov, added);
                if (!added && states[next].g <= nd) continue;
                states[next].g = nd;
                states[next].parent = index;
                states[next].swipe = e.swipe;
                push(next, nd, static_cast<int>(f), false);
            }
        }
    }
    if (goal == kNone) return result;
    result.status = SwipeSearch::Status::solved;
    for (std::uint32_t i = goal; states[i].parent != kNone; i = states[i].parent)
        result.swipes.push_back(states[i].swipe);
    std::reverse(result.swipes.begin(), result.swipes.end());
    return result;
}

void RequireSolvable(const FaceBoard& board) {
    if (!board.Start()) throw std::invalid_argument("the face has no slider start");
    if (!board.Free(*board.Start())) throw std::invalid_argument("the slider start is not a free tile of the face");
    if (board.CellCount() > kMaxSolverCells)
        throw std::length_error("a face of " + std::to_string(board.CellCount()) +
                                " tiles is larger than the solver's limit of " + std::to_string(kMaxSolverCells));
}

// Calls fn.template operator()<N>() with the smallest word count that holds the board.
template <typename Fn>
auto WithWords(const FaceBoard& board, Fn&& fn) {
    const int words = (board.CellCount() + 63) / 64;
    if (words <= 1) return fn.template operator()<1>();
    if (words <= 2) return fn.template operator()<2>();
    if (words <= 4) return fn.template operator()<4>();
    if (words <= 8) return fn.template operator()<8>();
    if (words <= 16) return fn.template operator()<16>();
    if (words <= 32) return fn.template operator()<32>();
    return fn.template operator()<64>();
}

}  // namespace

bool IsSolvable(const FaceBoard& board) {
    RequireSolvable(board);
    return WithWords(board, [&]<int N>() {
        const Graph<N> g = BuildGraph<N>(board);
        return PathSearch<N>(g).Run();
    });
}

SwipeSearch LeastSwipes(const FaceBoard& board, std::uint64_t maxExpansions, int maxSwipes) {
    RequireSolvable(board);
    return WithWords(board, [&]<int N>() {
        const Graph<N> g = BuildGraph<N>(board);
        return AStar<N>(g, g.start, board.CellCount(), maxExpansions, maxSwipes);
    });
}

SwipeSearch LeastSwipesFrom(const FaceBoard& board, Cell at, const std::vector<Cell>& painted,
                            std::uint64_t maxExpansions) {
    FaceBoard from = board;
    from.SetStart(at);
    RequireSolvable(from);
    return WithWords(from, [&]<int N>() {
        const Graph<N> g = BuildGraph<N>(from);
        Bits<N> done = g.start;
        for (Cell c : painted)
            if (from.Free(c)) done.Set(from.Index(c));
        return AStar<N>(g, done, from.CellCount(), maxExpansions, 0);
    });
}

int PaintedBy(const FaceBoard& board, const std::vector<Swipe>& swipes) {
    if (!board.Start()) throw std::invalid_argument("the face has no slider start");
    std::vector<char> painted(static_cast<std::size_t>(board.CellCount()), 0);
    Cell at = *board.Start();
    painted[static_cast<std::size_t>(board.Index(at))] = 1;
    std::vector<Cell> entered;
    for (Swipe s : swipes) {
        entered.clear();
        at = board.Slide(at, s, &entered);
        for (Cell c : entered) painted[static_cast<std::size_t>(board.Index(c))] = 1;
    }
    return static_cast<int>(std::count(painted.begin(), painted.end(), 1));
}

}  // namespace levels
