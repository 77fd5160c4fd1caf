#include "app/balance/quantile_sketch.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// A bin's middle is within 0.45 % of every value in it, and writing it with four significant
// digits moves it by at most 0.05 % more: within kRelativeError in all.
constexpr double kBinError = 0.0045;
const double kGrowth = (1.0 + kBinError) / (1.0 - kBinError);
const double kLogGrowth = std::log(kGrowth);
// Magnitudes below this count as 0, above the top one in the top bin (the highest value itself
// is kept exactly): a bounded number of bins whatever the values.
constexpr double kSmallest = 1e-6, kLargest = 1e15;

int BinOf(double magnitude) {
    const double m = std::min(magnitude, kLargest);
    return static_cast<int>(std::ceil(std::log(m) / kLogGrowth));
}

double Middle(int bin) {
    const double middle = 2.0 * std::pow(kGrowth, bin) / (kGrowth + 1.0);
    const double scale = std::pow(10.0, 3 - static_cast<int>(std::floor(std::log10(middle))));
    return std::round(middle * scale) / scale;
}

std::size_t NearestRank(double p, std::uint64_t n) {
    const auto rank = static_cast<std::uint64_t>(std::ceil(p / 100.0 * static_cast<double>(n)));
    return static_cast<std::size_t>(std::min(n - 1, rank == 0 ? 0 : rank - 1));
}

}  // namespace

void QuantileSketch::Bins::Add(int bin) {
    if (counts.empty()) from = bin;
    // Room for the new range and an eighth more, so that a sketch holds at most that much more
    // than its bins need whatever order the values come in.
    const int low = std::min(from, bin);
    const std::size_t needed = std::max(counts.size() + static_cast<std::size_t>(from - low), static_cast<std::size_t>(bin - low) + 1);
    if (needed > counts.capacity()) counts.reserve(needed + needed / 8);
    if (bin < from) {
        counts.insert(counts.begin(), static_cast<std::size_t>(from - bin), 0);
        from = bin;
    }
    const auto at = static_cast<std::size_t>(bin - from);
    if (at >= counts.size()) counts.resize(at + 1, 0);
    ++counts[at];
}

void QuantileSketch::Bin(double value) {
    const double magnitude = std::abs(value);
    if (!(magnitude >= kSmallest)) {
        ++zeros_;
        return;
    }
    (value > 0 ? positive_ : negative_).Add(BinOf(magnitude));
}

void QuantileSketch::Add(double value) {
    if (std::isnan(value)) return;  // no rank to give it
    min_ = count_ == 0 ? value : std::min(min_, value);
    max_ = count_ == 0 ? value : std::max(max_, value);
    ++count_;
    if (binned_) {
        Bin(value);
        return;
    }
    exact_.push_back(value);
    if (exact_.size() <= kExactValues) return;
    binned_ = true;
    for (const double v : exact_) Bin(v);
    exact_.clear();
    exact_.shrink_to_fit();
}

double QuantileSketch::Percentile(double p) const {
    if (count_ == 0) return 0.0;
    const std::size_t k = NearestRank(p, count_);
    if (!binned_) {
        std::vector<double> sorted = exact_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
        return sorted[k];
    }
    if (k == 0) return min_;
    if (k + 1 == count_) return max_;
    // Walk the values in order: negatives from the largest magnitude down, zeros, positives up.
    std::uint64_t seen = 0;
    for (std::size_t i = negative_.counts.size(); i-- > 0;) {
        seen += negative_.counts[i];
        if (seen > k) return std::clamp(-Middle(negative_.from + static_cast<int>(i)), min_, max_);
    }
    seen += zeros_;
    if (seen > k) return std::clamp(0.0, min_, max_);
    for (std::size_t i = 0; i < positive_.counts.size(); ++i) {
        seen += positive_.counts[i];
        if (seen > k) return std::clamp(Middle(positive_.from + static_cast<int>(i)), min_, max_);
    }
    return max_;
}

std::size_t QuantileSketch::RetainedBytes() const {
    return sizeof(*this) + exact_.capacity() * sizeof(double) +
           (positive_.counts.capacity() + negative_.counts.capacity()) * sizeof(std::uint64_t);
}

}  // namespace pw
