#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QString>

// The desktop's clipboard, as the QML singleton Clipboard of the module Lumetra.Controls.
// The System Log copies what is selected in it, up to its whole text, straight into it:
// a text item would first have to lay all of that text out only to hand it on.
class Clipboard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit Clipboard(QObject *parent = nullptr) : QObject(parent)
    {
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &Clipboard::textChanged);
    }

    QString text() const { return QGuiApplication::clipboard()->text(); }
    void setText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

signals:
    void textChanged();
};
