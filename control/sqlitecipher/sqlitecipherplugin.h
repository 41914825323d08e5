#ifndef SQLITECIPHERPLUGIN_H
#define SQLITECIPHERPLUGIN_H

#include <QSqlDriverPlugin>

// Makes the driver known to Qt under the key "SQLITECIPHER". Built as a static plugin;
// the catalogue imports it itself.
class SqliteCipherDriverPlugin : public QSqlDriverPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QSqlDriverFactoryInterface_iid FILE "sqlitecipher.json")

public:
    explicit SqliteCipherDriverPlugin(QObject *parent = nullptr);
    QSqlDriver *create(const QString &key) override;
};

#endif // SQLITECIPHERPLUGIN_H
