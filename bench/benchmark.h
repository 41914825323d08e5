#ifndef BENCHMARK_H
#define BENCHMARK_H

#include <QString>

#include <algorithm>
#include <vector>

// The middle of the measured rounds: one slow round on a shared machine does not move it.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// value right-aligned in a column of width characters.
inline QString padded(double value, int width, int decimals = 1)
{
    return QStringLiteral("%1").arg(value, width, 'f', decimals);
}

#endif // BENCHMARK_H
