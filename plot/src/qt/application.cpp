/*
 * Starts the Qt program. The constructor makes the QApplication, names the program, picks the
 * system's language, brings Qt's own texts into it and sets up ending on termination signals. Run
 * then loads the window, shows it and runs Qt's event loop. The shared runtime state can end the
 * program early: if it is ending after Load, the window is never shown, and its exit code takes
 * the place of the loop's status.
 */
#include "plot/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "plot/text.h"
#include "plot/window.h"
#include "runtime.h"
#include "termination.h"

namespace plot {

struct Application::Toolkit {
    Toolkit(int& argc, char** argv)
        : app(argc, argv)
    {
    }
    QApplication app;
};

Application::Application(int& argc, char** argv, const std::string& name, const std::string& desktopId)
    : toolkit_(std::make_unique<Toolkit>(argc, argv))
{
    QApplication::setApplicationName(QString::fromStdString(name));
    QGuiApplication::setDesktopFileName(QString::fromStdString(desktopId));
    // The language is set first because UseToolkitTexts reads CurrentLanguage.
    UseLanguage(LanguageOfTheSystem());
    UseToolkitTexts();
    detail::EndOnTerminationSignals();
}

Application::~Application() = default;

int Application::Run(Window& window)
{
    detail::Runtime& rt = detail::runtime();
    window.Load();
    if (rt.ending)
        return rt.exitCode;
    window.Show();
    const int status = QApplication::exec();
    return rt.ending ? rt.exitCode : status;
}

bool UseToolkitTexts()
{
    // Only one translator is installed at a time, and it is kept across calls so that a new
    // language replaces it.
    static QTranslator* installed = nullptr;
    const QLocale locale(QString::fromStdString(CurrentLanguage().code));
    QLocale::setDefault(locale);
    // Message boxes and dialogs read from right to left in Arabic.
    QGuiApplication::setLayoutDirection(CurrentLanguage().rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // The application object owns the translator; a failed load deletes it at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // The old translator goes only after the new one has loaded, so a failure keeps the texts in
    // use.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

// The desktop has no learning platform to tell.
void LessonCompleted() { }

} // namespace plot
