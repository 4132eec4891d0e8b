/*
 * Runs each window test in its temporary directory, also set as TEMP, and restores both
 * afterwards.
 */
#include "tests/support/WindowFixture.h"

void WindowTest::SetUp() {
    QDir::setCurrent(dir.path());
    qputenv("TEMP", dir.path().toLocal8Bit());
}

void WindowTest::TearDown() {
    // The window is destroyed first, while the current directory and TEMP still point at the
    // test's folder.
    window.reset();
    QDir::setCurrent(previousDir);
    qputenv("TEMP", previousTemp);
}

TfmBrindle& WindowTest::open() {
    window = std::make_unique<TfmBrindle>(dialogs, clock);
    window->show();
    // Lets the shown window handle its pending events before the test touches it.
    QCoreApplication::processEvents();
    return *window;
}

QString WindowTest::path(const QString& name) const {
    return dir.filePath(name);
}
