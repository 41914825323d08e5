// libFuzzer target for project files: the bytes of a file as WorkerCOM::open takes them
// (bounded, UTF-8 only, cut at a NUL), then what the page frame does with the text before
// anything is restored: the "{" test, JSON parsing and the document check of project.js,
// run from the application's own compiled resources in a QML engine.
//
// Faults: a crash or sanitizer report; the check throwing or giving anything but a text;
// a document that passes the check but fails it once written out again as JSON, or that
// does not read back as it was once saved as UTF-8 and opened again.
#include "workercom.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QObject *g_reader = nullptr;

// The check runs in JavaScript, which the instrumentation does not see: every distinct
// answer (digits left out) counts as coverage of its own, so inputs that reach a new
// refusal are kept.
__attribute__((section("__libfuzzer_extra_counters"))) uint8_t g_answers[4096];

void countAnswer(const QString &answer)
{
    uint32_t hash = 2166136261u;
    for (QChar c : answer) {
        if (c.isDigit())
            continue;
        hash = (hash ^ c.unicode()) * 16777619u;
    }
    g_answers[hash % sizeof g_answers] = 1;
}

void quiet(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

const char readerSource[] = R"(
import QtQml 2.12
import "qrc:/contentv3/project.js" as Project

QtObject {
    function read(text) {
        if (text.indexOf("{") < 0)
            return "no brace"
        var doc
        try {
            doc = JSON.parse(text)
        } catch (error) {
            return "not JSON"
        }
        var problem
        try {
            problem = Project.check(doc)
        } catch (error) {
            return "FAULT: the check threw " + error
        }
        if (typeof problem !== "string")
            return "FAULT: the check gave " + problem
        if (problem === "") {
            var again
            try {
                again = Project.check(JSON.parse(JSON.stringify(doc)))
            } catch (error) {
                return "FAULT: the check threw on the document written again: " + error
            }
            if (again !== "")
                return "FAULT: the document written again fails: " + again
        }
        return problem
    }

    // The document of a text that passed, as saving writes it.
    function written(text) {
        return JSON.stringify(JSON.parse(text))
    }
}
)";

QString call(const char *function, const QString &text)
{
    QVariant answer;
    if (!QMetaObject::invokeMethod(g_reader, function, Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, text)))
        abort();
    return answer.toString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    static QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(readerSource, QUrl(QStringLiteral("qrc:/fuzz/Reader.qml")));
    g_reader = component.create();
    if (!g_reader) {
        fprintf(stderr, "the reader did not load: %s\n", qPrintable(component.errorString()));
        abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QString problem;
    const QString text = WorkerCOM::projectText(bytes, &problem);
    if (!problem.isEmpty()) {
        countAnswer(problem);
        return 0;
    }
    const QString result = call("read", text);
    if (result.startsWith(QLatin1String("FAULT"))) {
        fprintf(stderr, "%s\n", qPrintable(result));
        abort();
    }
    countAnswer(result);
    if (result.isEmpty()) {
        // Saved as WorkerCOM::save writes it, then opened again.
        const QString saved = call("written", text);
        const QString reopened = WorkerCOM::projectText(saved.toUtf8(), &problem);
        if (!problem.isEmpty() || call("read", reopened) != QString() || call("written", reopened) != saved) {
            fprintf(stderr, "FAULT: the document does not open again as it was saved%s%s\n",
                    problem.isEmpty() ? "" : ": ", qPrintable(problem));
            abort();
        }
    }
    return 0;
}
