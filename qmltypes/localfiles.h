#pragma once

#include <QFileInfo>
#include <QObject>

// What the interface may ask about files on the disk, as the QML singleton LocalFiles of
// the module Lumetra.Files: a save under a name that the file dialog did not show the
// user asks before it replaces a file.
class LocalFiles : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether a file (or anything else) stands at path.
    Q_INVOKABLE bool exists(const QString &path) const { return QFileInfo::exists(path); }
};
