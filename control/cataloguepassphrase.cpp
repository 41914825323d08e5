/*
 * Reads the catalogue pass phrase, letting a non-empty environment variable override the key in
 * the application folder's INI settings file.
 */
#include "cataloguepassphrase.h"

#include <QSettings>

namespace CataloguePassPhrase {

QString environmentVariable()
{
    return QStringLiteral("LUMETRA_CATALOGUE_PASSPHRASE");
}

QString settingsFile(const QString &applicationDir)
{
    return applicationDir + QStringLiteral("/Lumetra.ini");
}

QString load(const QString &applicationDir)
{
    const QString fromEnvironment = qEnvironmentVariable(qPrintable(environmentVariable()));
    // An empty variable counts as unset, so it cannot blank out a phrase stored in the file.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    QSettings settings(settingsFile(applicationDir), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(QStringLiteral("Catalogue/passPhrase")).toString();
}

} // namespace CataloguePassPhrase
