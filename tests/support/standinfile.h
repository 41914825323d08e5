#ifndef STANDINFILE_H
#define STANDINFILE_H

#include <QQmlAbstractUrlInterceptor>
#include <QUrl>

// Loads a test's own QML file in the place of one interface file, so that a test host
// exercises everything else as it stands (the main window's dispatch with a recording
// connection page, the connection page with a design page whose screens the test sets).
class StandInFile : public QQmlAbstractUrlInterceptor
{
public:
    StandInFile(const QUrl &replaced, const QString &standInPath)
        : m_replaced(replaced), m_standIn(QUrl::fromLocalFile(standInPath))
    {
    }

    QUrl intercept(const QUrl &url, DataType type) override
    {
        return type == QmlFile && url == m_replaced ? m_standIn : url;
    }

private:
    const QUrl m_replaced;
    const QUrl m_standIn;
};

#endif // STANDINFILE_H
