// Timing helpers for the benchmark programs: each run is a sample in milliseconds, and a
// series is reported as minimum, median and maximum.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace orvek::test {

// Minor page faults so far: each a page of memory touched for the first time. On a virtual
// machine each costs microseconds, and whether a run reuses the memory an earlier one gave back
// moves its time more than the work does.
inline long pagineNuove()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt;
}

struct Tempi {
    double minimo = 0;
    double mediana = 0;
    double massimo = 0;
};

inline Tempi tempi(std::vector<double> prove)
{
    if (prove.empty())
        return {};
    std::sort(prove.begin(), prove.end());
    return {prove.front(), prove[prove.size() / 2], prove.back()};
}

inline QString inMs(const Tempi& t, int decimali = 2)
{
    return QStringLiteral("minimo %1 ms, mediana %2 ms, massimo %3 ms")
        .arg(t.minimo, 0, 'f', decimali)
        .arg(t.mediana, 0, 'f', decimali)
        .arg(t.massimo, 0, 'f', decimali);
}

inline double msDa(const QElapsedTimer& cronometro)
{
    return static_cast<double>(cronometro.nsecsElapsed()) / 1e6;
}

} // namespace orvek::test
