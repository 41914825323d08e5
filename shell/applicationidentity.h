#ifndef APPLICATIONIDENTITY_H
#define APPLICATIONIDENTITY_H

#include <QCoreApplication>
#include <QString>

// The names under which Qt keeps the persisted settings of Lumetra. Changing one of them
// makes the settings of earlier runs invisible.
inline void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("VORQ"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(LUMETRA_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
}

#endif // APPLICATIONIDENTITY_H
