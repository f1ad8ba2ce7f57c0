// The whole window, button row included, on a screen of SCREEN_W x SCREEN_H,
// in every language: each caption whole within its button, Arabic's row
// mirrored, the picture that of German.
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include "form_fixture.h"
#include "plot/text.h"
#include "plot/twips.h"

namespace {
// Whether the button shows its caption whole: every line within its
// contents, the lines within its height.
bool captionWhole(QPushButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    const QStringList lines = b->text().split('\n');
    for (const QString& line : lines)
        if (b->fontMetrics().horizontalAdvance(line) > room.width())
            return false;
    return lines.size() * b->fontMetrics().lineSpacing() <= room.height();
}

QImage afterASquareRun(LoadedForm& f)
{
    f->Command1.widget()->click();
    f->Command3.widget()->click();
    return f.image();
}
} // namespace

class WindowFit : public QObject {
    Q_OBJECT
private slots:
    void windowLiesOnTheScreenInItsDesignedProportions_data()
    {
        QTest::addColumn<QString>("language");
        for (const plot::Language& l : plot::Languages())
            QTest::newRow(l.code.c_str()) << QString::fromStdString(l.code);
    }

    void windowLiesOnTheScreenInItsDesignedProportions()
    {
        QFETCH(QString, language);
        plot::UseLanguage(language.toStdString());
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(SCREEN_W, SCREEN_H));
        LoadedForm f;
        f->Me.Show();
        const double tpp = plot::TwipsPerPixel();
        QVERIFY(tpp >= 15.0);
        if (SCREEN_H >= 1000)
            QCOMPARE(tpp, 15.0);

        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget* window = f->Me.widget();
        QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(QString("%1,%2 %3x%4 on %5x%6").arg(window->frameGeometry().x()).arg(window->frameGeometry().y()).arg(window->frameGeometry().width()).arg(window->frameGeometry().height()).arg(screen.width()).arg(screen.height())));
        QCOMPARE(window->height(), qRound(14265 / tpp));
        const bool mirrored = plot::CurrentLanguage().rightToLeft;
        const std::vector<plot::Button*> row { &f->Command1, &f->Command2, &f->Command3, &f->Command4, &f->Command6,
            &f->Command7, &f->Command5 };
        for (size_t i = 0; i < row.size(); ++i) {
            const QRect r = row[i]->widget()->geometry();
            QVERIFY2(window->rect().contains(r), row[i]->Caption().c_str());
            QCOMPARE(r.top(), qRound(13560 / tpp));
            QVERIFY2(captionWhole(row[i]->widget()), qPrintable(row[i]->widget()->text()));
            QCOMPARE(QString::fromStdString(row[i]->Caption()), row[i]->widget()->text().replace('\n', ' '));
            // In the design's order from left to right, or from right to left.
            if (i > 0)
                QVERIFY((r.left() > row[i - 1]->widget()->geometry().left()) != mirrored);
        }
        // Proportions: positions scale with the one factor, mirrored within
        // the row from 360 to 16575 twips.
        const int end = mirrored ? qRound(360 / tpp) + qRound(2175 / tpp) : qRound(14400 / tpp) + qRound(2175 / tpp);
        QVERIFY(std::abs(f->Command5.widget()->geometry().right() + 1 - end) <= 1);
        QCOMPARE(f->Picture1.widget()->geometry().bottom() + 1, qRound(360 / tpp) + qRound(13095 / tpp));
        QCOMPARE(f->Picture1.widget()->geometry().left(), qRound(100 / tpp));
        if (mirrored && SCREEN_W == 1024) {
            const QImage arabic = afterASquareRun(f);
            QImage blank(arabic.size(), arabic.format());
            blank.fill(Qt::white);
            QVERIFY(arabic != blank);
            plot::UseLanguage("de");
            LoadedForm german;
            german->Me.Show();
            QCOMPARE(arabic, afterASquareRun(german));
        }
        plot::UseLanguage("de");
    }
};

QTEST_MAIN(WindowFit)
#include "test_window_fit.moc"
