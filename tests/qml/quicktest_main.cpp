#include "applicationidentity.h"

#include <QObject>
#include <QtQuickTest>

// The interface runs under the application's own names, as in Lumetra: the stock file
// dialog keeps its settings under them.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { setApplicationIdentity(); }
};

QUICK_TEST_MAIN_WITH_SETUP(lumetra_qml, Setup)

#include "quicktest_main.moc"
