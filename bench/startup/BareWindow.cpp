#include <QApplication>
#include <QWidget>

// The baseline of bench/startup/startup: the least a Qt Widgets program does
// to put a window on the screen.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}
