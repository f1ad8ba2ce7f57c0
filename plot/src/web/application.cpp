#include "plot/application.h"

#include "events_web.h"
#include "page.h"
#include "plot/text.h"
#include "plot/window.h"
#include "runtime.h"

namespace plot {

struct Application::Toolkit {};

Application::Application(int&, char**, const std::string& name, const std::string&)
    : toolkit_(std::make_unique<Toolkit>())
{
    plot_page_link();
    detail::SetProgramName(name);
    char wanted[256];
    plot_page_wanted_languages(wanted, sizeof wanted);
    UseLanguage(ChooseLanguage(wanted));
    plot_page_language(CurrentLanguage().code.c_str(), CurrentLanguage().rightToLeft, Tr("Das Programm ist beendet."),
        Tr("Das Programm ist beendet (mit einem Laufzeitfehler)."), Tr("Neu starten"), Tr("OK"));
}

Application::~Application() = default;

// The program's loop: sleeps until a click comes in and runs its handler.
// Every handler runs from here, nested ones inside DoEvents, so the
// program's stack stays as it is on the desktop.
int Application::Run(Window& window)
{
    detail::Runtime& rt = detail::runtime();
    window.Load();
    if (!rt.ending)
        window.Show();
    while (!rt.ending) {
        detail::FollowPageLayout();
        detail::PresentPictures(true);
        plot_page_busy(false);
        detail::WaitForClicks();
        plot_page_busy(true);
        detail::RunQueuedClicks();
    }
    return rt.exitCode;
}

// Every text of the page is the program's own.
bool UseToolkitTexts()
{
    return true;
}

void LessonCompleted()
{
    plot_page_lesson_completed();
}

} // namespace plot
