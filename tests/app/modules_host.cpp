// Prints the QML module plugins that this process has loaded, one file a line, after either
//   modules_host ahead    the modules that start-up imports ahead of the compile, or
//   modules_host start    the whole start of Lumetra (on a catalogue in a temporary folder).

#include "startup.h"

#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QSet<QString> loadedModulePlugins()
{
    QSet<QString> plugins;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return plugins;
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')).trimmed());
        if (path.contains(QLatin1String("/qml/")) && path.endsWith(QLatin1String(".so")))
            plugins.insert(path);
    }
    return plugins;
}

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication app(argc, argv);
    Startup::prepareApplication();
    const QString mode = app.arguments().value(1);

    QTemporaryDir folder;
    qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "moduleshost2024");
    Startup lumetra(folder.filePath(QStringLiteral("Datas")));
    if (mode == QLatin1String("ahead"))
        Startup::importModulesAhead(lumetra.engine());
    else if (mode != QLatin1String("start") || !lumetra.start())
        return 1;

    QTextStream out(stdout);
    for (const QString &plugin : loadedModulePlugins())
        out << plugin << '\n';
    return 0;
}
