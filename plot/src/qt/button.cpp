#include "plot/button.h"

#include <QStyle>
#include <QStyleOptionButton>

#include "plot/text.h"
#include "runtime.h"
#include "widgets.h"

namespace plot {

ButtonWidget::ButtonWidget(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { detail::RunHandler(onClick); });
}

namespace {

// The caption on two lines, broken at the space that leaves the longer
// line shortest; unbroken where it has no space.
QString twoLines(const QString& text, const QFontMetrics& metrics)
{
    QString best = text;
    int bestWidth = metrics.horizontalAdvance(text);
    for (qsizetype at = text.indexOf(' '); at >= 0; at = text.indexOf(' ', at + 1)) {
        const int width = std::max(metrics.horizontalAdvance(text.left(at)), metrics.horizontalAdvance(text.mid(at + 1)));
        if (width < bestWidth) {
            bestWidth = width;
            best = text.left(at) + '\n' + text.mid(at + 1);
        }
    }
    return best;
}

bool fits(const QString& text, const QFontMetrics& metrics, const QRect& room)
{
    const QStringList lines = text.split('\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return width <= room.width() && int(lines.size()) * metrics.lineSpacing() <= room.height();
}

} // namespace

// German captions stand as designed. A translated one that is wider than
// its button is shown smaller, down to three fifths of the designed size,
// and on two lines where one does not do; the button keeps its place and
// size.
void ButtonWidget::showCaption(const QString& text)
{
    caption = text;
    setAccessibleName(text);
    setFont(designedFont);
    if (CurrentLanguage().code == "de") {
        setText(text);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int designedSize = designedFont.pixelSize();
    QFont smaller = designedFont;
    QString shown = text;
    for (int size = designedSize; size >= std::max(6, designedSize * 3 / 5); --size) {
        smaller.setPixelSize(size);
        const QFontMetrics metrics(smaller);
        shown = fits(text, metrics, room) ? text : twoLines(text, metrics);
        if (fits(shown, metrics, room))
            break;
    }
    setFont(smaller);
    setText(shown);
}

bool Button::Enabled() const
{
    return w_->isEnabled();
}

void Button::Enabled(bool enabled)
{
    w_->setEnabled(enabled);
}

std::string Button::Caption() const
{
    return w_->caption.toStdString();
}

void Button::Caption(const std::string& text)
{
    w_->showCaption(QString::fromStdString(text));
}

void Button::Description(const std::string& text)
{
    w_->setAccessibleDescription(QString::fromStdString(text));
}

void Button::OnClick(std::function<void()> handler)
{
    w_->onClick = std::move(handler);
}

} // namespace plot
