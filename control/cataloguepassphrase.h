#ifndef CATALOGUEPASSPHRASE_H
#define CATALOGUEPASSPHRASE_H

#include <QString>

// The pass phrase of the catalogue file is part of the application's configuration:
// the environment variable LUMETRA_CATALOGUE_PASSPHRASE when it is set and not empty,
// otherwise the key "passPhrase" in the section [Catalogue] of the UTF-8 settings file
// "Lumetra.ini" in the application's folder. It is a secret: never log or show it.
namespace CataloguePassPhrase {

QString environmentVariable();
QString settingsFile(const QString &applicationDir);

// The configured pass phrase, or an empty text when none is configured.
QString load(const QString &applicationDir);

} // namespace CataloguePassPhrase

#endif // CATALOGUEPASSPHRASE_H
