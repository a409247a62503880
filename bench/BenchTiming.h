#pragma once
// Timing helpers of the benchmarks.

#include <algorithm>
#include <chrono>
#include <vector>

template <typename F>
double MillisecondsOf(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
