#pragma once

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

// The quick-sale buttons kept in table BUTON: three groups of twenty, each
// standing for one product barcode. No widgets here: the sales window's
// panel and the definitions screen both work through this class.
class HizliButonlar
{
public:
    static constexpr int kGrupSayisi = 3;
    static constexpr int kButonSayisi = 20;

    struct Buton
    {
        qint64 id = -1;
        int grup = 0;
        int no = 0;
        QString barkod;
        QString aciklama;
        QString durum;
        bool tanimli() const { return durum == QLatin1String("E"); }
    };

    explicit HizliButonlar(db::Connection& connection) : m_conn(connection) {}

    // Every row of BUTON, by group and number.
    QVector<Buton> hepsi() const;
    // The caption a button shows: its product's name when defined, else
    // "Buton " and its number.
    static QString baslik(const Buton* b, int no);
    // The barcode a press feeds to the barcode line; empty when the button
    // holds none.
    QString barkod(int grup, int no) const;

    enum class Tanim { Kaydedildi, Vazgecildi, ButonYok };
    // Stores a product on a button. When the button already holds a product,
    // `onay` is asked first; false keeps the old definition.
    Tanim tanimla(int grup, int no, const QString& barkod, const QString& ad,
                  const std::function<bool()>& onay);
    // Clears a button: no barcode, no caption, DURUM "H".
    void temizle(qint64 butonId);

private:
    db::Connection& m_conn;
};
