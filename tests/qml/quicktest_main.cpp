#include <QtQuickTest>

QUICK_TEST_MAIN(lumetra_qml)
