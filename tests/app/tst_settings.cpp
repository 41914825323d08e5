#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QtTest>

// A value that the interface stores in one run is there in the next: both runs keep
// their settings under the organization and application names of Lumetra.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void storedValueSurvivesARestart();

private:
    static QString run(const QStringList &arguments)
    {
        QProcess host;
        host.start(QStringLiteral(SETTINGS_HOST), arguments);
        if (!host.waitForFinished(30000) || host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0)
            return QStringLiteral("<host failed: %1>").arg(QString::fromLocal8Bit(host.readAllStandardError()));
        const QByteArray warnings = host.readAllStandardError();
        if (!warnings.isEmpty())
            return QStringLiteral("<host warned: %1>").arg(QString::fromLocal8Bit(warnings));
        return QString::fromUtf8(host.readAllStandardOutput());
    }
};

void TestSettings::storedValueSurvivesARestart()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY2(!configHome.isEmpty(), "the test runs with a private configuration folder");
    QDir(configHome + QStringLiteral("/VORQ")).removeRecursively();

    QCOMPARE(run({ QStringLiteral("read"), QStringLiteral("ipAddress") }), QString());
    QCOMPARE(run({ QStringLiteral("write"), QStringLiteral("ipAddress"), QStringLiteral("192.168.10.20") }),
             QString());
    QCOMPARE(run({ QStringLiteral("read"), QStringLiteral("ipAddress") }), QStringLiteral("192.168.10.20"));

    // Where Qt keeps them on Linux: the organization's folder, the application's file.
    QSettings stored(configHome + QStringLiteral("/VORQ/Lumetra.conf"), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("VazadIdev1/ipAddress")).toString(), QStringLiteral("192.168.10.20"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
