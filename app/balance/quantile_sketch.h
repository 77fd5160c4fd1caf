// Percentiles of a stream of values in bounded memory, for figures over any number of players.
// The first kExactValues values are kept as they came, and a percentile of them is exact (the
// nearest-rank kind). Past that the values are counted in bins on a log scale, each bin holding
// the values within kRelativeError of its middle (as narrow, relatively, at 0.01 as at a million),
// so a percentile read from the bins is off by at most that share of its value, the lowest and
// highest value are always exact, and the memory is a few thousand counts at most however many
// values come. Either way the result depends on the values alone, never on their order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw {

class QuantileSketch {
public:
    static constexpr std::size_t kExactValues = 1024;
    static constexpr double kRelativeError = 0.005;

    void Add(double value);

    std::uint64_t count() const { return count_; }
    bool exact() const { return !binned_; }
    double min() const { return min_; }  // 0 when empty
    double max() const { return max_; }
    // The value at percentile p (0 to 100), nearest rank; 0 when empty.
    double Percentile(double p) const;

    // What the sketch holds on to, in bytes: flat once it counts in bins.
    std::size_t RetainedBytes() const;

private:
    // Counts of one sign, bin i holding magnitudes in (g^(i-1), g^i], from bin `from` on.
    struct Bins {
        int from = 0;
        std::vector<std::uint64_t> counts;
        void Add(int bin);
    };
    void Bin(double value);

    std::vector<double> exact_;
    bool binned_ = false;
    Bins positive_, negative_;
    std::uint64_t zeros_ = 0;  // magnitudes too small to tell from 0
    std::uint64_t count_ = 0;
    double min_ = 0.0, max_ = 0.0;
};

}  // namespace pw
