#pragma once

#include <QDialog>

// The about window: one picture; a click on it or Esc closes it.
class THkForm : public QDialog
{
    Q_OBJECT
public:
    explicit THkForm(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
