#ifndef BENCHMARK_H
#define BENCHMARK_H

#include <QFile>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <memory>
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

// The busy processes of a benchmark's --load: one per core, ended with the benchmark, so
// that its ratios are measured beside a CPU load of its own.
class CpuLoad
{
public:
    explicit CpuLoad(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("while :; do :; done") });
            if (process->waitForStarted())
                m_processes.push_back(std::move(process));
        }
    }
    ~CpuLoad()
    {
        for (auto &process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
    }
    int count() const { return int(m_processes.size()); }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// The resident memory of this process, in MiB.
inline double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

#endif // BENCHMARK_H
