#pragma once

#include <QObject>

// Gives memory that the interface no longer uses back to the system, as the QML singleton
// Memory of the module Lumetra.Controls: a page that has dropped many objects (a large
// grid made small) asks for it once they are deleted, so that its memory does not stay
// with the process until the next collection and never go back to the system.
class Memory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Collects the JavaScript garbage, then returns the free pages of the heap.
    Q_INVOKABLE void release();
};
