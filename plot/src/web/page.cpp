// The bridge to the page's script: each function hands over to Page in
// page.js. The two that suspend the program are asynchronous imports:
// Asyncify unwinds the program's stack while the browser runs, and winds
// it back when the page's promise is kept.
#include "page.h"

#include <emscripten.h>

// stringToUTF8 writes at most size bytes including the closing null, so a list longer than the
// buffer arrives cut but still terminated.
EM_JS(void, plot_page_wanted_languages, (char* buffer, int size), {
    stringToUTF8(Page.wantedLanguages().join(':'), buffer, size);
});
// The flag arrives as an int, and UTF8ToString copies each text into a JavaScript string during
// the call, so the C++ strings need only live until it returns.
EM_JS(void, plot_page_language, (const char* code, int rightToLeft, const char* ended, const char* endedWithError, const char* restart, const char* ok), {
    Page.language(UTF8ToString(code), rightToLeft, { ended: UTF8ToString(ended), endedWithError: UTF8ToString(endedWithError),
        restart: UTF8ToString(restart), ok: UTF8ToString(ok) });
});
EM_JS(int, plot_page_viewport_width, (), { return Page.viewportWidth(); });
EM_JS(int, plot_page_viewport_height, (), { return Page.viewportHeight(); });

// Sizes cross as doubles, so twips reach the page's layout unrounded.
EM_JS(void, plot_page_form, (const char* caption, double width, double height, double fitWidth, double fitHeight, double fontPoints, const char* fontFamily, int bold), {
    Page.form(UTF8ToString(caption), width, height, fitWidth, fitHeight, fontPoints, UTF8ToString(fontFamily), bold);
});
EM_JS(void, plot_page_form_width, (double width), { Page.formWidth(width); });
EM_JS(void, plot_page_show_form, (), { Page.showForm(); });

// The id is chosen on the C++ side; the enabled and caption calls below name the same button by
// it.
EM_JS(void, plot_page_button, (int id, const char* caption, double left, double top, double width, double height, int tabIndex, double fontPoints, const char* fontFamily, int bold), {
    Page.button(id, UTF8ToString(caption), left, top, width, height, tabIndex, fontPoints, UTF8ToString(fontFamily), bold);
});
EM_JS(void, plot_page_button_enabled, (int id, int enabled), { Page.buttonEnabled(id, enabled); });
EM_JS(void, plot_page_button_caption, (int id, const char* caption), { Page.buttonCaption(id, UTF8ToString(caption)); });
EM_JS(void, plot_page_picture, (int id, double left, double top, double width, double height, int tabIndex), {
    Page.picture(id, left, top, width, height, tabIndex);
});
// Only the left edge and width are passed, so a picture's top and height stay as first placed.
EM_JS(void, plot_page_picture_geometry, (int id, double left, double width), {
    Page.pictureGeometry(id, left, width);
});
EM_JS(int, plot_page_picture_device_width, (int id), { return Page.pictureDeviceWidth(id); });
EM_JS(int, plot_page_picture_device_height, (int id), { return Page.pictureDeviceHeight(id); });
EM_JS(int, plot_page_layout_serial, (), { return Page.layoutSerial; });
EM_JS(void, plot_page_picture_name, (int id, const char* name), { Page.pictureName(id, UTF8ToString(name)); });
EM_JS(void, plot_page_picture_description, (int id, const char* description, const char* announcement), {
    Page.pictureDescription(id, UTF8ToString(description), UTF8ToString(announcement));
});
// The pointer reaches JavaScript as an offset into the module's memory, not as a copied array;
// Page.present must read the pixels from the heap before it returns.
EM_JS(void, plot_page_present, (int id, const std::uint32_t* pixels, int width, int height, int x1, int y1, int x2, int y2), {
    Page.present(id, pixels, width, height, x1, y1, x2, y2);
});
EM_JS(void, plot_page_busy, (int busy), { Page.setBusy(busy); });
// Each call takes one click off the page's queue.
EM_JS(int, plot_page_next_click, (), { return Page.nextClick(); });
EM_JS(int, plot_page_clicks_waiting, (), { return Page.clicksWaiting(); });
// A double, because performance.now() counts fractional milliseconds.
EM_JS(double, plot_page_work_until, (), { return Page.workUntil(); });
// The await is what lets Asyncify suspend; the C++ caller continues only once the promise
// resolves.
EM_ASYNC_JS(void, plot_page_yield, (), { await Page.yieldToBrowser(); });
EM_ASYNC_JS(void, plot_page_wait_for_input, (), { await Page.waitForInput(); });
// Both texts are converted before the await, while the C++ pointers are still valid.
EM_ASYNC_JS(void, plot_page_error_dialog, (const char* title, const char* message), {
    await Page.errorDialog(UTF8ToString(title), UTF8ToString(message));
});
EM_JS(void, plot_page_program_ended, (int status), { Page.programEnded(status); });
EM_JS(void, plot_page_lesson_completed, (), { Page.lessonCompleted(); });
// The whole SVG document is copied in one string, however large.
EM_JS(void, plot_page_print, (const char* svg), { Page.print(UTF8ToString(svg)); });

// The definitions above are data for the linker, not code a call would
// pull in from the library: the program's start calls this to bring them.
void plot_page_link() { }
