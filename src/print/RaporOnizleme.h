#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;
class RaporAkisi;

// The preview of a report that is read and laid out while it is shown
// (RaporAkisi): the first page appears as soon as it is laid out, a line
// tells how many rows and pages are ready, "DURDUR" stops the reading (the
// pages so far stay), and the window answers all the while. Pages are drawn
// one at a time when shown. Printing and PDF take the pages laid out.
class RaporOnizleme : public QDialog
{
    Q_OBJECT
public:
    // Starts the report's reading if it has not started; the window does not
    // own the report.
    RaporOnizleme(RaporAkisi& akis, QWidget* parent = nullptr);
    ~RaporOnizleme() override;

    int sayfa() const { return m_sayfa; }
    const RaporAkisi& akis() const { return m_akis; }
    void sayfaGoster(int i);

    QLabel* SayfaLbl = nullptr; // "Sayfa 3 / 120"
    QLabel* DurumLbl = nullptr; // rows and pages ready, or the error
    QProgressBar* Ilerleme = nullptr;
    QPushButton* IlkBtn = nullptr;
    QPushButton* OncekiBtn = nullptr;
    QPushButton* SonrakiBtn = nullptr;
    QPushButton* SonBtn = nullptr;
    QPushButton* DurdurBtn = nullptr;
    QPushButton* YazdirBtn = nullptr;
    QPushButton* PdfBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QLabel* Sayfa = nullptr; // the drawn page

    // Writes the pages laid out to a PDF file, with a progress window that
    // can stop it. False after a warning when it cannot be written.
    bool pdfYaz(const QString& dosya);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void done(int r) override;

private:
    void durumGuncelle();
    int cizimGenisligi() const;
    void ciz();
    void yazdir();
    void pdf();

    RaporAkisi& m_akis;
    QScrollArea* m_alan = nullptr;
    QTimer* m_zaman = nullptr;
    int m_sayfa = -1;
    int m_cizilen = -1;
    int m_cizilenGenislik = 0;
    bool m_hataGosterildi = false;
};
