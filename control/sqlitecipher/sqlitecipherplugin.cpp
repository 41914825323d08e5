/*
 * Creates a new SqliteCipherDriver when Qt asks for the key "SQLITECIPHER", and no driver for any
 * other key.
 */
#include "sqlitecipherplugin.h"

#include "sqlitecipherdriver.h"

SqliteCipherDriverPlugin::SqliteCipherDriverPlugin(QObject *parent)
    : QSqlDriverPlugin(parent)
{
}

QSqlDriver *SqliteCipherDriverPlugin::create(const QString &key)
{
    if (key == QLatin1String("SQLITECIPHER"))
        return new SqliteCipherDriver;
    return nullptr;
}
