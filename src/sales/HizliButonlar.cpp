/*
 * Reads and writes table BUTON through a db::Connection. Defining and clearing only update rows
 * that already exist: tanimla and temizle change URUN_BARKOD, BUTON_ACIKLAMA and DURUM of one row
 * by BUTON_ID and never insert.
 */
#include "sales/HizliButonlar.h"

#include "data/FbConnection.h"

QVector<HizliButonlar::Buton> HizliButonlar::hepsi() const
{
    const db::ResultSet rs =
        m_conn.query(QStringLiteral("SELECT BUTON_ID, GRUP, BUTON_NO, URUN_BARKOD, BUTON_ACIKLAMA, DURUM "
                                    "FROM BUTON ORDER BY GRUP, BUTON_NO"));
    QVector<Buton> out;
    out.reserve(rs.rows.size());
    for (const auto& r : rs.rows) {
        Buton b;
        b.id = r[0].toLongLong();
        b.grup = r[1].toInt();
        b.no = r[2].toInt();
        b.barkod = r[3].toString();
        b.aciklama = r[4].toString();
        b.durum = r[5].toString();
        out << b;
    }
    return out;
}

QString HizliButonlar::baslik(const Buton* b, int no)
{
    // A defined button shows its stored description; a null pointer or any DURUM other than "E"
    // gives "Buton 7" for number 7.
    if (b && b->tanimli()) return b->aciklama;
    return QStringLiteral("Buton ") + QString::number(no);
}

QString HizliButonlar::barkod(int grup, int no) const
{
    const db::ResultSet rs = m_conn.query(
        QStringLiteral(
            "SELECT FIRST 1 URUN_BARKOD FROM BUTON WHERE GRUP = ? AND BUTON_NO = ? ORDER BY BUTON_ID"),
        {grup, no});
    return rs.rows.isEmpty() ? QString() : rs.rows[0][0].toString();
}

HizliButonlar::Tanim HizliButonlar::tanimla(int grup, int no, const QString& barkod, const QString& ad,
                                            const std::function<bool()>& onay)
{
    const db::ResultSet rs = m_conn.query(
        QStringLiteral("SELECT FIRST 1 BUTON_ID, URUN_BARKOD FROM BUTON WHERE GRUP = ? AND BUTON_NO = ? "
                       "ORDER BY BUTON_ID"),
        {grup, no});
    // No row for that group and number means there is nothing to store into.
    if (rs.rows.isEmpty()) return Tanim::ButonYok;
    // The question is asked only when the row already has a barcode; with no onay callback the row
    // is overwritten without asking.
    if (!rs.rows[0][1].toString().isEmpty() && onay && !onay()) return Tanim::Vazgecildi;
    m_conn.execute(
        QStringLiteral(
            "UPDATE BUTON SET URUN_BARKOD = ?, BUTON_ACIKLAMA = ?, DURUM = 'E' WHERE BUTON_ID = ?"),
        {barkod, ad.left(50), rs.rows[0][0]});
    return Tanim::Kaydedildi;
}

void HizliButonlar::temizle(qint64 butonId)
{
    m_conn.execute(
        QStringLiteral(
            "UPDATE BUTON SET URUN_BARKOD = '', BUTON_ACIKLAMA = '', DURUM = 'H' WHERE BUTON_ID = ?"),
        {butonId});
}
