// Opens the catalogue as the application does and prints its row count:
// catalogue_probe [FOLDER] (without FOLDER, the folder "Datas" beside the executable).

#include "sdatabase.h"

#include <QCoreApplication>
#include <QTextStream>

#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const auto catalogue = arguments.size() > 1 ? std::make_unique<SDatabase>(arguments.at(1))
                                                : std::make_unique<SDatabase>();
    QTextStream(stdout) << "count=" << catalogue->getMonitorCount() << '\n';
    return 0;
}
