// The floor for start-up and memory: the toolkit alone showing one dialog with a menu bar,
// a multi-line text box and a button, with the main window's size, caption and texts.
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Quenlar"));
    dialog.setFixedSize(QUENLAR_FLOOR_WIDTH, QUENLAR_FLOOR_HEIGHT);
    auto* menu = new QMenuBar(&dialog);
    menu->addMenu(QStringLiteral("SQL代码"))->addAction(QStringLiteral("Select语句"));
    menu->setGeometry(0, 0, dialog.width(), menu->sizeHint().height());
    auto* text = new QPlainTextEdit(&dialog);
    text->setGeometry(10, menu->height() + 10, dialog.width() - 20, dialog.height() - menu->height() - 60);
    auto* button = new QPushButton(QStringLiteral("拷贝到剪贴版"), &dialog);
    button->setGeometry(dialog.width() / 2 - 80, dialog.height() - 40, 160, 28);
    dialog.show();
    return app.exec();
}
