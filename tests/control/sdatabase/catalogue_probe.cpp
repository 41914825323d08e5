// Opens the catalogue as the application does and prints its row count:
// catalogue_probe [FOLDER [seed N | first-start]] (without FOLDER, the folder "Datas"
// beside the executable). With "seed N", N rows shaped like the built-in list are seeded
// first; "first-start" seeds 588 of them only into an empty catalogue, as the catalogue
// panel does at its start. When the catalogue cannot be opened, prints what start-up
// would show the user; when it stays closed, why.

#include "sdatabase.h"

#include <QCoreApplication>
#include <QTextStream>

#include <memory>

static void printNotice(const QString &file, const QString &reason)
{
    QTextStream(stdout) << "notice file=" << file << " reason=" << reason << '\n';
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const auto catalogue = arguments.size() > 1 ? std::make_unique<SDatabase>(SDatabase::OpenLater, arguments.at(1))
                                                : std::make_unique<SDatabase>(SDatabase::OpenLater);
    catalogue->setOpenFailureNotice(printNotice);
    catalogue->open();
    const bool firstStart = arguments.size() > 2 && arguments.at(2) == QLatin1String("first-start");
    if (!catalogue->closedReason().isEmpty())
        QTextStream(stdout) << "closed=" << catalogue->closedReason() << '\n';
    if ((arguments.size() > 3 && arguments.at(2) == QLatin1String("seed"))
        || (firstStart && catalogue->getMonitorCount() == 0)) {
        QVariantList seed;
        const int rows = firstStart ? 588 : arguments.at(3).toInt();
        for (int i = 0; i < rows; ++i)
            seed << QVariant(QVariantList { QStringLiteral("Maker %1").arg(i % 57), QStringLiteral("Model %1").arg(i),
                                            1209.6, 680.4, 0.9, 0.9, 0.9, 0.9, 1920, 1080, 60 });
        catalogue->saveAllMonitor(seed);
    }
    QTextStream(stdout) << "count=" << catalogue->getMonitorCount() << '\n';
    return 0;
}
