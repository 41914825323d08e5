#ifndef LINKRECORDER_H
#define LINKRECORDER_H

#include <QObject>
#include <QRegularExpression>
#include <QStringList>

// Records what a link emits, messages and log lines in one sequence so their order shows:
// "message SearchDeviceByCOM|/dev/pts/3", "log Serial port is disconnected".
class LinkRecorder : public QObject
{
    Q_OBJECT

public:
    template <typename Link>
    explicit LinkRecorder(Link *link, QObject *parent = nullptr)
        : QObject(parent)
    {
        connect(link, &Link::message, this, &LinkRecorder::onMessage);
        connect(link, &Link::messageData, this, &LinkRecorder::onLog);
    }

    QStringList events;
    QList<QList<QString>> messages;
    bool stampsWellFormed = true; // every log line stamped "yyyy-MM-dd hh:mm:ss"

    QStringList take()
    {
        const QStringList taken = events;
        events.clear();
        messages.clear();
        return taken;
    }
    bool contains(const QString &event) const { return events.contains(event); }

    static QString message(const QStringList &parts) { return QStringLiteral("message ") + parts.join(QLatin1Char('|')); }
    static QString log(const QString &text) { return QStringLiteral("log ") + text; }

private:
    void onMessage(const QList<QString> &message)
    {
        messages << message;
        events << LinkRecorder::message(message);
    }
    void onLog(const QString &datetime, const QString &text)
    {
        static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        stampsWellFormed = stampsWellFormed && stamp.match(datetime).hasMatch();
        events << log(text);
    }
};

#endif // LINKRECORDER_H
