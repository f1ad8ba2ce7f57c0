// What the program's start sets up before the window: its desktop file
// name (Wayland compositors find the icon by it), the language the system
// asks for (LANGUAGE=tr, also under the C locale) with Qt's own texts in
// it, and the window titles without Qt's application name appended.
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include "plot/application.h"
#include "plot/text.h"

class ProgramStart : public QObject {
    Q_OBJECT
private slots:
    void desktopFileNameAndLanguage()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QString("de.wellenlehre.wavesum"));
        QCOMPARE(QCoreApplication::applicationName(), QString("wavesum"));
        QVERIFY(QGuiApplication::applicationDisplayName().isEmpty()
            || QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(plot::CurrentLanguage().code, std::string("tr"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("İptal"));
    }
};

int main(int argc, char** argv)
{
    plot::Application app(argc, argv, "wavesum", "de.wellenlehre.wavesum");
    ProgramStart test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_application.moc"
