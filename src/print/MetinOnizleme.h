#pragma once

#include <QImage>
#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;

// The designer's preview of a thermal receipt: the receipt drawn as the
// printer lays it out, at the paper's width, with a choice of 32, 42 or 48
// columns above it.
class MetinOnizleme : public QWidget
{
    Q_OBJECT
public:
    explicit MetinOnizleme(QWidget* parent = nullptr);

    int kolon() const;
    void setKolon(int kolon);
    // Dots across the paper for the chosen columns.
    int nokta() const;

    void goster(const QImage& resim);
    const QImage& resim() const { return m_resim; }

    QComboBox* KolonCb = nullptr;
    QLabel* ResimLbl = nullptr;

signals:
    void kolonDegisti();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ciz();

    QScrollArea* m_alan = nullptr;
    QImage m_resim;
};
