#pragma once
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

namespace plot {

class ButtonWidget : public QPushButton {
    Q_OBJECT
public:
    explicit ButtonWidget(QWidget* parent);
    std::function<void()> onClick;
    // The caption, whole, also where the button shows it smaller or on
    // two lines.
    QString caption;
    QFont designedFont;
    void showCaption(const QString& text);
};

class FormWidget : public QWidget {
    Q_OBJECT
public:
    FormWidget();
    std::function<void()> onLoad;
    // Controls in their designed tab order, by tab index.
    std::vector<std::pair<int, QWidget*>> tabOrder;
    void applyTabOrder();
    // In a language written from right to left the buttons stand mirrored
    // within the space they take together; the picture stays.
    void mirrorButtons();
    bool buttonsMirrored = false;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace plot
