#include "applicationidentity.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QTextStream>

// One run of the interface's settings store under Lumetra's names, in the connection
// page's category: "write KEY VALUE" stores a value, "read KEY" prints the stored one.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    setApplicationIdentity();

    const QStringList args = app.arguments();
    const bool write = args.size() == 4 && args.at(1) == QLatin1String("write");
    const bool read = args.size() == 3 && args.at(1) == QLatin1String("read");
    if (!write && !read)
        return 2;

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import Qt.labs.settings 1.0\nSettings { category: \"VazadIdev1\" }", QUrl());
    QScopedPointer<QObject> settings(component.create());
    if (!settings)
        return 3;

    if (write) {
        QMetaObject::invokeMethod(settings.data(), "setValue",
                                  Q_ARG(QString, args.at(2)), Q_ARG(QVariant, args.at(3)));
        return 0; // the store writes when it goes
    }
    QVariant value;
    QMetaObject::invokeMethod(settings.data(), "value", Q_RETURN_ARG(QVariant, value),
                              Q_ARG(QString, args.at(2)), Q_ARG(QVariant, QVariant()));
    QTextStream(stdout) << value.toString();
    return 0;
}
